// The model passes on the recording device: which items each pass draws and
// in which order, the programs and constants each draw sees, and the states
// the passes leave behind.
#include "GLibFixture.h"

#include "core/GameHooks.h"
#include "math/Camera.h"
#include "math/MapView.h"
#include "math/MatrixMath.h"
#include "platform/PlatPath.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/MappedPackFile.h"
#include "render/MaterialContext.h"
#include "render/ModelTables.h"
#include "render/StructShader.h"
#include "render/StructurePasses.h"
#include "render/XModel.h"
#include "world/MapData.h"
#include "support/SampleRunFiles.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Packs four expected values into the array type that the recorded shader constants compare with,
// so one EXPECT_EQ checks a whole register. The comparison is exact, with no tolerance, so
// expected values must be computed as the pass computes them.
std::array<float, 4> PassFour(float a, float b, float c, float d)
{
    return {a, b, c, d};
}

// Reads exactly four floats starting at v, so the pointer must lead to at least that many.
std::array<float, 4> PassFour(const float* v)
{
    return {v[0], v[1], v[2], v[3]};
}

// Linear search by the full model's name that returns the first match, or nullptr when no row has
// the name. The row pointer stays inside the caller's table.
ModelTableRow* FindRow(ModelTableRow* table, int rows, const std::string& name)
{
    for (int i = 0; i < rows; ++i)
        if (table[i].Full.ModelName == name)
            return &table[i];
    return nullptr;
}

// The camera mode hook is a plain function pointer without a context argument, so the value it
// reports has to live outside the fixture. SetUp puts it back to 0 for each test.
int g_PassTestCameraMode = 0;
int PassTestCameraMode()
{
    return g_PassTestCameraMode;
}

} // namespace

// Each test follows the same steps: Add items, change them through the returned reference, Fill a
// draw list, clear the call log, run a pass, then read the draws with DrawnX and DrawOf and the
// final state from the device. SetUp replaces process-wide pointers (scene camera, map, camera
// mode hook, material callback) that TearDown has to put back.
class RendererPassesTest : public GLibFixture {
protected:
    void SetUp() override
    {
        GLibFixture::SetUp();
        Lib = MakeLoaded();
        // A fatal failure in SetUp makes GoogleTest skip the test body but still run TearDown,
        // which is why TearDown checks Lib before using it.
        ASSERT_NE(Lib, nullptr);
        ClearModelTables(&m_Load, Lib);
        CMappedPackFile archive;
        ASSERT_TRUE(archive.Open(SampleRunFile("Data/xbg.bin").c_str()));
        // Finds one named row and loads just that row, by passing a row count of 1. The archive is
        // a local of SetUp, so every load must happen before SetUp returns.
        auto load = [&](ModelTableRow* table, int rows, const char* name) -> ModelTableRow* {
            ModelTableRow* row = FindRow(table, rows, name);
            EXPECT_NE(row, nullptr) << name;
            if (row)
                LoadModelTable(&m_Load, row, 1, archive);
            return row;
        };
        Plain = load(g_StructureModels, kStructureModelRows, "a000")->Full.Model;
        Container = load(g_StructureModels, kStructureModelRows, "container00")->Full.Model;
        ModelTableRow* slope = load(g_RailModels, kRailModelRows, "rl_koubai00");
        Slope = slope->Full.Model;
        // The slope row supplies two models, full and low detail. Both are kept because the passes
        // choose a different program set for each.
        SlopeLow = slope->Low.Model;
        Tunnel = load(g_RailModels, kRailModelRows, "tunnel")->Full.Model;
        // Checking this up front means that an item absent from the draws was left out by the pass
        // and not because its sample model failed to load.
        for (CXModel* model : {Plain, Container, Slope, SlopeLow, Tunnel})
            ASSERT_TRUE(IsDrawableModel(model));

        // With yaw 0 the view runs along +z, so an item's z sets its depth. Tests place items at z
        // = 1500, past Far, and still expect draws, because the passes do not cull by depth.
        Camera.Target = {200.0f, 0.0f, -200.0f, 1.0f};
        Camera.Yaw = 0.0f;
        Camera.Pitch = -0.3f;
        Camera.Distance = 300.0f;
        Camera.Aspect = 1024.0f / 768.0f;
        Camera.Far = 900.0f;
        Camera.UpdateMatrices();
        // The old scene camera, map and hook are remembered before being replaced, since TearDown
        // restores these globals from the saved members.
        m_SavedCamera = GetSceneCamera();
        SetSceneCamera(&Camera);
        m_SavedMap = g_pMapData;
        g_pMapData = &Map; // no terrain grid: the ground is 40 everywhere
        m_SavedHook = g_GameHooks.GetCameraMode;
        g_PassTestCameraMode = 0;
        g_GameHooks.GetCameraMode = &PassTestCameraMode;

        Renderer& r = Lib->GetRenderer();
        r.View = Camera.View;
        r.Projection = Camera.Projection;
        // Vectors are rows here, so the view comes first and the projection second. The expected
        // world-view-projection matrices in the tests rely on the same order.
        r.ViewProjection = MatrixMultiply(Camera.View, Camera.Projection);
        r.Light.AmbientShare = 0.25f;
        for (int i = 0; i < 3; ++i) {
            r.Light.SunColor[i] = 0.8f;
            r.Light.AmbientColor[i] = 0.4f;
            r.FogColor[i] = 0.3f;
        }
        r.Light.SunColor[3] = r.Light.AmbientColor[3] = r.FogColor[3] = 1.0f;
        // The fog colour is kept in two forms that must agree: the float form goes to shader
        // constants and this packed form to the fog colour render state. 0.3 * 255 = 76.5, cut to
        // 76 = 0x4C per channel, with alpha 0xFF.
        r.FogColorArgb = 0xFF4C4C4Cu;
        Context.StructShader = Lib->GetShaderSets().Struct.get();
        ASSERT_NE(Context.StructShader, nullptr);
        for (int i = 0; i < 4; ++i) {
            Context.LightA[i] = 0.5f;
            Context.LightB[i] = 0.25f;
            Context.LightC[i] = 1.0f;
        }
        // Starting without a callback lets a test see whether a pass installed one itself or left
        // the pointer as it was.
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
        // Add returns a reference into this vector, and a reallocation would leave earlier
        // references dangling. Reserving 64 keeps them valid while a test adds more items; clear()
        // in Fill does not give the capacity up.
        Items.reserve(64);
    }
    void TearDown() override
    {
        // The renderer's draw lists hold pointers into this fixture's Lists, which are destroyed
        // with the fixture. Zero counts keep a later pass from following them. This has to come
        // before the base TearDown, while Lib is still usable.
        if (Lib)
            for (int i = 0; i < kDrawBucketCount; ++i)
                Lib->GetRenderer().DrawListCounts[i] = 0;
        g_GameHooks.GetCameraMode = m_SavedHook;
        g_pMapData = m_SavedMap;
        SetSceneCamera(m_SavedCamera);
        ReleaseModelTables();
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
        GLibFixture::TearDown();
    }

