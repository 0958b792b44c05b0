// Our GLSL programs as the generated shader archive holds them, on Mesa:
// every program the shader sets name compiles, every pair the passes draw
// with links and draws, and a missing or broken program stops its set with
// the set's error code and leaves nothing behind.
#include "render/ArchiveShaderPrograms.h"
#include "render/ShaderArchive.h"
#include "render/ShaderArchiveWriter.h"
#include "render/ShaderSets.h"

#include "GLRenderHarness.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// A vertex with everything any of the programs reads.
struct TestVertex {
    float Position[3];
    float Normal[3];
    uint32_t Colour;
    float TexCoord[2];
};
static_assert(sizeof(TestVertex) == 36);

constexpr uint32_t kClearColour = 0xFFFF00FF;

class ShaderProgramsGLTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_Harness.Start(64, 64)); }
    void TearDown() override
    {
        SetShaderDevice(nullptr);
        ReleaseShaderSets(&m_Sets);
        GfxSafeRelease(m_Declaration);
    }

    // The program of a set by its archive name.
    ShaderProgram* Program(const std::string& name)
    {
        const auto it = m_ByName.find(name);
        return it == m_ByName.end() ? nullptr : it->second;
    }

    // Draws one triangle over the whole target with the pair and tells
    // whether it reached the screen. The triangle lies at height 0; the
    // transforms to the screen map object x and z to it and ignore y, so
    // that the cover of the height cut, which moves y, still lands on it.
    // The world matrix is the identity.
    bool Draws(ShaderProgram* vertex, ShaderProgram* pixel)
    {
        GfxDevice* d = g_pD3DDevice;
        if (!m_Declaration) {
            static const GfxVertexElement kElements[] = {{0, 0, kDeclFloat3, 0, kUsagePosition, 0},
                                                         {0, 12, kDeclFloat3, 0, kUsageNormal, 0},
                                                         {0, 24, kDeclColor, 0, kUsageColor, 0},
                                                         {0, 28, kDeclFloat2, 0, kUsageTexCoord, 0},
                                                         kGfxDeclEnd};
            EXPECT_EQ(d->CreateVertexDeclaration(kElements, &m_Declaration), kGfxOk);
        }
        // Transposed: register i holds column i of the row-vector matrix.
        const float xzToScreen[16] = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0.5f, 0, 0, 0, 1};
        const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
        for (uint32_t first : {0u, 8u, 12u, 44u})
            d->SetVertexShaderConstantF(first, xzToScreen, 4);
        d->SetVertexShaderConstantF(4, identity, 4);
        const float up[4] = {0, 1, 0, 0};
        const float eye[4] = {0, 10, 0, 1};
        const float one[4] = {1, 1, 1, 1};
        d->SetVertexShaderConstantF(24, up, 1);
        d->SetVertexShaderConstantF(25, eye, 1);
        d->SetPixelShaderConstantF(14, up, 1);
        d->SetVertexShaderConstantF(36, one, 1);
        d->SetPixelShaderConstantF(16, one, 1);
        d->SetPixelShaderConstantF(23, one, 1);
        // Above the height cut for the cut terrain, below it for its cover.
        const float limit[4] = {m_CutHeight, 0, 0, 0};
        d->SetVertexShaderConstantF(33, limit, 1);
        d->SetPixelShaderConstantF(17, limit, 1);

        d->SetRenderState(kRsZEnable, 0);
        d->SetRenderState(kRsCullMode, kCullNone);
        d->SetRenderState(kRsAlphaBlendEnable, 0);
        d->SetRenderState(kRsAlphaTestEnable, 0);
        d->SetRenderState(kRsFogEnable, 0);
        d->SetVertexDeclaration(m_Declaration);
        GetShaderDevice().SetVertexProgram(vertex);
        GetShaderDevice().SetPixelProgram(pixel);

        d->BeginScene();
        d->Clear(0, nullptr, kClearTarget, kClearColour, 1.0f, 0);
        const TestVertex triangle[3] = {{{-1, 0, -1}, {0, 1, 0}, 0xFF808080, {0, 0}},
                                        {{-1, 0, 3}, {0, 1, 0}, 0xFF808080, {0, 2}},
                                        {{3, 0, -1}, {0, 1, 0}, 0xFF808080, {2, 0}}};
        d->DrawPrimitiveUP(kPrimTriangleList, 1, triangle, sizeof(TestVertex));
        d->EndScene();
        GetShaderDevice().SetVertexProgram(nullptr);
        GetShaderDevice().SetPixelProgram(nullptr);

        std::vector<uint8_t> pixels;
        uint32_t w = 0, h = 0;
        if (!d->ReadBackBuffer(&pixels, &w, &h) || w == 0 || h == 0)
            return false;
        // The middle of the viewport (the back buffer may be larger).
        GfxViewport viewport;
        d->GetViewport(&viewport);
        const size_t x = viewport.X + viewport.Width / 2, y = viewport.Y + viewport.Height / 2;
        if (x >= w || y >= h)
            return false;
        const size_t centre = (y * w + x) * 4;
        uint32_t bgra;
        std::memcpy(&bgra, &pixels[centre], 4);
        return (bgra & 0xFFFFFF) != (kClearColour & 0xFFFFFF);
    }

    GLRenderHarness m_Harness;
    ShaderSets m_Sets;
    std::map<std::string, ShaderProgram*> m_ByName;
    std::vector<std::unique_ptr<ShaderProgram>> m_Keep;
    GfxVertexDeclaration* m_Declaration = nullptr;
    float m_CutHeight = 1000.0f;
};

