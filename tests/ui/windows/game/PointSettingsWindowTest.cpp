// Window 31, point settings: its place over the train list (higher with the
// target panel's data rows), the route and time boxes of the selected
// train and when the time boxes answer clicks, the copy and confirm buttons
// giving way to the confirmation window, hiding while the camera follows a
// train, and closing itself once the point's schedule is gone.
#include "core/GameOptions.h"
#include "ui/UiCommands.h"
#include "ui/windows/game/PointSettingsWindow.h"

#include "ui/MapPickCommands.h"
#include "ui/UiSizes.h"
#include "ui/windows/game/PointRouteControls.h"

#include "ui/PointScheduleFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

// Drives the real window through Frame, which starts a recorded frame and draws the panel at
// whatever place its window record holds, then reads the outcome from global state. Clickable
// boxes are judged by the UI parts they registered, places by the window records, and the text of
// the boxes by the route controls view. SetUp opens the window and builds the diagram view for the
// selected train, so each test only alters the one condition it is about and then calls Frame. The
// checks on places and closing come after Frame because drawing is what moves, hides or closes the
// panel.
class PointSettingsWindowTest : public PointScheduleFixture {
protected:
    void SetUp() override
    {
        PointScheduleFixture::SetUp();
        ShowGameWindow(kPointSettingsWindow, 1);
        BuildPointDiagramView(g_SelectedTrain);
    }
    void Frame()
    {
        StartFrame();
        const GameWindowRecord& w = g_GameWindows[kPointSettingsWindow];
        DrawPointSettingsWindow(w.x, w.y, 255);
    }
    // Both helpers subtract the window's own place, so the expected offsets hold at each screen
    // height. They are meaningful only after Frame has placed the window and registered the part.
    static int HitLeft(int part) { return g_UiParts[part].HitLeft - g_GameWindows[kPointSettingsWindow].x; }
    static int HitTop(int part) { return g_UiParts[part].HitTop - g_GameWindows[kPointSettingsWindow].y; }
    static bool TimeBoxesRegistered()
    {
        return Registered(400) && Registered(401) && Registered(402) && Registered(403);
    }
    // Not simply the opposite of TimeBoxesRegistered: with only some of the four boxes registered
    // both return false, so a half registered row fails either expectation.
    static bool NoTimeBoxRegistered()
    {
        return !Registered(400) && !Registered(401) && !Registered(402) && !Registered(403);
    }
};

TEST_F(PointSettingsWindowTest, ThePanelStandsOverTheTrainListAndHigherWithTheTargetData)
{
    struct Case {
        int Rows, Option7, Height;
        int WantY;
    };
    // A list row is 33 high, so 6 rows take 198 and 10 take 330. The first case gives 720 - 198 -
    // 11 - 124 = 387, the second 255, and the third, with 48 more for the target data, 699.
    for (const Case& c : {Case{6, 0, 720, 720 - 198 - 11 - 124}, Case{10, 0, 720, 720 - 330 - 11 - 124},
                          Case{6, 1, 1080, 1080 - 198 - 11 - 124 - 48}}) {
        SCOPED_TRACE(c.Rows * 10 + c.Option7);
        g_TrainListRows = c.Rows;
        g_OptionTable[kOptionTargetData].flag = static_cast<int8_t>(c.Option7);
        g_UiScreenHeight = c.Height;
        Branch(kPointTestTrain, 480, 600);
        Frame();
        const GameWindowRecord& w = g_GameWindows[kPointSettingsWindow];
        EXPECT_EQ(w.x, 20);
        EXPECT_EQ(w.y, c.WantY);
        // The route box, the buttons and the confirmation's place.
        const int bw = ScaleUiSize(80, kPointSettingsWindow);
        EXPECT_EQ(HitLeft(kPointSettingsRoutePart), 108);
        EXPECT_EQ(HitLeft(kPointSettingsLastMinutePart), bw + 226);
        EXPECT_EQ(HitTop(kPointSettingsCopyPart), 83);
        EXPECT_EQ(HitTop(kPartAction), 101);
        EXPECT_EQ(g_UiParts[kPointSettingsAreaPart].HitLeft, 20 + 54);
        EXPECT_EQ(g_UiParts[kPointSettingsAreaPart].HitTop, c.WantY + 56);
        // The confirmation's place depends on the screen height alone: at 720 it is 526 for 6 rows
        // and for 10.
        EXPECT_EQ(g_GameWindows[kConfirmWindow].x, 20 + 88);
        EXPECT_EQ(g_GameWindows[kConfirmWindow].y, c.Height - 11 - 183);
        for (int i = 0; i < c.Rows; ++i)
            EXPECT_EQ(HitTop(200 + i), 55 + 33 * i) << i;
    }
}

