/*
 * Checks the label drawn beside a train: how wide its parts are, when it counts as on the screen,
 * and which draw calls it makes. The first two tests call the layout and visibility functions
 * directly. The drawing tests run on a fixture that fixes language 0 and the small font, then read
 * the device's recorded calls back as filled boxes and line lists. Language and the large-font
 * flag are globals shared with other tests, so each change to them has to be undone.
 */
#include "ui/UiStationLabels.h"

#include "core/GameOptions.h"
#include "ui/UiClip.h"

#include "UiSpritesFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

TEST(UiStationLabelsTest, TrainLabelSizesFollowTheFontSize)
{
    const int32_t savedLanguage = g_LanguageIndex;
    const int8_t savedLarge = g_OptionTable[kOptionLargeFont].flag;
    struct Case {
        int Language;
        int8_t Large;
        bool WithTime;
        int Number, Gap, Time, HoursRight, MinutesLeft, Width;
    };
    // Width is 24 for the leader plus number, gap and time. At 1.18 the number gives 25 x 1.18 =
    // 29.5, cut to 29, and the time 45 x 1.18 = 53.1, cut to 53; rounding to nearest would give 30
    // and fail.
    const Case cases[] = {
        {0, 0, false, 25, 0, 0, 0, 0, 24 + 25},
        {0, 0, true, 25, 5, 45, 22, 28, 24 + 25 + 5 + 45},
        // Large font, language 0: x 1.18 truncated.
        {0, 1, true, 29, 5, 53, 25, 33, 24 + 29 + 5 + 53},
        // Large font, other languages: x 1.143 truncated.
        {2, 1, true, 28, 5, 51, 25, 32, 24 + 28 + 5 + 51},
    };
    for (const Case& c : cases) {
        g_LanguageIndex = c.Language;
        g_OptionTable[kOptionLargeFont].flag = c.Large;
        const TrainLabelLayout l = GetTrainLabelLayout(c.WithTime);
        // The braces turn the int8_t flag into an int, since a stream would print it as a
        // character.
        EXPECT_EQ(l.NumberWidth, c.Number) << c.Language << int{c.Large};
        EXPECT_EQ(l.Gap, c.Gap) << c.Language << int{c.Large};
        EXPECT_EQ(l.TimeWidth, c.Time) << c.Language << int{c.Large};
        EXPECT_EQ(l.HoursRight, c.HoursRight) << c.Language << int{c.Large};
        EXPECT_EQ(l.MinutesLeft, c.MinutesLeft) << c.Language << int{c.Large};
        EXPECT_EQ(l.Width, c.Width) << c.Language << int{c.Large};
    }
    // EXPECT lets the test run on after a failure, so this restore is still reached. An ASSERT in
    // the loop would return before it.
    g_LanguageIndex = savedLanguage;
    g_OptionTable[kOptionLargeFont].flag = savedLarge;
}

