// The material hooks of the model draws: which textures and registers a
// subset's material becomes.
#include "Common/CDirectGraphics.h"
#include "render/DrawItem.h"
#include "render/MaterialContext.h"
#include "render/Renderer.h"

#include "ShaderTestSupport.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using Reg = std::array<float, 4>;

// Checks how a subset's material reaches the device: which textures land on stages 0 and 1, and
// which vertex and pixel registers receive its colours, flags and blend. The fixture links a
// context to an item, the item to a model and the model to a subset, so a test changes the outcome
// by altering the subset's texture set, the item's flags or the context's snow values. It then
// calls a callback directly and reads textures and stage states back from the graphics device, and
// shader constants from the recording shader device. No geometry is drawn.
class MaterialCallbacksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Device.Create());
        ASSERT_EQ(R.Create(), 0);
        for (GfxTexture*& t : Textures)
            ASSERT_TRUE(GfxSucceeded(g_pD3DDevice->CreateTexture(1, 1, 1, 0, kFmtA8R8G8B8, kPoolManaged, &t)));
        // The components differ so that a swapped colour or channel shows up in the register
        // checks.
        Material.Material = {{0.5f, 0.25f, 1.0f, 1.0f}, {0.2f, 0.4f, 0.6f, 1.0f}, {1.0f, 0.5f, 0.0f, 0.5f},
                             {0.0f, 0.0f, 0.0f, 0.0f}, 12.0f};
        Model.CurrentSubset = &Subset;
        Item.Model = &Model;
        Context.CurrentItem = &Item;
        Context.Season = 1;
        Context.NextSeason = 2;
        // Blend and fraction are separate fields that must agree here: 250 thousandths is 0.25.
        Context.SeasonBlend = 250;
        Context.SeasonFraction = 0.25f;
        const float a[4] = {0.5f, 0.5f, 0.5f, 1.0f}, b[4] = {0.1f, 0.2f, 0.3f, 1.0f}, c[4] = {2.0f, 2.0f, 2.0f, 1.0f};
        std::copy(a, a + 4, Context.LightA);
        std::copy(b, b + 4, Context.LightB);
        std::copy(c, c + 4, Context.LightC);
    }
    // The stages are unbound before the textures are released, and the device goes last because
    // the unbinding and the releases come before it.
    void TearDown() override
    {
        g_pD3DDevice->SetTexture(0, nullptr);
        g_pD3DDevice->SetTexture(1, nullptr);
        for (GfxTexture*& t : Textures)
            GfxSafeRelease(t);
        R.Release();
        m_Device.Release();
    }

    // Gives the subset a new set holding the first five textures. The sixth stays out of it, so
    // finding that one bound means the callback used its texture argument.
    void SetKind(int kind)
    {
        Subset.TextureSet = std::make_unique<CXTextureSet>();
        Subset.TextureSet->Kind = kind;
        for (int i = 0; i < 5; ++i)
            Subset.TextureSet->Textures[i] = Textures[static_cast<size_t>(i)];
    }
    const GfxState& State() const { return g_pD3DDevice->State(); }
    Reg C(uint32_t r) { return Shaders.Device.Vertex[r]; }
    Reg P(uint32_t r) { return Shaders.Device.Pixel[r]; }

    RecordingDevice m_Device;
    ScopedRecordingDevice Shaders;
    Renderer R;
    std::array<GfxTexture*, 6> Textures{};
    CXMaterial Material;
    CXSubset Subset;
    CXModel Model;
    tagMODEL Item{};
    MaterialContext Context;
};

