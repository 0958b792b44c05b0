#include "ui/LanguageTexts.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "app/ProgramServices.h"
#include "core/SystemSettings.h"
#include "core/TextTable.h"
#include "ui/GameMessages.h"

#include "support/SampleRunFiles.h"
#include "support/TempDir.h"
#include "support/KeptSavedState.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::u16string>>;

void SetCell(Rows& rows, size_t row, int column, const std::u16string& text)
{
    if (rows.size() <= row)
        rows.resize(row + 1);
    if (rows[row].size() <= static_cast<size_t>(column))
        rows[row].resize(static_cast<size_t>(column) + 1);
    rows[row][static_cast<size_t>(column)] = text;
}

} // namespace

// Each test runs in a fresh folder with the built-in texts.
class LanguageTextsTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        m_Language = g_LanguageIndex;
        m_LanguageOption = g_OptionTable[kOptionLanguage].value;
        m_Slot = g_CurrentSlot;
        ResetLanguageTextsToBuiltIn();
        std::filesystem::create_directories("Data");
    }
    void TearDown() override
    {
        ResetLanguageTextsToBuiltIn();
        g_LanguageIndex = m_Language;
        g_OptionTable[kOptionLanguage].value = m_LanguageOption;
        g_CurrentSlot = m_Slot;
    }
    void WriteLanguageTable(const Rows& rows) { ASSERT_TRUE(WriteTextTable(kLanguageTextFile, rows, kLanguageTextModulus)); }
    void WriteNewGameTable(const Rows& rows) { ASSERT_TRUE(WriteTextTable(kNewGameTextFile, rows, kNewGameTextModulus)); }
    void Load(int language)
    {
        g_OptionTable[kOptionLanguage].value = language;
        LoadScrambledTables();
    }
    void Switch(int language)
    {
        g_LanguageIndex = language;
        InstallLanguageTexts();
    }

    TempDir m_Dir{true};

private:
    int32_t m_Language = 0;
    int32_t m_LanguageOption = 0;
    int32_t m_Slot = 0;
};

TEST_F(LanguageTextsTest, FixedSetsAreCopiedAndCutToTheirCapacity)
{
    Rows rows;
    SetCell(rows, 60, 0, u"日");
    SetCell(rows, 60, 1, u"Sunday"); // 4-unit buffer: "Sun"
    SetCell(rows, 43, 1, u"Snow");
    SetCell(rows, 2244, 1, u"Railwayman");
    SetCell(rows, 259, 1, std::u16string(100, u'x')); // 36-unit buffer
    WriteLanguageTable(rows);
    Load(1);
    EXPECT_EQ(std::u16string(g_WeekdayNames[0]), u"Sun");
    EXPECT_EQ(std::u16string(g_WeatherNames[3]), u"Snow");
    EXPECT_EQ(std::u16string(g_AdvisorTitles[7]), u"Railwayman");
    EXPECT_EQ(std::u16string(g_TrainClassNames[9]), std::u16string(35, u'x'));
    // A language whose cells are empty leaves empty texts.
    EXPECT_EQ(std::u16string(g_MonthNames[0]), u"");
    Switch(0);
    EXPECT_EQ(std::u16string(g_WeekdayNames[0]), u"日");
    // Switching back returns the first language's texts.
    Switch(1);
    EXPECT_EQ(std::u16string(g_WeekdayNames[0]), u"Sun");
}

