/*
 * Checks how the shader sets load and free their programs, which pair the selectors bind, and how
 * colours become shader constants. A fake program source stands in wherever sets are made: it logs
 * each requested name and kind, can be told to fail at one request, and counts what is made,
 * released and still alive. The name lists are the expected load order, and later counts follow
 * from them: 6 sky, 33 structure, 35 map and 3 particle programs, 77 in all. The selector tests
 * load two sets first, then read the bound programs back from a recording device.
 */
#include "core/AppError.h"
#include "render/ShaderSets.h"
#include "render/TintConstants.h"
#include "ShaderTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

const Names kSkyOrder = {"SkyVS.bin", "StarVS.bin", "SkySimpleVS.bin", "StarSimpleVS.bin", "SkyPS.bin", "StarPS.bin"};

// Positions matter to other tests as well: TreePS.bin is the 30th of these 33 names, which gives
// the 29 programs expected before it, and AllowCursorVS.bin must stay last to serve as the final
// failure of this set.
const Names kStructOrder = {
    "StructVS.bin",          "StructKoubaiVS.bin",       "StructTunnelVS.bin",         "StructSubwayVS.bin",
    "StructSimpleVS.bin",    "StructKoubaiSimpleVS.bin", "StructTunnelSimpleVS.bin",   "StructSubwaySimpleVS.bin",
    "StructPS.bin",          "StructCursorPS.bin",       "EventObjectVS.bin",          "EventObjectSimpleVS.bin",
    "EventObjectPS.bin",     "EventObjectCursorPS.bin",  "StructConstPS.bin",          "StructConstSimpleVS.bin",
    "TrainVS.bin",           "TrainSubwayVS.bin",        "TrainSimpleVS.bin",          "TrainSubwaySimpleVS.bin",
    "TrainPS.bin",           "TrainCursorPS.bin",        "RailWallVS.bin",             "RailWallSimpleVS.bin",
    "RailWallCursorSimpleVS.bin", "RailWallPS.bin",      "RailWallCursorPS.bin",       "TreeVS.bin",
    "TreeSimpleVS.bin",      "TreePS.bin",               "TreeCursorPS.bin",           "AllowVS.bin",
    "AllowCursorVS.bin",
};

// The map set's groups, each in the column order V, SV, P, CP, SP, SCP.
Names MapOrder()
{
    // Yields 35 names: two groups of four, four groups of six, then the three water programs,
    // which fill only the first three columns.
    Names names;
    auto group = [&names](const std::string& base, const std::string& suffix, bool simplePixel) {
        names.push_back(base + "VS" + suffix + ".bin");
        names.push_back(base + "SimpleVS" + suffix + ".bin");
        names.push_back(base + "PS" + suffix + ".bin");
        names.push_back(base + "CursorPS" + suffix + ".bin");
        // Only the _HeightClip and _Roof groups have pixel programs for the simple path. The plain
        // groups run it without one, so they stop after four names.
        if (simplePixel) {
            names.push_back(base + "SimplePS" + suffix + ".bin");
            names.push_back(base + "CursorSimplePS" + suffix + ".bin");
        }
    };
    group("Terrain", "", false);
    group("TerrainMeshLine", "", false);
    group("Terrain", "_HeightClip", true);
    group("TerrainMeshLine", "_HeightClip", true);
    group("Terrain", "_Roof", true);
    group("TerrainMeshLine", "_Roof", true);
    names.push_back("WaterVS.bin");
    names.push_back("WaterSimpleVS.bin");
    names.push_back("WaterPS.bin");
    return names;
}

const Names kParticleOrder = {"PointSpriteVS.bin", "ParticleLineVS.bin", "ParticleLinePS.bin"};

// A pixel program's archive name has "PS" before its suffix; every other
// program is a vertex program.
bool IsPixelName(const std::string& name)
{
    // Matches the two capitals anywhere in the name, so the rule holds only while no vertex
    // program has "PS" in its name.
    return name.find("PS") != std::string::npos;
}

struct SetCase {
    const char* ClassName;
    // A factory rather than an instance, so that each test, and each failure point within a test,
    // begins with a fresh set.
    std::function<std::unique_ptr<CBaseShader>()> Make;
    Names Order;
};

