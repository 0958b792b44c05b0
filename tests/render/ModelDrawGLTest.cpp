// The generated models drawn on OpenGL offscreen: textures from the
// resource packages of "Data\xpr.bin", models from "Data\xbg.bin" and
// "Data\special.bin", each drawn through the material hook into a tile of
// its own with a small lit, textured program of this test. A screenshot of
// the tiles is saved next to the run folder.
#include "Common/CDirect3DDeviceObject.h"
#include "Common/CDirectGraphics.h"
#include "Common/CTextureTable.h"
#include "core/AppError.h"
#include "math/MatrixMath.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/LightConstants.h"
#include "render/MappedPackFile.h"
#include "render/ModelLoader.h"
#include "render/ModelTables.h"
#include "render/ResourcePackageNames.h"
#include "render/TextureLoaders.h"
#include "render/XAnimation.h"
#include "render/XModel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kTile = 256;
constexpr uint32_t kColumns = 3;
constexpr uint32_t kRows = 2;
constexpr uint32_t kModelBackground = 0xFF283C50u;

// Position through c0-c3, the normal through the world matrix in c4-c7,
// lit by the direction in c24 with the material's diffuse colour (c16).
const char* const kVertexProgram = R"(
void main()
{
    gl_Position = vec4(dot(i_Position, vc[0]), dot(i_Position, vc[1]), dot(i_Position, vc[2]), dot(i_Position, vc[3]));
    vec3 n = vec3(dot(i_Normal, vc[4].xyz), dot(i_Normal, vc[5].xyz), dot(i_Normal, vc[6].xyz));
    float len = length(n);
    float light = len > 0.0 ? max(dot(n / len, vc[24].xyz), 0.0) : 0.0;
    o_Diffuse = vec4(vc[16].rgb * (0.45 + 0.55 * light), vc[16].a);
    o_TexCoord[0] = i_TexCoord0;
})";
const char* const kPixelProgram = R"(
void main()
{
    vec4 t = texture(s0, o_TexCoord[0].xy);
    oC0 = vec4(t.rgb * o_Diffuse.rgb, t.a);
})";

// The graphics library's side of model loading: a texture table per
// resource package.
class PackageTextureTables : public IModelTextureTables {
public:
    bool Load(CMappedPackFile& archive)
    {
        CMappedPackTextureSource source(archive);
        m_Tables.resize(kResourcePackageCount);
        for (int i = 0; i < kResourcePackageCount; ++i) {
            if (!CTextureTable::LoadPackage(&source, g_ResourcePackageNames[i], &m_Tables[i], 0,
                                            [](const void* data, uint32_t size, uint32_t, TextureTableEntry* entry) {
                                                return LoadTextureFromMemory(0, &entry->Texture, data, size, nullptr);
                                            }))
                return false;
        }
        return true;
    }
    void Release()
    {
        for (CTextureTable& table : m_Tables)
            CTextureTable::Release(&table);
    }
    CTextureTable* GetCurrentTextureTable() override { return m_Current; }
    void SetCurrentTextureTable(CTextureTable* table) override { m_Current = table; }
    CTextureTable* GetPackageTextureTable(int index) override
    {
        return index >= 0 && index < static_cast<int>(m_Tables.size()) ? &m_Tables[index] : nullptr;
    }
    XTexture* FindTexture(CTextureTable* table, const char* name) override { return CTextureTable::Find(table, name); }

private:
    std::vector<CTextureTable> m_Tables;
    CTextureTable* m_Current = nullptr;
};

struct HookContext {
    GfxTexture* White = nullptr;
    int Calls = 0;
    int Untextured = 0;
};

// The test's material hook: the material's constants, its texture or white.
int MaterialHook(void* context, CXMaterial* material, XTexture* texture)
{
    auto* hook = static_cast<HookContext*>(context);
    ++hook->Calls;
    if (!texture)
        ++hook->Untextured;
    SetMaterialVertexConstants(material->Material);
    g_pD3DDevice->SetTexture(0, texture ? texture : hook->White);
    return 0;
}

int RowOf(const ModelTableRow* table, int rows, const char* name)
{
    for (int i = 0; i < rows; ++i)
        if (table[i].Full.ModelName == name)
            return i;
    return -1;
}

