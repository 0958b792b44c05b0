#pragma once
#include <cstddef>
#include <cstdint>

// The game's own save sections 1 to 8 and the state they carry that belongs
// to the game data itself: the game header, the scenario number, the
// new-game and save-complete marks. Each section is a plain memory image:
// the writer copies its blocks into the buffer at fixed offsets and zero-fills
// the gaps; the reader copies the same blocks back.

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

// One block a section carries: `Size` bytes at `Offset` of the section,
// copied from and to `Data`.
struct SectionField {
    uint32_t Offset;
    uint32_t Size;
    void* Data;
};

// The layout of section 1..8: its fields in offset order and its size.
// Returns false for another number.
bool GetGameSectionLayout(int section, const SectionField** fields, size_t* count, uint32_t* size);

// Writers and readers of the game sections. A writer fills exactly the
// section's size; a reader refuses bytes of any other size. The game header
// reader ends each name with a zero unit, whatever the file holds there, and
// refuses a section whose event data is damaged (IsEventSectionDataSound).
bool SaveGameHeaderSection(uint8_t* dest);
bool LoadGameHeaderSection(const uint8_t* bytes, uint64_t size);
// The clock section's reader refuses a section whose date or clock cannot
// be (IsClockSectionSound) and then changes nothing.
bool SaveClockSection(uint8_t* dest);
bool LoadClockSection(const uint8_t* bytes, uint64_t size);
// Offsets of section 2 that the check reads.
constexpr uint32_t kClockTimeOffset = 8;       // game time, snapshot, frame delta (int64)
constexpr uint32_t kClockDateOffset = 32;      // year, month, day, hour, minute, second, weekday, day off
constexpr uint32_t kClockSpeedSettingOffset = 348;
constexpr int32_t kMaxSpeedSetting = 90;
constexpr uint32_t kClockOneShotStepOffset = 372;
constexpr uint32_t kClockClimateOffset = 392;   // the business climate (20 bytes)
constexpr int32_t kMaxOneShotStepMs = 86'400'000; // one game day
// Whether kClockSectionSize bytes hold a clock the game can run from: game
// time, snapshot and frame delta not negative, month 1..12, day within the
// month, hour 0..23, minute and second 0..59, weekday 0..6, one-shot step
// at most a game day, speed setting 0..90.
bool IsClockSectionSound(const uint8_t* bytes);
bool SaveUiStateSection(uint8_t* dest);
bool LoadUiStateSection(const uint8_t* bytes, uint64_t size);
bool SaveWeatherSection(uint8_t* dest);
bool LoadWeatherSection(const uint8_t* bytes, uint64_t size);
bool SavePropertySection(uint8_t* dest);
bool LoadPropertySection(const uint8_t* bytes, uint64_t size);
bool SaveFinanceHistorySection(uint8_t* dest);
bool LoadFinanceHistorySection(const uint8_t* bytes, uint64_t size);
// Sections 5 and 6 are raw copies of their blocks.
bool SaveStockSection(uint8_t* dest);
bool LoadStockSection(const uint8_t* bytes, uint64_t size);
bool SaveLoanSection(uint8_t* dest);
bool LoadLoanSection(const uint8_t* bytes, uint64_t size);
