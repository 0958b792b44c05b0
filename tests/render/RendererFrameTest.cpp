// One frame of the renderer on the recording device: the order of its
// passes (the particles last, after the terrain cursor), the constants it
// loads for them, and its guards against an empty light table.
#include "GLibFixture.h"

#include "Common/CSimpleShaders.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "platform/PlatPath.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/LightPointSystem.h"
#include "render/MapDraw.h"
#include "render/MappedPackFile.h"
#include "render/ModelPool.h"
#include "render/ModelTables.h"
#include "render/ParticleSystem.h"
#include "render/XModel.h"
#include "core/GameOptions.h"
#include "math/MapView.h"
#include "world/HeightMap.h"
#include "world/TerrainQueries.h"
#include "world/MapData.h"
#include "world/TerrainCell.h"
#include "support/SampleRunFiles.h"

#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using Reg = std::array<float, 4>;

// Each test runs on a complete renderer that Make builds, once for each value of the bool
// parameter, which selects the simple or the full shader path. A test submits models, sets the
// scene state it cares about, calls RenderFrame and then reads the device's draw records:
// DrawLabels names each draw, PassOrder reduces the names to a sequence and FirstDraw gives access
// to the constants one pass was drawn with.
class RendererFrameTest : public GLibFixture, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        GLibFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(Make(GetParam()));
    }
    void Make(bool simple)
    {
        // The profile has to be set before the library is made; the check on the renderer's own
        // Simple below proves that the mode was taken over.
        GetAppProfile().Simple = simple ? 1 : 0;
        Lib = MakeInitialised();
        ASSERT_NE(Lib, nullptr);
        ASSERT_EQ(Lib->GetRenderer().Simple, simple ? 1 : 0);
        ASSERT_EQ(Lib->LoadResourcePackages(), 1);
        ClearModelTables(&m_Load, Lib);
        CMappedPackFile archive;
        ASSERT_TRUE(archive.Open(SampleRunFile("Data/xbg.bin").c_str()));
        // The sky domes.
        for (ModelTableRow& row : g_StructureModels)
            if (row.Full.ModelName.rfind("sky", 0) == 0)
                LoadModelTable(&m_Load, &row, 1, archive);
        // Loads a single row by passing it as a table of one. The returned model belongs to that
        // row of the global table. A name that isn't found is recorded as a failure and gives
        // null, but ADD_FAILURE doesn't stop the set-up by itself.
        auto load = [&](ModelTableRow* table, int rows, const char* name) -> CXModel* {
            for (int i = 0; i < rows; ++i) {
                if (table[i].Full.ModelName == name) {
                    LoadModelTable(&m_Load, &table[i], 1, archive);
                    return table[i].Full.Model;
                }
            }
            ADD_FAILURE() << name;
            return nullptr;
        };
        Building = load(g_StructureModels, kStructureModelRows, "a000");
        Tree = load(g_StructureModels, kStructureModelRows, "tree00a");
        Rail = load(g_RailModels, kRailModelRows, "rl_koubai00");
        for (CXModel* model : {Building, Tree, Rail})
            ASSERT_TRUE(IsDrawableModel(model));

        Map = std::make_unique<CMapData>();
        Map->Register();
        LoadTerrainTextures(*Map);
        // The global is remembered so that TearDown can put it back before the map made here is
        // destroyed.
        m_SavedMap = g_pMapData;
        g_pMapData = Map.get();
        Camera.SetProjection(4.0f / 3.0f, 3.0f, 900.0f);
        Camera.Target = {2560.0f, 40.0f, -2560.0f, 0.0f};
        Camera.Yaw = 0.3f;
        Camera.Pitch = 0.6f;
        Camera.Distance = 300.0f;
        Camera.Update();
        // The plane frustum is filled separately from the camera's own Frustum, out of the field
        // of view, planes and view the camera holds at this moment. A test that moves the camera
        // would have to repeat this and collect the tiles again.
        Camera.PlaneFrustum.SetProjection(Camera.FieldOfView, Camera.Aspect, Camera.Near, Camera.Far);
        Camera.PlaneFrustum.SetViewMatrix(&Camera.View);
        CollectVisibleTerrain(Map.get(), Camera.Frustum, Tiles, Camera.FieldOfView, Camera.Pitch);
        // Without visible tiles no terrain or water could be expected in the frame, so an empty
        // list stops the set-up here instead of showing up later as a wrong pass order.
        ASSERT_GT(Tiles.Count, 0u);
        Map->RebuildGeometry(Tiles);

        Renderer& r = Lib->GetRenderer();
        r.View = Camera.View;
        r.VisibilityDirty = 1;
        // The sun, the ambient light and the share have different values, so that mixing them up
        // changes the constants that TheFramesConstantsReachThePasses compares.
        r.Light.AmbientShare = 0.25f;
        for (int i = 0; i < 3; ++i) {
            r.Light.SunColor[i] = 0.8f;
            r.Light.AmbientColor[i] = 0.4f;
        }
        r.Light.SunColor[3] = r.Light.AmbientColor[3] = 1.0f;
        const float fog[4] = {0.5f, 0.25f, 1.0f, 1.0f};
        std::copy(fog, fog + 4, r.FogColor);
        r.FogStart = 100.0f;
        r.FogEnd = 500.0f;
    }
    void TearDown() override
    {
        // Make can stop at a failed check before Lib is set, and TearDown still runs then. The
        // buckets are emptied while the models they were given still exist; the model tables are
        // released further down.
        if (Lib)
            for (int k = 0; k < kDrawBucketCount; ++k)
                ClearDrawBucket(&Lib->GetRenderer().Buckets, k);
        // Restored before the map is destroyed, so the global never points at a dead map.
        g_pMapData = m_SavedMap;
        Map.reset();
        ReleaseModelTables();
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
        GLibFixture::TearDown();
    }

    // An item near the camera's target, told apart by its x.
    void Submit(int bucket, CXModel* model, float x, uint32_t flags)
    {
        // The translation stands in the last row. The shader constants hold matrices transposed,
        // which moves x to the fourth component of the first register, c4.w, where DrawLabels
        // reads it. Give each item of a scene its own whole-numbered x, as the label keeps only
        // the integer part.
        const float world[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, x, 40.0f, -2560.0f, 1};
        // The depth handed over is the squared horizontal distance to the eye; height is left out
        // and no root is taken.
        const float dx = x - Camera.Position.x, dz = -2560.0f - Camera.Position.z;
        AddDrawModel(&Lib->GetRenderer().Buckets, bucket, model, world, dx * dx + dz * dz, 0, 0, 0, 0, 0, 0, flags,
                     0, 1.0f);
    }

    // The scene of the order test: one item for each pass.
    void SubmitScene()
    {
        // The submission order differs from the drawing order on purpose: this item comes first
        // here but is expected after 2510, so a renderer that merely kept the order of the calls
        // would fail.
        Submit(1, Building, 2500.0f, 0x10000); // a structure with a blob shadow
        Submit(0, Building, 2510.0f, 0);       // the frame's own structure
        Submit(3, Building, 2520.0f, 0);
        Submit(5, Building, 2530.0f, 0);
        Submit(4, Tree, 2540.0f, 0);
        Submit(0, Building, 2550.0f, 0x40);  // blended
        Submit(0, Building, 2560.0f, 0x100); // event object
        Submit(2, Rail, 2570.0f, 0);         // rail walls
        Map->HeightCut = 1;                  // blob shadows shown
        // The flag is added with OR, which keeps the other flags of the cell.
        for (TerrainCell& cell : Map->Grid.Cells) // water everywhere
            cell.Flags |= kCellWater;
        Map->ViewHeightLimit = 240.0f;
        // Comes after the rail item has been submitted and the camera is final. The order test
        // checks FacingCount, which tells whether there are wall triangles to draw.
        Lib->GetRenderer().CollectRailWallTriangles(Camera);
    }

    void RenderFrame()
    {
        // The log is emptied first, so that a test can render several frames and read the draws of
        // the latest one.
        g_pD3DDevice->ClearCallLog();
        Vector3 a, b;
        GLib::ComputeSceneLightPoints(Camera, Lib->GetSunLight(), &a, &b);
        Lib->GetRenderer().RenderScene(Map.get(), &Tiles, Camera, a, b);
    }

    // What each draw of the frame belongs to: the pass whose programs drew
    // it, or for the model passes the item by its x (vertex c4.w).
    std::vector<std::string> DrawLabels() const
    {
        // Labels are decided by the first rule that fits: the vertex shader, then the vertex
        // buffer, then the kind of call. The buffers and the cursor flag are read now and not as
        // they were during the frame, so take the labels before updating particles or changing the
        // map's flag.
        std::map<GfxShader*, std::string> labels;
        auto add = [&](ShaderProgram* program, const std::string& label) {
            // A program that isn't there is skipped, so the lists below can name programs of both
            // paths.
            if (auto* p = static_cast<GfxShaderProgram*>(program))
                labels[p->Get()] = label;
        };
        const ShaderSets& sets = Lib->GetShaderSets();
        for (int i = 0; i < CSkyShader::kProgramCount; ++i)
            add(sets.Sky->GetProgram(static_cast<CSkyShader::Program>(i)), "sky");
        for (int g = 0; g < CMapShader::kGroupCount; ++g)
            for (int c = 0; c < CMapShader::kColumnCount; ++c)
                add(sets.Map->GetProgram(static_cast<CMapShader::Group>(g), static_cast<CMapShader::Column>(c)),
                    g == CMapShader::kWater ? "water" : "terrain");
        // The variants share one label, which lets the same expected order serve both parameter
        // values.
        for (CStructShader::Program p : {CStructShader::kRailWallVS, CStructShader::kRailWallSimpleVS,
                                         CStructShader::kRailWallCursorSimpleVS})
            add(sets.Struct->GetProgram(p), "rail walls");
        std::vector<std::string> order;
        for (const GfxDrawRecord& draw : g_pD3DDevice->DrawRecords()) {
            std::string label;
            const auto it = labels.find(draw.State.VertexShader);
            const GfxVertexBuffer* stream = draw.State.Streams[0].Buffer;
            if (it != labels.end()) {
                label = it->second;
            } else if (stream && Lib->GetWeatherParticles() && stream == Lib->GetWeatherParticles()->GetCurrentBuffer()) {
                // Both kinds of weather particles come from one buffer, so only the primitive type
                // tells them apart.
                label = draw.Call.A == kPrimPointList ? "weather points" : "weather streaks";
            } else if (stream && Lib->GetLightPoints() && stream == Lib->GetLightPoints()->CurrentBuffer()) {
                label = "light points";
            } else if (stream && g_pSimpleShaders && stream == g_pSimpleShaders->GetVertexBuffer() &&
                       Map && Map->ToolCursorFlag == 1) {
                // The buffer of the simple shaders counts as the cursor only while the tool flag
                // is 1; otherwise such a draw falls through to the rules below.
                label = "terrain cursor";
            } else if (draw.Call.Kind == GfxCallKind::DrawPrimitive &&
                       draw.State.Streams[0].Buffer == Lib->GetRenderer().BlobShadowQuad) {
                label = "blob shadow";
            } else if (draw.Call.Kind == GfxCallKind::DrawIndexedPrimitive) {
                // An indexed draw that no earlier rule claimed is a model: c4.w of 2510.0 becomes
                // "item 2510".
                label = "item " + std::to_string(static_cast<int>(draw.State.VertexConstants[4][3]));
            } else {
                label = "other";
            }
            order.push_back(label);
        }
        return order;
    }
    // The labels with repeats and unlabelled draws left out.
    std::vector<std::string> PassOrder() const
    {
        // Only neighbouring repeats are merged, and "other" doesn't break a run: terrain, other,
        // terrain gives one "terrain". A pass that comes back after a different one appears twice
        // and so fails a comparison.
        std::vector<std::string> order;
        for (const std::string& label : DrawLabels())
            if (label != "other" && (order.empty() || order.back() != label))
                order.push_back(label);
        return order;
    }

    // The first draw of a pass as PassOrder labels it.
    const GfxDrawRecord* FirstDraw(const std::string& wanted) const
    {
        // DrawLabels yields exactly one label for each record, so one index serves both lists. The
        // result points into the device's log and must not be used after the next RenderFrame; it
        // is null when no draw has the label.
        const std::vector<std::string> labels = DrawLabels();
        const auto& draws = g_pD3DDevice->DrawRecords();
        for (size_t i = 0; i < draws.size(); ++i)
            if (labels[i] == wanted)
                return &draws[i];
        return nullptr;
    }

    GLib* Lib = nullptr;
    std::unique_ptr<CMapData> Map;
    CCamera Camera;
    TerrainTileList Tiles;
    // These three point at models held by the global tables and end with ReleaseModelTables in
    // TearDown.
    CXModel* Building = nullptr;
    CXModel* Tree = nullptr;
    CXModel* Rail = nullptr;