    // An item at (x, y, z) with the identity rotation.
    tagMODEL& Add(CXModel* model, uint32_t flags, float x, float y = 50.0f, float z = -200.0f)
    {
        // Value initialisation zeroes every field not set below, so an item starts without a tint
        // unless the test gives it one.
        tagMODEL item{};
        item.Model = model;
        // Indices 0, 5, 10 and 15 are the diagonal of the 4x4 matrix. The translation sits in the
        // last row, at 12 to 14.
        for (int i = 0; i < 16; ++i)
            item.World[i] = (i % 5 == 0) ? 1.0f : 0.0f;
        item.World[12] = x;
        item.World[13] = y;
        item.World[14] = z;
        item.Flags = flags;
        item.Opacity = 1.0f;
        Items.push_back(item);
        return Items.back();
    }
    // Puts every item made so far into draw list `list` and starts a new set.
    void Fill(int list)
    {
        // The items are copied into Lists[list] and the renderer gets pointers to the copies,
        // because Items is emptied for the next set. References returned by Add therefore affect
        // the pass only if they are used before Fill. Filling a list again replaces both its items
        // and its pointers.
        Renderer& r = Lib->GetRenderer();
        Lists[list] = Items;
        Items.clear();
        std::vector<tagMODEL*> pointers;
        for (tagMODEL& item : Lists[list])
            pointers.push_back(&item);
        // The renderer's array only grows here. The count written below, not the array's size,
        // tells a pass how many entries are valid, so older entries may remain behind it.
        if (r.DrawLists[list].size() < pointers.size())
            r.DrawLists[list].resize(pointers.size());
        std::copy(pointers.begin(), pointers.end(), r.DrawLists[list].begin());
        r.DrawListCounts[list] = static_cast<int32_t>(pointers.size());
    }

    // The x position of each drawn item, in draw order (the draws of one
    // item's subsets count once). Vertex c4 to c7 hold the transposed world
    // matrix: c4.w is its x translation.
    static std::vector<float> DrawnX()
    {
        // A draw starts a new item when c4 or c6, which carry the x and z translation, differs
        // from the draw before. Neighbours that differ only in y would merge into one, so the
        // items of a list are given distinct x values.
        std::vector<float> out;
        const GfxDrawRecord* previous = nullptr;
        for (const GfxDrawRecord& d : g_pD3DDevice->DrawRecords()) {
            const float x = d.State.VertexConstants[4][3];
            if (!previous || previous->State.VertexConstants[4] != d.State.VertexConstants[4] ||
                previous->State.VertexConstants[6] != d.State.VertexConstants[6])
                out.push_back(x);
            previous = &d;
        }
        return out;
    }
    // The first draw of the item at x.
    static const GfxState& DrawOf(float x)
    {
        // Exact float comparison works because x reaches the register unchanged: transposing the
        // world matrix only moves it. The x value thus serves as the item's identity in every
        // test.
        for (const GfxDrawRecord& d : g_pD3DDevice->DrawRecords())
            if (d.State.VertexConstants[4][3] == x)
                return d.State;
        ADD_FAILURE() << "no draw at x " << x;
        return g_pD3DDevice->DrawRecords().front().State;
    }
    // Gives the device shader behind a program so that it can be compared by address with the
    // shader recorded in a draw. The cast relies on the library having been created on the
    // recording device, whose programs are of this type.
    GfxShader* Program(CStructShader::Program program) const
    {
        ShaderProgram* p = Context.StructShader->GetProgram(program);
        return p ? static_cast<GfxShaderProgram*>(p)->Get() : nullptr;
    }
    static size_t CountCalls(GfxCallKind kind)
    {
        // Each comparison yields 0 or 1, so the sum is the number of logged calls of that kind
        // since the log was last cleared.
        size_t n = 0;
        for (const GfxCall& call : g_pD3DDevice->CallLog())
            n += call.Kind == kind;
        return n;
    }

    GLib* Lib = nullptr;
    CCamera Camera;
    CMapData Map;
    MaterialContext Context;
    CXModel* Plain = nullptr;
    CXModel* Container = nullptr;
    CXModel* Slope = nullptr;
    CXModel* SlopeLow = nullptr;
    CXModel* Tunnel = nullptr;
    CXModel Empty; // a model whose load failed: no frames, no mesh
    // The set being built by Add. It is empty again after each Fill.
    std::vector<tagMODEL> Items;
    // Storage behind the renderer's pointer lists, one vector per bucket. A vector must not be
    // changed in size between its Fill and the pass, or the renderer's pointers dangle.
    std::vector<tagMODEL> Lists[kDrawBucketCount];
    // Light vectors handed to the passes as arguments. They are separate from the LightA and
    // LightB arrays of Context, which SetUp fills with other values.
    const Vector3 LightA{1000.0f, 800.0f, -1000.0f};
    const Vector3 LightB{200.0f, 0.0f, -200.0f};

private:
    ModelLoadContext m_Load;
    CCamera* m_SavedCamera = nullptr;
    CMapData* m_SavedMap = nullptr;
    int (*m_SavedHook)() = nullptr;
};

