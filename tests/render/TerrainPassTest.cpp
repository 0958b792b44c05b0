// The terrain and water passes on the recording device: which programs and
// textures they draw with, the constants they load, what the height cut and
// the flags change, the ring of geometry buffers, and what a lost device or
// a missing resource leaves drawn.
#include "render/GLibFixture.h"

#include "core/GameClockState.h"
#include "math/Camera.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/MapDraw.h"
#include "render/MapShader.h"
#include "core/Weather.h"
#include "world/MapData.h"

#include <array>

namespace {

using M = CMapShader;

// Each test starts from a fresh map and a tile list collected once from a fixed camera pose. SetUp
// fills no geometry, so a test calls RebuildGeometry before it expects a pass to draw. It then
// sets the map's flags, runs a pass through Draws and reads the recorded state.
class TerrainPassTest : public GLibFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: the library, the map's textures and its buffers are made
        // after it and, in TearDown, the map is dropped before it.
        GLibFixture::SetUp();
        Lib = MakeLoaded();
        ASSERT_NE(Lib, nullptr);
        Map = std::make_unique<CMapData>();
        Map->Register();
        LoadTerrainTextures(*Map);
        // A plain pointer to the fixture's own map. Map stays the owner, so TearDown clears this
        // pointer before it frees the map.
        g_pMapData = Map.get();
        Camera.SetProjection(4.0f / 3.0f, 3.0f, 900.0f);
        Camera.Target = {2560.0f, 40.0f, -2560.0f, 0.0f};
        Camera.Yaw = 0.3f;
        Camera.Pitch = 0.6f;
        Camera.Distance = 300.0f;
        Camera.Update();
        // The walk reads the camera's frustum, so it has to follow Camera.Update. The check on the
        // count after it keeps an empty view from passing as a pass that rightly drew nothing.
        CollectVisibleTerrain(Map.get(), Camera.Frustum, Tiles, Camera.FieldOfView, Camera.Pitch);
        ASSERT_GT(Tiles.Count, 0u);
    }
    void TearDown() override
    {
        g_pMapData = nullptr;
        Map.reset();
        GLibFixture::TearDown();
    }

    GfxShader* Program(M::Group group, M::Column column) const
    {
        // The cast is unchecked, so the set's programs must be GfxShaderProgram objects. A missing
        // program gives null, which equals an unbound shader in a comparison.
        auto* p = static_cast<GfxShaderProgram*>(Lib->GetShaderSets().Map->GetProgram(group, column));
        return p ? p->Get() : nullptr;
    }
    // The draws of one pass.
    std::vector<GfxDrawRecord> Draws(uint32_t (*pass)(CMapData&, const Vector3&, const Vector3&, const Matrix4&,
                                                      const Matrix4&))
    {
        // Clearing the log first leaves just this pass's draws in the result. The vector is
        // returned by value, so an earlier result stays readable after the next pass has cleared
        // the log.
        g_pD3DDevice->ClearCallLog();
        pass(*Map, {0.0f, 100.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, Camera.View, Camera.Projection);
        return g_pD3DDevice->DrawRecords();
    }
    static std::array<float, 4> Pixel(const GfxDrawRecord& d, int reg) { return d.State.PixelConstants[reg]; }

    GLib* Lib = nullptr;
    std::unique_ptr<CMapData> Map;
    CCamera Camera;
    TerrainTileList Tiles;
};

