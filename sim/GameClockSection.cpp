/*
 * Copies one save section between the live game globals and a byte image through a single table of
 * offsets, so saving and loading cannot drift apart. Saving writes the table out without checks.
 * Loading tests the size, then the clock words, then the business climate record, all on the raw
 * bytes, and touches the globals only once these tests pass. The checks therefore use byte offsets
 * and never look at the globals.
 */
#include "sim/GameClockSection.h"

#include "Common/LittleEndian.h"
#include "core/Calendar.h"
#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "core/GameStateBlocks.h"
#include "sim/Accounts.h"
#include "sim/BusinessClimate.h"
#include "sim/FinanceSections.h"

#include <limits>

namespace {

// Each row ties a byte offset to a global. The rows at 8, 32 and 348 use plain numbers that must
// stay equal to kClockTimeOffset, kClockDateOffset and kClockSpeedSettingOffset; if one moves
// alone, IsClockSectionSound would check different bytes from those loaded.
constexpr SectionField kClockSectionFields[] = {
    SectionFieldAt(8, g_GameClock.Time),
    SectionFieldAt(16, g_GameClock.Snapshot),
    SectionFieldAt(24, g_GameClock.FrameDelta),
    SectionFieldAt(32, GameDate),
    SectionFieldAt(64, g_GameClock.PrevHour),
    SectionFieldAt(68, g_GameClock.PrevMinute),
    SectionFieldAt(72, g_CalendarView),
    SectionFieldAt(84, g_CalendarMarks),
    SectionFieldAt(324, g_GameStateBlocks.SavedCameraTarget),
    SectionFieldAt(336, g_GameStateBlocks.ViewRotation),
    SectionFieldAt(348, g_TimeSpeed.SpeedSetting),
    SectionFieldAt(352, g_DiagramWizardActive),
    SectionFieldAt(356, g_TimeSpeed.PauseFlags[kPauseFlagMessage]),
    SectionFieldAt(360, g_FrameDeltaMs),
    SectionFieldAt(364, g_GameClock.MeanFrameMs),
    SectionFieldAt(368, g_TimeSpeed.PauseFlags[kPauseFlagWindows]),
    SectionFieldAt(kClockOneShotStepOffset, g_GameClock.OneShotStep),
    SectionFieldAt(376, g_TimeSpeed.UserStop),
    SectionFieldAt(384, g_GameStateBlocks.MarkerTimers),
    SectionFieldAt(kClockClimateOffset, g_BusinessClimate),
    SectionFieldAt(412, g_GameStateBlocks.MilestoneRecords),
    SectionFieldAt(828, g_GameStateBlocks.SavedCameraView),
    SectionFieldAt(852, g_GameStateBlocks.ViewPresets),
    SectionFieldAt(928, g_MoneyTier.CashTier),
    SectionFieldAt(936, g_MoneyTier.TrackTier),
    SectionFieldAt(940, g_MoneyTier.PopulationTier),
    SectionFieldAt(944, g_MoneyTier.ProjectAnnounced),
    SectionFieldAt(1016, g_GameStateBlocks.ClimateDisplay),
    SectionFieldAt(1192, g_GameStateBlocks.FollowCameraWords),
};

constexpr SectionLayout kClockSectionLayout = MakeSectionLayout(kClockSectionFields, kClockSectionSize);

// Joins two little-endian words, low word first: words 1 and 2 give 2 * 2^32 + 1. The low word is
// widened unsigned so that its top bit cannot spread into the high half, and the high word is
// widened before the shift because shifting a 32-bit value by 32 is undefined.
int64_t ClockSectionWord64(const uint8_t* bytes, uint32_t offset)
{
    return static_cast<int64_t>(static_cast<uint64_t>(LeRead32(bytes + offset)) |
                                (static_cast<uint64_t>(LeRead32(bytes + offset + 4)) << 32));
}

int32_t ClockSectionWord(const uint8_t* bytes, uint32_t offset)
{
    return static_cast<int32_t>(LeRead32(bytes + offset));
}

// Both limits are inclusive, and the offset counts from the start of the section.
bool ClockWordIn(const uint8_t* bytes, uint32_t offset, int32_t low, int32_t high)
{
    const int32_t v = ClockSectionWord(bytes, offset);
    return v >= low && v <= high;
}

} // namespace

const SectionLayout& GameClockSectionLayout() { return kClockSectionLayout; }

bool IsClockSectionSound(const uint8_t* bytes)
{
    // The clock adds at most a few million ms a tick to the game time; a
    // time this far out is damage, not play.
    constexpr int64_t kMaxGameTime = int64_t{1} << 62;
    const int64_t time = ClockSectionWord64(bytes, kClockTimeOffset);
    const int64_t snapshot = ClockSectionWord64(bytes, kClockTimeOffset + 8);
    const int64_t frameDelta = ClockSectionWord64(bytes, kClockTimeOffset + 16);
    // The cap is half the int64 range, which leaves room to add to a loaded time before signed
    // overflow.
    if (time < 0 || time > kMaxGameTime || snapshot < 0 || snapshot > kMaxGameTime || frameDelta < 0 ||
        frameDelta > kMaxGameTime)
        return false;
    const int32_t year = ClockSectionWord(bytes, kClockDateOffset);
    const int32_t month = ClockSectionWord(bytes, kClockDateOffset + 4);
    // The month is settled first because GetDaysInMonth below is called with it.
    if (month < 1 || month > 12)
        return false;
    // The day limit follows year and month, so 30 February is refused. For the one-shot step the
    // low limit is the smallest int32, so only the upper limit can refuse it.
    return ClockWordIn(bytes, kClockDateOffset + 8, 1, GetDaysInMonth(year, month)) && // day
           ClockWordIn(bytes, kClockDateOffset + 12, 0, 23) &&                          // hour
           ClockWordIn(bytes, kClockDateOffset + 16, 0, 59) &&                          // minute
           ClockWordIn(bytes, kClockDateOffset + 20, 0, 59) &&                          // second
           ClockWordIn(bytes, kClockDateOffset + 24, 0, 6) &&                           // weekday
           ClockWordIn(bytes, kClockSpeedSettingOffset, 0, kMaxSpeedSetting) &&
           // Nothing in play asks for a step of more than a game day; a
           // larger one would run that many minute steps in one frame.
           ClockWordIn(bytes, kClockOneShotStepOffset, std::numeric_limits<int32_t>::min(), kMaxOneShotStepMs);
}

bool SaveClockSection(uint8_t* dest)
{
    WriteSectionLayout(kClockSectionLayout, dest);
    return true;
}

bool LoadClockSection(const uint8_t* bytes, uint64_t size)
{
    // The order matters: the sound check reads fixed offsets without a bounds test, so null and a
    // wrong size must be ruled out before it runs.
    if (bytes == nullptr || size != kClockSectionSize || !IsClockSectionSound(bytes))
        return false;
    // Economy: the business climate record.
    if (!IsBusinessClimateSound(bytes + kClockClimateOffset))
        return false;
    return ReadSectionLayout(kClockSectionLayout, bytes, size);
}
