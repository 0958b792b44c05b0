// The time marker over the 24-hour minute grid: the band from the previous
// mark to the clock, both a minute on, across rows and midnight, the edge
// alphas by divisor, and the frame step that keeps the previous mark.
#include "ui/MinuteGridCursor.h"

#include "core/GameClockState.h"
#include "platform/GfxTypes.h"
#include "ui/GameWindows.h"

#include "ui/UiSpritesFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

namespace {

constexpr int kGridCursorTop = 100;
constexpr int kGridCursorLeft = 200;
constexpr int64_t kGridCursorDayMs = 86'400'000;

// A marked band: the hour row and its x extent from the grid's left edge.
struct MinuteGridBand {
    int Hour, X1, X2;
    bool operator==(const MinuteGridBand&) const = default;
};
struct MinuteGridEdge {
    int X;       // from the grid's left edge
    int Top;     // from the grid's top
    int Length;
    uint32_t Alpha;
    bool operator==(const MinuteGridEdge&) const = default;
};

void PrintTo(const MinuteGridBand& b, std::ostream* os) { *os << "{hour " << b.Hour << ", " << b.X1 << ".." << b.X2 << "}"; }
void PrintTo(const MinuteGridEdge& e, std::ostream* os)
{
    *os << "{x " << e.X << ", top " << e.Top << ", length " << e.Length << ", alpha " << e.Alpha << "}";
}

class MinuteGridCursorTest : public UiSpritesFixture {
protected:
    void SetUp() override
    {
        UiSpritesFixture::SetUp();
        m_Date = GameDate;
        m_Mark = g_PrevClockMark;
        m_Speed = g_TimeSpeed;
    }
    void TearDown() override
    {
        GameDate = m_Date;
        g_PrevClockMark = m_Mark;
        g_TimeSpeed = m_Speed;
        UiSpritesFixture::TearDown();
    }