TEST_F(LanguageTextsTest, BuiltInTextsStandUntilATableIsReadWhole)
{
    EXPECT_EQ(std::u16string(g_WeekdayNames[1]), u"Mon");
    EXPECT_EQ(std::u16string(GetWindowText(kWaitMessageWindow, 6)), u"読込中、しばらくお待ちください");

    // No files at all.
    Load(0);
    EXPECT_FALSE(g_LanguageTextsLoaded);
    EXPECT_EQ(std::u16string(g_WeekdayNames[1]), u"Mon");
    EXPECT_EQ(std::u16string(GetWindowText(kTitleWindow, 22)), u"再計測");

    // Damaged tables: a row beyond the limit, a ninth cell, an over-long cell.
    struct Damage {
        const char* Name;
        Rows Table;
    };
    std::vector<Damage> damaged;
    {
        Rows r;
        SetCell(r, 61, 0, u"月");
        SetCell(r, kLanguageTextRows, 0, u"beyond");
        damaged.push_back({"row beyond the limit", r});
    }
    {
        Rows r;
        SetCell(r, 61, 0, u"月");
        SetCell(r, 62, 8, u"ninth");
        damaged.push_back({"ninth cell", r});
    }
    {
        Rows r;
        SetCell(r, 61, 0, u"月");
        SetCell(r, 62, 0, std::u16string(kLanguageTextUnits, u'y'));
        damaged.push_back({"over-long cell", r});
    }
    for (const Damage& d : damaged) {
        SCOPED_TRACE(d.Name);
        WriteLanguageTable(d.Table);
        Load(0);
        EXPECT_FALSE(g_LanguageTextsLoaded);
        EXPECT_EQ(std::u16string(g_WeekdayNames[1]), u"Mon");
        EXPECT_EQ(g_LanguageTexts[61][0][0], 0);
    }

    // A good table, then a damaged one: the good texts stay.
    Rows good;
    SetCell(good, 61, 0, u"月");
    WriteLanguageTable(good);
    Load(0);
    EXPECT_TRUE(g_LanguageTextsLoaded);
    EXPECT_EQ(std::u16string(g_WeekdayNames[1]), u"月");
    WriteLanguageTable(damaged[0].Table);
    std::ofstream(m_Dir.File("Data/lan.dat"), std::ios::binary | std::ios::app) << "x";
    Load(0);
    EXPECT_EQ(std::u16string(g_WeekdayNames[1]), u"月");
}

TEST_F(LanguageTextsTest, WindowTextsFollowTheRowMap)
{
    Rows rows;
    SetCell(rows, 1030, 1, u"Window 0 title");
    SetCell(rows, 1045, 1, u"Window 0 item 15");
    SetCell(rows, 1046, 1, u"Window 1 title");
    SetCell(rows, 1137 + 17, 1, u"Exit");
    SetCell(rows, 2231, 1, u"Window 63 title");
    SetCell(rows, 2232, 1, u"Not a window text");
    WriteLanguageTable(rows);
    Load(1);
    EXPECT_EQ(std::u16string(GetWindowText(kWaitMessageWindow, 0)), u"Window 0 title");
    EXPECT_EQ(std::u16string(GetWindowText(kWaitMessageWindow, 15)), u"Window 0 item 15");
    EXPECT_EQ(std::u16string(GetWindowText(kMenuBarWindow, 0)), u"Window 1 title");
    EXPECT_EQ(std::u16string(GetWindowText(kTitleWindow, 17)), u"Exit");
    EXPECT_EQ(std::u16string(GetWindowText(kWarningWindow, 0)), u"Window 63 title");
    // Window 64 has no rows; window 9 item 22 lies past window 9's rows.
    EXPECT_EQ(std::u16string(GetWindowText(kQuitConfirmationWindow, 0)), u"");
    EXPECT_EQ(std::u16string(GetWindowText(kTitleWindow, 22)), u"再計測");
    // Out of range.
    EXPECT_EQ(std::u16string(GetWindowText(65, 0)), u"");
    EXPECT_EQ(std::u16string(GetWindowText(kWaitMessageWindow, -1)), u"");
}

