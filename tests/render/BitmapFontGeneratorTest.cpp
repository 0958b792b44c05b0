/*
 * Runs the font generator from character list to font file and checks what it wrote. A test writes
 * a UTF-16 list, describes face, size, grade and page size with Desc, calls Generate, and then
 * either parses the raw bytes or loads the file through CBitmapFont into a sink that records the
 * page coverage. The list and the font keep the same names throughout, so a second Generate in one
 * test works on the files of the first. Paths are relative to the test's own folder.
 */
#include "render/BitmapFontGenerator.h"

#include "BitmapFontTestSupport.h"
#include "support/TempDir.h"
#include "render/BitmapFont.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

// Writes each code unit low byte first whatever the byte order of the machine: U+3042 becomes 42
// 30. No byte-order mark is added; a test that wants one puts U+FEFF in the text.
std::string Utf16Le(const std::u16string& text)
{
    std::string bytes;
    for (char16_t c : text) {
        bytes.push_back(static_cast<char>(c & 0xFF));
        bytes.push_back(static_cast<char>(c >> 8));
    }
    return bytes;
}

BitmapFontDesc Desc(const char* face, int height, int weight, int charset, int grade, int pageSize)
{
    BitmapFontDesc desc{};
    desc.PageSize = pageSize;
    desc.CharHeight = height;
    desc.Weight = weight;
    desc.Charset = charset;
    // Copies at most one byte less than the array; the zeroed struct supplies the terminator, so
    // an overlong name is cut.
    std::strncpy(desc.FaceName, face, sizeof desc.FaceName - 1);
    desc.Grade = grade;
    // The folder is given with backslashes while WriteList and FontBytes use slashes, so the tests
    // pass only if the generator takes both for the same folder.
    std::strcpy(desc.Directory, "Data\\bmf\\");
    std::strcpy(desc.CharacterList, "list.bin");
    std::strcpy(desc.FontFile, "font.bin");
    return desc;
}

// Each test runs in a fresh folder with "Data/bmf/".
class BitmapFontGeneratorTest : public ::testing::Test {
protected:
    BitmapFontGeneratorTest() : Dir(true) {}

    void WriteList(const std::u16string& text) { Dir.Write("Data/bmf/list.bin", Utf16Le(text)); }

    bool Generate(const BitmapFontDesc& desc)
    {
        // A new context for every call, so nothing held in it carries over from one font to the
        // next.
        BitmapFontGenContext context;
        return GenerateBitmapFont(context, desc);
    }

    std::string FontBytes() const { return Dir.Read("Data/bmf/font.bin"); }
    bool FontExists() const { return std::filesystem::exists(Dir.File("Data/bmf/font.bin")); }

    TempDir Dir;
};

TEST_F(BitmapFontGeneratorTest, CharacterListsAreSetsOfCodeUnits)
{
    std::set<char16_t> set;
    // Repeats go, the order is ascending, a line break stays as U+000A.
    Dir.Write("a.bin", Utf16Le(u"BABA\r\n"));
    ASSERT_TRUE(ReadBitmapFontCharacterList("a.bin", set));
    // Only the line feed of the CR LF pair is in the set.
    EXPECT_EQ(set, (std::set<char16_t>{u'\n', u'A', u'B'}));
    // A byte-order mark is skipped, a lone carriage return kept, U+FFFF ends
    // the list and an odd last byte is no code.
    Dir.Write("b.bin", Utf16Le(u"\uFEFFx\ry\uFFFFz") + "\x41");
    ASSERT_TRUE(ReadBitmapFontCharacterList("b.bin", set));
    // The A and B of the first list are gone: a read replaces the contents of the set. The z
    // behind U+FFFF is not reached.
    EXPECT_EQ(set, (std::set<char16_t>{u'\r', u'x', u'y'}));
    EXPECT_FALSE(ReadBitmapFontCharacterList("missing.bin", set));
    // A failed read also empties the set, so codes of an earlier list cannot be taken for the
    // missing one.
    EXPECT_TRUE(set.empty());
}