std::vector<SetCase> SetCases()
{
    return {
        {"CSkyShader", [] { return std::make_unique<CSkyShader>(); }, kSkyOrder},
        {"CStructShader", [] { return std::make_unique<CStructShader>(); }, kStructOrder},
        {"CMapShader", [] { return std::make_unique<CMapShader>(); }, MapOrder()},
        {"CParticleShader", [] { return std::make_unique<CParticleShader>(); }, kParticleOrder},
    };
}

TEST(ShaderSetsTest, EachSetLoadsItsProgramsInItsOrderWithTheirKinds)
{
    size_t total = 0;
    for (const SetCase& c : SetCases()) {
        // Declared before the set and so destroyed after it: the source must still be there to
        // count the programs the set lets go.
        FakeProgramSource source;
        std::unique_ptr<CBaseShader> set = c.Make();
        EXPECT_STREQ(set->GetRuntimeClass()->ClassName, c.ClassName);
        EXPECT_EQ(set->Create(&source), 1) << c.ClassName;
        EXPECT_EQ(source.Requested, c.Order) << c.ClassName;
        // The kinds run parallel to the names. The bound is what was really requested, not the
        // expected list, so a set that stops early fails the comparison above instead of indexing
        // past the end here.
        for (size_t i = 0; i < source.Requested.size(); ++i)
            EXPECT_EQ(source.RequestedKinds[i] == ShaderProgramKind::Pixel, IsPixelName(source.Requested[i]))
                << source.Requested[i];
        EXPECT_EQ(source.Live, static_cast<int>(c.Order.size()));
        total += c.Order.size();
        set.reset();
        EXPECT_EQ(source.Live, 0) << c.ClassName << ": destruction releases the programs";
    }
    EXPECT_EQ(total, 77u);
}

TEST(ShaderSetsTest, AFailedProgramStopsTheSetAndReleaseFreesExactlyWhatWasMade)
{
    for (const SetCase& c : SetCases()) {
        const size_t count = c.Order.size();
        // Requests count from 1: the first, one in the middle and the last. For the 33 structure
        // programs that is 1, 17 and 33, for the 3 particle programs 1, 2 and 3.
        for (size_t failAt : {size_t{1}, count / 2 + 1, count}) {
            FakeProgramSource source;
            source.FailAtRequest = failAt;
            std::unique_ptr<CBaseShader> set = c.Make();
            EXPECT_EQ(set->Create(&source), 0) << c.ClassName << " failing at " << failAt;
            EXPECT_EQ(source.Requested.size(), failAt) << c.ClassName << ": nothing after the failure";
            // The failing request is logged but makes nothing, so failing at 17 leaves 16 programs
            // made.
            EXPECT_EQ(source.Made.size(), failAt - 1);
            EXPECT_TRUE(source.Released.empty()) << "programs stay until Release";

            set->Release();
            EXPECT_EQ(source.Live, 0);
            // Sorted copies are compared because the order of release is left open; what counts is
            // that the same names come back, each as often as it was made.
            Names released = source.Released;
            Names made = source.Made;
            std::sort(released.begin(), released.end());
            std::sort(made.begin(), made.end());
            EXPECT_EQ(released, made);
            set->Release(); // a second release has nothing left to free
            set.reset();
            // By now Release has run twice and the set has been destroyed; the unchanged count
            // shows that no program was released a second time.
            EXPECT_EQ(source.Released.size(), failAt - 1);
        }
    }
}

TEST(ShaderSetsTest, AMissingTreePixelProgramLeavesTheTwentyNineBeforeIt)
{
    FakeProgramSource source;
    source.FailName = "TreePS.bin";
    CStructShader set;
    EXPECT_EQ(set.Create(&source), 0);
    EXPECT_EQ(source.Made.size(), 29u);
    EXPECT_EQ(source.Made.back(), "TreeSimpleVS.bin");
    // The slots on both sides of the failure: the last program made can still be fetched before
    // Release, while the one that failed reads as null.
    EXPECT_NE(set.GetProgram(CStructShader::kTreeSimpleVS), nullptr);
    EXPECT_EQ(set.GetProgram(CStructShader::kTreePS), nullptr);
    set.Release();
    EXPECT_EQ(source.Released.size(), 29u);
    EXPECT_EQ(source.Live, 0);
}