private:
    ModelLoadContext m_Load;
    CMapData* m_SavedMap = nullptr;
};

// A transposed matrix has its columns in consecutive registers, so register 12 + i is compared
// with column i.
Reg Column(const Matrix4& m, int c)
{
    return {m.m[0][c], m.m[1][c], m.m[2][c], m.m[3][c]};
}

void ExpectNear(const Reg& actual, const Reg& expected, const char* what)
{
    for (int i = 0; i < 4; ++i)
        EXPECT_NEAR(actual[static_cast<size_t>(i)], expected[static_cast<size_t>(i)], 1e-5f) << what << " [" << i << "]";
}

TEST_P(RendererFrameTest, PassesComeInTheFramesOrder)
{
    SubmitScene();
    // With no facing triangles the rail walls would be missing for a reason that has nothing to do
    // with the order.
    ASSERT_GT(Lib->GetRenderer().RailWalls.FacingCount, 0);
    RenderFrame();
    // The structure pass takes lists 0, 1, 3 and 5 in this order; then the
    // trees, the blended items and the event objects of list 0.
    const std::vector<std::string> expected = {"sky",       "terrain",   "blob shadow", "item 2510",
                                               "item 2500", "item 2520", "item 2530",   "item 2540",
                                               "item 2550", "item 2560", "rail walls",  "water"};
    EXPECT_EQ(PassOrder(), expected);
    // Nothing stays bound after the frame.
    const GfxState& state = g_pD3DDevice->State();
    for (int stage = 0; stage <= 6; ++stage)
        EXPECT_EQ(state.Textures[static_cast<size_t>(stage)], nullptr) << stage;
    EXPECT_EQ(state.Streams[0].Buffer, nullptr);
    EXPECT_EQ(state.Indices, nullptr);
}