namespace {

} // namespace

TEST_F(RendererPassesTest, EmptyListsMakeNoDeviceCall)
{
    Renderer& r = Lib->GetRenderer();
    // Installed before the calls so that the last check can tell a pass that returns early from
    // one that swaps the callback even when it has nothing to draw.
    g_pfnMaterialCallback = &SimpleMaterialCallback;
    g_pD3DDevice->ClearCallLog();
    // These are the lists the structure passes are run on. The tree passes read list 4, and the
    // blended and event passes list 0, as the Fill calls of the later tests show.
    for (int list : {0, 1, 3, 5}) {
        r.DrawStructures(list, &Context, LightA, LightB, 0);
        r.DrawStructuresSimple(list, &Context, LightA, LightB, 0);
    }
    r.DrawTrees(&Context, LightA, LightB, 1);
    r.DrawTreesSimple(&Context, LightA, LightB);
    r.DrawBlendedModels(&Context, LightA, LightB, 0);
    r.DrawBlendedModelsSimple(&Context, LightA, LightB, 0);
    r.DrawEventObjects(&Context, 0);
    r.DrawEventObjectsSimple(&Context, 0);
    EXPECT_TRUE(g_pD3DDevice->CallLog().empty());
    // The simple tree pass leaves the installed callback alone.
    EXPECT_EQ(g_pfnMaterialCallback, &SimpleMaterialCallback);
}

TEST_F(RendererPassesTest, StructurePassDrawsNearestFirstAndSkipsOtherPassesAndUndrawableModels)
{
    Renderer& r = Lib->GetRenderer();
    Add(&Empty, 0, 5.0f); // heads the list but cannot be drawn
    Add(Plain, 0, 10.0f);
    // Flags 0x10 (additive), 0x100 (event object) and 0x140 keep an item out of the structure
    // pass, while 0x4000 only changes its program set.
    Add(Plain, 0x10, 20.0f);
    Add(Plain, 0x100, 30.0f);
    Add(nullptr, 0, 40.0f);
    Add(Plain, 0x140, 50.0f);
    Add(Plain, 0, 60.0f);
    Add(Plain, 0x4000, 70.0f);
    Fill(1);
    g_pD3DDevice->ClearCallLog();
    EXPECT_EQ(r.DrawStructures(1, &Context, LightA, LightB, 0), 0);

    // The pass walks the list from its last entry to its first and does not sort: all these items
    // lie at the same depth, yet they come out in reverse order of adding. Nearest first therefore
    // depends on the list being filled from far to near.
    EXPECT_EQ(DrawnX(), (std::vector<float>{70.0f, 60.0f, 10.0f}));
    // The vertex declaration belongs to the pass and not to the item, so three drawn items still
    // cost one call.
    EXPECT_EQ(CountCalls(GfxCallKind::SetVertexDeclaration), 1u);
    // Lit object (set 3), then two structures (set 4): the programs change
    // once between them, and once more to none at the end.
    EXPECT_EQ(DrawOf(70.0f).VertexShader, Program(CStructShader::kEventObjectVS));
    EXPECT_EQ(DrawOf(70.0f).PixelShader, Program(CStructShader::kEventObjectPS));
    EXPECT_EQ(DrawOf(60.0f).VertexShader, Program(CStructShader::kStructVS));
    EXPECT_EQ(DrawOf(10.0f).PixelShader, Program(CStructShader::kStructPS));
    EXPECT_EQ(CountCalls(GfxCallKind::SetVertexShader), 3u);
    EXPECT_EQ(CountCalls(GfxCallKind::SetPixelShader), 3u);
    // The context points at the last drawn item.
    EXPECT_EQ(Context.CurrentItem, &Lists[1][1]);

    // The transform block of the draw.
    const GfxState& s = DrawOf(60.0f);
    const Matrix4& w = r.CurrentWorld; // the last item's
    EXPECT_EQ(w.m[3][0], 10.0f);
    Matrix4 world = Matrix4::Identity();
    world.m[3][0] = 60.0f;
    world.m[3][1] = 50.0f;
    world.m[3][2] = -200.0f;
    // Multiplying the same matrices in the same order gives the same rounding, which is what
    // allows the exact comparison. Registers c0 to c3 each hold one column of the product, that
    // is, the transposed matrix.
    const Matrix4 wvp = MatrixMultiply(world, r.ViewProjection);
    for (int col = 0; col < 4; ++col) {
        EXPECT_EQ(s.VertexConstants[col], PassFour(wvp.m[0][col], wvp.m[1][col], wvp.m[2][col], wvp.m[3][col]));
        EXPECT_EQ(s.VertexConstants[4 + col],
                  PassFour(world.m[0][col], world.m[1][col], world.m[2][col], world.m[3][col]));
    }
    EXPECT_EQ(s.VertexConstants[24], s.PixelConstants[14]);
    EXPECT_EQ(s.VertexConstants[49], PassFour(1, 1, 1, 1));

    // Pass end.
    const GfxState& end = g_pD3DDevice->State();
    EXPECT_EQ(end.RenderStates[kRsAlphaRef], 0u);
    EXPECT_EQ(end.VertexShader, nullptr);
    EXPECT_EQ(end.PixelShader, nullptr);
    EXPECT_EQ(end.Textures[0], nullptr);
    EXPECT_EQ(end.Textures[1], nullptr);
}