    static void SetTimes(int prevHour, int prevMinute, int64_t prevDay, int hour, int minute, int64_t day)
    {
        g_PrevClockMark = PrevClockMark{prevHour, prevMinute, prevDay};
        GameDate.Hour = hour;
        GameDate.Minute = minute;
        g_GameClock.Time = day * kGridCursorDayMs + (hour * 60 + minute) * 60'000;
    }
    void Draw(int divisor = 1)
    {
        g_pD3DDevice->ClearCallLog();
        DrawMinuteGridCursor(kGridCursorTop, kGridCursorLeft, divisor);
    }
    std::vector<MinuteGridBand> Bands() const
    {
        std::vector<MinuteGridBand> out;
        for (const Fill& f : Fills()) {
            if (f.Argb != (10u << 24 | 0x0000FF))
                continue;
            const int top = static_cast<int>(f.Top) - kGridCursorTop - 18;
            EXPECT_EQ(top % 16, 0);
            EXPECT_EQ(static_cast<int>(f.Bottom) - static_cast<int>(f.Top), 17);
            out.push_back({top / 16, static_cast<int>(f.Left) - kGridCursorLeft,
                           static_cast<int>(f.Right) - 1 - kGridCursorLeft});
        }
        return out;
    }
    // Vertical edges (x1 == x2) and the horizontal edges' alphas.
    std::vector<MinuteGridEdge> VerticalEdges(std::vector<uint32_t>* horizontalAlphas = nullptr) const
    {
        std::vector<MinuteGridEdge> out;
        for (const GfxDrawRecord& d : Draws()) {
            if (d.Call.A != kPrimLineList)
                continue;
            const std::vector<UiSpriteVertex> v = VerticesOf(d);
            const auto& c = d.State.PixelConstants[0];
            const auto alpha = static_cast<uint32_t>(c[3] * 255.0f + 0.5f);
            if (v.size() < 2)
                continue;
            if (v[0].X == v[1].X && v[0].Y != v[1].Y)
                out.push_back({static_cast<int>(v[0].X) - kGridCursorLeft, static_cast<int>(v[0].Y) - kGridCursorTop,
                               static_cast<int>(v[1].Y - v[0].Y), alpha});
            else if (horizontalAlphas)
                horizontalAlphas->push_back(alpha);
        }
        return out;
    }

private:
    GameDateRecord m_Date{};
    PrevClockMark m_Mark;
    TimeSpeedState m_Speed{};
};

// Column of minute m: 1 + 8m; row of hour h: 18 + 16h.
constexpr int GridCol(int m) { return 1 + 8 * m; }
constexpr int GridRow(int h) { return 18 + 16 * h; }

TEST_F(MinuteGridCursorTest, TheBandRunsFromThePreviousMarkToTheClockOneMinuteOn)
{
    struct Case {
        const char* Name;
        int PrevHour, PrevMinute, PrevDay, Hour, Minute, Day;
        std::vector<MinuteGridBand> Bands;
        std::vector<MinuteGridEdge> Edges;
    };
    const Case cases[] = {
        {"10:58 to 11:02", 10, 58, 3, 11, 2, 3,
         {{10, GridCol(59), 481}, {11, 2, GridCol(3)}},
         {{GridCol(59), GridRow(10), 17, 200}, {GridCol(3), GridRow(11), 17, 200}}},
        {"23:50 to 00:10 of the next day", 23, 50, 3, 0, 10, 4,
         {{23, GridCol(51), 481}, {0, 2, GridCol(11)}},
         {{GridCol(51), GridRow(23), 17, 200}, {GridCol(11), GridRow(0), 17, 200}}},
        {"no time passed", 14, 30, 3, 14, 30, 3,
         {{14, GridCol(31), GridCol(31)}},
         {{GridCol(31), GridRow(14), 16, 200}, {GridCol(31), GridRow(14), 16, 200}}},
        {"within one hour", 14, 5, 3, 14, 20, 3,
         {{14, GridCol(6), GridCol(21)}},
         {{GridCol(6), GridRow(14), 16, 200}, {GridCol(21), GridRow(14), 16, 200}}},
        {"whole hours between", 8, 10, 3, 11, 20, 3,
         {{8, GridCol(11), 481}, {9, 2, 481}, {10, 2, 481}, {11, 2, GridCol(21)}},
         {{GridCol(11), GridRow(8), 17, 200}, {GridCol(21), GridRow(11), 17, 200}}},
        {"whole hours on both sides of midnight", 22, 30, 3, 2, 15, 4,
         {{22, GridCol(31), 481}, {23, 2, 481}, {1, 2, 481}, {0, 2, 481}, {2, 2, GridCol(16)}},
         {{GridCol(31), GridRow(22), 17, 200}, {GridCol(16), GridRow(2), 17, 200}}},
        // The previous mark's minute moves past midnight into the clock's day.
        {"23:59 to 00:00", 23, 59, 3, 0, 0, 4,
         {{0, GridCol(0), GridCol(1)}},
         {{GridCol(0), GridRow(0), 16, 200}, {GridCol(1), GridRow(0), 16, 200}}},
        {"the clock's minute moves past midnight", 23, 58, 3, 23, 59, 3,
         // The minute-0 column starts a pixel left of the whole rows.
         {{23, GridCol(59), 481}, {0, GridCol(0), 2}},
         {{GridCol(59), GridRow(23), 17, 200}, {GridCol(0), GridRow(0), 17, 200}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetTimes(c.PrevHour, c.PrevMinute, c.PrevDay, c.Hour, c.Minute, c.Day);
        Draw();
        EXPECT_EQ(Bands(), c.Bands);
        EXPECT_EQ(VerticalEdges(), c.Edges);
    }
}

TEST_F(MinuteGridCursorTest, AClockBehindTheMarkWrapsAtMostADay)
{
    // The same day with the clock before the mark (a time set back): the rows
    // after the mark's row wrap past midnight up to the clock's row.
    SetTimes(20, 0, 3, 3, 0, 3);
    Draw();
    const std::vector<MinuteGridBand> bands = Bands();
    ASSERT_EQ(bands.size(), 2u + 6u);
    EXPECT_EQ(bands.front(), (MinuteGridBand{20, GridCol(1), 481}));
    std::vector<int> whole;
    for (size_t i = 1; i + 1 < bands.size(); ++i)
        whole.push_back(bands[i].Hour);
    EXPECT_EQ(whole, (std::vector<int>{21, 22, 23, 0, 1, 2}));
    EXPECT_EQ(bands.back(), (MinuteGridBand{3, 2, GridCol(1)}));
}

TEST_F(MinuteGridCursorTest, TheDivisorDimsTheEdges)
{
    struct Case {
        int Divisor;
        uint32_t Horizontal, Vertical;
    };
    for (const Case& c : {Case{1, 100, 200}, Case{2, 50, 100}, Case{3, 33, 66}, Case{0, 100, 200}}) {
        SCOPED_TRACE(c.Divisor);
        SetTimes(10, 58, 3, 11, 2, 3);
        Draw(c.Divisor);
        std::vector<uint32_t> horizontal;
        const std::vector<MinuteGridEdge> vertical = VerticalEdges(&horizontal);
        ASSERT_EQ(vertical.size(), 2u);
        for (const MinuteGridEdge& e : vertical)
            EXPECT_EQ(e.Alpha, c.Vertical);
        ASSERT_EQ(horizontal.size(), 4u);
        for (uint32_t a : horizontal)
            EXPECT_EQ(a, c.Horizontal);
    }
}

TEST_F(MinuteGridCursorTest, TheFrameStepKeepsTheMarkOnlyWhileTheGameRuns)
{
    const auto step = [](int prevHour, int prevMinute, int64_t before, int64_t delta) {
        g_GameClock.PrevHour = prevHour;
        g_GameClock.PrevMinute = prevMinute;
        g_GameClock.Time = before + delta;
        g_GameClock.FrameDelta = delta;
        UpdatePrevClockMark();
    };
    g_TimeSpeed = TimeSpeedState{};
    g_PrevClockMark = PrevClockMark{};
    // The clock before the advance: 23:59 of day 6, whatever this frame added.
    step(23, 59, 6 * kGridCursorDayMs + kGridCursorDayMs - 30'000, 120'000);
    EXPECT_EQ(g_PrevClockMark.Hour, 23);
    EXPECT_EQ(g_PrevClockMark.Minute, 59);
    EXPECT_EQ(g_PrevClockMark.Day, 6);

    // A raised pause flag, or one of the event windows, keeps the old mark.
    for (int flag : {0, 3, 9}) {
        SCOPED_TRACE(flag);
        g_TimeSpeed.PauseFlags[flag] = 1;
        step(8, 0, 9 * kGridCursorDayMs, 0);
        EXPECT_EQ(g_PrevClockMark.Hour, 23);
        g_TimeSpeed.PauseFlags[flag] = 0;
    }
    for (int window : {kNoFundsWindow, kAchievementWindow, kTrillionWindow, kAttractWindow, kRunWindow}) {
        SCOPED_TRACE(window);
        g_GameWindows[window].open = 1;
        step(8, 0, 9 * kGridCursorDayMs, 0);
        EXPECT_EQ(g_PrevClockMark.Hour, 23);
        g_GameWindows[window].open = 0;
    }
    // The title screen and other windows do not stop it.
    g_GameWindows[kGameStartWindow].open = 1;
    g_GameWindows[kTitleWindow].open = 1;
    step(8, 0, 9 * kGridCursorDayMs, 0);
    EXPECT_EQ(g_PrevClockMark.Hour, 8);
    EXPECT_EQ(g_PrevClockMark.Day, 9);
}

} // namespace
