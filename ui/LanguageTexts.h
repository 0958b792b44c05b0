#pragma once
#include "core/GameWindowIds.h"
#include "core/TextTable.h"
#include "world/StructMap.h"
#include <cstddef>
#include <cstdint>
#include <span>

// The interface texts in the current language. Every text has a built-in
// Japanese default; the language text table "Data\lan.dat" (4,140 rows x 8
// language columns) and the new-game map names "Data\ngd.dat" (50 rows x 8)
// replace them for the language g_LanguageIndex (core/GameOptions.h) when
// InstallLanguageTexts runs. Fixed text sets are copied in place (cut to
// their capacity); the pointer tables point into the grid.

constexpr int kLanguageColumns = 8;
// The company profiles: rows 620.. of the language table, 8 rows each.
constexpr int kCompanyFirstRow = 620;
constexpr int kCompanyRowsEach = 8;
// The advisor titles from row 2237, the messages from row 2247, six rows
// each.
constexpr int kAdvisorFirstRow = 2237;
constexpr int kMessageFirstRow = 2247;
constexpr int kMessageRowsEach = 6;
// The new-game table: four rows a map (game, city, company, description),
// the extra map's from row 40.
constexpr int kNamesPerMap = 4;
constexpr int kExtraMapFirstRow = 40;

using LanguageTextGrid = char16_t[kLanguageTextRows][kLanguageColumns][kLanguageTextUnits];
using NewGameTextGrid = char16_t[kNewGameTextRows][kLanguageColumns][kNewGameTextUnits];
extern LanguageTextGrid g_LanguageTexts;
extern NewGameTextGrid g_NewGameTexts;
// Whether each grid holds a table that was read whole. Until then the
// built-in texts stand.
extern bool g_LanguageTextsLoaded;
extern bool g_NewGameTextsLoaded;

// Fixed text sets (capacity counts the terminator).
extern char16_t g_AchievementTexts[19][45];
extern char16_t g_WeatherNames[4][11];
extern char16_t g_WeekdayNames[7][4];
extern char16_t g_MonthNames[12][4];
extern char16_t g_PointSettingNames[3][15];
extern char16_t g_StopActionShortNames[9][31];
extern char16_t g_StopActionNames[8][31];
extern char16_t g_TurnChoiceNames[2][11];
extern char16_t g_CargoWorkNames[4][31];
extern char16_t g_DayChoiceNames[4][13];
extern char16_t g_MonthChoiceNames[14][11];
extern char16_t g_TownSizeNames[6][18];
extern char16_t g_TownTypeNames[10][18];
extern char16_t g_TrainClassNames[10][36];
extern char16_t g_AdvisorTitles[8][40];

// Company profiles: a name and a description of up to seven lines.
constexpr int kCompanyProfileCount = 50;
constexpr int kCompanyNameUnits = 33;
constexpr int kCompanyDescriptionUnits = 365;
struct CompanyProfile {
    char16_t Name[kCompanyNameUnits];
    char16_t Description[kCompanyDescriptionUnits];
};
extern CompanyProfile g_CompanyProfiles[kCompanyProfileCount];

// The language messages: message m joins rows 2247 + 6m .. 2252 + 6m with
// line feeds, stopping at the first empty row.
constexpr int kLanguageMessageCount = 234;
constexpr int kMessageTextUnits = 365;
constexpr int kLanguageMessageGroups = 8;
extern char16_t g_MessageTexts[kLanguageMessageCount][kMessageTextUnits];
// Messages per group and the index of a group's first buffer.
extern const int kLanguageMessagesPerGroup[kLanguageMessageGroups];
// The buffer of message `index` of `group`, or null when the language table
// has no row for it (it keeps its built-in text).
const char16_t* GetLanguageMessageText(int group, int index);

// Structure display names: 58 categories x 32 entries.
struct StructureNameEntry {
    const char16_t* DisplayName;
    const char16_t* SecondText;
};
extern StructureNameEntry g_StructureNames[kItemKindCount][kItemSubCount];
// The display name of (kind, index); null for a pair outside the table.
const char16_t* StructureDisplayName(int kind, int index);
// The first language table row of each category's names, and the end:
// category k owns rows kStructureNameRows[k] .. kStructureNameRows[k + 1] - 1,
// one per sub-type from 0.
inline constexpr int kStructureNameRows[kItemKindCount + 1] = {
    270, 271, 279, 288, 303, 311, 331, 334, 340, 346, 350, 352, 358, 360, 363, 365, 369, 371, 383, 387,
    400, 412, 414, 415, 420, 423, 425, 426, 427, 428, 429, 431, 433, 434, 437, 444, 449, 465, 469, 471,
    472, 488, 514, 516, 517, 529, 541, 549, 557, 565, 568, 576, 578, 580, 582, 586, 590, 606, 610};

// Window texts: 65 windows x 150 items; item 0 is the title.
constexpr int kWindowTextItems = 150;
struct WindowTextTable {
    const char16_t* Items[kGameWindowCount][kWindowTextItems];
};
extern WindowTextTable g_WindowTexts;
// Item `item` of window `window`; an empty text for numbers out of range.
const char16_t* GetWindowText(int window, int item);

// The window texts the program has before a language table is read.
struct BuiltInWindowText {
    int Window;
    int Item;
    const char16_t* Text;
};
std::span<const BuiltInWindowText> GetBuiltInWindowTexts();
// The language table's row of a window text, or -1 when the window has no
// such item.
int GetWindowTextRow(int window, int item);

// Cell (row, language) of the language table, or an empty text.
const char16_t* GetLanguageCell(int row, int language);

// Reads both tables and installs the texts of option 72's language. A table
// that cannot be read whole leaves its grid, and the texts installed from
// it, as they were.
void LoadScrambledTables();
// Installs the texts of column g_LanguageIndex.
void InstallLanguageTexts();
// The built-in texts again (the start state); the grids are cleared.
void ResetLanguageTextsToBuiltIn();

// Entry `index` of a fixed text table, or `fallback` for an index outside
// it (settings read from a damaged save can hold any value).
template <std::size_t N, std::size_t M>
const char16_t* TextTableEntry(const char16_t (&table)[N][M], int index, const char16_t* fallback)
{
    return index >= 0 && index < static_cast<int>(N) ? table[index] : fallback;
}