TEST_F(RendererPassesTest, ListsWithoutStructureItemsStillSetTheDeclarationAndReset)
{
    Renderer& r = Lib->GetRenderer();
    // Both models can be drawn but their flags belong to other passes. The pass decides whether to
    // start by looking for drawable models, not for matching flags, so it still sets its states
    // and resets them with nothing drawn.
    Add(Plain, 0x10, 10.0f);
    Add(Plain, 0x100, 20.0f);
    Fill(0);
    g_pD3DDevice->ClearCallLog();
    r.DrawStructures(0, &Context, LightA, LightB, 0);
    EXPECT_TRUE(g_pD3DDevice->DrawRecords().empty());
    EXPECT_EQ(CountCalls(GfxCallKind::SetVertexDeclaration), 1u);
    EXPECT_EQ(g_pD3DDevice->State().VertexConstants[49], PassFour(1, 1, 1, 1));
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsAlphaRef], 0u);

    // A list of models that cannot be drawn draws nothing and sets nothing.
    Add(&Empty, 0, 10.0f);
    // Without a single drawable model the pass returns before its setup, so the log must stay
    // empty, in contrast to list 0 above.
    Add(nullptr, 0, 20.0f);
    Fill(3);
    g_pD3DDevice->ClearCallLog();
    r.DrawStructures(3, &Context, LightA, LightB, 0);
    r.DrawStructuresSimple(3, &Context, LightA, LightB, 0);
    EXPECT_TRUE(g_pD3DDevice->CallLog().empty());
}

TEST_F(RendererPassesTest, ProgramSetsAndTheirConstantsOnTheDevice)
{
    Renderer& r = Lib->GetRenderer();
    // The ground is 40 everywhere: y 30 is under it, 50 above.
    Add(Plain, 0, 10.0f, 50.0f);                // set 4
    Add(Container, 0, 20.0f, 30.0f);            // set 7 with the shading direction
    Add(SlopeLow, 0, 30.0f, 30.0f);             // set 7: the low-detail slope is ordinary
    Add(Slope, 0, 40.0f, 30.0f);                // set 5
    Add(Tunnel, 0, 50.0f, 30.0f);               // set 6
    Add(Plain, 0x1000, 60.0f, 30.0f);           // set 2, both probes under
    Add(Plain, 0x1000, 70.0f, 50.0f);           // set 1
    Fill(5);
    g_pD3DDevice->ClearCallLog();
    // The last argument of 1 selects the cursor variants of the pixel programs. The vertex
    // programs do not depend on it.
    r.DrawStructures(5, &Context, LightA, LightB, 1);

    EXPECT_EQ(DrawnX(), (std::vector<float>{70, 60, 50, 40, 30, 20, 10}));
    struct Case {
        float X;
        CStructShader::Program Vertex, Pixel;
    };
    const Case cases[] = {
        {70, CStructShader::kTrainVS, CStructShader::kTrainCursorPS},
        {60, CStructShader::kTrainSubwayVS, CStructShader::kTrainCursorPS},
        {50, CStructShader::kStructTunnelVS, CStructShader::kStructCursorPS},
        {40, CStructShader::kStructKoubaiVS, CStructShader::kStructCursorPS},
        {30, CStructShader::kStructSubwayVS, CStructShader::kStructCursorPS},
        {20, CStructShader::kStructSubwayVS, CStructShader::kStructCursorPS},
        {10, CStructShader::kStructVS, CStructShader::kStructCursorPS},
    };
    // One item per program set shows that the choice depends on the train flag, the model pointer
    // and the height against the ground. Plain and the low-detail slope both lack a set of their
    // own, so height alone moves them between set 4 and set 7.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        EXPECT_EQ(DrawOf(c.X).VertexShader, Program(c.Vertex));
        EXPECT_EQ(DrawOf(c.X).PixelShader, Program(c.Pixel));
    }
    // Both probes of this train item are under the ground, and c53 carries a 1 for each of them in
    // x and y.
    EXPECT_EQ(DrawOf(60).VertexConstants[53], PassFour(1, 1, 0, 0));
    EXPECT_EQ(DrawOf(60).VertexConstants[50], PassFour(0.5f, 0.5f, 0.5f, 1));
    EXPECT_EQ(DrawOf(50).VertexConstants[50], PassFour(0.4f, 0.4f, 0.4f, 1));
    EXPECT_EQ(DrawOf(40).VertexConstants[51], PassFour(36, 36, 36, 36));
    EXPECT_EQ(DrawOf(30).VertexConstants[49], PassFour(0, 0, 0, 1));
    EXPECT_EQ(DrawOf(20).VertexConstants[49], PassFour(1, 1, 1, 1));
    // The direction has unit length: 0.25 + 0.5 + 0.25 = 1. Among the set 7 items here it goes
    // with the container, whose c49 is all ones, while the slope before it got (0, 0, 0, 1).
    EXPECT_EQ(DrawOf(20).VertexConstants[52], PassFour(0.5f, 0.70710677f, 0.5f, 0.0f));
    // Set 4 does not write c49: it keeps set 7's last value.
    EXPECT_EQ(DrawOf(10).VertexConstants[49], PassFour(1, 1, 1, 1));

    // The next call starts with c49 = (1, 1, 1, 1) again, whatever the last
    // set 7 item left.
    Add(Plain, 0, 10.0f, 50.0f);
    // This item is last in the list and so drawn first. It leaves (0, 0, 0, 1) in c49, and the set
    // 4 item drawn after it does not overwrite that, so the value survives the pass and makes the
    // next call a real check of the reset.
    Add(Plain, 0, 20.0f, 30.0f);
    Fill(3);
    r.DrawStructures(3, &Context, LightA, LightB, 0);
    EXPECT_EQ(g_pD3DDevice->State().VertexConstants[49], PassFour(0, 0, 0, 1));
    g_pD3DDevice->ClearCallLog();
    Add(Plain, 0, 10.0f, 50.0f);
    Fill(1);
    r.DrawStructures(1, &Context, LightA, LightB, 0);
    EXPECT_EQ(DrawOf(10).VertexConstants[49], PassFour(1, 1, 1, 1));
}