TEST_F(LanguageTextsTest, MessagesAndCompanyProfilesJoinRowsUntilTheFirstEmptyOne)
{
    Rows rows;
    // Message 0: six lines.
    for (int line = 0; line < 6; ++line)
        SetCell(rows, 2247 + static_cast<size_t>(line), 0, u"L" + std::u16string(1, static_cast<char16_t>(u'0' + line)));
    // Message 1: one line; its third row holds text after an empty row.
    SetCell(rows, 2253, 0, u"only");
    SetCell(rows, 2255, 0, u"after a gap");
    // Message 22 is group 1's first.
    SetCell(rows, 2247 + 6 * 22, 0, u"group 1");
    // Message 2: lines that do not fit 365 units are cut.
    for (int line = 0; line < 6; ++line)
        SetCell(rows, 2259 + static_cast<size_t>(line), 0, std::u16string(100, u'm'));
    // Company 0: name and a description whose third row is empty.
    SetCell(rows, 620, 0, u"会社");
    SetCell(rows, 621, 0, u"一行目");
    SetCell(rows, 622, 0, u"二行目");
    SetCell(rows, 624, 0, u"四行目");
    WriteLanguageTable(rows);
    Load(0);

    EXPECT_EQ(std::u16string(g_MessageTexts[0]), u"L0\nL1\nL2\nL3\nL4\nL5");
    EXPECT_EQ(std::u16string(g_MessageTexts[1]), u"only");
    EXPECT_EQ(std::u16string(g_MessageTexts[2]).size(), static_cast<size_t>(kMessageTextUnits - 1));
    EXPECT_EQ(std::u16string(GetLanguageMessageText(1, 0)), u"group 1");
    EXPECT_EQ(GetLanguageMessageText(0, 0), g_MessageTexts[0]);
    // Entries past a group's language messages keep their built-in text.
    EXPECT_EQ(GetLanguageMessageText(0, 22), nullptr);
    EXPECT_EQ(GetLanguageMessageText(8, 0), nullptr);
    EXPECT_EQ(std::u16string(g_CompanyProfiles[0].Name), u"会社");
    EXPECT_EQ(std::u16string(g_CompanyProfiles[0].Description), u"一行目\n二行目");
}

TEST_F(LanguageTextsTest, MapNamesReplaceOnlyTheNamesThePlayerKept)
{
    Rows rows;
    for (int slot = 0; slot <= 10; ++slot) {
        const size_t first = static_cast<size_t>(slot) * 4;
        for (int which = 0; which < 4; ++which) {
            const std::u16string n = std::u16string(1, static_cast<char16_t>(u'A' + slot)) +
                                     std::u16string(1, static_cast<char16_t>(u'0' + which));
            SetCell(rows, first + static_cast<size_t>(which), 0, u"ja" + n);
            SetCell(rows, first + static_cast<size_t>(which), 1, u"en" + n);
        }
    }
    WriteNewGameTable(rows);
    Load(0);
    EXPECT_EQ(std::u16string(g_SlotPreviews[3].CityName), u"jaD1");
    EXPECT_EQ(std::u16string(g_SlotPreviews[110].Description), u"jaK3");

    // The current game on slot 3, its city renamed by the player.
    g_CurrentSlot = 3;
    std::u16string(u"jaD0").copy(g_GameHeader.GameName, 5);
    std::u16string(u"My city").copy(g_GameHeader.CityName, 8);
    g_GameHeader.CityName[7] = 0;
    std::u16string(u"jaD2").copy(g_GameHeader.CompanyName, 5);
    std::u16string(u"jaD3").copy(g_GameHeader.Description, 5);
    g_GameHeader.GameName[4] = g_GameHeader.CompanyName[4] = g_GameHeader.Description[4] = 0;
    Switch(1);
    EXPECT_EQ(std::u16string(g_GameHeader.GameName), u"enD0");
    EXPECT_EQ(std::u16string(g_GameHeader.CityName), u"My city");
    EXPECT_EQ(std::u16string(g_GameHeader.CompanyName), u"enD2");
    EXPECT_EQ(std::u16string(g_GameHeader.Description), u"enD3");

    // A user map's names are never touched; the new-game slots still change.
    g_CurrentSlot = 20;
    Switch(0);
    EXPECT_EQ(std::u16string(g_GameHeader.GameName), u"enD0");
    EXPECT_EQ(std::u16string(g_SlotPreviews[3].GameName), u"jaD0");
}

