/*
 * Builds shader archives in memory, writes them to data/Shader.bin and checks what loading, lookup
 * and program creation make of them. Good archives come from BuildShaderArchive; bad tables are
 * laid out by hand and passed through Seal, so that their check sum holds and the table checks are
 * reached. The loaded archive and the application error code are global, so the fixture resets
 * both before and after each test. The path is relative, so each test opens a TempDir before it
 * loads, and tests that create programs also need a RecordingDevice.
 */
#include "render/ShaderArchive.h"
#include "render/ShaderArchiveWriter.h"

#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "platform/PlatPath.h"

#include "support/RecordingDevice.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

std::vector<uint8_t> Bytes(const std::string& s)
{
    return std::vector<uint8_t>(s.begin(), s.end());
}

std::string Text(const uint8_t* data, uint32_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// Binary mode keeps line endings as they are, since the result is compared byte for byte with an
// archive entry. A file that cannot be opened gives an empty string.
std::string FileText(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Stores the lowest byte first: 0x0102 becomes 02 01 00 00. The vector must already reach to at +
// 4, as nothing is grown here.
void PutU32(std::vector<uint8_t>* bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        (*bytes)[at + i] = static_cast<uint8_t>(v >> (8 * i));
}

// Scrambles plain bytes and appends the check sum, as the writer does.
std::vector<uint8_t> Seal(std::vector<uint8_t> plain)
{
    uint32_t sum = 0;
    for (size_t i = 0; i < plain.size(); ++i) {
        // The key repeats over the data and the subtraction wraps within a byte: with a key byte
        // of 3, a plain 1 becomes 254, and adding 3 gives 1 again. The sum covers the scrambled
        // value, so it must be taken after this line.
        plain[i] = static_cast<uint8_t>(plain[i] - kShaderArchiveKey[i % kShaderArchiveKeyLength]);
        sum += plain[i];
    }
    // Once the vector has grown, size() - 4 is where the data ended. Empty input gives four zero
    // bytes, a valid sum over nothing.
    plain.resize(plain.size() + 4);
    PutU32(&plain, plain.size() - 4, sum);
    return plain;
}

class ShaderArchiveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        FreeShaderArchive();
    }
    void TearDown() override
    {
        FreeShaderArchive();
        *GetAppErrorCode() = 0;
    }

    // Writes the bytes as data\Shader.bin in the current folder and loads them.
    int Load(const std::vector<uint8_t>& bytes)
    {
        std::filesystem::create_directories("data");
        // The stream is a temporary, destroyed at the end of the statement, so the file is flushed
        // and closed before it is loaded below.
        std::ofstream("data/Shader.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        *GetAppErrorCode() = 0;
        return LoadShaderArchive(GetShaderArchive());
    }
};

TEST_F(ShaderArchiveTest, WrittenArchivesReadBackByNameWithoutRegardToCase)
{
    TempDir dir(true);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(BuildShaderArchive({{"StructVS.bin", Bytes("void main() {}")},
                                    {"SkyPS.bin", Bytes("sky")},
                                    {"structvs.BIN", Bytes("second")},
                                    {"Empty.bin", {}}},
                                   &bytes));
    ASSERT_EQ(Load(bytes), 1);
    EXPECT_EQ(*GetAppErrorCode(), 0);
    CShaderArchive* archive = GetShaderArchive();
    // Names that differ only in case are both kept as entries; lookup returns the first.
    EXPECT_EQ(archive->m_EntryCount, 4u);
    EXPECT_EQ(archive->m_Size, bytes.size());
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    ASSERT_EQ(FindShaderEntry(archive, "structvs.bin", &data, &size), 1);
    EXPECT_EQ(Text(data, size), "void main() {}"); // the first of two equal names
    ASSERT_EQ(FindShaderEntry(archive, "SKYPS.BIN", &data, &size), 1);
    EXPECT_EQ(Text(data, size), "sky");
    ASSERT_EQ(FindShaderEntry(archive, "Empty.bin", &data, &size), 1);
    EXPECT_EQ(size, 0u);
    // Serves only as a recognisable address: a failed lookup must leave the caller's pointer as it
    // was, neither null nor at some entry.
    const uint8_t* untouched = reinterpret_cast<const uint8_t*>(&size);
    data = untouched;
    EXPECT_EQ(FindShaderEntry(archive, "Missing.bin", &data, &size), 0);
    EXPECT_EQ(data, untouched);

    // The check sum is stored plain and covers the scrambled bytes; the
    // scrambling is undone by adding the key.
    uint32_t sum = 0;
    for (size_t i = 0; i + 4 < bytes.size(); ++i)
        sum += bytes[i];
    uint32_t stored;
    std::memcpy(&stored, &bytes[bytes.size() - 4], 4);
    EXPECT_EQ(stored, sum);
    std::vector<uint8_t> copy = bytes;
    DescrambleShaderArchive(copy.data(), static_cast<uint32_t>(copy.size()));
    // The archive begins with the entry count, lowest byte first, so four entries give 4. The
    // descrambler is given the full size yet leaves the last four bytes alone.
    EXPECT_EQ(copy[0], 4u);
    EXPECT_EQ(std::memcmp(&copy[bytes.size() - 4], &bytes[bytes.size() - 4], 4), 0);

    // Names longer than a length byte cannot be written.
    EXPECT_FALSE(BuildShaderArchive({{std::string(256, 'x'), {}}}, &bytes));
}

TEST_F(ShaderArchiveTest, AnEmptyTableLoadsAndFindsNothing)
{
    TempDir dir(true);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(BuildShaderArchive({}, &bytes));
    // Four bytes of count and four of check sum.
    EXPECT_EQ(bytes.size(), 8u);
    ASSERT_EQ(Load(bytes), 1);
    const uint8_t* data;
    uint32_t size;
    EXPECT_EQ(FindShaderEntry(GetShaderArchive(), "SpriteShaders.fx", &data, &size), 0);
}

TEST_F(ShaderArchiveTest, DamagedArchivesFailWithTheirCode)
{
    TempDir dir(true);
    // Missing: 11.
    EXPECT_EQ(LoadShaderArchive(GetShaderArchive()), 0);
    EXPECT_EQ(*GetAppErrorCode(), 11);

    std::vector<uint8_t> good;
    ASSERT_TRUE(BuildShaderArchive({{"A.bin", Bytes("alpha")}, {"B.fx", Bytes("beta")}}, &good));

    // Every single changed byte before the check sum: 11.
    for (size_t i = 0; i + 4 < good.size(); ++i) {
        std::vector<uint8_t> bad = good;
        // Flipping the lowest bit changes the byte by exactly one, so the sum over the bytes is
        // bound to differ.
        bad[i] ^= 0x01;
        EXPECT_EQ(Load(bad), 0) << i;
        EXPECT_EQ(*GetAppErrorCode(), 11) << i;
        EXPECT_EQ(GetShaderArchive()->m_EntryCount, 0u);
    }

    struct Case {
        const char* What;
        std::vector<uint8_t> Bytes;
        int32_t Code;
    };
    // After the count, an entry is a length byte, the name, an offset from the start of the
    // archive and a size. Entry B begins at byte 14 and claims 200 bytes from offset 24, where
    // only x and y remain.
    std::vector<uint8_t> pastEnd = {2, 0, 0, 0, 1, 'A', 0, 0, 0, 0, 4, 0, 0, 0, 1, 'B', 24, 0, 0, 0, 200, 0, 0, 0,
                                    'x', 'y'};
    // The offset reads as 0xF0FFFFFF, lowest byte first, in an archive of 14 plain bytes.
    std::vector<uint8_t> offsetPastEnd = {1, 0, 0, 0, 1, 'A', 0xFF, 0xFF, 0xFF, 0xF0, 1, 0, 0, 0};
    std::vector<uint8_t> namePastEnd = {1, 0, 0, 0, 200, 'A', 'B'};
    std::vector<uint8_t> countTooLarge = {0xFF, 0xFF, 0xFF, 0x7F, 1, 'A', 0, 0, 0, 0, 0, 0, 0, 0};
    // Archives too short for a check sum or a count give 12, not 11. The sealed tables pass the
    // check sum and fail on their contents.
    const Case cases[] = {
        {"empty", {}, 12},
        {"one byte", {1}, 12},
        {"three bytes", {1, 2, 3}, 12},
        {"no room for the count", Seal({}), 12},
        {"an entry's data past the end", Seal(pastEnd), 12},
        {"an offset past the end", Seal(offsetPastEnd), 12},
        {"a name past the end", Seal(namePastEnd), 12},
        {"more entries than bytes", Seal(countTooLarge), 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Load(c.Bytes), 0) << c.What;
        EXPECT_EQ(*GetAppErrorCode(), c.Code) << c.What;
        EXPECT_EQ(GetShaderArchive()->m_EntryCount, 0u) << c.What;
        const uint8_t* data;
        uint32_t size;
        // In pastEnd entry A is itself in bounds and stands before the bad B, yet it must not be
        // found: a failed load keeps no part of the table.
        EXPECT_EQ(FindShaderEntry(GetShaderArchive(), "A", &data, &size), 0) << c.What;
    }

    // The same table with the data in bounds loads.
    pastEnd[20] = 2;
    // Byte 20 is the low byte of B's size, so B now ends at 24 + 2 = 26, exactly the length of the
    // plain bytes; an entry may reach right up to the end.
    EXPECT_EQ(Load(Seal(pastEnd)), 1);
}

TEST_F(ShaderArchiveTest, TheGeneratedArchiveHoldsEverySourceFile)
{
    TempDir dir(true);
    std::filesystem::create_directories("data");
    std::filesystem::copy_file(PlatResolvePath(std::string(DOVRIN_RUN_DIR) + "/data/Shader.bin"), "data/Shader.bin");
    ASSERT_EQ(LoadShaderArchive(GetShaderArchive()), 1);
    for (const char* name : {"SpriteShaders.fx", "SimpleShaders.fx"}) {
        const uint8_t* data = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(FindShaderEntry(GetShaderArchive(), name, &data, &size), 1) << name;
        EXPECT_EQ(Text(data, size), FileText(std::string(DOVRIN_SOURCE_DIR) + "/render/shaders/" + name));
    }

    // Every program source as Name.bin, its shared blocks taken in, and
    // nothing else.
    const std::filesystem::path sources = std::filesystem::path(DOVRIN_SOURCE_DIR) / "render" / "shaders";
    uint32_t files = 0;
    for (const auto& item : std::filesystem::directory_iterator(sources)) {
        const std::string ext = item.path().extension().string();
        if (ext == ".fx") {
            ++files;
        } else if (ext == ".glsl") {
            ++files;
            const std::string name = item.path().stem().string() + ".bin";
            const uint8_t* data = nullptr;
            uint32_t size = 0;
            ASSERT_EQ(FindShaderEntry(GetShaderArchive(), name.c_str(), &data, &size), 1) << name;
            const std::string program = Text(data, size);
            EXPECT_NE(program.find("void main()"), std::string::npos) << name;
            EXPECT_EQ(program.find("#include"), std::string::npos) << name;
        }
    }
    EXPECT_GT(files, 2u);
    // With the lookups above, an equal count shows that the archive has no entries beyond the
    // source files.
    EXPECT_EQ(GetShaderArchive()->m_EntryCount, files);
}

TEST_F(ShaderArchiveTest, ProgramsAreMadeFromTheirEntries)
{
    TempDir dir(true);
    RecordingDevice device;
    ASSERT_TRUE(device.Create());

    std::vector<uint8_t> bytes;
    ASSERT_TRUE(BuildShaderArchive({{"TestVS.bin", Bytes("void main() { gl_Position = vec4(0.0); }")},
                                    {"TestPS.bin", Bytes("void main() { oC0 = vec4(1.0); }")},
                                    {"Broken.bin", Bytes("not a program")}},
                                   &bytes));
    ASSERT_EQ(Load(bytes), 1);
    GfxShader* vs = nullptr;
    GfxShader* ps = nullptr;
    EXPECT_EQ(CreateVertexShaderFromArchive("testvs.bin", &vs), 1);
    ASSERT_NE(vs, nullptr);
    EXPECT_FALSE(vs->IsPixelShader());
    EXPECT_EQ(vs->Source(), "void main() { gl_Position = vec4(0.0); }"); // exactly the entry's bytes
    EXPECT_EQ(CreatePixelShaderFromArchive("TestPS.bin", &ps), 1);
    EXPECT_TRUE(ps->IsPixelShader());
    // Used for a missing entry and for one whose text is no program: neither failure may store a
    // shader.
    GfxShader* none = nullptr;
    EXPECT_EQ(CreateVertexShaderFromArchive("Missing.bin", &none), 0);
    EXPECT_EQ(CreatePixelShaderFromArchive("Broken.bin", &none), 0);
    EXPECT_EQ(none, nullptr);
    vs->Release();
    ps->Release();
    device.Release();
}

} // namespace