TEST_F(RendererPassesTest, CabViewFogsTunnelsBlackAndRestoresTheFogAfterEveryItem)
{
    Renderer& r = Lib->GetRenderer();
    // Mode 2 is the cab view. The backward walk draws x = 30, then 20, then 10, so the item above
    // the ground comes after two with black fog and sees the frame's fog only if it was restored
    // in between.
    g_PassTestCameraMode = 2;
    Add(Plain, 0, 10.0f, 50.0f);
    Add(Plain, 0, 20.0f, 30.0f);
    Add(Plain, 0x1000, 30.0f, 30.0f);
    Fill(1);
    g_pD3DDevice->ClearCallLog();
    r.DrawStructures(1, &Context, LightA, LightB, 0);
    const auto fog = PassFour(r.FogColor);
    // The fog colour is written to pixel c8 and vertex c39 alike. Both have to change together, or
    // the two shader stages would disagree about the fog.
    EXPECT_EQ(DrawOf(30).PixelConstants[8], PassFour(0, 0, 0, 0));
    EXPECT_EQ(DrawOf(30).VertexConstants[39], PassFour(0, 0, 0, 0));
    EXPECT_EQ(DrawOf(20).PixelConstants[8], PassFour(0, 0, 0, 0));
    EXPECT_EQ(DrawOf(10).PixelConstants[8], fog);
    EXPECT_EQ(DrawOf(10).VertexConstants[39], fog);
    EXPECT_EQ(g_pD3DDevice->State().PixelConstants[8], fog);

    // The simple path uses the fog colour state.
    g_pfnMaterialCallback = &SimpleMaterialCallback;
    // The simple structure pass runs with the callback and context its caller installed, unlike
    // the simple tree and event passes, which install their own.
    g_pMaterialCallbackContext = &Context;
    g_pD3DDevice->ClearCallLog();
    // List 1 is still filled, because a pass does not consume its list. The same three items go
    // through the fixed-function fog states this time.
    r.DrawStructuresSimple(1, &Context, LightA, LightB, 0);
    EXPECT_EQ(DrawOf(30).RenderStates[kRsFogColor], 0xFF000000u);
    EXPECT_EQ(DrawOf(10).RenderStates[kRsFogColor], r.FogColorArgb);
    EXPECT_EQ(DrawOf(10).RenderStates[kRsFogEnable], 1u);
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsFogColor], r.FogColorArgb);
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsFogEnable], 0u);
}

TEST_F(RendererPassesTest, AlphaReferenceByDepthAndTintsOnlyOnTheirItem)
{
    Renderer& r = Lib->GetRenderer();
    // The camera looks along +z from its target at z = -200: z = 1500 is
    // beyond the fade threshold of 820.
    tagMODEL& far = Add(Plain, 0, 10.0f, 50.0f, 1500.0f);
    // Guards the test's own setup: if the camera values change and this item falls below the
    // threshold, the expected 16 would no longer test the far case.
    ASSERT_GE(ViewDepthOfOrigin(far.World, Camera.View), 820.0f);
    far.Tint = 0x80FF0000u;
    Add(Plain, 0, 20.0f, 50.0f, -200.0f);
    Add(Plain, 0x4000, 30.0f, 50.0f, -200.0f);
    Add(Plain, 0x4200, 40.0f, 50.0f, -200.0f);
    Fill(1);
    g_pD3DDevice->ClearCallLog();
    r.DrawStructures(1, &Context, LightA, LightB, 0);
    EXPECT_EQ(DrawOf(10).RenderStates[kRsAlphaRef], 16u);
    EXPECT_EQ(DrawOf(20).RenderStates[kRsAlphaRef], 128u);
    // A lit object (0x4000) gets reference 0, so its faint pixels are kept. Adding 0x200 brings
    // back the near value of 128, as the item at x = 40 shows.
    EXPECT_EQ(DrawOf(30).RenderStates[kRsAlphaRef], 0u);
    EXPECT_EQ(DrawOf(40).RenderStates[kRsAlphaRef], 128u);
    // The tint 0x80FF0000 is split as alpha, red, green, blue, and its colour is multiplied by its
    // alpha: red is 255/255 * 128/255 = a, giving (a, 0, 0, a).
    const float a = 128.0f / 255.0f;
    EXPECT_EQ(DrawOf(10).PixelConstants[15], PassFour(a, 0, 0, a));
    EXPECT_EQ(DrawOf(10).VertexConstants[42], PassFour(a, 0, 0, a));
    // The tinted item heads the list and is drawn last, so this proves that the tint is cleared
    // after its item and not merely overwritten by the next one.
    EXPECT_EQ(g_pD3DDevice->State().PixelConstants[15], PassFour(0, 0, 0, 0));
    EXPECT_EQ(DrawOf(20).PixelConstants[15], PassFour(0, 0, 0, 0));
}

