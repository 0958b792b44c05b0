// Window 32, the station settings: where the panel and its rows stand with
// and without option 52 (and option 7), the time boxes that only take
// clicks for the action "leave at set minutes", the table texts that a
// damaged entry cannot read past, and the window closing itself when its
// station is gone or hiding while the camera follows a train.
#include "core/GameOptions.h"
#include "ui/windows/game/StationSettingsWindow.h"

#include "ui/StationDiagramView.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/TrainCamera.h"
#include "ui/TimetableWorld.h"
#include "ui/UiPart.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <utility>

#include <string>

class StationSettingsWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Rows = g_TrainListRows;
        m_Panel = g_OptionTable[kOptionTargetData];
        m_Camera = g_TrainCameraMode;
        g_TrainListRows = 6;
        g_OptionTable[kOptionTargetData].flag = 0;
        g_TrainCameraMode = kTrainCameraOff;
        g_InGameUi = 1;
    }
    void TearDown() override
    {
        g_TrainListRows = m_Rows;
        g_OptionTable[kOptionTargetData] = m_Panel;
        g_TrainCameraMode = m_Camera;
        WindowContentsFixture::TearDown();
    }
    static void OpenWindow()
    {
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(kStationSettingsWindow, 1);
    }

private:
    int m_Rows = 0;
    GameOptionEntry m_Panel{};
    int32_t m_Camera = 0;
};

TEST_F(StationSettingsWindowTest, Option52AddsTheTabsMovesTheRowsDownAndThePanelUp)
{
    TimetableWorld world;
    struct Case {
        bool PerPlatform;
        bool Raised; // option 7
        int Y;
        int Rows;
    };
    const int base = 720 - 33 * 6 - 11 - 124;
    const Case cases[] = {
        {false, false, base, 56},
        {true, false, base - 30, 83},
        {false, true, base - 48, 56},
        {true, true, base - 78, 83},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Y);
        TimetableWorld::SetPerPlatform(c.PerPlatform);
        g_OptionTable[kOptionTargetData].flag = c.Raised ? 1 : 0;
        const StationSettingsView v = GetStationSettingsView();
        EXPECT_TRUE(v.HasStation);
        EXPECT_EQ(v.X, 20);
        EXPECT_EQ(v.Y, c.Y);
        EXPECT_EQ(v.Tabs, c.PerPlatform);
        EXPECT_EQ(v.SettingsTop, c.Rows);
        EXPECT_EQ(v.ButtonsTop, c.Rows + 150);
        EXPECT_EQ(v.ConfirmX, 20 + 88);
        EXPECT_EQ(v.ConfirmY, 720 - 11 - 118);
    }
}

// The rows show the selected train's entry at the selected platform, and a
// platform past the station's last (left from a larger station) shows the
// last one.
TEST_F(StationSettingsWindowTest, TheRowsShowAPlatformOfTheShownStation)
{
    TimetableWorld world(2);
    TimetableWorld::SetPerPlatform(true);
    world.SetEntry(3, 1, kStopPass);
    world.SetEntry(3, 4, kStopStay);
    for (const auto& [platform, entry] : {std::pair{1, 3 * 5 + 1}, std::pair{4, 3 * 5 + 1}, std::pair{0, 3 * 5}}) {
        SCOPED_TRACE(platform);
        TimetableWorld::Select(3, platform);
        const StationSettingsView v = GetStationSettingsView();
        EXPECT_EQ(v.Entry, entry);
        EXPECT_EQ(v.Action, platform == 0 ? kStopActionOneHour : kStopActionPass);
    }
}

TEST_F(StationSettingsWindowTest, TheTimeDayAndMonthBoxesTakeClicksOnlyForSetMinutes)
{
    TimetableWorld world;
    OpenWindow();
    DrawStationSettingsWindow(0, 0, 255);
    for (int part = 415; part <= 420; ++part)
        EXPECT_EQ(g_UiParts[part].Kind, kUiPartDrawn) << part;
    for (int part : {414, 421, 422})
        EXPECT_EQ(g_UiParts[part].Kind, kUiPartClickable) << part;
    EXPECT_EQ(g_UiParts[414].LayoutY, 56 + 1);

    world.SetEntry(0, 0, kStopLoad, 75, 0);
    TimetableWorld::Rebuild();
    DrawStationSettingsWindow(0, 0, 255);
    for (int part = 415; part <= 420; ++part)
        EXPECT_EQ(g_UiParts[part].Kind, kUiPartClickable) << part;
    EXPECT_EQ(std::u16string(g_StationNameBuffer), u"Station-001");
}

TEST_F(StationSettingsWindowTest, TableTextsOfDamagedEntriesAreEmpty)
{
    const auto text = [](int index) {
        return std::u16string(TimetableTableText(&g_StopActionNames[0][0], 8, 31, index));
    };
    EXPECT_EQ(text(1), std::u16string(g_StopActionNames[1]));
    EXPECT_EQ(text(-1), u"");
    EXPECT_EQ(text(8), u"");
    EXPECT_EQ(text(127), u"");

    // A damaged view entry draws without reading past the tables.
    TimetableWorld world;
    OpenWindow();
    g_StationTimetableView.Action[0] = 100;
    g_StationTimetableView.DayType[0] = -5;
    g_StationTimetableView.Month[0] = 14;
    g_StationTimetableView.Reverse[0] = 2;
    g_StationTimetableView.LoadMode[0] = 9;
    g_StationTimetableView.Station = nullptr; // the next rebuild would repair it; drawing must not need one
    DrawStationSettingsWindow(0, 0, 255);
    EXPECT_TRUE(IsGameWindowOpen(kStationSettingsWindow));
}

TEST_F(StationSettingsWindowTest, TheWindowHidesWhileTheCameraFollowsATrainAndClosesWithoutItsStation)
{
    TimetableWorld world;
    OpenWindow();
    g_TrainCameraMode = kTrainCameraCab;
    world.Station->Flags = 0;
    DrawStationSettingsWindow(0, 0, 255);
    EXPECT_TRUE(IsGameWindowOpen(kStationSettingsWindow));
    EXPECT_TRUE(GetStationSettingsView().Hidden);

    g_TrainCameraMode = kTrainCameraOff;
    DrawStationSettingsWindow(0, 0, 255);
    EXPECT_FALSE(IsGameWindowOpen(kStationSettingsWindow));
}