// Each row sets three map flags and names the programs expected for them. The cut adds a second
// draw with a roof program; in the uncut rows Roof repeats First and is not read. The cursor
// changes the pixel column, not the group.
TEST_F(TerrainPassTest, FullPassProgramsByCutGridAndCursor)
{
    // One rebuild serves all five rows: the flags change how the geometry is drawn, and the
    // primitive count of the first draw stays TriangleCount throughout.
    Map->RebuildGeometry(Tiles);
    ASSERT_GT(Map->TriangleCount, 0u);
    struct Case {
        int Cut, Grid, Cursor;
        M::Group First, Roof;
        M::Column Pixel;
    } const cases[] = {
        {0, 0, 0, M::kTerrain, M::kTerrain, M::kPS},
        {0, 0, 1, M::kTerrain, M::kTerrain, M::kCursorPS},
        {0, 1, 0, M::kGridLines, M::kGridLines, M::kPS},
        {1, 0, 0, M::kTerrainHeightClip, M::kTerrainRoof, M::kPS},
        {1, 1, 1, M::kGridLinesHeightClip, M::kGridLinesRoof, M::kCursorPS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Cut << c.Grid << c.Cursor);
        Map->HeightCut = c.Cut;
        Map->GridFlag = c.Grid;
        Map->ToolCursorFlag = c.Cursor;
        Map->ViewHeightLimit = 60.0f;
        const auto draws = Draws(DrawTerrain);
        // A wrong count must stop the test here, because draws[0] and, for a cut, draws[1] are
        // indexed below.
        ASSERT_EQ(draws.size(), c.Cut ? 2u : 1u);
        EXPECT_EQ(draws[0].State.VertexShader, Program(c.First, M::kVS));
        EXPECT_EQ(draws[0].State.PixelShader, Program(c.First, c.Pixel));
        EXPECT_EQ(draws[0].Call.C, Map->TriangleCount);
        EXPECT_EQ(draws[0].State.RenderStates[kRsAlphaTestEnable], 0u);
        EXPECT_EQ(draws[0].State.Textures[2], Map->Textures[kTexSea]);
        if (c.Grid) {
            EXPECT_EQ(draws[0].State.Textures[3], Map->Textures[kTexGridLines]);
        }
        // Cut at level 3, in the cut colour of level 3.
        EXPECT_FLOAT_EQ(Pixel(draws[0], 17)[0], 60.0f);
        // The colour arrives as a float from 0 to 1: 178 + 18 is 196, and 196 / 255 is about
        // 0.769. Uncut rows expect it too, so the pass loads it whatever the cut flag says.
        EXPECT_FLOAT_EQ(Pixel(draws[0], 18)[0], (178.0f + 18.0f) / 255.0f);
        if (c.Cursor) {
            EXPECT_FLOAT_EQ(Pixel(draws[0], 22)[0], 0.236217f);
        }
        // The roof draw takes the same pixel column as the first, so with the cursor on both draws
        // use the cursor's variant of their group.
        if (c.Cut) {
            EXPECT_EQ(draws[1].State.VertexShader, Program(c.Roof, M::kVS));
            EXPECT_EQ(draws[1].State.PixelShader, Program(c.Roof, c.Pixel));
        }
    }
}

// Two texture sets are bound at once and register 19 holds the weight of the second. The test
// moves the date and the snow and follows both the bindings and the weight, first on the full
// path, then on the simple one.
TEST_F(TerrainPassTest, SeasonAndSnowChooseTheTexturesAndTheBlend)
{
    Map->RebuildGeometry(Tiles);
    const GameDateRecord savedDate = GameDate;
    const WeatherState savedWeather = g_Weather;
    // Winter, no blend, no snow.
    GameDate.Month = 1;
    GameDate.Day = 15;
    g_Weather.SnowCoverMs = 0;
    auto draws = Draws(DrawTerrain);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].State.Textures[1], Map->Textures[kTexSlopeWinter]);
    EXPECT_EQ(draws[0].State.Textures[6], Map->Textures[kTexSlopeSpring]);
    EXPECT_FLOAT_EQ(Pixel(draws[0], 19)[0], 0.0f);

    // Snow cover level 250: the accumulator five eighths full.
    g_Weather.SnowCoverMs = 625 * 43'200;
    // 625 * 43,200 is 27,000,000 ms, five eighths of 43,200,000. Snow replaces the spring textures
    // in the second set, slots 5 and 6, and cover level 250 comes out as a weight of 0.25.
    draws = Draws(DrawTerrain);
    EXPECT_EQ(draws[0].State.Textures[5], Map->Textures[kTexGroundSnow]);
    EXPECT_EQ(draws[0].State.Textures[6], Map->Textures[kTexSlopeSnow]);
    EXPECT_FLOAT_EQ(Pixel(draws[0], 19)[0], 0.25f);

    // The simple path carries the weight in the texture factor instead of a pixel constant: 0.25 *
    // 255 is 63.75, cut down to 63, which is 0x3F in all four bytes. The snow ground sits in stage
    // 1 here, not in slot 5.
    draws = Draws(DrawTerrainSimple);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].State.RenderStates[kRsTextureFactor], 0x3F3F3F3Fu);
    EXPECT_EQ(draws[0].State.Textures[1], Map->Textures[kTexGroundSnow]);
    GameDate = savedDate;
    g_Weather = savedWeather;
    // A texture that failed to load would be null and would match an empty slot in the comparisons
    // above, so every texture is checked to be there.
    for (int i = 0; i < kTerrainTextureCount; ++i)
        EXPECT_NE(Map->Textures[static_cast<size_t>(i)], nullptr) << kTerrainTextureNames[i];
}