struct Camera {
    Matrix4 ViewProjection;
};

// A view of the model's box from the front right, above, that fits it in
// the tile.
Camera FrameModel(const CXModel& model)
{
    const Vector3 centre{(model.BoxMin.x + model.BoxMax.x) * 0.5f, (model.BoxMin.y + model.BoxMax.y) * 0.5f,
                         (model.BoxMin.z + model.BoxMax.z) * 0.5f};
    const Vector3 half{(model.BoxMax.x - model.BoxMin.x) * 0.5f, (model.BoxMax.y - model.BoxMin.y) * 0.5f,
                       (model.BoxMax.z - model.BoxMin.z) * 0.5f};
    const float radius = std::max(Vec3Length(half), 0.5f);
    const float fov = 0.7853982f;
    const float distance = radius / std::sin(fov * 0.5f) * 1.05f;
    const Vector3 direction = Vec3Normalize(Vector3{0.55f, 0.6f, -0.6f});
    const Vector3 eye{centre.x + direction.x * distance, centre.y + direction.y * distance,
                      centre.z + direction.z * distance};
    const Matrix4 view = MatrixLookAtLH(eye, centre, Vector3{0, 1, 0});
    const Matrix4 projection = MatrixPerspectiveFovLH(fov, 1.0f, distance * 0.05f, distance * 3.0f);
    return Camera{MatrixMultiply(view, projection)};
}

class ModelDrawGLTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        m_Previous = SetDisplayAdaptersFactory(nullptr);
        InstallSdlDisplayAdapters();
        ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::OpenGL));
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, kTile * kColumns, kTile * kRows,
                                                     kDisplayFormatX8R8G8B8, 0, 0, true);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_NE(g_pD3DDevice, nullptr);
        InstallGfxShaderDevice();

        std::string error;
        ASSERT_EQ(g_pD3DDevice->CreateVertexShader(kVertexProgram, std::strlen(kVertexProgram), &m_VertexShader,
                                                   &error),
                  kGfxOk)
            << error;
        ASSERT_EQ(g_pD3DDevice->CreatePixelShader(kPixelProgram, std::strlen(kPixelProgram), &m_PixelShader, &error),
                  kGfxOk)
            << error;
        ASSERT_EQ(g_pD3DDevice->CreateTexture(1, 1, 1, 0, kFmtA8R8G8B8, kPoolManaged, &m_Hook.White), kGfxOk);
        GfxLockedRect locked;
        ASSERT_EQ(m_Hook.White->LockRect(0, &locked, nullptr, 0), kGfxOk);
        *static_cast<uint32_t*>(locked.Bits) = 0xFFFFFFFFu;
        m_Hook.White->UnlockRect(0);

        CMappedPackFile textures;
        ASSERT_EQ(textures.Open((std::string(DOVRIN_RUN_DIR) + "/Data/xpr.bin").c_str()), 1);
        ASSERT_TRUE(m_Textures.Load(textures));
        ASSERT_EQ(m_Models.Open((std::string(DOVRIN_RUN_DIR) + "/Data/xbg.bin").c_str()), 1);
        ASSERT_EQ(m_Special.Open((std::string(DOVRIN_RUN_DIR) + "/Data/special.bin").c_str()), 1);
        g_pfnMaterialCallback = MaterialHook;
        g_pMaterialCallbackContext = &m_Hook;
    }
    void TearDown() override
    {
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
        m_Loaded.clear();
        if (g_pD3DDevice) {
            g_pD3DDevice->SetTexture(0, nullptr);
            g_pD3DDevice->SetVertexShader(nullptr);
            g_pD3DDevice->SetPixelShader(nullptr);
        }
        m_Textures.Release();
        GfxSafeRelease(m_Hook.White);
        GfxSafeRelease(m_VertexShader);
        GfxSafeRelease(m_PixelShader);
        SetShaderDevice(nullptr);
        EXPECT_EQ(g_DeviceObjectList, nullptr);
        g_DeviceObjectList = nullptr;
        CDirectGraphics::GetInstance()->Release();
        SetDisplayAdaptersFactory(m_Previous);
        *GetAppErrorCode() = 0;
    }

    // Loads a table row's full-detail model the way the model tables do.
    CXModel* Load(CMappedPackFile& archive, const ModelLevel& level, int fallback)
    {
        const std::string file = ModelFileName(level.ModelName);
        const uint32_t size = archive.GetSize(file.c_str());
        const unsigned char* data = archive.GetData(file.c_str());
        EXPECT_NE(data, nullptr) << file;
        if (!data)
            return nullptr;
        auto model = std::make_unique<CXModel>();
        EXPECT_EQ(LoadModelFromPackage(m_Textures, *model, level.PackageIndex, fallback, data, size), 1) << file;
        EXPECT_NE(model->FirstDrawableContainer(), nullptr) << file;
        m_Loaded.push_back(std::move(model));
        return m_Loaded.back().get();
    }

    // The states a pass sets: depth on, the test's programs, linear
    // filtering; the alpha test for cut-out leaves.
    void SetPassStates(bool alphaTest)
    {
        g_pD3DDevice->SetRenderState(kRsZEnable, 1);
        g_pD3DDevice->SetRenderState(kRsZWriteEnable, 1);
        g_pD3DDevice->SetRenderState(kRsAlphaBlendEnable, 0);
        g_pD3DDevice->SetRenderState(kRsAlphaTestEnable, alphaTest ? 1 : 0);
        g_pD3DDevice->SetRenderState(kRsAlphaRef, 0x80);
        g_pD3DDevice->SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
        g_pD3DDevice->SetVertexShader(m_VertexShader);
        g_pD3DDevice->SetPixelShader(m_PixelShader);
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, kFilterLinear);
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, kFilterLinear);
    }

    // Draws a model into tile `index` (left to right, top to bottom), framed
    // by `frame` (the model itself when null); in a pass (the declaration set
    // once for the model, the hook called on texture changes) or on its own.
    void DrawTile(uint32_t index, CXModel& model, bool inPass, bool alphaTest, const CXModel* frame = nullptr)
    {
        const GfxViewport viewport{(index % kColumns) * kTile, (index / kColumns) * kTile, kTile, kTile, 0.0f, 1.0f};
        g_pD3DDevice->SetViewport(&viewport);
        g_pD3DDevice->Clear(0, nullptr, kClearTarget | kClearZBuffer, kModelBackground, 1.0f, 0);
        SetPassStates(alphaTest);
        const Camera camera = FrameModel(frame ? *frame : model);
        const Matrix4 wvp = MatrixTranspose(camera.ViewProjection);
        const Matrix4 world = Matrix4::Identity();
        g_pD3DDevice->SetVertexShaderConstantF(0, &wvp.m[0][0], 4);
        g_pD3DDevice->SetVertexShaderConstantF(4, &world.m[0][0], 4);
        const Vector3 sun = Vec3Normalize(Vector3{0.4f, 0.8f, -0.45f});
        const float light[4] = {sun.x, sun.y, sun.z, 0.0f};
        g_pD3DDevice->SetVertexShaderConstantF(24, light, 1);
        if (inPass) {
            ASSERT_TRUE(model.SetVertexDeclaration());
            model.Root->DrawInPass();
        } else {
            model.Root->Draw();
        }
    }

    // Pixel (x, y) of the back buffer as 0xRRGGBB.
    uint32_t Pixel(uint32_t x, uint32_t y) const
    {
        const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
        return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
    }
    void ReadPixels()
    {
        uint32_t height = 0;
        ASSERT_TRUE(g_pD3DDevice->ReadBackBuffer(&m_Pixels, &m_Width, &height));
        // The windowed back buffer is the display's largest mode; the tiles
        // take its top left.
        ASSERT_GE(m_Width, kTile * kColumns);
        ASSERT_GE(height, kTile * kRows);
    }
    // Pixels of a tile that are not the background.
    int Covered(uint32_t index) const
    {
        int covered = 0;
        for (uint32_t y = 0; y < kTile; ++y)
            for (uint32_t x = 0; x < kTile; ++x)
                if (Pixel((index % kColumns) * kTile + x, (index / kColumns) * kTile + y) != (kModelBackground & 0xFFFFFFu))
                    ++covered;
        return covered;
    }
    // Pixels that differ between two tiles.
    int Differing(uint32_t a, uint32_t b) const
    {
        int n = 0;
        for (uint32_t y = 0; y < kTile; ++y)
            for (uint32_t x = 0; x < kTile; ++x)
                if (Pixel((a % kColumns) * kTile + x, (a / kColumns) * kTile + y) !=
                    Pixel((b % kColumns) * kTile + x, (b / kColumns) * kTile + y))
                    ++n;
        return n;
    }
    // Average colour of the covered pixels of a tile.
    void AverageColour(uint32_t index, float rgb[3]) const
    {
        double sum[3] = {};
        int n = 0;
        for (uint32_t y = 0; y < kTile; ++y)
            for (uint32_t x = 0; x < kTile; ++x) {
                const uint32_t p = Pixel((index % kColumns) * kTile + x, (index / kColumns) * kTile + y);
                if (p == (kModelBackground & 0xFFFFFFu))
                    continue;
                sum[0] += (p >> 16) & 255;
                sum[1] += (p >> 8) & 255;
                sum[2] += p & 255;
                ++n;
            }
        for (int c = 0; c < 3; ++c)
            rgb[c] = n ? static_cast<float>(sum[c] / n) : 0.0f;
    }
    void SaveScreenshot(const std::string& name)
    {
        const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        const char* driver = std::getenv("SDL_VIDEODRIVER");
        const std::string file = name + "-" + (driver ? driver : "default") + ".png";
        EXPECT_TRUE(g_pD3DDevice->SaveScreenshot((shots / file).string()));
    }

    DisplayAdaptersFactory m_Previous;
    GfxShader* m_VertexShader = nullptr;
    GfxShader* m_PixelShader = nullptr;
    HookContext m_Hook;
    PackageTextureTables m_Textures;
    CMappedPackFile m_Models;
    CMappedPackFile m_Special;
    std::vector<std::unique_ptr<CXModel>> m_Loaded;
    std::vector<uint8_t> m_Pixels;
    uint32_t m_Width = 0;
};

