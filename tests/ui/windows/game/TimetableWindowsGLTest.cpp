// The station timetable windows on OpenGL at each page size, in Japanese and
// English, with the sample data's fonts, interface pictures and texts: the
// station settings panel (32) and the timetable detail (30) of a train that
// leaves a real station at set minutes, from 06:10 every 20 minutes, on
// working days only, every month, with two trains that just stopped; read
// back for ink where each part stands and saved as screenshots.
#include "ui/windows/game/StationSettingsWindow.h"
#include "ui/windows/game/TimetableDetailWindow.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "ui/StationDiagramView.h"
#include "trains/StationTimetable.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/MinuteGridCursor.h"
#include "ui/TrainCamera.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiSizes.h"

#include "support/UiGlPageFixture.h"
#include "ui/TimetableWorld.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kTtglTrain = 2;
constexpr int kTtglFirstDeparture = 6 * 60 + 10;
constexpr int kTtglInterval = 20;

class TimetableWindowsGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        std::memcpy(m_Stamps, g_StationStamps, sizeof m_Stamps);
        m_Option7 = g_OptionTable[kOptionTargetData];
        m_Camera = g_TrainCameraMode;
        m_Rows = g_TrainListRows;
        m_Top = g_TrainListTop;
        m_Length = g_TrainListLength;
        m_InGame = g_InGameUi;
        m_Origin = {g_UiOriginX, g_UiOriginY};
        m_Date = GameDate;
        m_Clock = g_GameClock;
        m_Mark = g_PrevClockMark;
        // The clock at 20:00: the time marker stands on 20:01, away from
        // the rows looked at.
        GameDate.Hour = 20;
        GameDate.Minute = 0;
        g_GameClock.Time = 20 * 3'600'000;
        g_PrevClockMark = PrevClockMark{20, 0, 0};

        g_OptionTable[kOptionTargetData].flag = 0;
        g_TrainCameraMode = kTrainCameraOff;
        g_TrainListRows = 6;
        g_TrainListTop = 0;
        g_TrainListLength = 40;
        g_InGameUi = 1;
        g_UiOriginX = 20;
        g_UiOriginY = 11;

        // A station of two platforms; the train leaves it at the set
        // minutes on working days only (every month is the record's own).
        m_World = std::make_unique<TimetableWorld>(2);
        m_World->SetEntry(kTtglTrain, 0, kStopUnload | kStopLoad | kStopWorkdaysOnly, kTtglFirstDeparture,
                          kTtglInterval);
        TimetableWorld::Select(kTtglTrain);
        ASSERT_EQ(g_StopDetailView.Action, kStopActionDepartures);
        ASSERT_EQ(g_StopDetailView.DayType, 1);

        // Two trains stopped at the station a moment ago.
        std::fill(std::begin(g_StationStamps), std::end(g_StationStamps), TimetableStamp{});
        g_StationStamps[38] = TimetableStamp{1'000, kTtglTrain, 9, 12, kTimetableWorldX, kTimetableWorldY,
                                             kTimetableWorldLevel};
        g_StationStamps[39] = TimetableStamp{600, kTtglTrain, 17, 45, kTimetableWorldX, kTimetableWorldY,
                                             kTimetableWorldLevel};
        ResetUiInputState();
        PlaceWindow(kMenuBarWindow, 0, 0);
        PlaceWindow(kStationSettingsWindow, 0, 0);
        PlaceWindow(kTimetableDetailWindow, 0, 0);
    }
    void TearDown() override
    {
        ResetUiInputState();
        m_World.reset();
        std::memcpy(g_StationStamps, m_Stamps, sizeof m_Stamps);
        g_OptionTable[kOptionTargetData] = m_Option7;
        g_TrainCameraMode = m_Camera;
        g_TrainListRows = m_Rows;
        g_TrainListTop = m_Top;
        g_TrainListLength = m_Length;
        g_InGameUi = m_InGame;
        g_UiOriginX = m_Origin[0];
        g_UiOriginY = m_Origin[1];
        GameDate = m_Date;
        g_GameClock = m_Clock;
        g_PrevClockMark = m_Mark;
        UiGlPageTest::TearDown();
    }

    // The page's pixel at (x, y) as 0xRRGGBB.
    uint32_t PixelAt(int x, int y) const
    {
        const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_ShotWidth + x) * 4];
        return static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
    }
    static bool Near(uint32_t a, uint32_t b)
    {
        int d = 0;
        for (int shift : {0, 8, 16})
            d += std::abs(static_cast<int>(a >> shift & 0xFF) - static_cast<int>(b >> shift & 0xFF));
        return d < 12;
    }
    // The yellow tint of a lit button over its white face.
    static bool Yellowish(uint32_t c)
    {
        const int r = c >> 16 & 0xFF, b = c & 0xFF;
        return r > 200 && r > b + 40;
    }
    // A stop marker, orange faded over the grid's white.
    static bool Orangeish(uint32_t c)
    {
        const int r = c >> 16 & 0xFF, g = c >> 8 & 0xFF, b = c & 0xFF;
        return r > g + 30 && r > b + 40;
    }

private:
    std::unique_ptr<TimetableWorld> m_World;
    TimetableStamp m_Stamps[kTimetableStampCount]{};
    GameOptionEntry m_Option7{};
    int32_t m_Camera = 0;
    int m_Rows = 0;
    int32_t m_Top = 0, m_Length = 0;
    int m_InGame = 0;
    std::array<int32_t, 2> m_Origin{};
    GameDateRecord m_Date{};
    GameClockState m_Clock{};
    PrevClockMark m_Mark;
};


