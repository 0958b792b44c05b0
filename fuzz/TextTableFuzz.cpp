// The scrambled text tables "Data\lan.dat" and "Data\ngd.dat"
// (app/TextTable), read into grids of both shapes.
#include "fuzz/FuzzSupport.h"

#include "core/TextTable.h"

#include <memory>

namespace {

struct Shape {
    int Rows;
    int Units;
    uint32_t Modulus;
};
constexpr Shape kShapes[] = {
    {kLanguageTextRows, kLanguageTextUnits, kLanguageTextModulus},
    {kNewGameTextRows, kNewGameTextUnits, kNewGameTextModulus},
};

// A table of rows of eight cells, as the tools write them.
std::vector<std::vector<std::u16string>> SampleRows(int rows, int units)
{
    std::vector<std::vector<std::u16string>> table;
    for (int r = 0; r < rows; ++r) {
        std::vector<std::u16string> row;
        for (int c = 0; c < kTextTableColumns; ++c) {
            std::u16string cell = u"Text ";
            cell += static_cast<char16_t>(u'A' + r % 26);
            cell += static_cast<char16_t>(0x3042 + c); // Hiragana
            if (r % 7 == 3)
                cell.clear(); // empty cells keep what the grid had
            if (r == 5 && c == 1)
                cell.assign(static_cast<size_t>(units - 1), u'x'); // the longest cell
            row.push_back(cell);
        }
        table.push_back(row);
    }
    return table;
}

} // namespace

DOVRIN_FUZZ_TARGET(TextTable)
{
    FuzzSetUp();
    // The grids are as large as the program's (6.7 MB for lan.dat): made once.
    static std::unique_ptr<char16_t[]> grids[2] = {
        std::make_unique<char16_t[]>(static_cast<size_t>(kLanguageTextRows) * kTextTableColumns * kLanguageTextUnits),
        std::make_unique<char16_t[]>(static_cast<size_t>(kNewGameTextRows) * kTextTableColumns * kNewGameTextUnits),
    };
    const std::string path = FuzzWriteFile("Data/lan.dat", data, size);
    for (int i = 0; i < 2; ++i) {
        const Shape& s = kShapes[i];
        int rows = 0;
        (void)ReadTextTable(path, grids[i].get(), s.Rows, s.Units, &rows, s.Modulus);
    }
    return 0;
}

DOVRIN_FUZZ_SEEDS(TextTable)
{
    // The sample data has no text tables: the engine's writer makes them.
    (void)context;
    FuzzSetUp();
    const struct {
        const char* Name;
        int Rows;
        Shape Table;
    } tables[] = {
        {"lan.dat", 40, kShapes[0]},
        {"ngd.dat", 12, kShapes[1]},
        {"lan-200-rows.dat", 200, kShapes[0]},
    };
    for (const auto& t : tables) {
        const std::string path = FuzzWorkDir() + "/seed-" + t.Name;
        if (!WriteTextTable(path, SampleRows(t.Rows, t.Table.Units), t.Table.Modulus))
            continue;
        std::vector<uint8_t> bytes;
        if (FuzzReadFile(path, bytes))
            AddSeed(t.Name, std::move(bytes), seeds);
    }
}