TEST_F(BitmapFontGeneratorTest, GradesAndLevelTables)
{
    // A table for n steps has n + 1 entries: 0, then i x 256 / n - 1. For n = 4 that gives 63,
    // 127, 191 and 255; for n = 64, entry 63 is 252 - 1 = 251.
    EXPECT_EQ(MakeBitmapFontLevelTable(4), (std::vector<uint8_t>{0, 63, 127, 191, 255}));
    EXPECT_EQ(MakeBitmapFontLevelTable(16), (std::vector<uint8_t>{0, 15, 31, 47, 63, 79, 95, 111, 127, 143, 159, 175,
                                                                  191, 207, 223, 239, 255}));
    const std::vector<uint8_t> t64 = MakeBitmapFontLevelTable(64);
    ASSERT_EQ(t64.size(), 65u);
    EXPECT_EQ(t64[63], 251);
    EXPECT_EQ(t64[64], 255);
    // Of the grades tried, 2, 4 and 8 stay as they are, zero and the negative one become 0, and
    // the others fall back to 2.
    const std::pair<int, int> grades[] = {{0, 0}, {-4, 0}, {2, 2}, {4, 4}, {8, 8}, {5, 2}, {1, 2}, {16, 2}};
    for (auto [given, used] : grades)
        EXPECT_EQ(NormalizeBitmapFontGrade(given), used) << given;
}

TEST_F(BitmapFontGeneratorTest, RecordsFillThePageRowByRow)
{
    WriteList(u"BABA\n");
    ASSERT_TRUE(Generate(Desc("Verdana", 14, 600, 0, 8, 256)));
    const std::string bytes = FontBytes();
    // The parse functions take a bare pointer without a length, so the size has to be checked
    // before the records are read.
    ASSERT_GE(bytes.size(), kBitmapFontHeaderSize + 3 * kBitmapGlyphRecordSize);
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    const BitmapFontHeader header = ParseBitmapFontHeader(data);
    EXPECT_EQ(header.GlyphCount, 3u);
    EXPECT_EQ(header.PageSize, 256);
    EXPECT_EQ(header.HeaderWord, 1);
    // Whole-number division: a strip at the right or bottom edge too narrow for a full cell stays
    // unused.
    EXPECT_EQ(header.Columns, 256 / header.CellWidth);
    EXPECT_EQ(header.Rows, 256 / header.CellHeight);
    const char16_t codes[] = {u'\n', u'A', u'B'};
    for (int i = 0; i < 3; ++i) {
        const BitmapGlyphRecord r = ParseBitmapGlyphRecord(data + kBitmapFontHeaderSize + i * kBitmapGlyphRecordSize);
        EXPECT_EQ(r.Code, codes[i]);
        EXPECT_EQ(r.Page, 0);
        // Record i sits in column i of the first row, in ascending order of code; the line feed
        // gets a cell like the letters.
        EXPECT_EQ(r.Column, i);
        EXPECT_EQ(r.Row, 0);
        EXPECT_EQ(r.Flags, kGlyphHalfWidth);
    }
}