TEST_F(MaterialCallbacksTest, AnUnlitItemLoadsItsMaterialIntoTheVertexRegisters)
{
    GfxTexture* texture = Textures[5];
    EXPECT_EQ(StructureMaterialCallback(&Context, &Material, texture), 0);
    EXPECT_EQ(C(16), (Reg{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(C(17), (Reg{0.2f, 0.4f, 0.6f, 1.0f}));
    EXPECT_EQ(C(18), (Reg{1.0f, 0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(C(20)[0], 12.0f);
    EXPECT_EQ(P(1), (Reg{0, 0, 0, 0}));
    EXPECT_EQ(P(25), (Reg{0, 0, 0, 0})) << "no emissive colour";
    EXPECT_EQ(P(26), (Reg{0, 0, 0, 0}));
    EXPECT_EQ(C(34), (Reg{0, 0, 0, 0}));
    EXPECT_EQ(P(19)[0], 0.0f) << "no second texture, no blend";
    EXPECT_EQ(State().Textures[0], texture);
    // Asking for the count tells an unwritten register from one written with zeros. Register 3
    // belongs to the lit path.
    EXPECT_EQ(Shaders.Device.Pixel.count(3), 0u);

    // Without a texture the white one is bound; an emissive colour raises
    // the flag.
    Material.Material.Emissive[1] = 0.1f;
    StructureMaterialCallback(&Context, &Material, nullptr);
    EXPECT_EQ(State().Textures[0], g_WhiteTexture);
    // Green alone at 0.1 is enough, and the register receives ones rather than the colour.
    EXPECT_EQ(P(25), (Reg{1, 1, 1, 1}));
}

TEST_F(MaterialCallbacksTest, ALitItemPremultipliesItsMaterialByTheLightColours)
{
    // This flag is what selects the lit path; material and texture are the same as in the unlit
    // test.
    Item.Flags = 0x4000;
    StructureMaterialCallback(&Context, &Material, Textures[5]);
    EXPECT_EQ(P(3), (Reg{0.25f, 0.125f, 0.5f, 1.0f}));
    // Written as products so that the exact comparison sees the same float rounding as a
    // multiplication at run time.
    EXPECT_EQ(P(4), (Reg{0.2f * 0.1f, 0.4f * 0.2f, 0.6f * 0.3f, 1.0f}));
    EXPECT_EQ(P(5), (Reg{2.0f, 1.0f, 0.0f, 0.5f}));
    // The third colour is also passed on without its light: register 5 has 1.0 * 2.0 = 2.0 in red,
    // register 0 keeps 1.0.
    EXPECT_EQ(P(0), (Reg{1.0f, 0.5f, 0.0f, 0.5f}));
    EXPECT_EQ(P(2)[0], 12.0f);
    EXPECT_EQ(Shaders.Device.Vertex.count(16), 0u);
}

TEST_F(MaterialCallbacksTest, SeasonAndSnowTexturesComeInPairsWithTheirBlend)
{
    struct Case {
        int Kind;
        int SnowLevel;
        int First, Second; // texture slots, -1: the subset's own texture on stage 0 only
        float Blend;
        float Windows;
    };
    // With Season 1 and NextSeason 2, kind 4 picks slots 1 and 2 at 0.25. A snow level of 600
    // overrides the season, giving slots 3 and 4 at 600 / 1000 = 0.6.
    const Case cases[] = {
        {4, 0, 1, 2, 0.25f, 0.0f},  // this season's and the next season's
        {4, 600, 3, 4, 0.6f, 0.0f}, // winter's and the snow's
        {3, 600, 0, 1, 0.6f, 0.0f}, // the snow pair
        {3, 0, -1, -1, 0.0f, 0.0f}, // a snow pair without snow: the plain texture
        {2, 0, -1, -1, 0.0f, 1.0f}, // windows
        {2, 600, -1, -1, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SetKind(c.Kind);
        Context.SnowLevel = c.SnowLevel;
        Context.SnowFraction = static_cast<float>(c.SnowLevel) / 1000.0f;
        // Clears what the previous case bound, so a null stage 1 really means that this call left
        // it empty.
        g_pD3DDevice->SetTexture(1, nullptr);
        StructureMaterialCallback(&Context, &Material, Textures[5]);
        const std::string label = "kind " + std::to_string(c.Kind) + " snow " + std::to_string(c.SnowLevel);
        if (c.First >= 0) {
            EXPECT_EQ(State().Textures[0], Textures[static_cast<size_t>(c.First)]) << label;
            EXPECT_EQ(State().Textures[1], Textures[static_cast<size_t>(c.Second)]) << label;
        } else {
            EXPECT_EQ(State().Textures[0], Textures[5]) << label;
            EXPECT_EQ(State().Textures[1], nullptr) << label;
        }
        // The cases share one set of registers, so the 0 expected after a 0.6 requires the
        // callback to write the zero, not skip it.
        EXPECT_FLOAT_EQ(P(19)[0], c.Blend) << label;
        EXPECT_EQ(P(26)[0], c.Windows) << label;
        EXPECT_EQ(C(34)[3], c.Windows) << label;
    }
}

TEST_F(MaterialCallbacksTest, TheModelAndPreviewCallbacksLoadBothMaterialFiles)
{
    SetKind(2);
    ModelMaterialContext context{nullptr, &Model, nullptr};
    EXPECT_EQ(ModelMaterialCallback(&context, &Material, nullptr), 0);
    EXPECT_EQ(State().Textures[0], g_WhiteTexture);
    EXPECT_EQ(C(34), (Reg{1, 1, 1, 1}));
    EXPECT_EQ(P(26), (Reg{1, 1, 1, 1}));
    for (uint32_t r : {16u, 17u, 18u, 19u})
        EXPECT_EQ(C(r), P(r)) << r;
    // The loop above only compares the two register files with each other; these checks pin the
    // actual values.
    EXPECT_EQ(C(16), (Reg{0.5f, 0.25f, 1.0f, 1.0f}));
    EXPECT_EQ(C(20)[0], 12.0f);
    EXPECT_EQ(P(20)[0], 12.0f);

    // The preview's: texture x diffuse, the windows without alpha, stage 1
    // off.
    EXPECT_EQ(PreviewMaterialCallback(&context, &Material, Textures[5]), 0);
    const auto& stage0 = State().StageStates[0];
    EXPECT_EQ(stage0[kTssColorOp], kTopModulate);
    EXPECT_EQ(stage0[kTssColorArg1], kTaTexture);
    EXPECT_EQ(stage0[kTssColorArg2], kTaDiffuse);
    EXPECT_EQ(stage0[kTssAlphaOp], kTopDisable);
    EXPECT_EQ(State().StageStates[1][kTssColorOp], kTopDisable);
    // Replacing the set on the same subset is enough, since the context still points to its model.
    // The alpha operation must now change from disabled to modulate.
    SetKind(4);
    PreviewMaterialCallback(&context, &Material, Textures[5]);
    EXPECT_EQ(State().StageStates[0][kTssAlphaOp], kTopModulate);
    EXPECT_EQ(State().StageStates[0][kTssAlphaArg1], kTaTexture);
    EXPECT_EQ(State().StageStates[0][kTssAlphaArg2], kTaDiffuse);
}

} // namespace
