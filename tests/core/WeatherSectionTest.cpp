/*
 * Checks how the weather section of a saved game is read into g_Weather, g_NightShow and
 * g_DisplayedTemperature and written back. MakeSection builds a valid section by hand from fixed
 * offsets, independently of the code under test. One test loads it, checks the fields and expects
 * the save to return the same bytes. The other spoils one value or the size and expects a refusal
 * that leaves the globals alone.
 */
#include "WeatherFixture.h"

#include "core/GameSections.h"
#include "core/WeatherSection.h"

#include <vector>

namespace {

using WeatherSectionTest = WeatherFixture;

// T decides how many bytes are written, so callers name it: a plain 3 as int64_t would also cover
// the next four bytes. Copying with memcpy puts no alignment demand on the offset. The offset is
// not checked, so offset + sizeof(T) must stay within the vector.
template <typename T>
void Put(std::vector<uint8_t>& bytes, size_t offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof(value));
}

// A section as a file holds it: every saved field at its offset, gaps 0.
std::vector<uint8_t> MakeSection()
{
    std::vector<uint8_t> bytes(kWeatherSectionSize, 0);
    Put<int32_t>(bytes, 0, 2);                    // newest pick
    Put<int32_t>(bytes, 4, 3);                    // kind
    Put<int64_t>(bytes, 8, 40'000'000);           // snow cover
    Put<int64_t>(bytes, 16, 12'345'678);          // cloud
    Put<int64_t>(bytes, 24, 86'400'000);          // timer
    Put<int32_t>(bytes, 72, -14);                 // weather base
    Put<int32_t>(bytes, 76, -5);                  // displayed temperature
    Put<int32_t>(bytes, 80, 31);                  // phase offset
    Put<int32_t>(bytes, 84, 101);                 // periods
    Put<int32_t>(bytes, 88, 201);
    Put<int32_t>(bytes, 92, 701);
    Put<int32_t>(bytes, 96, -77);                 // deviation
    // The kinds run 0, 3, 2, 1 and repeat, so neighbours always differ and a plan read one entry
    // off would show.
    for (int k = 0; k < kWeatherPlanEntries; ++k)
        Put<int32_t>(bytes, 100 + 4 * k, (k * 7) % 4);
    Put<int32_t>(bytes, 204, 1);                  // night show: working day
    Put<int32_t>(bytes, 208, 0);                  // holiday
    Put<int32_t>(bytes, 216, 150);                // show cell
    Put<int32_t>(bytes, 220, 190);
    Put<int32_t>(bytes, 224, 3);
    Put<int32_t>(bytes, 228, 151);                // candidate
    Put<int32_t>(bytes, 232, 191);
    Put<int32_t>(bytes, 236, 4);
    Put<float>(bytes, 240, 3000.0f);              // position
    Put<float>(bytes, 244, -3800.0f);
    Put<float>(bytes, 248, 60.0f);
    Put<int32_t>(bytes, 252, 2);                  // direction
    return bytes;
}

TEST_F(WeatherSectionTest, RoundTripsByteForByteAtTheOffsets)
{
    // Not zero, so that a load that cleared the whole state would be noticed below.
    g_Weather.SnowFallMs = 111;
    g_Weather.RainMs = 222;
    g_Weather.PlanFlag = 1;
    const std::vector<uint8_t> file = MakeSection();
    ASSERT_TRUE(LoadWeatherSection(file.data(), file.size()));
    EXPECT_EQ(g_Weather.NewestPick, 2);
    EXPECT_EQ(g_Weather.Kind, 3);
    EXPECT_EQ(g_Weather.SnowCoverMs, 40'000'000);
    EXPECT_EQ(g_Weather.CloudMs, 12'345'678);
    EXPECT_EQ(g_Weather.TimerMs, 86'400'000);
    EXPECT_EQ(g_Weather.WeatherBase, -14);
    EXPECT_EQ(g_DisplayedTemperature, -5);
    EXPECT_EQ(g_Weather.PhaseOffset, 31);
    EXPECT_EQ(g_Weather.PeriodA, 101);
    EXPECT_EQ(g_Weather.PeriodB, 201);
    EXPECT_EQ(g_Weather.PeriodC, 701);
    EXPECT_EQ(g_Weather.Deviation, -77);
    EXPECT_EQ(g_Weather.Plan[0], 0);
    EXPECT_EQ(g_Weather.Plan[1], 3);
    EXPECT_EQ(g_Weather.Plan[23], (23 * 7) % 4);
    EXPECT_EQ(g_NightShow.WorkingDayFlag, 1);
    EXPECT_EQ(g_NightShow.Cell[0], 150);
    EXPECT_EQ(g_NightShow.Candidate[2], 4);
    EXPECT_FLOAT_EQ(g_NightShow.Position[1], -3800.0f);
    EXPECT_EQ(g_NightShow.Direction, 2);
    // What the section does not carry stays as it was.
    EXPECT_EQ(g_Weather.SnowFallMs, 111);
    EXPECT_EQ(g_Weather.RainMs, 222);
    EXPECT_EQ(g_Weather.PlanFlag, 1);

    // Filled with 0xCD so that a gap the save left unwritten would differ from the zeros in the
    // file. The save gets no size, so the buffer must already hold the whole section.
    std::vector<uint8_t> written(kWeatherSectionSize, 0xCD);
    ASSERT_TRUE(SaveWeatherSection(written.data()));
    EXPECT_EQ(written, file);
}