TEST(UiStationLabelsTest, TrainLabelIsDrawnWhilePartlyOnTheScreen)
{
    struct Case {
        float X, Y;
        bool On;
    };
    // A 49-pixel label on a 1280 x 720 screen.
    const Case cases[] = {
        {640.0f, 360.0f, true},
        {1279.9f, 10.0f, true},   // left edge inside
        {1280.0f, 10.0f, false},
        {-49.0f, 10.0f, true},    // right end on the left edge
        {-49.5f, 10.0f, false},
        {10.0f, 751.0f, true},    // the boxes above the point still show
        {10.0f, 752.0f, false},
        {10.0f, -16.0f, true},
        {10.0f, -16.5f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsTrainLabelOnScreen(c.X, c.Y, 49, 1280, 720), c.On) << c.X << ", " << c.Y;
}

class UiTrainLabelDrawTest : public UiSpritesFixture {
protected:
    void SetUp() override
    {
        UiSpritesFixture::SetUp();
        m_Language = g_LanguageIndex;
        m_Large = g_OptionTable[kOptionLargeFont].flag;
        g_LanguageIndex = 0;
        g_OptionTable[kOptionLargeFont].flag = 0;
        g_pD3DDevice->ClearCallLog();
    }
    void TearDown() override
    {
        g_LanguageIndex = m_Language;
        g_OptionTable[kOptionLargeFont].flag = m_Large;
        UiSpritesFixture::TearDown();
    }
    // The fills drawn, as (left, top, width, height, ARGB).
    std::vector<std::array<uint32_t, 5>> Fills() const
    {
        // Only triangle strips count as fills, kept in draw order, so the number box comes before
        // the time box. The casts to unsigned need coordinates that are not negative.
        std::vector<std::array<uint32_t, 5>> out;
        for (const GfxDrawRecord& d : Draws()) {
            if (d.Call.A != kPrimTriangleStrip)
                continue;
            const std::array<float, 4> b = BoundsOf(d);
            const auto& c = d.State.PixelConstants[0];
            // Adding 0.5 before the cut rounds to nearest, so 0x88 stored as 136 / 255 comes back
            // as 136 even if the float lands slightly below. The constants are in red, green,
            // blue, alpha order and are packed as ARGB.
            const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
            out.push_back({static_cast<uint32_t>(b[0]), static_cast<uint32_t>(b[1]),
                           static_cast<uint32_t>(b[2] - b[0]), static_cast<uint32_t>(b[3] - b[1]),
                           byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2])});
        }
        return out;
    }
    int Lines() const
    {
        int n = 0;
        for (const GfxDrawRecord& d : Draws())
            n += d.Call.A == kPrimLineList ? 1 : 0;
        return n;
    }

private:
    int32_t m_Language = 0;
    int8_t m_Large = 0;
};

TEST_F(UiTrainLabelDrawTest, BoxesByMarkAndTimeOption)
{
    struct Case {
        bool Marked, WithTime;
        uint32_t Box;
        size_t Fills;
    };
    const Case cases[] = {
        {false, false, 0xFF444444u, 1},
        {false, true, 0xFF444444u, 2},
        {true, false, 0xFFFFFF88u, 1},
        {true, true, 0xFFFFFF88u, 2},
    };
    for (const Case& c : cases) {
        g_pD3DDevice->ClearCallLog();
        // The point (100, 200) puts the number box at 100 + 24 = 124 and 200 - 28 = 172. The time
        // is 5:07 in milliseconds.
        DrawTrainLabel(100, 200, 6, 255, c.Marked, c.WithTime, 5 * 3'600'000LL + 7 * 60'000);
        const auto fills = Fills();
        // ASSERT, because the checks below index into the list.
        ASSERT_EQ(fills.size(), c.Fills) << c.Marked << c.WithTime;
        // The number box stands 28 above the point, right of the leader.
        EXPECT_EQ(fills[0], (std::array<uint32_t, 5>{124, 172, 25, 15, c.Box})) << c.Marked << c.WithTime;
        if (c.WithTime) {
            EXPECT_EQ(fills[1], (std::array<uint32_t, 5>{124 + 25 + 5, 172, 45, 15, c.Box}));
        }
        // Three leader lines and the boxes' outlines.
        EXPECT_GE(Lines(), 3);
        // Depth 0 means that each clip pushed while drawing was popped again.
        EXPECT_EQ(GetClipDepth(), 0);
    }
}

TEST_F(UiTrainLabelDrawTest, LeaderFadesWithTheLabelsOpacity)
{
    DrawTrainLabel(100, 200, 0, 128, false, false, 0);
    // Takes the first three line lists, so the leader must be drawn before any box outline. 60 x
    // 128 / 255 = 30.1 is cut to 30, 150 gives 75 and 20 gives 10.
    std::vector<uint32_t> alphas;
    for (const GfxDrawRecord& d : Draws())
        if (d.Call.A == kPrimLineList && alphas.size() < 3)
            alphas.push_back(static_cast<uint32_t>(d.State.PixelConstants[0][3] * 255.0f + 0.5f));
    // 60 a / 255, 150 a / 255 and 20 a / 255 with a = 128.
    EXPECT_EQ(alphas, (std::vector<uint32_t>{30, 75, 10}));
}