TEST_F(ModelDrawGLTest, GeneratedModelsDrawThroughTheMaterialHook)
{
    const int buildingRow = RowOf(g_StructureModels, kStructureModelRows, "b100cmp02");
    const int railRow = RowOf(g_RailModels, kRailModelRows, "rl_cv_00");
    const int treeRow = RowOf(g_StructureModels, kStructureModelRows, "wood4a");
    ASSERT_GE(buildingRow, 0);
    ASSERT_GE(railRow, 0);
    ASSERT_GE(treeRow, 0);
    CXModel* building = Load(m_Models, g_StructureModels[buildingRow].Full, 3);
    CXModel* rail = Load(m_Models, g_RailModels[railRow].Full, 3);
    CXModel* tree = Load(m_Models, g_StructureModels[treeRow].Full, 3);
    CXModel* helicopter = Load(m_Special, g_EventObjectModels[2].Full, -1);
    CXModel* seagull = Load(m_Special, g_EventObjectModels[4].Full, -1);
    ASSERT_TRUE(building && rail && tree && helicopter && seagull);
    ASSERT_NE(helicopter->Animation, nullptr);
    ASSERT_NE(seagull->Animation, nullptr);
    // The tree fix-ups: baked into place (the buffers are made again) and
    // merged into one subset.
    tree->BakeFrameTransforms();
    for (CXMeshContainer* container : tree->Meshes)
        container->MergeSubsets();

    ASSERT_EQ(g_pD3DDevice->BeginScene(), kGfxOk);
    g_pD3DDevice->Clear(0, nullptr, kClearTarget, kModelBackground, 1.0f, 0);
    DrawTile(0, *building, true, false);
    const int buildingHooks = m_Hook.Calls;
    DrawTile(1, *rail, true, false);
    DrawTile(2, *tree, true, true);
    // The helicopter at rest and a tenth of a second on (the rotor turned),
    // the seagull with its wings up.
    helicopter->Animation->Advance(0.0f);
    helicopter->Root->UpdateMatrices(Matrix4::Identity());
    DrawTile(3, *helicopter, false, false);
    helicopter->Animation->Advance(0.1f);
    helicopter->Root->UpdateMatrices(Matrix4::Identity());
    DrawTile(4, *helicopter, false, false);
    seagull->Animation->Advance(0.1334f);
    seagull->Root->UpdateMatrices(Matrix4::Identity());
    DrawTile(5, *seagull, false, false);
    ASSERT_EQ(g_pD3DDevice->EndScene(), kGfxOk);
    ReadPixels();
    SaveScreenshot("models");
    EXPECT_EQ(g_pD3DDevice->Present(nullptr, nullptr), kGfxOk);

    EXPECT_GT(buildingHooks, 0);
    EXPECT_EQ(m_Hook.Untextured, 0) << "every generated material has its texture";
    EXPECT_EQ(helicopter->Meshes[0]->RingIndex, 2u) << "two skinned draws";
    const char* names[6] = {"building", "rail", "tree", "helicopter", "helicopter later", "seagull"};
    for (uint32_t tile = 0; tile < 6; ++tile) {
        const int covered = Covered(tile);
        // Each model fills a good part of its tile and none of it reaches
        // the tile's corners.
        EXPECT_GT(covered, static_cast<int>(kTile * kTile / 30)) << names[tile];
        EXPECT_LT(covered, static_cast<int>(kTile * kTile * 3 / 4)) << names[tile];
        const uint32_t x0 = (tile % kColumns) * kTile, y0 = (tile / kColumns) * kTile;
        for (const auto& [x, y] : {std::pair{0u, 0u}, {kTile - 1, 0u}, {0u, kTile - 1}, {kTile - 1, kTile - 1}})
            EXPECT_EQ(Pixel(x0 + x, y0 + y), kModelBackground & 0xFFFFFFu) << names[tile];
    }
    // The rotor moved between the two helicopter tiles; the body did not.
    const int moved = Differing(3, 4);
    EXPECT_GT(moved, 200);
    EXPECT_LT(moved, Covered(3));
    // Leaves are green; the building's walls and roofs are not.
    float leaves[3], walls[3];
    AverageColour(2, leaves);
    AverageColour(0, walls);
    EXPECT_GT(leaves[1], leaves[0]);
    EXPECT_GT(leaves[1], leaves[2]);
    EXPECT_LT(walls[1] - walls[0], 30.0f);
}

