// The pieces of the device-loss check the program runs under
// DOVRIN_DEVICE_LOSS: the switch's text, the picture comparison and the
// trace line.
#include "app/DeviceLossCheck.h"
#include "app/RunTrace.h"
#include "platform/GfxLossPlan.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Feeds literal inputs to the parser, the pixel counter and the formatters and compares exact
// results, so no graphics device is needed. The parser's cases run through one table, which pairs
// each text with the request it must give or with none. The other two tests call their functions
// directly, and the tests share no state.
TEST(DeviceLossCheckTest, ReadsACountAndAnOptionalSeed)
{
    struct Case {
        const char* Text;
        std::optional<std::pair<uint32_t, uint64_t>> Expected;
    };
    // The count must fit 32 bits and the seed 64: 4294967295 is accepted and 4294967296 refused. A
    // count of zero is refused, but a seed of zero is valid.
    const Case cases[] = {
        {"1000", std::pair<uint32_t, uint64_t>{1000, kGfxLossPlanDefaultSeed}},
        {"100,7", std::pair<uint32_t, uint64_t>{100, 7}},
        {"1,0", std::pair<uint32_t, uint64_t>{1, 0}},
        {"4294967295,18446744073709551615", std::pair<uint32_t, uint64_t>{4294967295u, 18446744073709551615ull}},
        {"0", std::nullopt},
        {"", std::nullopt},
        {"-5", std::nullopt},
        {"10,", std::nullopt},
        {",3", std::nullopt},
        {"ten", std::nullopt},
        {"12x", std::nullopt},
        {" 12", std::nullopt},
        {"4294967296", std::nullopt},
        {"5,18446744073709551616", std::nullopt},
        {"5,6,7", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        const std::optional<DeviceLossRequest> request = ParseDeviceLossRequest(c.Text);
        // Stops on a mismatch, so that a parsed request below implies an expected pair to
        // dereference.
        ASSERT_EQ(request.has_value(), c.Expected.has_value());
        if (request) {
            EXPECT_EQ(request->Count, c.Expected->first);
            EXPECT_EQ(request->Seed, c.Expected->second);
        }
    }
}

TEST(DeviceLossCheckTest, CountsThePixelsThatDiffer)
{
    const std::vector<uint8_t> grey(3 * 2 * 4, 0x80);
    EXPECT_EQ(CountDifferingPixels(grey, 3, 2, grey, 3, 2), 0u);

    // One channel of one pixel, and all four of another: two pixels.
    std::vector<uint8_t> changed = grey;
    // Byte 6 is in pixel 1; a difference of one step is enough to count it.
    changed[1 * 4 + 2] = 0x81;
    for (int i = 0; i < 4; ++i)
        changed[5 * 4 + i] = 0;
    EXPECT_EQ(CountDifferingPixels(grey, 3, 2, changed, 3, 2), 2u);

    // Another size, or a picture shorter than its size says: every pixel of
    // the larger.
    const std::vector<uint8_t> wide(4 * 2 * 4, 0x80);
    // Every byte is 0x80 in both, so the size alone gives 4 * 2 = 8.
    EXPECT_EQ(CountDifferingPixels(grey, 3, 2, wide, 4, 2), 8u);
    // Eight bytes hold two of the six pixels, yet all six count.
    EXPECT_EQ(CountDifferingPixels(grey, 3, 2, std::vector<uint8_t>(8, 0x80), 3, 2), 6u);
    EXPECT_EQ(CountDifferingPixels({}, 0, 0, {}, 0, 0), 0u);
}

TEST(DeviceLossCheckTest, TheTraceLineAndTheSummary)
{
    EXPECT_EQ(FormatDeviceReset(1, 240, 0), "device-reset n=1 frame=240 same=1 differing=0");
    EXPECT_EQ(FormatDeviceReset(17, 9000, 921600), "device-reset n=17 frame=9000 same=0 differing=921600");

    CDeviceLossCheck check;
    EXPECT_FALSE(check.Requested());
    check.Request({100, 3});
    EXPECT_TRUE(check.Requested());
    // Nothing has started the check, so the requested 100 appears with no losses taken.
    EXPECT_EQ(check.Summary(), "device losses: 0 of 100, pictures differing: 0");
}
