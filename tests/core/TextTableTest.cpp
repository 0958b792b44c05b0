#include "core/TextTable.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <vector>

namespace {

constexpr int kUnits = 6;
constexpr int kRows = 4;
constexpr uint32_t kModulus = 37;

// Writes plain UTF-16 text, scrambled block by block as the tables are.
void WriteScrambled(const std::string& path, const std::u16string& text, uint32_t modulus = kModulus)
{
    std::u16string scrambled = text;
    for (size_t start = 0; start < scrambled.size(); start += kTextTableBlockBytes / 2)
        ScrambleTextBlock(scrambled.data() + start, std::min(kTextTableBlockBytes / 2, scrambled.size() - start),
                          modulus);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(scrambled.data()), static_cast<std::streamsize>(scrambled.size() * 2));
}

class TextTableTest : public ::testing::Test {
protected:
    TextTableTest() : m_Grid(kRows * kTextTableColumns * kUnits, u'#') {}

    // Cell text up to its terminator, or "#" for a cell left untouched.
    std::u16string Cell(int row, int column) const
    {
        const char16_t* cell = &m_Grid[(row * kTextTableColumns + column) * kUnits];
        for (int n = 0; n < kUnits; ++n)
            if (cell[n] == 0)
                return std::u16string(cell, n);
        return std::u16string(cell, 1);
    }

    bool Read(const std::u16string& text, int* rows)
    {
        WriteScrambled(m_Dir.File("t.dat"), text);
        return ReadTextTable(m_Dir.File("t.dat"), m_Grid.data(), kRows, kUnits, rows, kModulus);
    }

    TempDir m_Dir;
    std::vector<char16_t> m_Grid;
};

TEST_F(TextTableTest, CellsTabsAndLineFeeds)
{
    int rows = -1;
    // a, two tabs, b, line feed: column 1 keeps what it had.
    ASSERT_TRUE(Read(u"a\t\tb\nc\r\nd\te", &rows));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(Cell(0, 0), u"a");
    EXPECT_EQ(Cell(0, 1), u"#");
    EXPECT_EQ(Cell(0, 2), u"b");
    EXPECT_EQ(Cell(1, 0), u"c"); // carriage return ignored
    // After the last line feed a tab still ends its cell, but the text behind
    // it is not stored and the row is not counted.
    EXPECT_EQ(Cell(2, 0), u"d");
    EXPECT_EQ(Cell(2, 1), u"#");
}

TEST_F(TextTableTest, FailuresKeepTheRowsBefore)
{
    const struct {
        const char* Name;
        std::u16string Text;
        int Rows;
    } cases[] = {
        {"a ninth cell", u"x\n1\t2\t3\t4\t5\t6\t7\t8\t9\n", 1},
        {"eight cells are fine, then a row beyond the limit", u"1\t2\t3\t4\t5\t6\t7\t8\n\n\n\nq\n", 4},
        {"a cell of the full cell size", u"x\nabcdef\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        int rows = -1;
        EXPECT_FALSE(Read(c.Text, &rows));
        EXPECT_EQ(rows, c.Rows);
    }
    EXPECT_EQ(Cell(0, 7), u"8");
    // The longest cell that fits: five units and the terminator.
    int rows = -1;
    EXPECT_TRUE(Read(u"abcde\n", &rows));
    EXPECT_EQ(Cell(0, 0), u"abcde");
    EXPECT_FALSE(ReadTextTable(m_Dir.File("missing.dat"), m_Grid.data(), kRows, kUnits, &rows, kModulus));
    EXPECT_EQ(rows, 0);
}

TEST_F(TextTableTest, ScramblingRestartsInEveryBlock)
{
    // Three blocks: the unit at position p of each block is combined with the
    // key of p, not of its place in the file.
    std::u16string text(1024 * 2 + 10, u'z');
    text[0] = u'A';
    text[1024] = u'B';
    text[2048] = u'C';
    text[2049] = u'\n';
    text[2056] = u'\n';
    WriteScrambled(m_Dir.File("t.dat"), text);
    std::ifstream in(m_Dir.File("t.dat"), std::ios::binary);
    std::vector<char16_t> raw(text.size());
    in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size() * 2));
    EXPECT_EQ(raw[0], u'A' ^ TextScrambleKey(0, kModulus));
    EXPECT_EQ(raw[1024], u'B' ^ TextScrambleKey(0, kModulus));
    EXPECT_EQ(raw[2048], u'C' ^ TextScrambleKey(0, kModulus));
    EXPECT_NE(TextScrambleKey(0, kModulus), TextScrambleKey(1, kModulus));
    EXPECT_NE(TextScrambleKey(5, 977), TextScrambleKey(5, 499));

    // The descrambled file: a cell running across all three blocks, then a
    // second row.
    constexpr int kWide = 4096;
    std::vector<char16_t> grid(kRows * kTextTableColumns * kWide, 0);
    int rows = -1;
    EXPECT_TRUE(ReadTextTable(m_Dir.File("t.dat"), grid.data(), kRows, kWide, &rows, kModulus));
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(grid[0], u'A');
    EXPECT_EQ(grid[1024], u'B');
    EXPECT_EQ(grid[2048], u'C');
    EXPECT_EQ(grid[2049], 0);
    EXPECT_EQ(std::u16string(&grid[kTextTableColumns * kWide]), u"zzzzzz");

    // Read with the other modulus, the text is garbage and no cell of the
    // right shape comes out.
    rows = -1;
    ReadTextTable(m_Dir.File("t.dat"), grid.data(), kRows, kWide, &rows, kModulus + 1);
    EXPECT_NE(rows, 2);
}

TEST_F(TextTableTest, OddLastByteIsIgnored)
{
    WriteScrambled(m_Dir.File("t.dat"), u"ab\n");
    std::ofstream(m_Dir.File("t.dat"), std::ios::binary | std::ios::app).put('\x7F');
    int rows = -1;
    EXPECT_TRUE(ReadTextTable(m_Dir.File("t.dat"), m_Grid.data(), kRows, kUnits, &rows, kModulus));
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(Cell(0, 0), u"ab");
}

TEST_F(TextTableTest, WriterAndReaderShareTheScrambling)
{
    const std::vector<std::vector<std::u16string>> rows = {
        {u"日本語", u"English", u"", u"Deutsch"},
        {u"x"},
    };
    ASSERT_TRUE(WriteTextTable(m_Dir.File("lan.dat"), rows, kLanguageTextModulus));
    std::vector<char16_t> grid(kLanguageTextRows * kTextTableColumns * kLanguageTextUnits, 0);
    int count = 0;
    ASSERT_TRUE(ReadTextTable(m_Dir.File("lan.dat"), grid.data(), kLanguageTextRows, kLanguageTextUnits, &count,
                              kLanguageTextModulus));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(std::u16string(&grid[0]), u"日本語");
    EXPECT_EQ(std::u16string(&grid[kLanguageTextUnits]), u"English");
    EXPECT_EQ(grid[2 * kLanguageTextUnits], 0);
    EXPECT_EQ(std::u16string(&grid[3 * kLanguageTextUnits]), u"Deutsch");
    EXPECT_EQ(std::u16string(&grid[kTextTableColumns * kLanguageTextUnits]), u"x");
}

} // namespace
