#pragma once
#include <cstddef>
#include <cstdint>

// The game's own save sections 1 to 8: their sizes, and the state they carry
// that belongs to the game data itself: the game header, the scenario number,
// the new-game and save-complete marks, the diagram wizard's word. Their
// writers and readers read the state of the subsystems above this folder:
// the program's shell has them (app/GameSections.h) and installs them in the
// section table (core/SaveSections.h).

constexpr uint32_t kGameHeaderSectionSize = 133'664;  // section 1
constexpr uint32_t kClockSectionSize = 1'320;         // section 2
constexpr uint32_t kUiStateSectionSize = 11'616;      // section 3
constexpr uint32_t kWeatherSectionSize = 384;         // section 4
constexpr uint32_t kStockSectionSize = 27'600;        // section 5
constexpr uint32_t kLoanSectionSize = 2'496;          // section 6
constexpr uint32_t kPropertySectionSize = 1'836'680;  // section 7
constexpr uint32_t kFinanceHistorySectionSize = 13'640; // section 8

// Offsets within section 1 that the slot previews read.
constexpr uint32_t kHeaderScenarioIdOffset = 0;
constexpr uint32_t kHeaderSaveCompleteOffset = 1'580;

// Scenario numbers.
constexpr int32_t kScenarioNewGame = 1001;  // a new game or a map
constexpr int32_t kScenarioSavedGame = 1000;

constexpr int kGameNameUnits = 64;
constexpr int kGameDescriptionUnits = 512;

// A game date of the header: year, month, day, hour, minute.
struct HeaderGameDate {
    int32_t Year, Month, Day, Hour, Minute;
};
// A local date and time: year, month, day, hour, minute, second.
struct HeaderLocalTime {
    int32_t Year, Month, Day, Hour, Minute, Second;
};

// The header of the current game, carried by section 1.
struct GameHeader {
    int32_t ScenarioWords[2];  // the second is 1 for a made map (slots 10-29)
    int32_t MilestoneWord;     // 1 when the money was locked (the cash went negative)
    char16_t GameName[kGameNameUnits];
    char16_t CityName[kGameNameUnits];
    char16_t CompanyName[kGameNameUnits];
    char16_t Description[kGameDescriptionUnits];
    HeaderGameDate StartDate;  // game date when the game began
    HeaderGameDate SaveDate;   // game date at the last save
    HeaderLocalTime RealStart; // local time when the game began
    HeaderLocalTime RealSave;  // local time of the last save
    int64_t SavedCash;         // company cash at the last save
    // Options 12, 14, 52, 53 and 62 as current flag + 1 (0: leave as is).
    int32_t OptionStates[5];
    int32_t SpareWord;
    int32_t MilestoneDisplayWord; // 1 once the cash had reached one trillion yen
    int32_t MapWords[2];       // the second is 1 for a new-game map (slots 0-9)
    int32_t GoalState;
    int32_t GoalCounters[3];
    int32_t GoalGrade;         // 0..2
    int32_t WizardWord;        // the diagram wizard word
    // The scenario's starting funds. Not saved: after a load it comes from
    // the accounts.
    int64_t StartingFunds;
};

extern GameHeader g_GameHeader;
// The scenario number the current game carries (section 1, offset 0): the
// slot number for the fixed maps, 1000 or 1001 for the player's files.
extern int32_t g_ScenarioId;
// 1 when the game came from a new-game file; chooses section 0's text.
extern int32_t g_NewGameFileFlag;
// Always 1 in a written file; a file without it is damaged.
extern int32_t g_SaveCompleteMark;
// The point-schedule wizard runs (section 2, offset 352).
extern int32_t g_DiagramWizardActive;