TEST_F(LanguageTextsTest, TheMessageTableShowsTheLanguageMessagesGroupByGroup)
{
    // Message buffers are taken group by group: group g's entry j is buffer
    // (messages of the groups before g) + j.
    struct Case {
        int Group, Id, Buffer;
    } const cases[] = {
        {0, 0, 0}, {0, 21, 21}, {1, 0, 22}, {1, 44, 66}, {2, 61, 128}, {3, 1, 132}, {7, 0, 211}, {7, 22, 233},
    };
    Rows rows;
    for (const Case& c : cases) {
        const std::u16string tag = u"m" + std::u16string(1, static_cast<char16_t>(u'A' + c.Group)) +
                                   std::u16string(1, static_cast<char16_t>(u'a' + c.Id % 26));
        SetCell(rows, 2247 + 6 * static_cast<size_t>(c.Buffer), 0, tag + u" ja");
        SetCell(rows, 2247 + 6 * static_cast<size_t>(c.Buffer), 1, tag + u" en");
        SetCell(rows, 2248 + 6 * static_cast<size_t>(c.Buffer), 1, u"second line");
    }
    WriteLanguageTable(rows);
    Load(1);
    for (const Case& c : cases) {
        const MessageTableEntry& entry = g_MessageTable[static_cast<size_t>(c.Group * kMessagesPerGroup + c.Id)];
        EXPECT_EQ(entry.text, g_MessageTexts[c.Buffer]) << c.Group << "/" << c.Id;
        EXPECT_NE(std::u16string(entry.text).find(u" en\nsecond line"), std::u16string::npos) << c.Group << "/" << c.Id;
        // Only the text moves: the face and the rules stay.
        const MessageTableEntry& builtIn = GetBuiltInMessage(c.Group * kMessagesPerGroup + c.Id);
        EXPECT_EQ(entry.face, builtIn.face);
        EXPECT_EQ(entry.kind, builtIn.kind);
        EXPECT_EQ(entry.gameMode, builtIn.gameMode);
    }
    // The entries past a group's language messages keep their built-in text.
    for (const int index : {0 * 64 + 22, 1 * 64 + 45, 3 * 64 + 40, 4 * 64 + 13, 6 * 64 + 63, 7 * 64 + 23})
        EXPECT_EQ(g_MessageTable[static_cast<size_t>(index)].text, GetBuiltInMessage(index).text) << index;

    // The other language, then back: the table follows every install.
    Switch(0);
    EXPECT_EQ(std::u16string(g_MessageTable[2 * 64 + 61].text), u"mCj ja");
    Switch(1);
    EXPECT_EQ(std::u16string(g_MessageTable[2 * 64 + 61].text), u"mCj en\nsecond line");

    // The start state has the built-in texts again.
    ResetLanguageTextsToBuiltIn();
    for (int index = 0; index < kMessageTableSize; ++index)
        ASSERT_EQ(g_MessageTable[static_cast<size_t>(index)].text, GetBuiltInMessage(index).text) << index;
}