TEST_F(ShaderProgramsGLTest, TheArchiveHoldsEveryProgramWhole)
{
    const CShaderArchive* archive = GetShaderArchive();
    std::set<std::string> names;
    for (const ShaderArchiveEntry& entry : archive->m_Entries) {
        names.insert(entry.Name);
        const std::string text(reinterpret_cast<const char*>(archive->m_Buffer.data()) + entry.Offset, entry.Size);
        // Every include has been taken in; the shared blocks are no entries.
        EXPECT_EQ(text.find("#include"), std::string::npos) << entry.Name;
        EXPECT_EQ(entry.Name.find(".glsli"), std::string::npos);
    }
    EXPECT_EQ(names.size(), 79u); // 77 programs and the two effect texts
    EXPECT_TRUE(names.count("SpriteShaders.fx") && names.count("SimpleShaders.fx"));
}

TEST_F(ShaderProgramsGLTest, EveryProgramCompilesAndEveryPairThePassesUseDraws)
{
    ArchiveProgramSource source;
    ASSERT_EQ(CreateShaderSets(&m_Sets, &source), 1);
    EXPECT_EQ(*GetAppErrorCode(), 0);
    InstallGfxShaderDevice();

    // The programs by name, made once more from the archive for the table.
    auto made = [&](const char* name, ShaderProgramKind kind) {
        auto program = source.CreateProgram(kind, name);
        EXPECT_NE(program, nullptr) << name;
        m_ByName[name] = program.get();
        m_Keep.push_back(std::move(program));
    };
    const ShaderProgramKind V = ShaderProgramKind::Vertex, P = ShaderProgramKind::Pixel;
    struct Pair {
        const char* Vertex;
        const char* Pixel; // nullptr: the fixed-function stages
        bool CutBelow = false; // draws the cover of the height cut
    };
    const Pair pairs[] = {
        {"SkyVS.bin", "SkyPS.bin"},
        {"StarVS.bin", "StarPS.bin"},
        {"SkySimpleVS.bin", nullptr},
        {"StarSimpleVS.bin", nullptr},
        {"StructVS.bin", "StructPS.bin"},
        {"StructVS.bin", "StructCursorPS.bin"},
        {"StructVS.bin", "StructConstPS.bin"},
        {"StructKoubaiVS.bin", "StructPS.bin"},
        {"StructTunnelVS.bin", "StructCursorPS.bin"},
        {"StructSubwayVS.bin", "StructPS.bin"},
        {"StructSimpleVS.bin", nullptr},
        {"StructKoubaiSimpleVS.bin", nullptr},
        {"StructTunnelSimpleVS.bin", nullptr},
        {"StructSubwaySimpleVS.bin", nullptr},
        {"StructConstSimpleVS.bin", nullptr},
        {"EventObjectVS.bin", "EventObjectPS.bin"},
        {"EventObjectVS.bin", "EventObjectCursorPS.bin"},
        {"EventObjectSimpleVS.bin", nullptr},
        {"AllowVS.bin", nullptr},
        {"AllowCursorVS.bin", nullptr},
        {"TrainVS.bin", "TrainPS.bin"},
        {"TrainSubwayVS.bin", "TrainCursorPS.bin"},
        {"TrainSimpleVS.bin", nullptr},
        {"TrainSubwaySimpleVS.bin", nullptr},
        {"RailWallVS.bin", "RailWallPS.bin"},
        {"RailWallVS.bin", "RailWallCursorPS.bin"},
        {"RailWallSimpleVS.bin", nullptr},
        {"RailWallCursorSimpleVS.bin", nullptr},
        {"TreeVS.bin", "TreePS.bin"},
        {"TreeVS.bin", "TreeCursorPS.bin"},
        {"TreeSimpleVS.bin", nullptr},
        {"TerrainVS.bin", "TerrainPS.bin"},
        {"TerrainVS.bin", "TerrainCursorPS.bin"},
        {"TerrainSimpleVS.bin", nullptr},
        {"TerrainMeshLineVS.bin", "TerrainMeshLinePS.bin"},
        {"TerrainMeshLineVS.bin", "TerrainMeshLineCursorPS.bin"},
        {"TerrainMeshLineSimpleVS.bin", nullptr},
        {"TerrainVS_HeightClip.bin", "TerrainPS_HeightClip.bin"},
        {"TerrainVS_HeightClip.bin", "TerrainCursorPS_HeightClip.bin"},
        {"TerrainSimpleVS_HeightClip.bin", "TerrainSimplePS_HeightClip.bin"},
        {"TerrainSimpleVS_HeightClip.bin", "TerrainCursorSimplePS_HeightClip.bin"},
        {"TerrainMeshLineVS_HeightClip.bin", "TerrainMeshLinePS_HeightClip.bin"},
        {"TerrainMeshLineVS_HeightClip.bin", "TerrainMeshLineCursorPS_HeightClip.bin"},
        {"TerrainMeshLineSimpleVS_HeightClip.bin", "TerrainMeshLineSimplePS_HeightClip.bin"},
        {"TerrainMeshLineSimpleVS_HeightClip.bin", "TerrainMeshLineCursorSimplePS_HeightClip.bin"},
        {"TerrainVS_Roof.bin", "TerrainPS_Roof.bin", true},
        {"TerrainVS_Roof.bin", "TerrainCursorPS_Roof.bin", true},
        {"TerrainSimpleVS_Roof.bin", "TerrainSimplePS_Roof.bin", true},
        {"TerrainSimpleVS_Roof.bin", "TerrainCursorSimplePS_Roof.bin", true},
        {"TerrainMeshLineVS_Roof.bin", "TerrainMeshLinePS_Roof.bin", true},
        {"TerrainMeshLineVS_Roof.bin", "TerrainMeshLineCursorPS_Roof.bin", true},
        {"TerrainMeshLineSimpleVS_Roof.bin", "TerrainMeshLineSimplePS_Roof.bin", true},
        {"TerrainMeshLineSimpleVS_Roof.bin", "TerrainMeshLineCursorSimplePS_Roof.bin", true},
        {"WaterVS.bin", "WaterPS.bin"},
        {"WaterSimpleVS.bin", nullptr},
        {"PointSpriteVS.bin", nullptr},
        {"ParticleLineVS.bin", "ParticleLinePS.bin"},
    };
    std::set<std::string> covered;
    for (const Pair& pair : pairs) {
        if (!m_ByName.count(pair.Vertex))
            made(pair.Vertex, V);
        covered.insert(pair.Vertex);
        if (pair.Pixel) {
            if (!m_ByName.count(pair.Pixel))
                made(pair.Pixel, P);
            covered.insert(pair.Pixel);
        }
    }
    // The table names all 77 programs.
    EXPECT_EQ(covered.size(), 77u);

    for (const Pair& pair : pairs) {
        m_CutHeight = pair.CutBelow ? -1.0f : 1000.0f;
        EXPECT_TRUE(Draws(Program(pair.Vertex), pair.Pixel ? Program(pair.Pixel) : nullptr))
            << pair.Vertex << " with " << (pair.Pixel ? pair.Pixel : "the texture stages");
    }
    // The cut terrain leaves out what lies above the cut.
    m_CutHeight = -1.0f;
    EXPECT_FALSE(Draws(Program("TerrainVS_HeightClip.bin"), Program("TerrainPS_HeightClip.bin")));
    m_Keep.clear();
}