TEST_F(RendererPassesTest, SimpleStructurePassWritesTheTintTexelAndTheStages)
{
    Renderer& r = Lib->GetRenderer();
    // The map's flag is what brings the selection mask in on stage 5 here, since the pass itself
    // is called with 0 as its last argument.
    Map.ToolCursorFlag = 1;
    g_pfnMaterialCallback = &SimpleMaterialCallback;
    g_pMaterialCallbackContext = &Context;
    tagMODEL& tinted = Add(Plain, 0, 10.0f);
    tinted.Tint = 0x80204060u;
    Add(Plain, 0, 20.0f);
    Fill(1);
    g_pD3DDevice->ClearCallLog();
    r.DrawStructuresSimple(1, &Context, LightA, LightB, 0);

    // The texel keeps the packed tint as it stands. Unlike the constants of the shader path, its
    // colour is not multiplied by alpha beforehand.
    EXPECT_EQ(g_SolidColorTextureColor, 0x80204060u);
    GfxLockedRect locked;
    // Reading the texture back checks the stored pixel as well as the remembered colour, which
    // could match even if the upload had been left out.
    ASSERT_EQ(g_SolidColorTexture->LockRect(0, &locked, nullptr, kLockReadOnly), kGfxOk);
    uint32_t texel = 0;
    std::memcpy(&texel, locked.Bits, sizeof texel);
    g_SolidColorTexture->UnlockRect(0);
    EXPECT_EQ(texel, 0x80204060u);

    const GfxState& t = DrawOf(10);
    EXPECT_EQ(t.VertexShader, Program(CStructShader::kStructSimpleVS));
    EXPECT_EQ(t.PixelShader, nullptr);
    EXPECT_EQ(t.Textures[5], r.SelectionMaskTarget.GetTexture());
    EXPECT_EQ(t.StageStates[5][kTssColorOp], static_cast<uint32_t>(kTopAdd));
    EXPECT_EQ(t.SamplerStates[5][kSampAddressU], static_cast<uint32_t>(kAddressClamp));
    // Every subset: texture x diffuse on stage 0; a window subset adds the
    // specular colour on stage 1 and takes its alpha from the diffuse
    // colour; the tint is added on the next stage, of the tinted item only.
    size_t windows = 0, plain = 0;
    for (const GfxDrawRecord& d : g_pD3DDevice->DrawRecords()) {
        const GfxState& s = d.State;
        const float x = s.VertexConstants[4][3];
        SCOPED_TRACE(x);
        EXPECT_EQ(s.StageStates[0][kTssColorOp], static_cast<uint32_t>(kTopModulate));
        // The sample model mixes window and other subsets, so the kind is recognised by the
        // operation on stage 1. It decides where the tint goes: stage 2 after a window's specular
        // stage, otherwise stage 1.
        const bool window = s.StageStates[1][kTssColorOp] == static_cast<uint32_t>(kTopBlendTextureAlphaPm);
        (window ? windows : plain) += 1;
        const uint32_t tintStage = window ? 2 : 1;
        EXPECT_EQ(s.StageStates[0][kTssAlphaOp], static_cast<uint32_t>(window ? kTopSelectArg1 : kTopModulate));
        EXPECT_EQ(s.VertexConstants[34][0], window ? 1.0f : 0.0f);
        if (x == 10.0f) {
            EXPECT_EQ(s.Textures[tintStage], g_SolidColorTexture);
            EXPECT_EQ(s.StageStates[tintStage][kTssColorOp], static_cast<uint32_t>(kTopAdd));
        } else {
            // An untinted item needs its tint stage to pass the previous colour through. Leaving
            // the add there would carry over the tint of an earlier item.
            EXPECT_EQ(s.StageStates[tintStage][kTssColorOp], static_cast<uint32_t>(kTopSelectArg1));
            EXPECT_EQ(s.VertexConstants[42], PassFour(0, 0, 0, 0));
        }
    }
    // Keeps the loop above from passing without ever having seen an ordinary subset.
    EXPECT_GT(plain, 0u);

    const GfxState& end = g_pD3DDevice->State();
    EXPECT_EQ(end.RenderStates[kRsFogEnable], 0u);
    EXPECT_EQ(end.SamplerStates[5][kSampAddressU], static_cast<uint32_t>(kAddressWrap));
    for (uint32_t stage = 0; stage <= 5; ++stage)
        EXPECT_EQ(end.Textures[stage], nullptr) << stage;
    // A disabled stage ends the Direct3D 9 texture cascade. Every later stage is checked too,
    // because a pass that enables stage 1 again would otherwise run into operations left behind on
    // the stages after it.
    for (uint32_t stage = 1; stage <= 6; ++stage)
        EXPECT_EQ(end.StageStates[stage][kTssColorOp], static_cast<uint32_t>(kTopDisable)) << stage;
}