TEST_F(PointSettingsWindowTest, TheBoxesShowTheSelectedTrainsRouteAndTimes)
{
    struct Case {
        const char* Name;
        int Option53;
        int First, Last; // the branch; an empty row when Last < First
        const char16_t* Route;
        std::array<std::u16string, 4> Times;
        bool Enabled;
    };
    // Minutes count from midnight: 485 is 8 x 60 + 5, shown as 08 and 05, and 1'021 is 17 x 60 +
    // 1. Without a branch, or with branch times switched off, the boxes show the whole day, 00:00
    // to 23:59, and are disabled. The last case still reads as the branch, since the option
    // affects the times and not the route.
    const Case cases[] = {
        {"straight on", 1, 0, -1, u"直進", {u"00", u"00", u"23", u"59"}, false},
        {"the branch", 1, 485, 1'021, u"分岐", {u"08", u"05", u"17", u"01"}, true},
        {"the branch without branch times", 0, 485, 1'021, u"分岐", {u"00", u"00", u"23", u"59"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_OptionTable[kOptionPointBranchTimes].flag = static_cast<int8_t>(c.Option53);
        Branch(kPointTestTrain, c.First, c.Last);
        const PointRouteControlsView v = GetPointRouteControlsView(g_SelectedTrain);
        EXPECT_EQ(std::u16string(v.RouteText), c.Route);
        EXPECT_EQ(v.Times, c.Times);
        EXPECT_EQ(v.TimesEnabled, c.Enabled);
        Frame();
        EXPECT_TRUE(Registered(kPointSettingsRoutePart));
        if (c.Enabled)
            EXPECT_TRUE(TimeBoxesRegistered());
        else
            EXPECT_TRUE(NoTimeBoxRegistered());
    }
}

TEST_F(PointSettingsWindowTest, TheButtonsGiveWayToTheConfirmationWhileTheBoxesStay)
{
    Branch(kPointTestTrain, 480, 600);
    Frame();
    EXPECT_TRUE(Registered(kPointSettingsCopyPart));
    EXPECT_TRUE(Registered(kPartAction));
    ShowGameWindow(kConfirmWindow, 1);
    Frame();
    // Read raw and not through HitTop, which would subtract the window's y and hide the -1 that
    // marks a part as not clickable.
    EXPECT_EQ(g_UiParts[kPointSettingsCopyPart].HitTop, -1);
    EXPECT_EQ(g_UiParts[kPartAction].HitTop, -1);
    // The boxes are drawn (the confirmation keeps every click for itself).
    for (int part = kPointSettingsRoutePart; part <= kPointSettingsLastMinutePart; ++part)
        EXPECT_EQ(HitTop(part), 56) << part;
}

TEST_F(PointSettingsWindowTest, ThePanelHidesWhileTheCameraFollowsATrainAndStaysOpen)
{
    g_TrainCameraMode = kTrainCameraCab;
    Frame();
    EXPECT_TRUE(IsGameWindowOpen(kPointSettingsWindow));
    EXPECT_FALSE(Registered(kPointSettingsRoutePart));
    EXPECT_TRUE(Draws().empty());
}

TEST_F(PointSettingsWindowTest, ThePanelClosesItselfAndTheDetailOnceThePointHasNoSchedule)
{
    // The detail window is opened and the structure highlighted first, so that the checks below
    // can tell that the panel's own closing undid both.
    ShowGameWindow(kPointDetailWindow, 1);
    SetHighlightedStructure(kPointTestX, kPointTestY, kPointTestLevel);
    FreeDiagram(kPointTestX, kPointTestY, kPointTestLevel, kPointTestPiece);
    Frame();
    EXPECT_FALSE(IsGameWindowOpen(kPointSettingsWindow));
    EXPECT_FALSE(IsGameWindowOpen(kPointDetailWindow));
    EXPECT_EQ(g_pSelectedDiagram, nullptr);
    EXPECT_EQ(IsHighlightedStructure(kPointTestX, kPointTestY, kPointTestLevel), 0);
    EXPECT_FALSE(Registered(kPointSettingsRoutePart));
}

} // namespace
