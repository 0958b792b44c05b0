// The map scene's rebuild request in the program: a request made during a
// running pass (as a loaded game's set-up makes it) rebuilds the track,
// station and structure buckets of that pass.
#include "app/SceneFixture.h"

#include "render/DrawBucket.h"
#include "render/GLib.h"
#include "render/MapScene.h"
#include "render/ModelPool.h"
#include "render/Renderer.h"

#include <gtest/gtest.h>

namespace {

class MapSceneServicesTest : public SceneWithLibraryTest {};

TEST_F(MapSceneServicesTest, TheRebuildRequestRebuildsTheScene)
{
    CopySampleRunFile("Data/xpr.bin");
    CopySampleRunFile("Data/texture.bin");
    ASSERT_TRUE(CreateModelPool());
    StartScene();
    g_pGameScene = Scene.get();

    // The request raises the structure and model flags, not the yards'.
    Scene->StructureSceneFlag = Scene->ModelSceneFlag = Scene->ObjectSceneFlag = 0;
    MarkMapSceneForRebuild();
    EXPECT_EQ(Scene->StructureSceneFlag, 1);
    EXPECT_EQ(Scene->ModelSceneFlag, 1);
    EXPECT_EQ(Scene->ObjectSceneFlag, 0);

    // A pass in which the request is made, with the in-game interface on:
    // buckets 1 to 4 are emptied and built again for the view (the world
    // holds no structure, so they stay empty); the yards keep theirs.
    static bool s_Request = false;
    InstallPassStep([] {
        if (s_Request)
            MarkMapSceneForRebuild();
    });
    g_InGameUi = 1;
    Renderer& renderer = g_pGLib->GetRenderer();
    const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    for (const bool request : {false, true}) {
        for (int bucket = 1; bucket < 6; ++bucket) {
            ClearDrawBucket(&renderer.Buckets, bucket);
            AddDrawModel(&renderer.Buckets, bucket, nullptr, world, 0.0f, 0, 0, 0, 0, 0, 0, 0, 0, 1.0f);
        }
        s_Request = request;
        ArmPassStep();
        Scene->Update(0.016f);
        for (int bucket = 1; bucket < 6; ++bucket)
            EXPECT_EQ(renderer.Buckets.Buckets[bucket].IsEmpty(), request && bucket <= 4)
                << "request " << request << " bucket " << bucket;
    }
    s_Request = false;
    g_pGameScene = nullptr;
}

} // namespace
