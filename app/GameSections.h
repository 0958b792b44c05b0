#pragma once
#include "core/GameSections.h"

#include <cstddef>
#include <cstdint>

// The writers and readers of the game's own save sections 1 to 8 (sizes and
// the game data's own state in core/GameSections.h). Each section is a plain
// memory image of state that the subsystems own: the writer copies its
// blocks into the buffer at fixed offsets and zero-fills the gaps; the reader
// copies the same blocks back.

// Puts the game's sections into the section table (core/SaveSections.h) as
// the program's entries: sections 1 to 8 with the writers and readers below,
// and the empty state of the block stores whose format a subsystem above the
// table owns (the train table and state, the development grid). The program
// does it once at its start and keeps them; so does every other program that
// reads or writes whole game files (the sample data writer, the scene
// capture, the benchmarks, the fuzz targets, the tests). Installing again
// puts the same entries back.
void InstallGameSections();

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