TEST_P(RendererFrameTest, TheParticlesComeLastAfterTheTerrainCursor)
{
    SubmitScene();
    Map->ToolCursorFlag = 1;
    // Rain around the eye, fountain sparks at the target and one warning
    // light at full brightness.
    ParticleWeatherState weather;
    weather.Kind = ParticleWeatherState::kFine;
    weather.FountainOn = 1;
    weather.SiteX = 2560.0f;
    weather.SiteZ = -2560.0f;
    weather.SiteHeight = 40.0f;
    ParticleFrameInput input;
    input.Eye = {Camera.Position.x, Camera.Position.y, Camera.Position.z};
    input.Weather = &weather;
    Lib->UpdateWeatherParticles(0.1f, input);
    // The drops of one update fall as streaks from the next.
    weather.Kind = ParticleWeatherState::kRain;
    // Two updates are needed: the first creates the rain drops, the second turns them into
    // streaks. After one alone the expected tail would lack them.
    Lib->UpdateWeatherParticles(0.1f, input);
    Lib->UpdateWeatherParticles(0.1f, input);
    CParticleSystem2* lights = Lib->GetLightPoints();
    ASSERT_NE(lights, nullptr);
    ASSERT_EQ(lights->AddLight(2560.0f, 60.0f, -2560.0f, 1.0f), 0);
    lights->UpdateAtMinute(30);
    RenderFrame();
    const std::vector<std::string> order = PassOrder();
    const std::vector<std::string> tail = {"water", "terrain cursor", "weather points", "weather streaks",
                                           "light points"};
    // Guards the iterator arithmetic below, which would step in front of the beginning of a
    // shorter list.
    ASSERT_GE(order.size(), tail.size());
    // PassOrder leaves out "other" draws, so this comparison alone would miss an unlabelled draw
    // at the end; the check on DrawLabels closes that gap.
    EXPECT_EQ(std::vector<std::string>(order.end() - static_cast<std::ptrdiff_t>(tail.size()), order.end()), tail);
    // Nothing of the frame draws after the particles.
    EXPECT_EQ(DrawLabels().back(), "light points");
    lights->ClearFrameLights();
}

