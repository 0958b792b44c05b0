// Window 29, point detail: its place at the screen's bottom right, the
// cells of the grid from the selected train's minutes, the pass marks'
// place, fading alpha and colour (blue while the diagram wizard runs), and
// the window closing itself once the point's schedule is gone.
#include "core/GameOptions.h"
#include "ui/windows/game/PointDetailWindow.h"

#include "ui/PointScheduleFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

class PointDetailWindowTest : public PointScheduleFixture {
protected:
    void SetUp() override
    {
        PointScheduleFixture::SetUp();
        ShowGameWindow(kPointDetailWindow, 1);
    }
    void Frame(int alpha = 255)
    {
        StartFrame();
        const GameWindowRecord& w = g_GameWindows[kPointDetailWindow];
        DrawPointDetailWindow(w.x, w.y, alpha);
    }
    static int X() { return g_GameWindows[kPointDetailWindow].x; }
    static int Y() { return g_GameWindows[kPointDetailWindow].y; }

    // How many minute cells were drawn (the cell fill's colour).
    size_t CellCount() const
    {
        size_t n = 0;
        for (const GfxDrawRecord& d : Draws())
            if (d.Call.A == kPrimTriangleStrip && FillArgb(d) == 0xFFD7E4ED)
                ++n;
        return n;
    }
    static uint32_t FillArgb(const GfxDrawRecord& d)
    {
        const auto& c = d.State.PixelConstants[0];
        const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
        return byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2]);
    }
    // The minute cells drawn, as hour x 60 + minute (for a frame of few
    // draws: the recorded vertices are read back afterwards).
    std::vector<int> Cells() const
    {
        std::vector<int> out;
        for (const Fill& f : Fills()) {
            if (f.Argb != 0xFFD7E4ED)
                continue;
            const int dx = static_cast<int>(f.Left) - X() - 42, dy = static_cast<int>(f.Top) - Y() - 44;
            EXPECT_EQ(dx % 8, 0);
            EXPECT_EQ(dy % 16, 0);
            EXPECT_EQ(static_cast<int>(f.Right - f.Left), 7);
            EXPECT_EQ(static_cast<int>(f.Bottom - f.Top), 5);
            out.push_back(dy / 16 * 60 + dx / 8);
        }
        return out;
    }
    struct Marker {
        int Hour, Minute;
        uint32_t Argb;
        bool operator==(const Marker&) const = default;
    };
    std::vector<Marker> Markers() const
    {
        std::vector<Marker> out;
        for (const Fill& f : Fills()) {
            const uint32_t rgb = f.Argb & 0xFFFFFF;
            if (rgb != 0xFF1111 && rgb != 0x1111FF)
                continue;
            const int dx = static_cast<int>(f.Left) - X() - 43, dy = static_cast<int>(f.Top) - Y() - 40;
            EXPECT_EQ(static_cast<int>(f.Right - f.Left), 5);
            EXPECT_EQ(static_cast<int>(f.Bottom - f.Top), 13);
            out.push_back({dy / 16, dx / 8, f.Argb});
        }
        return out;
    }
    static void Stamp(int k, int lifetime, int hour, int minute)
    {
        TimetableStamp& s = g_PointStamps[k];
        s.LifetimeMs = lifetime;
        s.Train = kPointTestTrain;
        s.Hour = static_cast<uint8_t>(hour);
        s.Minute = static_cast<uint8_t>(minute);
        s.CellX = kPointTestX;
        s.CellY = kPointTestY;
        s.Level = kPointTestLevel;
    }
};

TEST_F(PointDetailWindowTest, TheWindowKeepsToTheBottomRightCorner)
{
    for (const auto& [width, height] : {std::pair{1280, 720}, std::pair{1920, 1080}}) {
        SCOPED_TRACE(width);
        g_UiScreenWidth = width;
        g_UiScreenHeight = height;
        Frame();
        const GameWindowRecord& w = g_GameWindows[kPointDetailWindow];
        EXPECT_EQ(w.x, width - 20 - 522);
        EXPECT_EQ(w.y, height - 11 - 426);
        EXPECT_EQ(w.width, 522);
        EXPECT_EQ(w.height, 426);
        EXPECT_EQ(g_pSelectedDiagram, &Schedule());
    }
}

