// The terrain cursor: which box it draws (cursor cell, footprint, selected
// rectangle), the box's geometry, and the draw on the recording back end.
#include "render/TerrainCursorChoice.h"

#include "GLibFixture.h"

#include "math/MapView.h"
#include "world/MapData.h"
#include "world/TerrainCursorBox.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(TerrainCursorChoiceTest, TheBoxFollowsTheSelectorAndTheToolCursor)
{
    ToolCursorFootprint none;
    ToolCursorFootprint station;
    station.Category = 3;
    station.Length = 9;
    station.Tracks = 2;
    station.X = 100;
    station.Y = 100;

    struct Case {
        const char* Name;
        int32_t Mode, Stage;
        int32_t Corners[4]; // x1, y1, x2, y2
        const ToolCursorFootprint* Footprint;
        int32_t CursorX, CursorY;
        TerrainCursorBoxKind Kind;
        int32_t X, Y, W, D;
    };
    // Mode 0 does not use the corners. With a mode set, stage 0 shows the cursor cell even over
    // the station's footprint, and from stage 1 on the corners decide, in either order and
    // wherever the cursor is. For (7, 3)-(4, 9) the smaller values give the origin 4, 3 and the
    // inclusive span gives 7 - 4 + 1 = 4 by 9 - 3 + 1 = 7.
    const Case cases[] = {
        {"no tool: the cursor cell", 0, 0, {0, 0, 0, 0}, &none, 12, 34, TerrainCursorBoxKind::Cell, 12, 34, 1, 1},
        {"no tool, cursor off the map", 0, 0, {0, 0, 0, 0}, &none, -1, 34, TerrainCursorBoxKind::None, 0, 0, 0, 0},
        {"no tool, cursor past 255", 0, 0, {0, 0, 0, 0}, &none, 12, 256, TerrainCursorBoxKind::None, 0, 0, 0, 0},
        {"no tool, cursor at 255", 0, 0, {0, 0, 0, 0}, &none, 255, 255, TerrainCursorBoxKind::Cell, 255, 255, 1, 1},
        {"a structure tool: its footprint", 0, 0, {0, 0, 0, 0}, &station, 5, 5, TerrainCursorBoxKind::Footprint, 0, 0,
         0, 0},
        {"area tool before the first click", 1, 0, {7, 3, 4, 9}, &station, 20, 21, TerrainCursorBoxKind::Cell, 20, 21,
         1, 1},
        {"area tool, rectangle (7, 3)-(4, 9)", 1, 1, {7, 3, 4, 9}, &none, 20, 21, TerrainCursorBoxKind::Cell, 4, 3, 4,
         7},
        {"area tool, rectangle taken", 2, 2, {4, 9, 7, 3}, &none, -5, -5, TerrainCursorBoxKind::Cell, 4, 3, 4, 7},
        {"area tool, one-cell rectangle", 1, 1, {8, 8, 8, 8}, &none, 0, 0, TerrainCursorBoxKind::Cell, 8, 8, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CAreaSelector selector;
        selector.Mode = c.Mode;
        selector.Stage = c.Stage;
        selector.CornerX[0] = c.Corners[0];
        selector.CornerY[0] = c.Corners[1];
        selector.CornerX[1] = c.Corners[2];
        selector.CornerY[1] = c.Corners[3];
        const TerrainCursorBox box = ChooseTerrainCursorBox(&selector, *c.Footprint, c.CursorX, c.CursorY);
        EXPECT_EQ(box.Kind, c.Kind);
        // The rectangle counts only for Cell; the zeros in the other rows are fillers.
        if (c.Kind == TerrainCursorBoxKind::Cell) {
            EXPECT_EQ(box.X, c.X);
            EXPECT_EQ(box.Y, c.Y);
            EXPECT_EQ(box.Width, c.W);
            EXPECT_EQ(box.Depth, c.D);
        }
        if (c.Kind == TerrainCursorBoxKind::Footprint) {
            // The tool's length is handed on as it is; the limit of 7 shows up only in
            // GetToolCursorFootprintRect.
            EXPECT_EQ(box.Footprint.Length, 9);
        }
    }
    // Without a selector the tool cursor decides.
    EXPECT_EQ(ChooseTerrainCursorBox(nullptr, station, 0, 0).Kind, TerrainCursorBoxKind::Footprint);
    EXPECT_EQ(ChooseTerrainCursorBox(nullptr, none, 3, 4).Kind, TerrainCursorBoxKind::Cell);
}

TEST(TerrainCursorChoiceTest, AFootprintEndsAtItsCellAndTurnsWithItsDirection)
{
    struct Case {
        int32_t Length, Tracks, SizeX, SizeY, Direction;
        int32_t X, Y, W, D;
    };
    // The highest cell of the box stays on (100, 100), so the origin is 100 - size + 1: 7 by 3
    // gives 94, 98. An odd direction swaps the two sizes before that, giving 98, 94. A Length of 0
    // selects the base size.
    const Case cases[] = {
        {9, 2, 1, 1, 0, 94, 98, 7, 3},  // station: length 7 at most, 3 cells for index 2
        {9, 2, 1, 1, 1, 98, 94, 3, 7},  // turned
        {3, 5, 1, 1, 0, 96, 95, 5, 6},  // length 5 at least, 6 cells for index 5
        {0, 0, 4, 2, 0, 97, 99, 4, 2},  // a structure's base size
        {0, 0, 4, 2, 3, 99, 97, 2, 4},  // odd direction: turned
    };
    for (const Case& c : cases) {
        ToolCursorFootprint f;
        f.Category = 1;
        f.Length = c.Length;
        f.Tracks = c.Tracks;
        f.BaseSizeX = c.SizeX;
        f.BaseSizeY = c.SizeY;
        f.Direction = c.Direction;
        f.X = f.Y = 100;
        int32_t x = 0, y = 0, w = 0, d = 0;
        GetToolCursorFootprintRect(f, &x, &y, &w, &d);
        EXPECT_EQ(x, c.X);
        EXPECT_EQ(y, c.Y);
        EXPECT_EQ(w, c.W);
        EXPECT_EQ(d, c.D);
    }
}

TEST(TerrainCursorBoxTest, TheBoxCoversItsCellsFadesUpwardAndDropsLinesWhenItFloats)
{
    // Cells 4..7 by 3..9 on level 2: no drop lines.
    CursorBoxGeometry box = MakeCursorBoxGeometry(4, 3, 4, 7, 2);
    EXPECT_EQ(box.DropVertexCount, 0u);
    // The z0 face: from x0 + 0.07 to x1 - 0.07 at z0, y0 + 0.07 to y1 - 0.07.
    EXPECT_FLOAT_EQ(box.Faces[0].X, 80.07f);
    EXPECT_FLOAT_EQ(box.Faces[0].Y, 40.07f);
    EXPECT_FLOAT_EQ(box.Faces[0].Z, -60.0f);
    EXPECT_FLOAT_EQ(box.Faces[1].Y, 159.93f);
    EXPECT_FLOAT_EQ(box.Faces[2].X, 159.93f);
    // Bottom vertices carry the face colour, top ones are clear.
    EXPECT_EQ(box.Faces[0].Colour, 0x2EF0F0A0u);
    EXPECT_EQ(box.Faces[1].Colour, 0u);
    // The x1 face runs from z0 - 0.07 to z1 + 0.07 in the other colour.
    EXPECT_FLOAT_EQ(box.Faces[6].X, 160.0f);
    EXPECT_FLOAT_EQ(box.Faces[6].Z, -60.07f);
    EXPECT_FLOAT_EQ(box.Faces[8].Z, -199.93f);
    EXPECT_EQ(box.Faces[6].Colour, 0x20F0F0A4u);
    // Vertical edges from y0 to y1 at the four corners.
    EXPECT_FLOAT_EQ(box.Edges[0].Y, 40.0f);
    EXPECT_FLOAT_EQ(box.Edges[1].Y, 160.0f);
    EXPECT_EQ(box.Edges[0].Colour, 0xB0F0FFB8u);
    EXPECT_EQ(box.Edges[1].Colour, 0u);
    EXPECT_FLOAT_EQ(box.Edges[6].X, 160.0f);
    EXPECT_FLOAT_EQ(box.Edges[6].Z, -200.0f);

    // Level 3: eight lines, four of them down to the ground.
    box = MakeCursorBoxGeometry(4, 3, 4, 7, 3);
    EXPECT_EQ(box.DropVertexCount, 16u);
    EXPECT_FLOAT_EQ(box.Drops[0].Y, 60.0f);
    EXPECT_FLOAT_EQ(box.Drops[1].Y, 0.0f);
    EXPECT_EQ(box.Drops[15].Colour, 0x40F0FFB8u);

    // A width or depth of 0 is one cell.
    box = MakeCursorBoxGeometry(10, 10, 0, -2, 0);
    // (10 + 1) * 20 = 220, for the zero width and the negative depth alike.
    EXPECT_FLOAT_EQ(box.Edges[6].X, 220.0f);
    EXPECT_FLOAT_EQ(box.Edges[6].Z, -220.0f);
}

// Gives the renderer an initialised library and a fresh map. The map is also published through
// g_pMapData, which does not own it; TearDown clears that pointer before freeing the map, so the
// global is not left dangling.
class TerrainCursorDrawTest : public GLibFixture {
protected:
    void SetUp() override
    {
        GLibFixture::SetUp();
        Lib = MakeInitialised();
        ASSERT_NE(Lib, nullptr);
        Map = std::make_unique<CMapData>();
        g_pMapData = Map.get();
    }
    void TearDown() override
    {
        g_pMapData = nullptr;
        Map.reset();
        GLibFixture::TearDown();
    }
    GLib* Lib = nullptr;
    std::unique_ptr<CMapData> Map;
};

TEST_F(TerrainCursorDrawTest, TheCursorBoxIsDrawnAdditivelyOnlyWhileTheToolCursorIsShown)
{
    Renderer& r = Lib->GetRenderer();
    Map->ToolCursorFlag = 0;
    g_pD3DDevice->ClearCallLog();
    r.DrawTerrainCursor(Map.get());
    // The whole call log is empty, so with the flag at 0 not even a render state is set.
    EXPECT_TRUE(g_pD3DDevice->CallLog().empty());

    Map->ToolCursorFlag = 1;
    g_pD3DDevice->ClearCallLog();
    r.DrawTerrainCursor(Map.get());
    int x = 0, y = 0, level = 0;
    GetCursorBlock(&x, &y, &level);
    const auto& draws = g_pD3DDevice->DrawRecords();
    // Above level 2 the drop lines add a third draw, as in the geometry test, where level 2 has
    // none and level 3 has 16 vertices.
    ASSERT_EQ(draws.size(), level > 2 ? 3u : 2u);
    EXPECT_EQ(draws[0].Call.A, static_cast<uint32_t>(kPrimTriangleList));
    // Call.C is the primitive count: four faces of two triangles here, then four vertical edges.
    EXPECT_EQ(draws[0].Call.C, 8u);
    EXPECT_EQ(draws[1].Call.A, static_cast<uint32_t>(kPrimLineList));
    EXPECT_EQ(draws[1].Call.C, 4u);
    // Each record holds the state at the moment of its draw. Alpha reference 0 lets the faint
    // faces through: their alpha of 0x20 and 0x2E lies below the usual 0x40. With depth writes off
    // the box does not hide what is drawn after it, and without culling its far sides show too.
    for (const GfxDrawRecord& d : draws) {
        EXPECT_EQ(d.State.RenderStates[kRsDestBlend], static_cast<uint32_t>(kBlendOne));
        EXPECT_EQ(d.State.RenderStates[kRsZWriteEnable], 0u);
        EXPECT_EQ(d.State.RenderStates[kRsCullMode], static_cast<uint32_t>(kCullNone));
        EXPECT_EQ(d.State.RenderStates[kRsAlphaRef], 0u);
    }
    // Later draws inherit the device state, so the cursor has to put back all four values checked
    // above.
    const GfxState& after = g_pD3DDevice->State();
    EXPECT_EQ(after.RenderStates[kRsAlphaRef], 0x40u);
    EXPECT_EQ(after.RenderStates[kRsDestBlend], static_cast<uint32_t>(kBlendInvSrcAlpha));
    EXPECT_EQ(after.RenderStates[kRsZWriteEnable], 1u);
    EXPECT_EQ(after.RenderStates[kRsCullMode], static_cast<uint32_t>(kCullCcw));

    // A flag other than 1 draws nothing either.
    Map->ToolCursorFlag = 2;
    g_pD3DDevice->ClearCallLog();
    r.DrawTerrainCursor(Map.get());
    EXPECT_TRUE(g_pD3DDevice->DrawRecords().empty());
}

} // namespace
