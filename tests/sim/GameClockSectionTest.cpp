/*
 * Fixes the byte layout of the save's clock section and the limits its load enforces. FillClock
 * gives the globals distinct values, one test reads the saved bytes at their offsets and loads
 * them back, and the other changes single words of a good section. A load must either take the
 * whole section or leave the globals untouched. Offsets are written as plain numbers so that a
 * moved field fails here.
 */
#include "GameClockTestSupport.h"
#include "core/GameSections.h"
#include "sim/GameClockSection.h"

#include "Common/LittleEndian.h"

#include <cstring>
#include <vector>

namespace {

int64_t ClockBytes64At(const std::vector<uint8_t>& b, uint32_t offset)
{
    // The low word comes first. Joining the halves as unsigned values keeps a low word with its
    // top bit set from spreading its sign into the high half.
    return static_cast<int64_t>(static_cast<uint64_t>(LeRead32(&b[offset])) |
                                (static_cast<uint64_t>(LeRead32(&b[offset + 4])) << 32));
}

int32_t ClockBytes32At(const std::vector<uint8_t>& b, uint32_t offset)
{
    return static_cast<int32_t>(LeRead32(&b[offset]));
}

// Writes one 32-bit word. For a 64-bit field, an offset 4 bytes further on reaches its high half,
// which holds the sign.
void PutClockBytes32(std::vector<uint8_t>& b, uint32_t offset, int32_t v)
{
    LeWrite32(&b[offset], static_cast<uint32_t>(v));
}

} // namespace

class ClockSectionTest : public GameClockTest {
protected:
    // A clock in every field the section carries, each with its own value.
    static void FillClock()
    {
        // Each byte is different, so swapped bytes or swapped halves cannot read back as the same
        // number.
        g_GameClock.Time = 0x0102030405060708;
        g_GameClock.Snapshot = 0x0102030405060000;
        g_GameClock.FrameDelta = 1800;
        // 29 February is valid only because 2012 is a leap year. The damage test depends on this
        // date for its day limits and its common-year case.
        GameDate = GameDateRecord{2012, 2, 29, 23, 58, 41, 3, 0};
        g_GameClock.PrevHour = 22;
        g_GameClock.PrevMinute = 57;
        g_CalendarView = CalendarView{2013, 11, 7};
        g_CalendarView.Day = 7;
        // Emptied first, so the mark set next lands in entry 0, where the offset checks look for
        // it. The toggle takes its year from the view, which must therefore be set before it.
        ClearCalendarMarks();
        ToggleCalendarMark(12, 24); // in the view's year, 2013
        g_TimeSpeed.SpeedSetting = 45;
        g_DiagramWizardActive = 1;
        // Flags 3 and 0 are saved at separate offsets, 356 and 368, so both are set and each is
        // checked in its own place.
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = 1;
        g_FrameDeltaMs = 33;
        g_GameClock.MeanFrameMs = 16.5f;
        g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 1;
        g_GameClock.OneShotStep = 60'000;
        g_TimeSpeed.UserStop = 1;
    }
};