TEST(ShaderSetsTest, WithoutASourceNoSetCanBeMade)
{
    for (const SetCase& c : SetCases())
        EXPECT_EQ(c.Make()->Create(nullptr), 0) << c.ClassName;
    CBaseShader base;
    // Unlike the four sets above, the base class reports success without a source, and so does
    // CDepthShader.
    EXPECT_EQ(base.Create(nullptr), 1);
    CDepthShader depth;
    CDefaultPostRenderShader post;
    EXPECT_EQ(depth.Create(nullptr), 1);
    EXPECT_STREQ(post.GetRuntimeClass()->ClassName, "CDefaultPostRenderShader");
}

class CreateShaderSetsTest : public ::testing::Test {
protected:
    // The error code is shared by the whole process, so it is cleared on both sides of a test: an
    // old code must not satisfy a check here, nor a code set here reach a later test.
    void SetUp() override { *GetAppErrorCode() = 0; }
    void TearDown() override { *GetAppErrorCode() = 0; }
};

TEST_F(CreateShaderSetsTest, AllFourSetsMadeInOrder)
{
    FakeProgramSource source;
    ShaderSets sets;
    EXPECT_EQ(CreateShaderSets(&sets, &source), 1);
    EXPECT_EQ(*GetAppErrorCode(), 0);
    EXPECT_EQ(source.Made.size(), 77u);
    EXPECT_EQ(source.Made.front(), "SkyVS.bin");
    // The first program of each set sits at the sum of the earlier set sizes: 6, then 6 + 33 = 39,
    // then 39 + 35 = 74.
    EXPECT_EQ(source.Made[6], "StructVS.bin");
    EXPECT_EQ(source.Made[39], "TerrainVS.bin");
    EXPECT_EQ(source.Made[74], "PointSpriteVS.bin");
    ASSERT_TRUE(sets.Sky && sets.Struct && sets.Map && sets.Particle);
    ReleaseShaderSets(&sets);
    EXPECT_EQ(source.Live, 0);
    EXPECT_FALSE(sets.Sky || sets.Struct || sets.Map || sets.Particle);
}

TEST_F(CreateShaderSetsTest, TheFirstFailingSetGivesItsErrorCodeAndTheRestAreNotMade)
{
    struct Case {
        const char* Missing;
        int32_t Code;
        // The failing set counts as stored too. StarPS.bin is the last sky program, yet its case
        // expects 1, not 0.
        int SetsStored; // sky, structures, terrain, particles
    };
    const Case cases[] = {
        {"StarPS.bin", 6, 1},
        {"AllowCursorVS.bin", 7, 2},
        {"TerrainMeshLineCursorSimplePS_HeightClip.bin", 8, 3},
        {"ParticleLineVS.bin", 9, 4},
    };
    for (const Case& c : cases) {
        *GetAppErrorCode() = 0;
        FakeProgramSource source;
        source.FailName = c.Missing;
        ShaderSets sets;
        EXPECT_EQ(CreateShaderSets(&sets, &source), 0) << c.Missing;
        EXPECT_EQ(*GetAppErrorCode(), c.Code) << c.Missing;
        // A set that failed halfway must stay reachable through the struct, since
        // ReleaseShaderSets frees its programs from there. With ParticleLineVS.bin missing, that
        // includes the one particle program already made.
        const int stored = (sets.Sky ? 1 : 0) + (sets.Struct ? 1 : 0) + (sets.Map ? 1 : 0) + (sets.Particle ? 1 : 0);
        EXPECT_EQ(stored, c.SetsStored) << c.Missing;
        EXPECT_EQ(source.Requested.back(), c.Missing) << "nothing is asked for after the failure";
        ReleaseShaderSets(&sets);
        EXPECT_EQ(source.Live, 0) << c.Missing;
        EXPECT_EQ(source.Released.size(), source.Made.size());
    }
}

class SelectorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the selectors are never
        // tried on half-loaded sets.
        ASSERT_EQ(m_Struct.Create(&m_Source), 1);
        ASSERT_EQ(m_Map.Create(&m_Source), 1);
    }
    std::string Programs() const
    {
        return ProgramName(m_Device.Device.VertexProgram) + " / " + ProgramName(m_Device.Device.PixelProgram);
    }

    // Members are destroyed in reverse order: the device goes first, then the sets, and the source
    // last, after the sets have released their programs into its counts.
    FakeProgramSource m_Source;
    CStructShader m_Struct;
    CMapShader m_Map;
    ScopedRecordingDevice m_Device;
};

TEST_F(SelectorTest, TerrainSelectorHasEightRowsWithCursorAndPlainPixelPrograms)
{
    struct Row {
        bool HeightClip, GridLines, FullPath;
        const char* Vertex;
        const char* CursorPixel;
        const char* Pixel;
    };
    const Row rows[] = {
        {false, false, true, "TerrainVS.bin", "TerrainCursorPS.bin", "TerrainPS.bin"},
        {false, false, false, "TerrainSimpleVS.bin", "none", "none"},
        {false, true, true, "TerrainMeshLineVS.bin", "TerrainMeshLineCursorPS.bin", "TerrainMeshLinePS.bin"},
        {false, true, false, "TerrainMeshLineSimpleVS.bin", "none", "none"},
        {true, false, true, "TerrainVS_HeightClip.bin", "TerrainCursorPS_HeightClip.bin", "TerrainPS_HeightClip.bin"},
        {true, false, false, "TerrainSimpleVS_HeightClip.bin", "TerrainCursorSimplePS_HeightClip.bin",
         "TerrainSimplePS_HeightClip.bin"},
        {true, true, true, "TerrainMeshLineVS_HeightClip.bin", "TerrainMeshLineCursorPS_HeightClip.bin",
         "TerrainMeshLinePS_HeightClip.bin"},
        {true, true, false, "TerrainMeshLineSimpleVS_HeightClip.bin", "TerrainMeshLineCursorSimplePS_HeightClip.bin",
         "TerrainMeshLineSimplePS_HeightClip.bin"},
    };
    for (const Row& row : rows) {
        for (bool cursor : {true, false}) {
            // Cleared before each call so that the size check below counts the writes of this one
            // selection.
            m_Device.Device.Log.clear();
            // The arguments come in another order than the fields of Row: the full path is second
            // and the grid lines are last. All are bools, so a swap would compile without
            // complaint.
            m_Map.SetTerrainShaders(row.HeightClip, row.FullPath, cursor, row.GridLines);
            const std::string expected =
                std::string(row.Vertex) + " / " + (cursor ? row.CursorPixel : row.Pixel);
            EXPECT_EQ(Programs(), expected) << "clip " << row.HeightClip << " grid " << row.GridLines << " full "
                                            << row.FullPath << " cursor " << cursor;
            // Must stop the test on failure, because the next line reads the first entry. Two
            // entries mean one vertex and one pixel write, even where the pixel program is none.
            ASSERT_EQ(m_Device.Device.Log.size(), 2u);
            EXPECT_EQ(m_Device.Device.Log[0].substr(0, 2), "VS") << "vertex program first";
        }
    }
}

TEST_F(SelectorTest, StructureAndTrainSelectors)
{
    struct Row {
        bool Train, Cursor, FullPath;
        const char* Expected;
    };
    // Without the full path the cursor flag makes no difference. The device is not reset between
    // rows, so the simple rows, which follow a full one, also show that the selector clears the
    // earlier pixel program.
    const Row rows[] = {
        {false, true, true, "StructVS.bin / StructCursorPS.bin"},
        {false, false, true, "StructVS.bin / StructPS.bin"},
        {false, true, false, "StructSimpleVS.bin / none"},
        {false, false, false, "StructSimpleVS.bin / none"},
        {true, true, true, "TrainVS.bin / TrainCursorPS.bin"},
        {true, false, true, "TrainVS.bin / TrainPS.bin"},
        {true, true, false, "TrainSimpleVS.bin / none"},
        {true, false, false, "TrainSimpleVS.bin / none"},
    };
    for (const Row& row : rows) {
        if (row.Train)
            m_Struct.SetTrainShaders(row.Cursor, row.FullPath);
        else
            m_Struct.SetStructureShaders(row.Cursor, row.FullPath);
        EXPECT_EQ(Programs(), row.Expected) << "train " << row.Train << " cursor " << row.Cursor << " full "
                                            << row.FullPath;
    }
}