TEST_F(ModelDrawGLTest, ModelsDrawTheSameAfterADeviceReset)
{
    const int buildingRow = RowOf(g_StructureModels, kStructureModelRows, "b000");
    ASSERT_GE(buildingRow, 0);
    CXModel* building = Load(m_Models, g_StructureModels[buildingRow].Full, 3);
    CXModel* helicopter = Load(m_Special, g_EventObjectModels[2].Full, -1);
    ASSERT_TRUE(building && helicopter);
    helicopter->Animation->Advance(0.05f);
    helicopter->Root->UpdateMatrices(Matrix4::Identity());

    auto draw = [&] {
        ASSERT_EQ(g_pD3DDevice->BeginScene(), kGfxOk);
        DrawTile(0, *building, true, false);
        DrawTile(1, *helicopter, false, false);
        DrawTile(2, *helicopter, false, false);
        ASSERT_EQ(g_pD3DDevice->EndScene(), kGfxOk);
    };
    draw();
    ReadPixels();
    const std::vector<uint8_t> before = m_Pixels;
    // Two ring buffers with the same skinned vertices: the same picture but
    // for a few edge pixels, which fall to the tile's place on the screen.
    EXPECT_LT(Differing(1, 2), 20);
    EXPECT_GT(Covered(0), 1000);
    EXPECT_GT(Covered(1), 1000);

    // The frame's reset protocol: every device object lets its default-pool
    // resources go, the device is reset, and they are made again.
    g_pD3DDevice->LoseDevice();
    ASSERT_EQ(g_pD3DDevice->TestCooperativeLevel(), kGfxErrDeviceNotReset);
    DeviceObjectsOnLostDevice();
    ASSERT_TRUE(CDirectGraphics::GetInstance()->Reset());
    ASSERT_EQ(*GetAppErrorCode(), 0);
    DeviceObjectsOnResetDevice();
    ASSERT_EQ(g_pD3DDevice->TestCooperativeLevel(), kGfxOk);

    draw();
    ReadPixels();
    SaveScreenshot("models-after-reset");
    EXPECT_EQ(m_Pixels, before) << "meshes and textures survive the reset; the ring is made again";
}

} // namespace
