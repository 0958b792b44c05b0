// The running pass draws the construction tools' ghosts every frame, in
// benchmark mode too.
#include "SceneFixture.h"
#include "core/WorldPointers.h"
#include "render/ConstructionPreviews.h"
#include "render/GLib.h"
#include "render/ModelPool.h"
#include "world/StructMap.h"
#include "support/SampleRunFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace {

// Gives each test its own graphics library and an empty build preview, so the count in bucket 0
// comes only from what the test sets up.
class GameScenePreviewTest : public SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        g_pGLib = new GLib();
        m_Preview = g_BuildPreview;
        g_BuildPreview = {};
    }
    void TearDown() override
    {
        g_BuildPreview = m_Preview;
        SceneTest::TearDown();
        // The library is deleted only after the base TearDown, which still runs with g_pGLib set.
        delete g_pGLib;
        g_pGLib = nullptr;
    }

private:
    BuildPreviewRecord m_Preview{};
};

TEST_F(GameScenePreviewTest, RunningPassDrawsTheBuildAndRailPreviewsIntoBucketZero)
{
    // Both packages must be in place before the scene starts: the library tests in
    // GameSceneTest.cpp see the first pass stop with error 23 or 24 when one is absent.
    CopySampleRunFile("Data/xpr.bin");
    CopySampleRunFile("Data/texture.bin");
    ASSERT_TRUE(CreateModelPool());
    StartScene();
    ASSERT_NE(g_pStructMap, nullptr);
    const DrawBucket& bucket = g_pGLib->GetRenderer().Buckets.Buckets[0];

    Scene->Update(0.016f);
    EXPECT_TRUE(bucket.IsEmpty()); // no tool active

    // A building that cannot be built, and a rail chain of two straights.
    g_BuildPreview = {kBuildPreviewStructure, 100, 100, 2, 0, 24, 0, 1, 0};
    RailToolState& tool = g_pStructMap->RailTool;
    tool.State = 1;
    tool.EntryCount = 2;
    for (int k = 0; k < 2; ++k) {
        tool.Chain[k] = {};
        tool.Chain[k].X = static_cast<int16_t>(110 + k);
        tool.Chain[k].Y = 110;
        tool.Chain[k].Level = 2;
        tool.Chain[k].PieceId = 32;
        tool.Chain[k].BuildStatus = 5;
    }
    // 0 opens no window; kRunWindow puts the scene in benchmark mode, where the rebuild is skipped
    // but the previews must still appear.
    for (int window : {0, kRunWindow}) {
        OpenOnly(window);
        Scene->Update(0.016f);
        // Two rail pieces and one building make 3; a bucket not emptied between passes would hold
        // 6 on the second.
        ASSERT_EQ(bucket.GetCount(), 3u) << window; // emptied and filled anew each pass
        std::vector<uint32_t> tints;
        for (const tagMODEL* item : bucket)
            tints.push_back(item->Tint);
        // The order matters: both rail pieces come first, then the refused building.
        EXPECT_EQ(tints, (std::vector<uint32_t>{kPreviewTintBuildable, kPreviewTintBuildable, kPreviewTintRefused}))
            << window;
    }
    // TearDown puts back only g_BuildPreview, so the rail tool is switched off here.
    tool.State = 0;
}

} // namespace