TEST_F(ClockSectionTest, RoundTripAtTheOffsets)
{
    FillClock();
    // Filled with a non-zero byte, so the zero words expected at 0 and 380 prove that the save
    // wrote them.
    std::vector<uint8_t> bytes(kClockSectionSize, 0xEE);
    ASSERT_TRUE(SaveClockSection(bytes.data()));

    EXPECT_EQ(ClockBytes64At(bytes, 0), 0);
    EXPECT_EQ(ClockBytes64At(bytes, 8), 0x0102030405060708);
    EXPECT_EQ(ClockBytes64At(bytes, 16), 0x0102030405060000);
    EXPECT_EQ(ClockBytes64At(bytes, 24), 1800);
    const int32_t date[] = {2012, 2, 29, 23, 58, 41, 3, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(ClockBytes32At(bytes, 32 + 4 * i), date[i]) << i;
    EXPECT_EQ(ClockBytes32At(bytes, 64), 22);
    EXPECT_EQ(ClockBytes32At(bytes, 68), 57);
    EXPECT_EQ(ClockBytes32At(bytes, 72), 2013);
    EXPECT_EQ(ClockBytes32At(bytes, 76), 11);
    EXPECT_EQ(ClockBytes32At(bytes, 80), 7);
    // A mark takes 12 bytes: a used byte, its year at 4, month at 8 and day at 9. Mark 1 therefore
    // starts at 96.
    EXPECT_EQ(bytes[84], 1);                 // mark 0 used
    EXPECT_EQ(ClockBytes32At(bytes, 88), 2013);      // its year
    EXPECT_EQ(bytes[92], 12);
    EXPECT_EQ(bytes[93], 24);
    EXPECT_EQ(bytes[84 + 12], 0);            // mark 1 free
    EXPECT_EQ(ClockBytes32At(bytes, 348), 45);
    EXPECT_EQ(ClockBytes32At(bytes, 352), 1);
    EXPECT_EQ(ClockBytes32At(bytes, 356), 1);        // pause flag 3
    EXPECT_EQ(ClockBytes32At(bytes, 360), 33);       // the clamped frame time
    float mean = 0;
    std::memcpy(&mean, &bytes[364], 4);
    EXPECT_EQ(mean, 16.5f);
    EXPECT_EQ(ClockBytes32At(bytes, 368), 1);        // pause flag 0
    EXPECT_EQ(ClockBytes32At(bytes, 372), 60'000);   // one-shot step
    EXPECT_EQ(ClockBytes32At(bytes, 376), 1);        // user stop
    EXPECT_EQ(ClockBytes32At(bytes, 380), 0);

    // Everything comes back, and is written again byte for byte.
    g_GameClock = GameClockState{0, 0, 0};
    // Cleared so that each value checked after the load must have come from the bytes.
    GameDate = GameDateRecord{};
    g_CalendarView = CalendarView{};
    ClearCalendarMarks();
    g_TimeSpeed = TimeSpeedState{};
    g_FrameDeltaMs = 0;
    g_DiagramWizardActive = 0;
    ASSERT_TRUE(LoadClockSection(bytes.data(), bytes.size()));
    EXPECT_EQ(g_GameClock.Time, 0x0102030405060708);
    EXPECT_EQ(GameDate.Day, 29);
    EXPECT_EQ(g_GameClock.PrevMinute, 57);
    // The result is the index of the mark, so 0 here means the first entry and not a failure.
    EXPECT_EQ(FindCalendarMark(2013, 12, 24), 0);
    EXPECT_EQ(g_TimeSpeed.UserStop, 1);
    EXPECT_EQ(g_GameClock.OneShotStep, 60'000);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagDiagram], 0); // not carried
    // A different fill from the first buffer's: a byte the save skipped would differ between the
    // two.
    std::vector<uint8_t> again(kClockSectionSize, 0x55);
    ASSERT_TRUE(SaveClockSection(again.data()));
    EXPECT_EQ(again, bytes);
}

TEST_F(ClockSectionTest, DamagedSectionsAreRefusedWhole)
{
    FillClock();
    std::vector<uint8_t> good(kClockSectionSize);
    ASSERT_TRUE(SaveClockSection(good.data()));
    // The untouched section must pass, so that each refusal below can only come from the one
    // changed word.
    ASSERT_TRUE(IsClockSectionSound(good.data()));

    struct Damage {
        const char* What;
        uint32_t Offset;
        int32_t Value;
    };
    // Offsets 12, 20 and 28 are the high halves of 64-bit values, so -1 there makes the whole
    // number negative and 0x40000001 makes it larger than 2^62. The one-shot step may reach 24 *
    // 60 * 60 * 1000 = 86'400'000 ms; one more is refused.
    const Damage damages[] = {
        {"month 0", 36, 0},           {"month 13", 36, 13},      {"month -1", 36, -1},
        {"day 0", 40, 0},             {"day 30 in February", 40, 30}, {"day 32", 40, 32},
        {"hour -1", 44, -1},          {"hour 24", 44, 24},       {"minute 60", 48, 60},
        {"minute -1", 48, -1},        {"second 60", 52, 60},     {"weekday 7", 56, 7},
        {"weekday -1", 56, -1},       {"speed setting 91", 348, 91}, {"speed setting -1", 348, -1},
        {"negative game time", 12, -1}, {"negative snapshot", 20, INT32_MIN}, {"negative frame delta", 28, -5},
        {"game time past any play", 12, 0x40000001},
        {"one-shot step past a day", 372, 86'400'001}, {"one-shot step of the largest word", 372, INT32_MAX},
    };
    for (const Damage& d : damages) {
        std::vector<uint8_t> bad = good;
        PutClockBytes32(bad, d.Offset, d.Value);
        // Whatever was there stays.
        GameDate = GameDateRecord{2008, 4, 1, 9, 0, 0, 2, 0};
        // These values differ from those in the good section, so a partial load would be seen in
        // the checks below.
        g_GameClock.Time = 77;
        g_TimeSpeed.SpeedSetting = 10;
        g_CalendarView = CalendarView{2008, 4, 1};
        EXPECT_FALSE(LoadClockSection(bad.data(), bad.size())) << d.What;
        EXPECT_EQ(GameDate.Month, 4) << d.What;
        EXPECT_EQ(GameDate.Day, 1) << d.What;
        EXPECT_EQ(g_GameClock.Time, 77) << d.What;
        EXPECT_EQ(g_TimeSpeed.SpeedSetting, 10) << d.What;
        EXPECT_EQ(g_CalendarView.Year, 2008) << d.What;
    }

    // The limits themselves load: 29 February of a leap year, 23:59:59,
    // Saturday, speed 0 and 90.
    const Damage edges[] = {{"day 29 in 2012", 40, 29}, {"hour 23", 44, 23}, {"minute 59", 48, 59},
                            {"second 59", 52, 59},      {"weekday 6", 56, 6}, {"weekday 0", 56, 0},
                            {"speed 0", 348, 0},        {"speed 90", 348, 90}, {"December", 36, 12},
                            {"one-shot step of a day", 372, 86'400'000}, {"negative one-shot step", 372, -1}};
    // Weekdays 0 and 6 both load with 29 February 2012, a Wednesday: the weekday is held to its
    // range and not compared with the date. The one-shot step has an upper limit but -1 passes.
    for (const Damage& d : edges) {
        std::vector<uint8_t> ok = good;
        PutClockBytes32(ok, d.Offset, d.Value);
        EXPECT_TRUE(LoadClockSection(ok.data(), ok.size())) << d.What;
    }
    // 29 February of a common year does not.
    std::vector<uint8_t> common = good;
    // Only the year changes; month 2 and day 29 stay, which 2013 does not have.
    PutClockBytes32(common, 32, 2013);
    EXPECT_FALSE(LoadClockSection(common.data(), common.size()));

    // Wrong sizes and no bytes.
    EXPECT_FALSE(LoadClockSection(good.data(), good.size() - 1));
    // A real extra byte is appended, so the size alone is wrong and the section before it is still
    // good.
    std::vector<uint8_t> longer = good;
    longer.push_back(0);
    EXPECT_FALSE(LoadClockSection(longer.data(), longer.size()));
    EXPECT_FALSE(LoadClockSection(nullptr, kClockSectionSize));
}