TEST_P(RendererFrameTest, TheFramesConstantsReachThePasses)
{
    Submit(1, Building, 2500.0f, 0);
    RenderFrame();
    Renderer& r = Lib->GetRenderer();
    const GfxDrawRecord* item = FirstDraw("item 2500");
    const GfxDrawRecord* terrain = FirstDraw("terrain");
    ASSERT_NE(item, nullptr);
    ASSERT_NE(terrain, nullptr);

    const auto& c = item->State.VertexConstants;
    const auto& p = item->State.PixelConstants;
    // The frame's view-projection, transposed.
    const Matrix4 vp = MatrixMultiply(Camera.View, Camera.Projection);
    for (int i = 0; i < 4; ++i)
        ExpectNear(c[12 + static_cast<size_t>(i)], Column(vp, i), "c12-15");
    // Fog line, far fade, fog colour.
    EXPECT_FLOAT_EQ(c[31][0], 500.0f / 400.0f);
    EXPECT_FLOAT_EQ(c[31][1], -1.0f / 400.0f);
    // 820 is the far plane of 900 set in Make less the 80 of the second component.
    EXPECT_FLOAT_EQ(c[35][0], 900.0f - 80.0f);
    EXPECT_FLOAT_EQ(c[35][1], 80.0f);
    EXPECT_EQ(c[39], (Reg{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(p[8], (Reg{0.5f, 0.25f, 1.0f, 1.0f}));
    // 0.5 * 255 = 127.5 becomes 7F and 0.25 * 255 = 63.75 becomes 3F; rounding would give 80 and
    // 40, so these colours tell the two apart.
    EXPECT_EQ(item->State.RenderStates[kRsFogColor], 0xFF7F3FFFu) << "each channel truncated";
    EXPECT_EQ(r.FogColorArgb, 0xFF7F3FFFu);
    // The light colours A, B and C of the light block.
    ExpectNear(c[21], {0.6f, 0.6f, 0.6f, 1.0f}, "A");
    ExpectNear(c[22], {0.1f, 0.1f, 0.1f, 1.0f}, "B");
    ExpectNear(c[23], {0.25f, 0.25f, 0.25f, 1.0f}, "C");
    ExpectNear(p[13], {0.25f, 0.25f, 0.25f, 1.0f}, "C");
    // The states of everything after the terrain.
    EXPECT_EQ(item->State.RenderStates[kRsAlphaBlendEnable], 1u);

    // Before the terrain: the draw distance and the near fade.
    const auto& t = terrain->State.VertexConstants;
    const float d = GetTerrainDrawDistance();
    EXPECT_EQ(t[48], (Reg{1.0f / d, 1.0f / d, 1.0f / d, 1.0f / d}));
    // The values equal 460 / 420 and -1 / 420. Read as a line like the fog's, they give 1 at a
    // distance of 40 and 0 at 460.
    EXPECT_FLOAT_EQ(t[32][0], 1.0952381f);
    EXPECT_FLOAT_EQ(t[32][1], -0.0023809524f);
    EXPECT_EQ(terrain->State.PixelConstants[10], (Reg{0, 0, 0, 0}));
}

TEST_P(RendererFrameTest, TheCursorHighlightIsLoadedWhileAToolShowsIt)
{
    Submit(1, Building, 2500.0f, 0);
    Map->ToolCursorFlag = 1;
    RenderFrame();
    const GfxDrawRecord* item = FirstDraw("item 2500");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->State.PixelConstants[22], (Reg{0.2362169f, 0.2509804f, 0.1810996f, 0.2509804f}));
    int x = 0, y = 0, level = 0;
    GetCursorBlock(&x, &y, &level);
    // The height constant rises by 20 for each level of the cursor block, so level 2 gives 40.
    EXPECT_EQ(item->State.PixelConstants[21][0], 20.0f * static_cast<float>(level));
}

TEST_P(RendererFrameTest, AnEmptyLightTableGivesNoFogAndNoSunInsteadOfDivisionsByZero)
{
    // Before the light table is read every value is 0: the fog starts where
    // it ends and the sun is black.
    Renderer& r = Lib->GetRenderer();
    r.Light = RendererLightBlock{};
    r.FogStart = r.FogEnd = 0.0f;
    Submit(1, Building, 2500.0f, 0);
    RenderFrame();
    const GfxDrawRecord* item = FirstDraw("item 2500");
    ASSERT_NE(item, nullptr);
    const auto& c = item->State.VertexConstants;
    // 1 + 0 * distance is 1 at every distance, so the fog colour never shows.
    EXPECT_EQ(c[31][0], 1.0f) << "the fog factor stays 1: no fog";
    EXPECT_EQ(c[31][1], 0.0f);
    EXPECT_EQ(c[23], (Reg{0, 0, 0, 1}));
    EXPECT_EQ(item->State.PixelConstants[13], (Reg{0, 0, 0, 1}));
    for (const auto& reg : {c[21], c[22]})
        for (float v : reg)
            EXPECT_FALSE(std::isnan(v));
}

TEST_P(RendererFrameTest, AFixedTimeOfDayHoldsTheClock)
{
    GameOptionEntry& option = g_OptionTable[kOptionFixedTimeOfDay];
    // The option table is global, so the entry is copied and put back at the end. The checks
    // between are EXPECTs, which carry on after a failure; an ASSERT would return before the entry
    // is restored.
    const GameOptionEntry saved = option;
    option.flag = 0;
    // The value counts seconds from midnight: 43200 / 3600 = 12:00:00. The second value, 65742,
    // splits into 18 hours, 15 minutes and 42 seconds, so each clock field is tested with a
    // different number.
    option.value = 43200;
    RenderFrame();
    Renderer& r = Lib->GetRenderer();
    EXPECT_EQ(r.ClockHour, 12);
    EXPECT_EQ(r.ClockMinute, 0);
    EXPECT_EQ(r.ClockSecond, 0);
    option.value = 18 * 3600 + 15 * 60 + 42;
    RenderFrame();
    EXPECT_EQ(r.ClockHour, 18);
    EXPECT_EQ(r.ClockMinute, 15);
    EXPECT_EQ(r.ClockSecond, 42);
    option = saved;
}

TEST_P(RendererFrameTest, BlobShadowsNeedTheFlagAndTheDisplayMode)
{
    Submit(1, Building, 2500.0f, 0x10000);
    Submit(1, Building, 2510.0f, 0);
    Map->HeightCut = 0;
    RenderFrame();
    // Counts in DrawLabels and not in PassOrder, where neighbouring shadows would merge and two
    // would pass for one.
    auto shadows = [&] {
        int n = 0;
        for (const std::string& label : DrawLabels())
            n += label == "blob shadow";
        return n;
    };
    EXPECT_EQ(shadows(), 0) << "display mode 0: none";
    // The items aren't submitted again: the buckets keep them from one frame to the next, so only
    // the display mode differs between the two frames.
    Map->HeightCut = 1;
    RenderFrame();
    ASSERT_EQ(shadows(), 1) << "only the flagged item";
}

// The parameter becomes a readable suffix of the test names: false gives "Full", true gives
// "Simple".
INSTANTIATE_TEST_SUITE_P(Paths, RendererFrameTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Simple" : "Full"; });

} // namespace