// A program source that counts the programs it made and those still alive.
class CountingProgramSource : public IShaderProgramSource {
public:
    class Counted : public ShaderProgram {
    public:
        Counted(std::unique_ptr<ShaderProgram> inner, int* live) : m_Inner(std::move(inner)), m_Live(live)
        {
            ++*m_Live;
        }
        ~Counted() override { --*m_Live; }

    private:
        std::unique_ptr<ShaderProgram> m_Inner;
        int* m_Live;
    };

    std::unique_ptr<ShaderProgram> CreateProgram(ShaderProgramKind kind, std::string_view name) override
    {
        std::unique_ptr<ShaderProgram> program = m_Inner.CreateProgram(kind, name);
        if (!program)
            return nullptr;
        ++Made;
        return std::make_unique<Counted>(std::move(program), &Live);
    }

    int Made = 0;
    int Live = 0;

private:
    ArchiveProgramSource m_Inner;
};

TEST_F(ShaderProgramsGLTest, AMissingOrBrokenProgramStopsItsSetWithItsCode)
{
    // The generated archive's entries, to write altered copies of it.
    std::vector<ShaderArchiveFile> entries;
    const CShaderArchive* archive = GetShaderArchive();
    for (const ShaderArchiveEntry& entry : archive->m_Entries) {
        const uint8_t* data = archive->m_Buffer.data() + entry.Offset;
        entries.push_back({entry.Name, std::vector<uint8_t>(data, data + entry.Size)});
    }

    struct Case {
        const char* Entry;
        bool Broken; // else missing
        int32_t Code;
        int MadeBefore; // programs of the earlier sets and of the set before it
    };
    const Case cases[] = {
        {"SkyPS.bin", false, 6, 4},
        {"TreePS.bin", true, 7, 6 + 29},
        {"TerrainMeshLinePS_Roof.bin", false, 8, 6 + 33 + 28},
        {"ParticleLinePS.bin", true, 9, 6 + 33 + 35 + 2},
    };
    for (const Case& c : cases) {
        std::vector<ShaderArchiveFile> altered;
        for (const ShaderArchiveFile& f : entries) {
            if (f.Name != c.Entry)
                altered.push_back(f);
            else if (c.Broken)
                altered.push_back({f.Name, {'v', 'o', 'i', 'd', ' ', 'm', 'a', 'i', 'n', '(', ')', ' ', '{', ' ', 'o',
                                            'C', '0', ' ', '=', ' ', '1', ';'}});
        }
        FreeShaderArchive();
        ASSERT_TRUE(WriteShaderArchive("data\\Shader.bin", altered));
        ASSERT_EQ(LoadShaderArchive(GetShaderArchive()), 1);

        *GetAppErrorCode() = 0;
        CountingProgramSource source;
        ShaderSets sets;
        EXPECT_EQ(CreateShaderSets(&sets, &source), 0) << c.Entry;
        EXPECT_EQ(*GetAppErrorCode(), c.Code) << c.Entry;
        EXPECT_EQ(source.Made, c.MadeBefore) << c.Entry;
        EXPECT_EQ(source.Live, c.MadeBefore) << c.Entry;
        ReleaseShaderSets(&sets);
        EXPECT_EQ(source.Live, 0) << c.Entry;
    }
}

} // namespace
