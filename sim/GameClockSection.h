#pragma once
#include "core/SectionLayout.h"

#include <cstdint>

// Save section 2 (kClockSectionSize bytes, core/GameSections.h): the date
// and the clock (core/GameClockState.h, core/Calendar.h), the time speed
// and its stops, the camera and view records of the state blocks, the
// business climate (sim/BusinessClimate.h) and the money tiers
// (sim/Accounts.h).

// Offsets of the section that the check reads.
constexpr uint32_t kClockTimeOffset = 8;       // game time, snapshot, frame delta (int64)
constexpr uint32_t kClockDateOffset = 32;      // year, month, day, hour, minute, second, weekday, day off
constexpr uint32_t kClockSpeedSettingOffset = 348;
constexpr int32_t kMaxSpeedSetting = 90;
constexpr uint32_t kClockOneShotStepOffset = 372;
constexpr uint32_t kClockClimateOffset = 392;   // the business climate (20 bytes)
constexpr int32_t kMaxOneShotStepMs = 86'400'000; // one game day

// The section's fields and size.
const SectionLayout& GameClockSectionLayout();

// Whether kClockSectionSize bytes hold a clock the game can run from: game
// time, snapshot and frame delta not negative, month 1..12, day within the
// month, hour 0..23, minute and second 0..59, weekday 0..6, one-shot step
// at most a game day, speed setting 0..90.
bool IsClockSectionSound(const uint8_t* bytes);

// Writes the whole section.
bool SaveClockSection(uint8_t* dest);
// Takes the section over; refuses bytes of another size, a section whose
// date or clock cannot be (IsClockSectionSound) or whose business climate
// is damaged (IsBusinessClimateSound), and then changes nothing.
bool LoadClockSection(const uint8_t* bytes, uint64_t size);