TEST_F(RendererPassesTest, TreePassDrawsFarthestFirstWithItsOwnLightBalance)
{
    Renderer& r = Lib->GetRenderer();
    r.Light.AmbientShare = 1.0f;
    // The 0x100 flag keeps an item out of the structure pass but not out of this one, and its tint
    // is ignored. Both are set on one item to show that the tree pass does not look at them.
    tagMODEL& odd = Add(Plain, 0x100, 10.0f);
    odd.Tint = 0xFFFF0000u;
    Add(&Empty, 0, 15.0f);
    Add(Plain, 0, 20.0f);
    // GoogleTest evaluates the argument once, so the item is added exactly once even though Add
    // sits inside the assertion.
    ASSERT_GE(ViewDepthOfOrigin(Add(Plain, 0, 30.0f, 50.0f, 1500.0f).World, Camera.View), 820.0f);
    Fill(4);
    g_pD3DDevice->ClearCallLog();
    r.DrawTrees(&Context, LightA, LightB, 1);

    // Trees are drawn in list order, the reverse of the structure pass. The item at z = 1500 is
    // the farthest and still comes last, so the order is taken from the list and not from the
    // depth.
    EXPECT_EQ(DrawnX(), (std::vector<float>{10, 20, 30}));
    const GfxState& s = DrawOf(10);
    EXPECT_EQ(s.VertexShader, Program(CStructShader::kTreeVS));
    EXPECT_EQ(s.PixelShader, Program(CStructShader::kTreeCursorPS));
    // s = 1: all ambient.
    EXPECT_EQ(s.VertexConstants[21], PassFour(0, 0, 0, 1));
    EXPECT_EQ(s.PixelConstants[11], PassFour(0, 0, 0, 1));
    EXPECT_EQ(s.VertexConstants[22], PassFour(0.4f, 0.4f, 0.4f, 1));
    EXPECT_EQ(s.PixelConstants[24][0], 1.0f);
    // Untinted whatever the item says.
    EXPECT_EQ(s.PixelConstants[15], PassFour(0, 0, 0, 0));
    // Near trees use 160 where near structures use 128. Beyond the depth threshold both fall to
    // 16.
    EXPECT_EQ(s.RenderStates[kRsAlphaRef], 160u);
    EXPECT_EQ(DrawOf(30).RenderStates[kRsAlphaRef], 16u);
    EXPECT_EQ(CountCalls(GfxCallKind::SetVertexShader), 2u); // the pair, then none

    float a[4], b[4];
    // Computed while AmbientShare is still 1, since both helpers read r.Light. The pass must leave
    // these frame colours in c21 and c22 and their pixel copies, not its own tree balance, for
    // whatever is drawn next.
    ScaleAmbientColor(r.Light, a);
    ScaleLightColor(r.Light, b);
    const GfxState& end = g_pD3DDevice->State();
    EXPECT_EQ(end.VertexConstants[21], PassFour(a));
    EXPECT_EQ(end.PixelConstants[11], PassFour(a));
    EXPECT_EQ(end.VertexConstants[22], PassFour(b));
    EXPECT_EQ(end.PixelConstants[12], PassFour(b));
    EXPECT_EQ(end.RenderStates[kRsAlphaRef], 16u);

    // s = 0: both colours halved. The simple path installs its callback
    // for the pass and the structure callback after it.
    r.Light.AmbientShare = 0.0f;
    g_pfnMaterialCallback = &SimpleMaterialCallback;
    g_pD3DDevice->ClearCallLog();
    r.DrawTreesSimple(&Context, LightA, LightB);
    EXPECT_EQ(DrawnX(), (std::vector<float>{10, 20, 30}));
    EXPECT_EQ(DrawOf(10).VertexConstants[21], PassFour(0.4f, 0.4f, 0.4f, 1));
    EXPECT_EQ(DrawOf(10).VertexConstants[22], PassFour(0.2f, 0.2f, 0.2f, 1));
    EXPECT_EQ(DrawOf(10).VertexConstants[16], PassFour(1, 1, 1, 1));
    EXPECT_EQ(DrawOf(10).VertexShader, Program(CStructShader::kTreeSimpleVS));
    EXPECT_EQ(DrawOf(10).StageStates[0][kTssColorOp], static_cast<uint32_t>(kTopSelectArg1));
    EXPECT_EQ(DrawOf(10).StageStates[2][kTssColorOp], static_cast<uint32_t>(kTopModulate));
    EXPECT_EQ(DrawOf(10).RenderStates[kRsFogEnable], 1u);
    EXPECT_EQ(g_pfnMaterialCallback, &SimpleMaterialCallback);
    // The context pointer was null before the call, so this shows that the pass sets the
    // callback's context along with the callback.
    EXPECT_EQ(g_pMaterialCallbackContext, &Context);
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsFogEnable], 0u);
    EXPECT_EQ(g_pD3DDevice->State().StageStates[2][kTssColorOp], static_cast<uint32_t>(kTopDisable));
}

TEST_F(RendererPassesTest, BlendedPassBlendsEachItemAsItsFlagsSay)
{
    Renderer& r = Lib->GetRenderer();
    // Puts the device into plain alpha blending, the state that the pass assumes on entry and
    // restores at its end. Without it the first item would be blended with whatever was set
    // before.
    g_pD3DDevice->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    g_pD3DDevice->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    g_pD3DDevice->SetRenderState(kRsBlendOp, kBlendOpAdd);
    Add(Plain, 0x80, 5.0f);      // first: alpha blending
    Add(Plain, 0x50, 10.0f);     // additive wins
    Add(Plain, 0x80, 20.0f);     // keeps additive
    Add(Plain, 0x1020, 30.0f);   // train, subtractive
    Add(Plain, 0x140, 40.0f);    // drawn by no pass
    Add(Plain, 0, 50.0f);        // opaque
    Add(Plain, 0x4040, 60.0f);   // lit, alpha blending
    Fill(0);
    g_pD3DDevice->ClearCallLog();
    r.DrawBlendedModels(&Context, LightA, LightB, 0);

    // List order is kept, because blending gives the right picture only when farther surfaces are
    // drawn before nearer ones. The opaque item and the 0x140 item are left out.
    EXPECT_EQ(DrawnX(), (std::vector<float>{5, 10, 20, 30, 60}));
    struct Case {
        float X;
        uint32_t Dest, Op;
        CStructShader::Program Vertex;
    };
    const Case cases[] = {
        {5, kBlendInvSrcAlpha, kBlendOpAdd, CStructShader::kStructVS},
        {10, kBlendOne, kBlendOpAdd, CStructShader::kStructVS},
        {20, kBlendOne, kBlendOpAdd, CStructShader::kStructVS},
        {30, kBlendOne, kBlendOpRevSubtract, CStructShader::kTrainVS},
        {60, kBlendInvSrcAlpha, kBlendOpAdd, CStructShader::kEventObjectVS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.X);
        const GfxState& s = DrawOf(c.X);
        EXPECT_EQ(s.RenderStates[kRsSrcBlend], static_cast<uint32_t>(kBlendSrcAlpha));
        EXPECT_EQ(s.RenderStates[kRsDestBlend], c.Dest);
        EXPECT_EQ(s.RenderStates[kRsBlendOp], c.Op);
        // Depth writes stay off so that a blended surface does not hide what is drawn behind it
        // later. The pass turns them on again at its end.
        EXPECT_EQ(s.RenderStates[kRsZWriteEnable], 0u);
        EXPECT_EQ(s.RenderStates[kRsAlphaRef], 0u);
        EXPECT_EQ(s.VertexShader, Program(c.Vertex));
    }
    // Blend states are written only on a change: additive, subtractive,
    // alpha, then the pass-end reset.
    size_t destWrites = 0;
    for (const GfxCall& call : g_pD3DDevice->CallLog())
        destWrites += call.Kind == GfxCallKind::SetRenderState && call.A == kRsDestBlend;
    // The first item needs no write, as alpha blending is already set, and x = 20 keeps the
    // additive mode of x = 10. The subtractive item writes the destination factor again although
    // it stays at one, because a change of mode writes the whole mode.
    EXPECT_EQ(destWrites, 4u);

    const GfxState& end = g_pD3DDevice->State();
    EXPECT_EQ(end.RenderStates[kRsZWriteEnable], 1u);
    EXPECT_EQ(end.RenderStates[kRsAlphaRef], 16u);
    EXPECT_EQ(end.RenderStates[kRsDestBlend], static_cast<uint32_t>(kBlendInvSrcAlpha));
    EXPECT_EQ(end.RenderStates[kRsBlendOp], static_cast<uint32_t>(kBlendOpAdd));
    EXPECT_EQ(end.VertexShader, nullptr);
}