#include "render/ArchiveShaderPrograms.h"

namespace {

TEST_F(ShaderArchiveTest, ShaderSetsGetTheirProgramsAndConstantsThroughTheDevice)
{
    TempDir dir(true);
    RecordingDevice device;
    ASSERT_TRUE(device.Create());
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(BuildShaderArchive({{"SkyVS.bin", Bytes("void main() { gl_Position = vec4(0.0); }")},
                                    {"SkyPS.bin", Bytes("void main() { oC0 = pc[0]; }")}},
                                   &bytes));
    ASSERT_EQ(Load(bytes), 1);

    ArchiveProgramSource source;
    std::unique_ptr<ShaderProgram> vs = source.CreateProgram(ShaderProgramKind::Vertex, "SkyVS.bin");
    std::unique_ptr<ShaderProgram> ps = source.CreateProgram(ShaderProgramKind::Pixel, "SkyPS.bin");
    ASSERT_NE(vs, nullptr);
    ASSERT_NE(ps, nullptr);
    EXPECT_EQ(source.CreateProgram(ShaderProgramKind::Pixel, "StarPS.bin"), nullptr);

    InstallGfxShaderDevice();
    GetShaderDevice().SetVertexProgram(vs.get());
    GetShaderDevice().SetPixelProgram(ps.get());
    const float sky[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Two registers from 12 on take the eight floats, so 8 lands in component 3 of register 13.
    // The pixel call sets a single register from sky + 4, so register 14 starts with 5.
    GetShaderDevice().SetVertexConstants(12, sky, 2);
    SetPixelShaderConstant4(14, sky + 4);
    const GfxState& s = g_pD3DDevice->State();
    EXPECT_EQ(s.VertexShader, static_cast<GfxShaderProgram*>(vs.get())->Get());
    EXPECT_EQ(s.PixelShader, static_cast<GfxShaderProgram*>(ps.get())->Get());
    EXPECT_EQ(s.VertexConstants[13][3], 8.0f);
    EXPECT_EQ(s.PixelConstants[14][0], 5.0f);
    // The order matters: the programs are unbound before reset destroys them, and destroyed before
    // the device is released.
    GetShaderDevice().SetVertexProgram(nullptr);
    GetShaderDevice().SetPixelProgram(nullptr);
    SetShaderDevice(nullptr);
    vs.reset();
    ps.reset();
    device.Release();
}

} // namespace