TEST_F(WeatherSectionTest, ADamagedSectionIsRefusedAndChangesNothing)
{
    // Each case changes one thing in an otherwise valid section. The size cases write 0 at offset
    // 0, which is a valid pick, so only their length can cause the refusal.
    const struct {
        const char* Name;
        size_t Offset; // of an int32 to overwrite
        int32_t Value;
        size_t Size;
        bool Accepted;
    } cases[] = {
        {"kind 4", 4, 4, kWeatherSectionSize, false},
        {"kind -1", 4, -1, kWeatherSectionSize, false},
        {"newest pick 9", 0, 9, kWeatherSectionSize, false},
        {"plan entry 0 out of range", 100, 4, kWeatherSectionSize, false},
        {"plan entry 8 out of range", 100 + 4 * 8, 0x7FFFFFFF, kWeatherSectionSize, false},
        {"plan entry 23 negative", 100 + 4 * 23, -2, kWeatherSectionSize, false},
        {"reserved plan entry 24", 100 + 4 * 24, 9, kWeatherSectionSize, true},
        {"short", 0, 0, kWeatherSectionSize - 1, false},
        {"long", 0, 0, kWeatherSectionSize + 1, false},
        {"empty", 0, 0, 0, false},
        {"all zero but valid", 0, 0, kWeatherSectionSize, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // Set up afresh for each case, because an accepted section overwrites these values. The
        // markers differ from the section's: cloud 5 against 12,345,678, direction 3 against 2,
        // temperature 9 against -5.
        g_Weather = WeatherState{};
        FillPlan(kWeatherCloudy);
        g_Weather.Kind = kWeatherCloudy;
        g_Weather.CloudMs = 5;
        g_NightShow.Direction = 3;
        g_DisplayedTemperature = 9;
        // The case is chosen by its name, so the text here and in the table must stay the same;
        // otherwise the case would quietly run on MakeSection's bytes.
        std::vector<uint8_t> bytes = std::string(c.Name) == "all zero but valid"
                                         ? std::vector<uint8_t>(kWeatherSectionSize, 0)
                                         : MakeSection();
        // Must come before the resize: in the empty case there would be no bytes left to write to.
        Put<int32_t>(bytes, c.Offset, c.Value);
        bytes.resize(c.Size);
        EXPECT_EQ(LoadWeatherSection(bytes.data(), bytes.size()), c.Accepted);
        // The loader has to check everything before it stores anything. Plan entry 23 lies at 192,
        // far behind the cloud at 16, so storing along the way would already have replaced the 5.
        if (!c.Accepted) {
            EXPECT_EQ(g_Weather.Kind, kWeatherCloudy);
            EXPECT_EQ(g_Weather.Plan[8], kWeatherCloudy);
            EXPECT_EQ(g_Weather.CloudMs, 5);
            EXPECT_EQ(g_NightShow.Direction, 3);
            EXPECT_EQ(g_DisplayedTemperature, 9);
        }
    }
    // The size is right here, so the null pointer alone is the reason for the refusal.
    EXPECT_FALSE(LoadWeatherSection(nullptr, kWeatherSectionSize));
}

} // namespace