TEST_F(RendererPassesTest, EventPassLightsWithFixedColoursAndRestoresTheFrameColours)
{
    Renderer& r = Lib->GetRenderer();
    const float frame[3][4] = {{0.1f, 0.2f, 0.3f, 1.0f}, {0.4f, 0.5f, 0.6f, 1.0f}, {0.7f, 0.8f, 0.9f, 1.0f}};
    // Only the vertex registers c21 to c23 are given the frame's colours. The checks at the end
    // expect them in pixel c11 to c13 as well, so the pass has to restore both shader stages from
    // these values.
    g_pD3DDevice->SetVertexShaderConstantF(21, &frame[0][0], 3);
    tagMODEL& half = Add(Plain, 0x4100, 10.0f);
    half.Opacity = 0.5f;
    tagMODEL& quarter = Add(Plain, 0x100, 20.0f);
    quarter.Opacity = 0.25f;
    Add(Plain, 0x140, 30.0f);
    Add(Plain, 0, 40.0f);
    Add(Plain, 0x10, 50.0f);
    Fill(0);
    g_pD3DDevice->ClearCallLog();
    r.DrawEventObjects(&Context, 1);

    // Only items with 0x100 and without 0x40 are drawn, from the end of the list to its start. An
    // extra 0x4000 does not keep an item out.
    EXPECT_EQ(DrawnX(), (std::vector<float>{20, 10}));
    for (float x : {10.0f, 20.0f}) {
        SCOPED_TRACE(x);
        const GfxState& s = DrawOf(x);
        EXPECT_EQ(s.VertexShader, Program(CStructShader::kEventObjectVS));
        EXPECT_EQ(s.PixelShader, Program(CStructShader::kEventObjectCursorPS));
        EXPECT_EQ(s.VertexConstants[21], PassFour(r.FixedColors[0]));
        EXPECT_EQ(s.PixelConstants[12], PassFour(r.FixedColors[1]));
        EXPECT_EQ(s.VertexConstants[23], PassFour(r.FixedColors[2]));
        // Opacity goes into pixel c23.x for each item, and 0.5 and 0.25 are exact in binary. The
        // pass must put 1 back afterwards, or later draws would inherit the last item's
        // transparency.
        EXPECT_EQ(s.PixelConstants[23][0], x == 10.0f ? 0.5f : 0.25f);
        EXPECT_EQ(s.PixelConstants[24][0], 1.0f);
        EXPECT_EQ(s.RenderStates[kRsAlphaRef], 0u);
    }
    EXPECT_EQ(PassFour(r.FixedColors[0]), PassFour(0.7f, 0.7f, 0.7f, 1.0f));
    const GfxState& end = g_pD3DDevice->State();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(end.VertexConstants[21 + i], PassFour(frame[i])) << i;
        EXPECT_EQ(end.PixelConstants[11 + i], PassFour(frame[i])) << i;
    }
    EXPECT_EQ(end.PixelConstants[23][0], 1.0f);
    EXPECT_EQ(end.RenderStates[kRsAlphaRef], 16u);

    // Simple: the arrow programs, the mask on stage 1, its own callback for
    // the pass and the structure callback again afterwards.
    Map.ToolCursorFlag = 1;
    g_pfnMaterialCallback = &SimpleMaterialCallback;
    g_pD3DDevice->ClearCallLog();
    r.DrawEventObjectsSimple(&Context, 1);
    EXPECT_EQ(DrawnX(), (std::vector<float>{20, 10}));
    const GfxState& s = DrawOf(10);
    EXPECT_EQ(s.VertexShader, Program(CStructShader::kAllowCursorVS));
    EXPECT_EQ(s.PixelShader, nullptr);
    EXPECT_EQ(s.Textures[0], nullptr); // untextured
    // The mask sits on stage 1 here, not on stage 5 as in the simple structure pass, so the
    // cleanup checked below concerns stage 1.
    EXPECT_EQ(s.Textures[1], r.SelectionMaskTarget.GetTexture());
    EXPECT_EQ(s.StageStates[1][kTssColorOp], static_cast<uint32_t>(kTopAdd));
    EXPECT_EQ(s.VertexConstants[41][0], 1.0f);
    EXPECT_EQ(g_pfnMaterialCallback, &SimpleMaterialCallback);
    // The first pass already restored these registers, so finding the same values again shows that
    // the simple path, too, saves the frame's colours and puts them back.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(g_pD3DDevice->State().VertexConstants[21 + i], PassFour(frame[i])) << i;
    EXPECT_EQ(g_pD3DDevice->State().SamplerStates[1][kSampAddressU], static_cast<uint32_t>(kAddressWrap));
    EXPECT_EQ(g_pD3DDevice->State().StageStates[1][kTssColorOp], static_cast<uint32_t>(kTopDisable));
}