TEST_F(PointDetailWindowTest, TheGridMarksTheMinutesAtWhichTheSelectedTrainTakesTheBranch)
{
    struct Case {
        const char* Name;
        int Option53;
        int First, Last; // the selected train's branch; an empty row when Last < First
        std::vector<int> Want;
    };
    const Case cases[] = {
        {"straight on", 1, 0, -1, {}},
        {"the first minute of the day", 1, 0, 0, {0}},
        {"the last minute of the day", 1, 1'439, 1'439, {1'439}},
        {"across an hour", 1, 538, 542, {538, 539, 540, 541, 542}},
        {"without branch times none", 0, 0, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_OptionTable[kOptionPointBranchTimes].flag = static_cast<int8_t>(c.Option53);
        // Another train's branch does not show.
        Branch(9, 100, 200);
        Branch(kPointTestTrain, c.First, c.Last);
        Frame();
        EXPECT_EQ(Cells(), c.Want);
    }
    // Without branch times a train with any minute set takes the branch
    // all day: every cell of the grid.
    g_OptionTable[kOptionPointBranchTimes].flag = 0;
    Branch(kPointTestTrain, 538, 542);
    Frame();
    EXPECT_EQ(CellCount(), 1'440u);
}

TEST_F(PointDetailWindowTest, PassMarksFadeFromHalfTheWindowsAlphaAndTurnBlueDuringTheWizard)
{
    struct Case {
        const char* Name;
        int Alpha;
        int Lifetime;
        int Wizard;
        std::vector<Marker> Want;
    };
    const Case cases[] = {
        {"new", 255, 1'000, 0, {{8, 30, 127u << 24 | 0xFF1111}}},
        {"half faded", 255, 500, 0, {{8, 30, 63u << 24 | 0xFF1111}}},
        {"at a window alpha of 200", 200, 999, 0, {{8, 30, 99u << 24 | 0xFF1111}}},
        {"odd window alpha", 51, 1'000, 0, {{8, 30, 25u << 24 | 0xFF1111}}},
        {"during the wizard", 255, 1'000, 1, {{8, 30, 127u << 24 | 0x1111FF}}},
        {"gone", 255, 0, 0, {}},
        {"below zero", 255, -16, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_DiagramWizardActive = c.Wizard;
        Stamp(39, c.Lifetime, 8, 30);
        Frame(c.Alpha);
        EXPECT_EQ(Markers(), c.Want);
    }
}

TEST_F(PointDetailWindowTest, EveryLiveMarkIsDrawnAtItsHourAndMinute)
{
    Stamp(0, 1'000, 0, 0);
    Stamp(1, 0, 5, 5);
    Stamp(17, 1'000, 23, 59);
    // Hours and minutes off the grid are not drawn.
    Stamp(18, 1'000, 24, 0);
    Stamp(19, 1'000, 0, 60);
    Frame();
    const uint32_t c = 127u << 24 | 0xFF1111;
    EXPECT_EQ(Markers(), (std::vector<Marker>{{0, 0, c}, {23, 59, c}}));
}

TEST_F(PointDetailWindowTest, TheWindowClosesItselfOnceThePointHasNoSchedule)
{
    Frame();
    ASSERT_TRUE(IsGameWindowOpen(kPointDetailWindow));
    FreeDiagram(kPointTestX, kPointTestY, kPointTestLevel, kPointTestPiece);
    Frame();
    EXPECT_FALSE(IsGameWindowOpen(kPointDetailWindow));
    EXPECT_EQ(g_pSelectedDiagram, nullptr);
    EXPECT_TRUE(Fills().empty());
}

} // namespace