TEST_F(TerrainPassTest, SimplePassStagesAndFog)
{
    Map->RebuildGeometry(Tiles);
    auto draws = Draws(DrawTerrainSimple);
    ASSERT_EQ(draws.size(), 1u);
    // Refers into draws, so it must not be read after draws is assigned again further down.
    const GfxState& s = draws[0].State;
    EXPECT_EQ(s.VertexShader, Program(M::kTerrain, M::kSimpleVS));
    EXPECT_EQ(s.PixelShader, nullptr);
    EXPECT_EQ(s.RenderStates[kRsFogEnable], 1u);
    EXPECT_EQ(s.StageStates[1][kTssColorOp], kTopBlendFactorAlpha);
    EXPECT_EQ(s.StageStates[2][kTssColorOp], kTopModulate);
    // The tool cursor flag is clear: stage 4 stays off whatever is selected.
    EXPECT_EQ(s.StageStates[4][kTssColorOp], kTopDisable);
    // Afterwards: stage 0 modulates, stage 1 is off, fog is off.
    EXPECT_EQ(g_pD3DDevice->State().StageStates[0][kTssColorOp], kTopModulate);
    // State() is the device as the pass left it, while draws[0].State is what was set at the draw.
    // Both are checked, since stages left on would leak into whatever draws next.
    EXPECT_EQ(g_pD3DDevice->State().StageStates[1][kTssColorOp], kTopDisable);
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsFogEnable], 0u);

    // Grid and cursor each switch on a stage of their own, 3 and 4. Clamping keeps the cursor
    // picture from repeating across the terrain.
    Map->ToolCursorFlag = 1;
    Map->GridFlag = 1;
    draws = Draws(DrawTerrainSimple);
    EXPECT_EQ(draws[0].State.StageStates[4][kTssColorOp], kTopAdd);
    EXPECT_EQ(draws[0].State.StageStates[3][kTssColorOp], kTopMultiplyAdd);
    EXPECT_EQ(draws[0].State.SamplerStates[4][kSampAddressU], kAddressClamp);

    // With the cut the simple path needs a pixel shader for its first draw, and the roof is drawn
    // with the fog off.
    Map->HeightCut = 1;
    draws = Draws(DrawTerrainSimple);
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].State.PixelShader, Program(M::kGridLinesHeightClip, M::kCursorSimplePS));
    EXPECT_EQ(draws[1].State.VertexShader, Program(M::kGridLinesRoof, M::kSimpleVS));
    EXPECT_EQ(draws[1].State.RenderStates[kRsFogEnable], 0u);
}

TEST_F(TerrainPassTest, WaterIsLeftOutBelowTheCutAndDrawsItsIndices)
{
    // A lake of 2 x 2 cells in view.
    const int t = Tiles.Keys[0];
    // A tile key is an index into the cells, 256 to a row: t + 1 is the next cell and t + 256 the
    // one a row on. Starting from a collected key puts the lake into the list that DrawWater
    // walks.
    for (int c : {t, t + 1, t + 256, t + 257})
        Map->Grid.Cells[static_cast<size_t>(c)].Flags = kCellWater;
    CDynamicIndexBuffer& indices = Lib->GetRenderer().DynamicIndices;
    // With the cut on, water is drawn at a limit of 60 and left out at 40 and below. WaterFlag 0
    // leaves it out even without a cut.
    struct Case {
        int Cut, Water;
        float Limit;
        bool Drawn;
    } const cases[] = {{0, 1, 240.0f, true}, {1, 1, 60.0f, true}, {1, 1, 40.0f, false},
                       {1, 1, 20.0f, false}, {1, 1, 0.0f, false}, {0, 0, 240.0f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Limit);
        Map->HeightCut = c.Cut;
        Map->WaterFlag = c.Water;
        Map->ViewHeightLimit = c.Limit;
        g_pD3DDevice->ClearCallLog();
        // The result is 0 whether or not water was drawn, so the number of recorded draws has to
        // tell the two apart.
        EXPECT_EQ(DrawWater(*Map, Tiles, {0, 100, 0}, {}, Camera.View, &indices, Camera.Projection), 0u);
        const auto& draws = g_pD3DDevice->DrawRecords();
        ASSERT_EQ(draws.size(), c.Drawn ? 1u : 0u);
        if (c.Drawn) {
            EXPECT_EQ(draws[0].Call.Kind, GfxCallKind::DrawIndexedPrimitive);
            EXPECT_EQ(draws[0].State.VertexShader, Program(M::kWater, M::kVS));
            EXPECT_EQ(draws[0].State.PixelConstants[16][2], 0.501961f);
            EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsAlphaRef], 0x80u);
        }
    }
}