TEST_F(BitmapFontGeneratorTest, GeneratedFontsLoadBackWithTheirMetrics)
{
    WriteList(u"Ag駅あ");
    ASSERT_TRUE(Generate(Desc("ＭＳ ゴシック", 15, 500, 128, 8, 512)));
    // Opens the same face with the same height, weight and charset as the description above, so
    // that the expected cell size comes from the font and not from fixed numbers.
    PlatFontRequest request;
    request.FaceName = "ＭＳ ゴシック";
    request.CharHeight = 15;
    request.Weight = 500;
    request.Charset = 128;
    const std::unique_ptr<PlatFont> system = PlatFont::Open(request);
    ASSERT_TRUE(system);

    RecordingBitmapFontSink sink;
    CBitmapFont font;
    ASSERT_TRUE(font.LoadFont("Data\\bmf\\font.bin", &sink));
    // A cell is as wide as the widest character of the face and as high as the face.
    EXPECT_EQ(font.GetCellWidth(), static_cast<float>(system->GetMetrics().MaxCharWidth));
    EXPECT_EQ(font.GetCellHeight(), static_cast<float>(system->GetMetrics().Height));
    EXPECT_EQ(font.GetGlyphCount(), 4);
    EXPECT_EQ(font.FindGlyph(u'駅')->Flags, 0);
    EXPECT_EQ(font.FindGlyph(u'A')->Flags, kGlyphHalfWidth);
    ASSERT_EQ(sink.Pages.size(), 1u);

    // Every cell holds ink, and every coverage value is one of the 65 levels.
    const std::vector<uint8_t> levels = MakeBitmapFontLevelTable(64);
    const std::set<uint8_t> allowed(levels.begin(), levels.end());
    const auto& page = sink.Pages[0]->Coverage;
    // The four glyphs lie side by side in the first row: cell n covers x from n * w up to but not
    // including (n + 1) * w, and each pixel row is 512 bytes long.
    const int w = static_cast<int>(font.GetCellWidth());
    const int h = static_cast<int>(font.GetCellHeight());
    bool someGrey = false;
    for (int cell = 0; cell < 4; ++cell) {
        int ink = 0;
        for (int y = 0; y < h; ++y)
            for (int x = cell * w; x < (cell + 1) * w; ++x)
                ink += page[static_cast<size_t>(y) * 512 + x] != 0;
        // Asking for more than four inked pixels rules out a cell that is blank or holds only a
        // stray dot.
        EXPECT_GT(ink, 4) << "cell " << cell;
    }
    for (uint8_t v : page) {
        EXPECT_TRUE(allowed.count(v)) << int(v);
        someGrey = someGrey || (v != 0 && v != 255);
    }
    // 0 and 255 are allowed levels too, so a two-tone page would pass the loop; this check demands
    // real grey.
    EXPECT_TRUE(someGrey);
}

TEST_F(BitmapFontGeneratorTest, GradeZeroIsTwoToneAndOddGradesAreFiveLevels)
{
    WriteList(u"AgW");
    ASSERT_TRUE(Generate(Desc("ＭＳ ゴシック", 12, 400, 128, 0, 512)));
    {
        // Sink and font live in a block of their own, so the second half starts with new ones for
        // the regenerated file.
        RecordingBitmapFontSink sink;
        CBitmapFont font;
        ASSERT_TRUE(font.LoadFont("Data\\bmf\\font.bin", &sink));
        const std::set<uint8_t> values(sink.Pages[0]->Coverage.begin(), sink.Pages[0]->Coverage.end());
        EXPECT_EQ(values, (std::set<uint8_t>{0, 255}));
    }
    // Grade 5 is used as 2, whose 2 x 2 steps give the five levels listed below.
    ASSERT_TRUE(Generate(Desc("Verdana", 20, 500, 0, 5, 256)));
    {
        RecordingBitmapFontSink sink;
        CBitmapFont font;
        ASSERT_TRUE(font.LoadFont("Data\\bmf\\font.bin", &sink));
        const std::set<uint8_t> values(sink.Pages[0]->Coverage.begin(), sink.Pages[0]->Coverage.end());
        for (uint8_t v : values)
            EXPECT_TRUE(v == 0 || v == 63 || v == 127 || v == 191 || v == 255) << int(v);
        // Rules out a page of only 0 and 255, which the loop above would accept.
        EXPECT_GT(values.size(), 2u);
    }
}