// The sample data set's language tables with English chosen in the system
// data, read as a benchmark run reads them: the tables, then the system data
// whose reader installs the chosen language.
TEST_F(LanguageTextsTest, EnglishFromTheSystemDataGivesEnglishMessagesAndQuitQuestion)
{
    // The options the system data replaces, and the program's services, put
    // back however the test ends.
    struct Kept {
        GameOptionEntry Options[kGameOptionCount];
        GameHooks Hooks = g_GameHooks;
        Kept() { std::memcpy(Options, g_OptionTable, sizeof Options); }
        ~Kept()
        {
            RemoveProgramServices();
            g_GameHooks = Hooks;
            std::memcpy(g_OptionTable, Options, sizeof Options);
        }
    } kept;
    CopySampleRunFile("Data/lan.dat");
    CopySampleRunFile("Data/ngd.dat");
    std::filesystem::create_directories("savedata");
    g_OptionTable[kOptionLanguage].value = 1;
    ASSERT_TRUE(SaveSystemSettings());
    g_OptionTable[kOptionLanguage].value = 0;
    InstallProgramServices();

    LoadScrambledTables();
    ASSERT_TRUE(g_LanguageTextsLoaded);
    EXPECT_EQ(g_LanguageIndex, 0); // the tables alone: the option as it stood
    LoadSystemSettings();
    EXPECT_EQ(g_LanguageIndex, 1);

    struct Case {
        int Group, Id;
        const char16_t* English;
    } const cases[] = {
        {2, 61, u"The application will close.\nAre you sure?"}, // the benchmark's quit question
        {2, 62, u"Close the application? The game\nnow running will be lost."},
        {0, 9, u"There are not enough funds."},
        {2, 40, u"Loading failed.\nCheck the device connection\nand load again."},
        {7, 10, u"A train has stopped on points.\nPlease remove it.\nThen set points where it can reverse,\n"
                u"or lay a siding long enough\nfor it to reverse."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::u16string(g_MessageTable[static_cast<size_t>(c.Group * 64 + c.Id)].text), c.English)
            << c.Group << "/" << c.Id;
    EXPECT_EQ(std::u16string(g_AdvisorTitles[2]), u"Secretary");
    EXPECT_EQ(std::u16string(GetWindowText(kConfirmWindow, 1)), u"Yes");

    // Every message with a built-in text has one in English.
    for (int index = 0; index < kMessageTableSize; ++index) {
        const std::u16string builtIn = GetBuiltInMessage(index).text;
        const std::u16string shown = g_MessageTable[static_cast<size_t>(index)].text;
        EXPECT_EQ(builtIn.empty(), shown.empty()) << index;
        if (!builtIn.empty()) {
            EXPECT_NE(shown, builtIn) << index;
        }
    }

    // Japanese chosen again: the sample's Japanese column is the built-in
    // text, line for line.
    g_OptionTable[kOptionLanguage].value = 0;
    ASSERT_TRUE(SaveSystemSettings());
    LoadSystemSettings();
    for (int index = 0; index < kMessageTableSize; ++index) {
        std::u16string builtIn = GetBuiltInMessage(index).text;
        while (!builtIn.empty() && builtIn.back() == u'\n')
            builtIn.pop_back();
        EXPECT_EQ(std::u16string(g_MessageTable[static_cast<size_t>(index)].text), builtIn) << index;
    }
}

// The sample language table carries every window text the program has built
// in and has a row for: the Japanese as built in and an English one, so no
// label goes blank once the table is read.
TEST_F(LanguageTextsTest, SampleTableCarriesEveryBuiltInWindowText)
{
    CopySampleRunFile("Data/lan.dat");
    for (int language : {0, 1}) {
        Load(language);
        ASSERT_TRUE(g_LanguageTextsLoaded);
        for (const BuiltInWindowText& text : GetBuiltInWindowTexts()) {
            const std::u16string shown = GetWindowText(text.Window, text.Item);
            const bool spareRow = text.Window == kTitleWindow && text.Item == 22;
            if (language == 0 || (GetWindowTextRow(text.Window, text.Item) < 0 && !spareRow))
                EXPECT_EQ(shown, std::u16string(text.Text)) << "window " << text.Window << " item " << text.Item;
            else
                EXPECT_FALSE(shown.empty()) << "window " << text.Window << " item " << text.Item;
        }
        // The re-measure label lies past the result screen's rows; the
        // window's spare item 20 carries it in every language.
        EXPECT_EQ(std::u16string(GetWindowText(kTitleWindow, 22)), std::u16string(GetWindowText(kTitleWindow, 20)))
            << language;
    }
}