TEST_F(TerrainPassTest, GeometryRingAndTheLostDevice)
{
    TerrainTileList none;
    Map->RebuildGeometry(none);
    EXPECT_EQ(Map->RingIndex, 0);
    EXPECT_EQ(Map->TriangleCount, 0u);
    Map->RebuildGeometry(Tiles);
    EXPECT_EQ(Map->RingIndex, 1); // the first rebuild uses buffer 1
    const uint32_t triangles = Map->TriangleCount;
    // Eight triangles to a tile, and tiles beyond one buffer's capacity are dropped rather than
    // written past its end.
    EXPECT_EQ(triangles, std::min(Tiles.Count, CMapData::kTilesPerBuffer) * 8);
    // An empty list changes nothing: the ring stays put and the last geometry remains drawable.
    Map->RebuildGeometry(none);
    EXPECT_EQ(Map->RingIndex, 1);
    EXPECT_EQ(Map->TriangleCount, triangles);
    // Nine more steps from 1 come to 10, which wraps round to 0.
    for (int i = 0; i < 9; ++i)
        Map->RebuildGeometry(Tiles);
    EXPECT_EQ(Map->RingIndex, 0);

    // Lost: the buffers go, nothing is drawn; reset: rebuilt from the list.
    Map->OnLostDevice();
    for (GfxVertexBuffer* b : Map->GeometryBuffers)
        EXPECT_EQ(b, nullptr);
    EXPECT_TRUE(Draws(DrawTerrain).empty());
    EXPECT_EQ(Map->DrawGeometryBuffer(), 0u);
    Map->OnResetDevice(); // without a scene there is no tile list to fill from
    for (GfxVertexBuffer* b : Map->GeometryBuffers)
        EXPECT_NE(b, nullptr);
    // The remade buffers have no geometry yet, so a rebuild has to come before the next draw, and
    // that draw must read the buffer the ring now points at.
    Map->RebuildGeometry(Tiles);
    const int filled = Map->RingIndex;
    const auto draws = Draws(DrawTerrain);
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].State.Streams[0].Buffer, Map->GeometryBuffers[static_cast<size_t>(filled)]);
}

TEST_F(TerrainPassTest, MissingResourcesDrawNothing)
{
    Map->RebuildGeometry(Tiles);
    GfxVertexDeclaration* declaration = Map->TerrainDeclaration;
    Map->TerrainDeclaration = nullptr;
    EXPECT_TRUE(Draws(DrawTerrain).empty());
    EXPECT_TRUE(Draws(DrawTerrainSimple).empty());
    // Put back before the next case, which would otherwise draw nothing for the wrong reason.
    Map->TerrainDeclaration = declaration;

    // A ring buffer that could not be made: its turn draws nothing.
    GfxVertexBuffer* next = Map->GeometryBuffers[2];
    // The rebuild above used buffer 1, so buffer 2 is next in turn. Its missing buffer sets the
    // count to 0 instead of leaving the old count to be drawn.
    Map->GeometryBuffers[2] = nullptr;
    Map->RebuildGeometry(Tiles);
    EXPECT_EQ(Map->TriangleCount, 0u);
    EXPECT_TRUE(Draws(DrawTerrain).empty());
    Map->GeometryBuffers[2] = next;
}

} // namespace
