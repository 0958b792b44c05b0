// The language text tables as the interface loads and installs them
// (ui/LanguageTexts): the same bytes as "Data\lan.dat" and "Data\ngd.dat",
// installed in every language column.
#include "fuzz/FuzzSupport.h"

#include "core/GameOptions.h"
#include "core/TextTable.h"
#include "ui/LanguageTexts.h"

#include <string>
#include <vector>

DOVRIN_FUZZ_TARGET(LanguageTexts)
{
    FuzzSetUp();
    FuzzInWorkDir inside;
    FuzzWriteFile("Data/lan.dat", data, size);
    FuzzWriteFile("Data/ngd.dat", data, size);
    ResetLanguageTextsToBuiltIn();
    LoadScrambledTables();
    for (int language = 0; language < kLanguageColumns; ++language) {
        g_LanguageIndex = language;
        InstallLanguageTexts();
    }
    g_LanguageIndex = 0;
    return 0;
}

DOVRIN_FUZZ_SEEDS(LanguageTexts)
{
    (void)context;
    FuzzSetUp();
    // Rows that reach the fixed sets, a company, a window and a message.
    std::vector<std::vector<std::u16string>> rows(2260);
    rows[10] = {u"達成", u"Done"};
    rows[60] = {u"日", u"Sunday, the first day of the week"};
    rows[620] = {u"会社", u"Company"};
    rows[621] = {u"説明", u"Description"};
    rows[1036] = {u"読込中", u"Loading"};
    rows[2247] = {u"一行目", u"First line"};
    rows[2248] = {u"二行目", u"Second line"};
    const std::string path = FuzzWorkDir() + "/seed-lan.dat";
    if (WriteTextTable(path, rows, kLanguageTextModulus)) {
        std::vector<uint8_t> bytes;
        if (FuzzReadFile(path, bytes))
            AddSeed("lan.dat", std::move(bytes), seeds);
    }
}