TEST_P(TimetableWindowsGLTest, SettingsAndDetailInJapaneseAndEnglish)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        g_OptionTable[kOptionLanguage].value = language;
        SetLanguage(language);
        BeginPage();
        g_pD3DDevice->SetRenderState(kRsAlphaRef, 0);
        DrawStationSettingsWindow(0, 0, 255);
        DrawTimetableDetailWindow(0, 0, 255);
        ASSERT_NO_FATAL_FAILURE(EndPage(std::string("timetable-windows") + (language == 0 ? "-ja" : "-en")));

        // Window 30 at the bottom right: its title bar.
        const GameWindowRecord& d = g_GameWindows[kTimetableDetailWindow];
        ASSERT_TRUE(d.open);
        EXPECT_EQ(d.x, static_cast<int>(m_Width) - 20 - kTimetableDetailWidth);
        EXPECT_EQ(d.y, static_cast<int>(m_Height) - 11 - kTimetableDetailHeight);
        EXPECT_GT(InkIn(d.x, d.y, d.x + 521, d.y + 21), 521 * 21 * 9 / 10);

        // The lit buttons: working days only among the day kinds, every
        // month, and "leave at set minutes" among the stop actions; looked
        // at left of their labels.
        const auto lit = [&](int left, int top) { return Yellowish(PixelAt(d.x + left + 4, d.y + top + 2)); };
        EXPECT_TRUE(lit(353, 65));  // working days only
        EXPECT_FALSE(lit(246, 65)); // by weekday
        EXPECT_FALSE(lit(437, 65)); // days off only
        EXPECT_TRUE(lit(417, 25));  // every month
        EXPECT_TRUE(lit(6, 106));   // leave at set minutes
        EXPECT_FALSE(lit(6, 87));   // one-hour stop

        // The grid: a departure minute's cell (7 x 5 pixels) where the
        // train leaves, none before 06:10, three an hour after it.
        const auto cell = [&](int h, int m) {
            return Near(PixelAt(d.x + 45 + 8 * m, d.y + 154 + 16 * h), 0xD7E4ED);
        };
        const auto cells = [&](int h) {
            int n = 0;
            for (int m = 0; m < 60; ++m)
                n += cell(h, m) ? 1 : 0;
            return n;
        };
        EXPECT_EQ(cells(5), 0);
        EXPECT_EQ(cells(6), 3);
        EXPECT_TRUE(cell(6, 10));
        EXPECT_FALSE(cell(6, 9));
        EXPECT_FALSE(cell(6, 11));
        EXPECT_TRUE(cell(6, 50));
        EXPECT_EQ(cells(12), 3);
        EXPECT_TRUE(cell(12, 30));
        EXPECT_EQ(cells(23), 3);
        EXPECT_TRUE(cell(23, 50));

        // The two stop markers, orange while no wizard runs, the younger
        // one stronger; the next minutes are clear.
        const auto marker = [&](int h, int m) { return PixelAt(d.x + 45 + 8 * m, d.y + 150 + 16 * h); };
        EXPECT_TRUE(Orangeish(marker(9, 12)));
        EXPECT_FALSE(Orangeish(marker(9, 13)));
        EXPECT_TRUE(Orangeish(marker(17, 45)));
        EXPECT_FALSE(Orangeish(marker(17, 46)));
        EXPECT_LT(marker(9, 12) & 0xFF, marker(17, 45) & 0xFF);

        // Window 32 at the bottom left: the title box with the name, the
        // stop action box, the four time boxes (lit: they take clicks for
        // set minutes), the day and month boxes and the buttons below.
        const GameWindowRecord& s = g_GameWindows[kStationSettingsWindow];
        ASSERT_TRUE(s.open);
        EXPECT_EQ(s.x, 20);
        EXPECT_EQ(s.y, static_cast<int>(m_Height) - 33 * 6 - 11 - 124);
        const int r = 56;
        const int a = ScaleUiSize(85, kStationSettingsWindow);
        const int b = ScaleUiSize(130, kStationSettingsWindow);
        const int w = ScaleUiSize(80, kStationSettingsWindow);
        const int q = ScaleUiSize(82, kStationSettingsWindow);
        EXPECT_GT(InkIn(s.x, s.y + 29, s.x + 340, s.y + 48), 2000);
        EXPECT_GT(InkIn(s.x + a + 102, s.y + r + 1, s.x + a + 102 + b, s.y + r + 18), b * 17 * 8 / 10);
        // A box that takes clicks shows its face whole; left of its text.
        const auto litBox = [&](int left, int top) { return Near(PixelAt(s.x + left + 2, s.y + top + 2), 0xC6E0F0); };
        for (int top : {r + 21, r + 41})
            for (int left : {w + 154, w + 188}) {
                SCOPED_TRACE(top * 1000 + left);
                EXPECT_GT(InkIn(s.x + left, s.y + top, s.x + left + 26, s.y + top + 17), 26 * 17 * 8 / 10);
                EXPECT_TRUE(litBox(left, top));
            }
        for (int top : {r + 61, r + 81}) {
            SCOPED_TRACE(top);
            EXPECT_GT(InkIn(s.x + w + 214 - q, s.y + top, s.x + w + 214, s.y + top + 17), q * 17 * 8 / 10);
            EXPECT_TRUE(litBox(w + 214 - q, top));
        }
        EXPECT_GT(
            InkIn(s.x + 88, s.y + r + 150, s.x + 88 + ScaleUiSize(260, kStationSettingsWindow), s.y + r + 150 + 35),
            2000);
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, TimetableWindowsGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