TEST_F(BitmapFontGeneratorTest, GlyphsAreClippedToTheirCells)
{
    // These glyphs reach above the ascent or left of the pen in the Latin
    // face: each, alone in the first cell of the page, must stay inside it.
    for (char16_t code : std::u16string(u"ÀÂJj")) {
        // A list of one code puts its glyph in the first cell and leaves the rest of the page
        // empty, so ink anywhere else must have spilled over.
        WriteList(std::u16string(1, code));
        ASSERT_TRUE(Generate(Desc("Verdana", 14, 600, 0, 8, 256)));
        RecordingBitmapFontSink sink;
        CBitmapFont font;
        ASSERT_TRUE(font.LoadFont("Data\\bmf\\font.bin", &sink));
        const int w = static_cast<int>(font.GetCellWidth());
        const int h = static_cast<int>(font.GetCellHeight());
        const auto& page = sink.Pages[0]->Coverage;
        int inside = 0;
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x) {
                const uint8_t v = page[static_cast<size_t>(y) * 256 + x];
                if (x < w && y < h)
                    inside += v != 0;
                else
                    ASSERT_EQ(v, 0) << "ink outside the cell at " << x << ", " << y;
            }
        // Without this a blank page would pass, since it has no ink outside the cell either.
        EXPECT_GT(inside, 0);
    }
}

TEST_F(BitmapFontGeneratorTest, ACellLargerThanThePageWritesNothing)
{
    WriteList(u"AB");
    // Three sizes without a usable cell: a 40-pixel face on a 32-pixel page, a page of size 0 and
    // a character height of 0. One look for the file at the end covers them all, as any of the
    // calls could have created it.
    EXPECT_FALSE(Generate(Desc("Verdana", 40, 600, 0, 8, 32)));
    EXPECT_FALSE(Generate(Desc("Verdana", 14, 600, 0, 8, 0)));
    EXPECT_FALSE(Generate(Desc("Verdana", 0, 600, 0, 8, 256)));
    EXPECT_FALSE(FontExists());
}

TEST_F(BitmapFontGeneratorTest, AMissingOrEmptyListWritesNothing)
{
    // No list has been written yet; the second call then finds a list of zero bytes. Both must
    // fail alike.
    EXPECT_FALSE(Generate(Desc("Verdana", 14, 600, 0, 8, 256)));
    WriteList(u"");
    EXPECT_FALSE(Generate(Desc("Verdana", 14, 600, 0, 8, 256)));
    EXPECT_FALSE(FontExists());
}

TEST_F(BitmapFontGeneratorTest, ManyPagesAndTheSameBytesEveryTime)
{
    // 200 characters of a 40-pixel face on 256-pixel pages: several pages,
    // codes the face lacks among them.
    std::u16string list;
    // 190 codes from U+0021 to U+00DE, control codes from U+007F on included; ten private-use
    // codes follow to make 200.
    for (char16_t c = 0x21; c < 0x21 + 190; ++c)
        list.push_back(c);
    for (char16_t c = 0xE000; c < 0xE00A; ++c)
        list.push_back(c);
    WriteList(list);
    ASSERT_TRUE(Generate(Desc("Verdana", 40, 600, 0, 8, 256)));
    const std::string first = FontBytes();
    // The second run starts with a new context and finds the first font already in place. Equal
    // bytes show that neither the old file nor leftover memory affects the output.
    ASSERT_TRUE(Generate(Desc("Verdana", 40, 600, 0, 8, 256)));
    EXPECT_EQ(FontBytes(), first);

    RecordingBitmapFontSink sink;
    CBitmapFont font;
    ASSERT_TRUE(font.LoadFont("Data\\bmf\\font.bin", &sink));
    EXPECT_EQ(font.GetGlyphCount(), 200);
    EXPECT_GT(font.GetPageCount(), 1);
    // Division rounded up: with 30 glyphs a page, (200 + 29) / 30 would give 7 pages, the last one
    // partly filled.
    EXPECT_EQ(font.GetPageCount(), (200 + font.GetGlyphsPerPage() - 1) / font.GetGlyphsPerPage());
    // After a successful run no file with the added .tmp ending may remain beside the font.
    EXPECT_FALSE(std::filesystem::exists(Dir.File("Data/bmf/font.bin.tmp")));
}

} // namespace
