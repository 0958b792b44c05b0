// The terrain's track mask after the view settings and a terrain edit
// change: each of them rebuilds the mask at once, for the terrain the scene
// camera sees, so the geometry they copy leaves out the cells the track cuts
// away now, not those of the frame before.
#include "StructureWorldFixture.h"

#include "app/GameScene.h"
#include "support/SceneMadeGlobals.h"
#include "render/MapScene.h"
#include "render/TerrainViewSettings.h"
#include "world/TerrainQueries.h"
#include "world/TerrainTrackMask.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// The wall piece that cuts its own cell out of the terrain, and the
// four-cell slope whose cells are cut away below the ground.
constexpr int kWallPiece = 121;
constexpr int kSlopePiece = 1;

class TerrainTrackMaskTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        m_Scene = g_pGameScene;
        SceneGlobals.emplace();
        Scene = std::make_unique<CGameScene>();
        g_pGameScene = Scene.get();
        // The scene camera looks down at cell (100, 100) from 300 units.
        CCamera& camera = Scene->GetCamera();
        camera.SetProjection(4.0f / 3.0f, 3.0f, 900.0f);
        camera.Target = {2000.0f, 40.0f, -2000.0f, 0.0f};
        camera.Yaw = 0.3f;
        camera.Pitch = 0.9f;
        camera.Distance = 300.0f;
        camera.Update();
        // The mask as the last frame left it: the view was walked with the
        // height cut off and the mask built for it.
        CollectVisibleTerrain(Map.get(), camera.Frustum, Scene->GetTerrainTiles(), camera.FieldOfView,
                              camera.Pitch);
        ASSERT_GT(Scene->GetTerrainTiles().Count, 0u);
    }
    void TearDown() override
    {
        g_pGameScene = m_Scene;
        StructureWorldTest::TearDown();
    }

    void PutTrack(int level, int x, int y, int piece, int direction = 0)
    {
        StructCell& c = Grid->Cell(level, x, y);
        c = kEmptyStructCell;
        c.Kind = kKindTrack;
        c.Index = static_cast<uint8_t>(piece);
        c.Direction = static_cast<uint8_t>(direction);
        UpdateColumnLevelRange(Grid.get(), x, y);
    }
    uint8_t Mask(int x, int y) const { return Map->MaskLayer[static_cast<size_t>(y * kMapCells + x)]; }

    std::optional<SceneMadeGlobals> SceneGlobals;
    std::unique_ptr<CGameScene> Scene;

private:
    CGameScene* m_Scene = nullptr;
};

TEST_F(TerrainTrackMaskTest, ViewSettersRebuildTheMaskForTheNewLevelCut)
{
    // A wall piece on level 6 over level-2 ground: marked while every level
    // is drawn, left out while the cut stands at level 4.
    PutTrack(6, 100, 100, kWallPiece);
    RebuildTrackTerrainMask();
    ASSERT_EQ(Map->MaskEnabled, 1);
    ASSERT_EQ(Mask(100, 100), 1);

    Map->ViewHeightLimit = 80.0f; // level 4, not yet in force
    SetTerrainDisplayMode(1);
    EXPECT_EQ(Map->MaskEnabled, 0);
    EXPECT_EQ(Mask(100, 100), 0);

    // Raising the view height to level 12 shows the piece again.
    SetViewHeightLimit(240.0f);
    EXPECT_EQ(Map->MaskEnabled, 1);
    EXPECT_EQ(Mask(100, 100), 1);
    // And lowering it hides it, with the cut still on.
    SetViewHeightLimit(100.0f);
    EXPECT_EQ(Map->MaskEnabled, 0);

    // The cut off again: every level drawn, the piece marked.
    SetTerrainDisplayMode(0);
    EXPECT_EQ(Map->MaskEnabled, 1);
    EXPECT_EQ(Mask(100, 100), 1);
}

TEST_F(TerrainTrackMaskTest, TerrainEditRebuildsTheMaskForTheNewGround)
{
    // A slope (direction 0) on level 2 running from (100, 104) toward
    // (100, 101); on level-2 ground it lies on the surface and cuts nothing.
    PutTrack(2, 100, 104, kSlopePiece, 0);
    RebuildTrackTerrainMask();
    ASSERT_EQ(Map->MaskEnabled, 0);

    // The ground rises to level 3 over the slope's cells: it now runs into
    // the hill, whose ground at the far end is one level above the track.
    for (int y = 101; y <= 104; ++y)
        SetFlat(100, y, 12);
    Map->DirtyRect[0] = 99;
    Map->DirtyRect[1] = 100;
    Map->DirtyRect[2] = 101;
    Map->DirtyRect[3] = 105;
    Map->RefreshDirtyRect();
    ASSERT_EQ(Map->Grid.Cell(100, 104).Level, 3);
    EXPECT_EQ(Map->MaskEnabled, 4);
    for (int y = 101; y <= 104; ++y)
        EXPECT_EQ(Mask(100, y), 1) << y;
}

} // namespace