TEST_F(SelectorTest, MapSetGivesItsProgramsByGroupAndColumn)
{
    EXPECT_EQ(ProgramName(m_Map.GetProgram(CMapShader::kTerrainRoof, CMapShader::kCursorSimplePS)),
              "TerrainCursorSimplePS_Roof.bin");
    EXPECT_EQ(ProgramName(m_Map.GetProgram(CMapShader::kWater, CMapShader::kSimpleVS)), "WaterSimpleVS.bin");
    // A column that a group does not have gives null rather than a program of another column or
    // group.
    EXPECT_EQ(m_Map.GetProgram(CMapShader::kWater, CMapShader::kCursorPS), nullptr);
    EXPECT_EQ(m_Map.GetProgram(CMapShader::kTerrain, CMapShader::kSimplePS), nullptr);
}

TEST(TintConstantsTest, TintIsPremultipliedByItsAlpha)
{
    struct Case {
        uint32_t Tint;
        float Expected[4];
    };
    // Tints are laid out as alpha, red, green, blue from the top byte. 0x40FFC800 has alpha 64,
    // red 255, green 200 and blue 0, so red becomes 1 * 64/255 = 0.251 and green 200/255 * 64/255
    // = 0.197. The fourth case shows that a colour with zero alpha vanishes altogether.
    const Case cases[] = {
        {0x40FFC800u, {64.0f / 255.0f, 200.0f / 255.0f * 64.0f / 255.0f, 0.0f, 64.0f / 255.0f}},
        {0xFFFFFFFFu, {1.0f, 1.0f, 1.0f, 1.0f}},
        {0x00000000u, {0.0f, 0.0f, 0.0f, 0.0f}},
        {0x00FF8040u, {0.0f, 0.0f, 0.0f, 0.0f}},
        {0x80102030u, {16.0f / 255 * 128 / 255, 32.0f / 255 * 128 / 255, 48.0f / 255 * 128 / 255, 128.0f / 255}},
    };
    for (const Case& c : cases) {
        // A new recorder for each case, so that the total of two registers below can come only
        // from this one call.
        ScopedRecordingDevice recorder;
        SetTintConstants(c.Tint);
        const auto& pixel = recorder.Device.Pixel;
        const auto& vertex = recorder.Device.Vertex;
        // Both registers must be present before at() reads them in the loop, hence the fatal
        // checks.
        ASSERT_EQ(pixel.count(15), 1u);
        ASSERT_EQ(vertex.count(42), 1u);
        EXPECT_EQ(pixel.size() + vertex.size(), 2u) << "nothing else is touched";
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(pixel.at(15)[i], c.Expected[i], 1e-6f) << std::hex << c.Tint << " component " << i;
            // Compared exactly, unlike the line above: both stages must get the same four values,
            // whatever rounding went into them.
            EXPECT_EQ(vertex.at(42)[i], pixel.at(15)[i]);
        }
    }
    float tint[4];
    TintToFloat4(0x40FFC800u, tint);
    EXPECT_NEAR(tint[0], 0.251f, 0.0005f);
    EXPECT_NEAR(tint[1], 0.197f, 0.0005f);
    EXPECT_EQ(tint[2], 0.0f);
    EXPECT_NEAR(tint[3], 0.251f, 0.0005f);
}

TEST(TintConstantsTest, ColorToFloat4TakesRedGreenBlueAlpha)
{
    float c[4];
    // No premultiplying here, in contrast to the tint: red 0xB2 gives 178/255 = 0.698 although
    // alpha is only 224/255. Alpha moves from the top byte to the last component.
    ColorToFloat4(0xE0B28643u, c);
    EXPECT_FLOAT_EQ(c[0], 178.0f / 255.0f);
    EXPECT_FLOAT_EQ(c[1], 134.0f / 255.0f);
    EXPECT_FLOAT_EQ(c[2], 67.0f / 255.0f);
    EXPECT_FLOAT_EQ(c[3], 224.0f / 255.0f);
}

} // namespace
