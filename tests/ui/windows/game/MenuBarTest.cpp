// Window 1, the menu bar and status bar: the layout of the menu buttons by
// screen width, what it registers for the next frame's hit test, the speed
// factor it sets, the interface reset it carries out and the view angles it
// eases.
#include "ui/windows/game/MenuBar.h"

#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "sim/Loans.h"
#include "sim/NearbyPropertyList.h"
#include "sim/Stocks.h"
#include "trains/TrainPoses.h"
#include "ui/TrainSelection.h"
#include "trains/TrainTypeList.h"
#include "ui/LineProjects.h"
#include "ui/MenuBarCommands.h"
#include "ui/ReportPages.h"
#include "ui/UiClip.h"
#include "ui/UiCommands.h"
#include "ui/windows/game/StatusBar.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

// The selections and page choices of the interface that the reset puts
// back, saved when made and restored when it goes.
struct InterfaceSelectionSnapshot {
    int32_t ReportPage = g_ReportPage;
    int32_t MarketPage = g_MarketPage;
    int32_t ProjectMode = g_LineProjectMode;
    int32_t Platform = g_SelectedPlatform;
    int32_t TrainPlatform = g_SelectedTrainPlatform;
    StockPageState Stocks = g_StockPage;
    LoanPageState Loans = g_LoanPage;
    int32_t Category = g_RealEstateCategory;
    int32_t TradeMode = g_StockTradeMode;
    int32_t Tops[3] = {g_StockListTop, g_LoanListTop, g_PropertyListTop};
    int32_t Entries[kPropertyCategoryCount];
    InterfaceSelectionSnapshot() { std::memcpy(Entries, g_SelectedPropertyEntry, sizeof Entries); }
    InterfaceSelectionSnapshot(const InterfaceSelectionSnapshot&) = delete;
    InterfaceSelectionSnapshot& operator=(const InterfaceSelectionSnapshot&) = delete;
    ~InterfaceSelectionSnapshot()
    {
        g_ReportPage = ReportPage;
        g_MarketPage = MarketPage;
        g_LineProjectMode = ProjectMode;
        g_SelectedPlatform = Platform;
        g_SelectedTrainPlatform = TrainPlatform;
        g_StockPage = Stocks;
        g_LoanPage = Loans;
        g_RealEstateCategory = Category;
        g_StockTradeMode = TradeMode;
        g_StockListTop = Tops[0];
        g_LoanListTop = Tops[1];
        g_PropertyListTop = Tops[2];
        std::memcpy(g_SelectedPropertyEntry, Entries, sizeof Entries);
    }
};

class MenuBarTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        std::memcpy(m_Options, g_OptionTable, sizeof m_Options);
        std::memcpy(m_Marks, g_TrainMarks, sizeof m_Marks);
        m_Types = g_TrainTypeList;
        m_Selected = g_SelectedTrain;
        m_ListTop = g_TrainListTop;
        m_MapMode = g_MapConstructionMode;
        m_Wizard = g_DiagramWizardActive;
        m_Reset = g_UiResetRequest;
        g_OptionTable[kOptionFastSpeed].flag = 0;
        g_OptionTable[kOptionWideMargin].flag = 0;
        g_MapConstructionMode = 0;
        g_DiagramWizardActive = 0;
        g_UiResetRequest = 0;
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof g_TimeSpeed.PauseFlags);
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        // Every part's rectangle marked, so that a registration shows.
        for (UiPart& p : g_UiParts)
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = kUnregistered;
    }
    void TearDown() override
    {
        std::memcpy(g_OptionTable, m_Options, sizeof m_Options);
        std::memcpy(g_TrainMarks, m_Marks, sizeof m_Marks);
        g_TrainTypeList = m_Types;
        g_SelectedTrain = m_Selected;
        g_TrainListTop = m_ListTop;
        g_MapConstructionMode = m_MapMode;
        g_DiagramWizardActive = m_Wizard;
        g_UiResetRequest = m_Reset;
        WindowContentsFixture::TearDown();
    }

    static constexpr int32_t kUnregistered = -12345;

    static std::vector<int> Rect(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight, p.HitBottom};
    }
    static bool Registered(int part) { return g_UiParts[part].HitLeft != kUnregistered; }

private:
    InterfaceSelectionSnapshot m_Selections;
    GameOptionEntry m_Options[kGameOptionCount];
    uint8_t m_Marks[60] = {};
    TrainTypeListState m_Types{};
    int32_t m_Selected = 0;
    int32_t m_ListTop = 0;
    int32_t m_MapMode = 0;
    int32_t m_Wizard = 0;
    int32_t m_Reset = 0;
};

TEST_F(MenuBarTest, MenuWidthsAndIconOffsetsFollowTheScreenWidth)
{
    using Row = std::vector<int>;
    struct Case {
        int ScreenWidth;
        bool Compact;
        Row Widths;
        Row Icons;
    };
    const Case cases[] = {
        // The base widths; icon offsets twice half the base offset.
        {1024, false, {51, 56, 51, 60, 51, 56, 80, 56, 56, 56, 56, 53}, {22, 24, 22, 26, 24, 24, 26, 22, 22, 26, 24, 22}},
        // Base x 1744 / 1024, at most 120; offsets at most 30.
        {1600, false, {86, 95, 86, 102, 86, 95, 120, 95, 95, 95, 95, 90}, {29, 30, 29, 30, 30, 30, 30, 29, 29, 30, 30, 29}},
        // Wider screens lay out as 1600.
        {2560, false, {86, 95, 86, 102, 86, 95, 120, 95, 95, 95, 95, 90}, {29, 30, 29, 30, 30, 30, 30, 29, 29, 30, 30, 29}},
        // Wide margins below 1280: at most 56.
        {1152, true, {56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56, 56}, {23, 25, 23, 27, 25, 25, 27, 23, 23, 27, 25, 23}},
        {1280, true, {65, 71, 65, 76, 65, 71, 102, 71, 71, 71, 71, 67}, {25, 27, 25, 29, 27, 27, 29, 25, 25, 29, 27, 25}},
    };
    for (const Case& c : cases) {
        const MenuBarLayout layout = ComputeMenuBarLayout(c.ScreenWidth, c.Compact);
        EXPECT_EQ(Row(layout.Width, layout.Width + kMenuBarButtonCount), c.Widths) << c.ScreenWidth;
        EXPECT_EQ(Row(layout.IconOffset, layout.IconOffset + kMenuBarButtonCount), c.Icons) << c.ScreenWidth;
    }
    struct SizeCase {
        int ScreenWidth;
        int Size;
    };
    for (const SizeCase& c : {SizeCase{1000, 28}, {1024, 29}, {1151, 29}, {1152, 30}, {1280, 30}, {1281, 31}})
        EXPECT_EQ(ComputeToolButtonSize(c.ScreenWidth), c.Size) << c.ScreenWidth;
}

TEST_F(MenuBarTest, MenuButtonsRegisterInARowThatSkipsTheOtherModesButton)
{
    g_UiScreenWidth = 1024;
    struct Case {
        int MapMode;
        int Shown;   // the one of terrain (28) and project (29) in the row
        int Skipped;
    };
    for (const Case& c : {Case{0, 29, 28}, Case{1, 28, 29}}) {
        for (UiPart& p : g_UiParts)
            p.HitLeft = kUnregistered;
        g_MapConstructionMode = c.MapMode;
        DrawMenuBar(0, 0, 255);
        // Base widths at 1024, drawn at half scale: each button as wide as
        // its width, starting at the margin.
        const std::vector<int> lefts = {20, 71, 127, 178, 238, 289, 345, 425, 481, 537, 593};
        std::vector<int> got;
        for (int part = 21; part <= 32; ++part)
            if (Registered(part))
                got.push_back(g_UiParts[part].HitLeft);
        EXPECT_EQ(got, lefts) << c.MapMode;
        EXPECT_TRUE(Registered(c.Shown));
        EXPECT_FALSE(Registered(c.Skipped));
        EXPECT_EQ(Rect(21), (std::vector<int>{20, 23, 70, 54}));
        EXPECT_EQ(Rect(c.Shown), (std::vector<int>{425, 23, 480, 54}));
        EXPECT_EQ(g_MenuBarLeftEnd, 646);
        // The icons sit 13 pixels above their buttons.
        EXPECT_EQ(g_UiParts[33].HitLeft, 20 + 22);
        EXPECT_EQ(g_UiParts[33].HitTop, 10);
    }
}

TEST_F(MenuBarTest, ConfirmationWizardAndQuitKeepTheMenuFromRegistering)
{
    struct Case {
        const char* What;
        int Window;
        int Wizard;
    };
    for (const Case& c : {Case{"confirmation", 48, 0}, Case{"wizard", 0, 1}, Case{"quit", 64, 0}}) {
        for (UiPart& p : g_UiParts)
            p.HitLeft = kUnregistered;
        g_GameWindows[kConfirmWindow].open = g_GameWindows[kQuitConfirmationWindow].open = 0;
        if (c.Window != 0)
            OpenWindow(c.Window);
        g_DiagramWizardActive = c.Wizard;
        DrawMenuBar(0, 0, 255);
        for (int part = 21; part <= 44; ++part)
            EXPECT_FALSE(Registered(part)) << c.What << " part " << part;
    }
    // With none of them the row registers.
    g_GameWindows[kQuitConfirmationWindow].open = 0;
    g_DiagramWizardActive = 0;
    DrawMenuBar(0, 0, 255);
    EXPECT_TRUE(Registered(21));
    EXPECT_TRUE(Registered(44));
}

TEST_F(MenuBarTest, ToolBarSitsAtTheRightAndRegistersOnlyAtFullOpacity)
{
    DrawMenuBar(0, 0, 255);
    // 1280 wide: buttons of 30, the bar from 1280 - 270 - 20 + 2.
    EXPECT_EQ(g_MenuBarRightStart, 992);
    const std::vector<int> lefts = {991, 1022, 1052, 1082, 1112, 1142, 1178, 1208, 1239};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(g_UiParts[79 + i].HitLeft, lefts[static_cast<size_t>(i)]) << 79 + i;
        EXPECT_EQ(g_UiParts[79 + i].HitTop, 16) << 79 + i;
    }
    // The tool bar area keeps clicks off the map from its left edge on.
    EXPECT_EQ(Rect(78), (std::vector<int>{992 + 6 - 8, 0, 1279, 47}));

    for (UiPart& p : g_UiParts)
        p.HitLeft = kUnregistered;
    DrawMenuBar(0, 0, 200);
    for (int part = 79; part <= 87; ++part)
        EXPECT_FALSE(Registered(part)) << part;
    EXPECT_TRUE(Registered(21));
}

TEST_F(MenuBarTest, SpeedFactorFollowsTheSettingEveryDrawnFrame)
{
    struct Case {
        int Setting;
        int8_t FastOption; // option 42
        int32_t Factor;
    };
    const Case cases[] = {
        {10, 0, 1800},
        {90, 0, 16200},
        {90, kMenuBarWindow, 32400},
        {89, kMenuBarWindow, 16020},
        {0, 0, 0},
        {45, kMenuBarWindow, 8100},
    };
    for (const Case& c : cases) {
        g_OptionTable[kOptionFastSpeed].flag = c.FastOption;
        g_TimeSpeed.SpeedSetting = c.Setting;
        g_TimeSpeed.SpeedFactor = -1;
        DrawMenuBar(0, 0, 255);
        EXPECT_EQ(g_TimeSpeed.SpeedFactor, c.Factor) << c.Setting << " " << int(c.FastOption);
    }
}

TEST_F(MenuBarTest, NothingIsDrawnOrChangedOutsideTheGameInterface)
{
    g_InGameUi = 0;
    g_TimeSpeed.SpeedSetting = 50;
    g_TimeSpeed.SpeedFactor = 1800;
    g_UiResetRequest = 1;
    g_TrainListTop = 7;
    g_MenuBarLeftEnd = -1;
    DrawMenuBar(0, 0, 255);
    EXPECT_TRUE(Draws().empty());
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 1800);
    EXPECT_EQ(g_UiResetRequest, 1);
    EXPECT_EQ(g_TrainListTop, 7);
    EXPECT_EQ(g_MenuBarLeftEnd, -1);
    for (int part = 0; part < kUiPartCount; ++part)
        EXPECT_FALSE(Registered(part)) << part;

    // In the game the same frame draws and acts.
    g_InGameUi = 1;
    DrawMenuBar(0, 0, 255);
    EXPECT_FALSE(Draws().empty());
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 9000);
    EXPECT_EQ(g_UiResetRequest, 0);
}

TEST_F(MenuBarTest, InterfaceResetRunsOnceOnTheNextDrawnFrame)
{
    g_TrainListTop = 12;
    std::memset(g_TrainMarks, 1, sizeof g_TrainMarks);
    g_SelectedTrain = 7;
    g_TrainTypeList.count = 3;
    g_TrainTypeList.typeIds[0] = 63;
    g_TrainTypeList.selectedPosition = 2;
    g_TrainTypeList.selectedTypeId = 90;
    g_TrainTypeList.firstRow = 2;
    g_UiResetRequest = 1;

    DrawMenuBar(0, 0, 255);
    EXPECT_EQ(g_UiResetRequest, 0);
    EXPECT_EQ(g_TrainListTop, 0);
    for (int t = 0; t < 60; ++t)
        EXPECT_EQ(g_TrainMarks[t], t == 7 ? 1 : 0) << t;
    EXPECT_EQ(g_TrainTypeList.selectedPosition, 0);
    EXPECT_EQ(g_TrainTypeList.selectedTypeId, 63);
    EXPECT_EQ(g_TrainTypeList.firstRow, 0);

    // Without a new request the selections stay as the user leaves them.
    g_TrainListTop = 5;
    g_TrainMarks[3] = 1;
    DrawMenuBar(0, 0, 255);
    EXPECT_EQ(g_TrainListTop, 5);
    EXPECT_EQ(g_TrainMarks[3], 1);

    // An empty type list keeps no selection; a selected train out of range
    // marks none.
    g_TrainTypeList.count = 0;
    g_SelectedTrain = 60;
    g_UiResetRequest = 1;
    DrawMenuBar(0, 0, 255);
    EXPECT_EQ(g_TrainTypeList.selectedPosition, -1);
    for (int t = 0; t < 60; ++t)
        EXPECT_EQ(g_TrainMarks[t], 0) << t;
}

// A new or loaded game opens the station, stock, loan and real-estate
// windows and the report, market and project pages on their start choices,
// not on the last game's.
TEST_F(MenuBarTest, InterfaceResetClearsTheLastGamesSelections)
{
    struct Selection {
        const char* Name;
        int32_t* Value;
    } const selections[] = {
        {"selected platform", &g_SelectedPlatform},
        {"selected train platform", &g_SelectedTrainPlatform},
        {"stock company", &g_StockPage.SelectedCompany},
        {"loan term", &g_LoanPage.TermCode},
        {"selected loan", &g_LoanPage.SelectedLoan},
        {"real-estate category", &g_RealEstateCategory},
        {"property entry", &g_SelectedPropertyEntry[3]},
        {"stock trade mode", &g_StockTradeMode},
        {"report page", &g_ReportPage},
        {"market page", &g_MarketPage},
        {"project tab", &g_LineProjectMode},
    };
    for (const Selection& s : selections)
        *s.Value = 1;
    g_SelectedPlatform = 4;
    g_SelectedTrainPlatform = 13;
    g_LoanPage.SelectedLoan = 7;
    g_RealEstateCategory = 5;
    g_StockPage.BuyCount = 3'000'000;
    g_UiResetRequest = 1;

    DrawMenuBar(0, 0, 255);
    for (const Selection& s : selections)
        EXPECT_EQ(*s.Value, 0) << s.Name;
    // The amounts being arranged are no selection.
    EXPECT_EQ(g_StockPage.BuyCount, 3'000'000);
}

TEST_F(MenuBarTest, SliderRegistersAtTheSettingAndADragOnItChangesTheSpeed)
{
    g_TimeSpeed.SpeedSetting = 10;
    DrawMenuBar(0, 0, 255);
    // 1280 x 720: the bar from (620, 656).
    EXPECT_EQ(SpeedSliderLeft(1280), 620);
    EXPECT_EQ(SpeedSliderTop(720, 11), 656);
    EXPECT_EQ(Rect(8), (std::vector<int>{632, 644, 648, 655}));
    EXPECT_EQ(Rect(9), (std::vector<int>{620, 655, 800, 665}));

    // The next frame drags the bar: the setting, and with the frame after
    // it the factor and the thumb, follow the pointer.
    g_HeldPart = 9;
    g_PointerX = 620 + 2 * 37 + 1;
    DispatchUiCommand(0, true);
    EXPECT_EQ(g_TimeSpeed.SpeedSetting, 37);
    DrawMenuBar(0, 0, 255);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 37 * 180);
    EXPECT_EQ(g_UiParts[8].HitLeft, 620 + 74 - 8);
}

TEST_F(MenuBarTest, ViewYawTurnsTheShortWay)
{
    g_FrameDeltaMs = 16;
    // Just below pi toward just above -pi: through pi, not back across 0.
    const float yaw = EaseViewYaw(3.1f, -3.1f);
    EXPECT_LT(yaw, -3.1f);
    EXPECT_GT(yaw, -3.2f);
    const float back = EaseViewYaw(-3.1f, 3.1f);
    EXPECT_GT(back, 3.1f);
    EXPECT_LT(back, 3.2f);
    // Nearby angles ease directly; a long frame lands on the target.
    const float near = EaseViewYaw(1.0f, 1.5f);
    EXPECT_GT(near, 1.0f);
    EXPECT_LT(near, 1.5f);
    const float pitch = EaseViewPitch(0.2f, 0.8f);
    EXPECT_GT(pitch, 0.2f);
    EXPECT_LT(pitch, 0.8f);
    g_FrameDeltaMs = 500;
    EXPECT_FLOAT_EQ(EaseViewYaw(0.5f, 0.5f + 4.0f * 3.14159265f), 0.5f + 4.0f * 3.14159265f);
    // A broken camera angle does not stick the display.
    EXPECT_FLOAT_EQ(EaseViewYaw(std::nanf(""), 1.0f), 1.0f);
}

TEST_F(MenuBarTest, ConfirmationDimsTheMenuRowWhichLeavesNoClipBehind)
{
    g_UiScreenWidth = 1024;
    for (int part = 17; part <= 44; ++part) {
        const std::string path = g_UiTextures[g_UiParts[part].Texture].Path;
        AddPicture(path.substr(path.find_last_of("\\/") + 1), 64, 64);
    }
    // The opacity of the pictures drawn in the menu row (left of the tool
    // bar, above the status bar).
    const auto rowAlphas = [this] {
        std::vector<uint32_t> out;
        for (const GfxDrawRecord& d : Draws()) {
            const std::array<float, 4> b = BoundsOf(d);
            if (b[2] < 700.0f && b[3] < 100.0f)
                out.push_back(static_cast<uint32_t>(d.State.PixelConstants[0][3] * 255.0f + 0.5f));
        }
        return out;
    };
    DrawMenuBar(0, 0, 255);
    // Plate, button and icon of each of the eleven buttons of the game mode.
    EXPECT_EQ(rowAlphas(), std::vector<uint32_t>(33, 255));
    EXPECT_EQ(GetClipDepth(), 0);

    g_pD3DDevice->ClearCallLog();
    OpenWindow(kConfirmWindow);
    DrawMenuBar(0, 0, 255);
    EXPECT_EQ(rowAlphas(), std::vector<uint32_t>(33, 153));
    EXPECT_EQ(GetClipDepth(), 0);
}

TEST_F(MenuBarTest, StatusBarShowsTheHalfDaysIconThePlatesOfTheModeAndAClockThatStopsTime)
{
    // Pictures of their own size for the two icons and the two plates.
    const auto name = [](int part) {
        const std::string path = g_UiTextures[g_UiParts[part].Texture].Path;
        return path.substr(path.find_last_of("\\/") + 1);
    };
    AddPicture(name(3), 16, 16);
    AddPicture(name(4), 18, 18);
    AddPicture(name(624), 256, 17);
    AddPicture(name(628), 256, 20);
    // The quads drawn at screen x `left` (1280 x 720: centre 640, bottom
    // 690), as width and height.
    const auto sizesAt = [this](float left) {
        std::vector<std::array<int, 2>> out;
        for (const GfxDrawRecord& d : Draws()) {
            const std::array<float, 4> b = BoundsOf(d);
            if (std::abs(b[0] - left) < 0.5f && b[1] > 600.0f)
                out.push_back({static_cast<int>(b[2] - b[0] + 0.5f), static_cast<int>(b[3] - b[1] + 0.5f)});
        }
        return out;
    };
    struct Case {
        int Hour;
        int MapMode;
        int Icon;  // picture size of the half day's icon
        int Plate; // picture height of the mode's plate
    };
    for (const Case& c : {Case{11, 0, 16, 17}, Case{12, 0, 18, 17}, Case{23, 1, 18, 20}, Case{0, 1, 16, 20}}) {
        g_pD3DDevice->ClearCallLog();
        const int savedHour = GameDate.Hour;
        GameDate.Hour = c.Hour;
        g_MapConstructionMode = c.MapMode;
        DrawMenuBar(0, 0, 255);
        GameDate.Hour = savedHour;
        EXPECT_EQ(sizesAt(666.0f), (std::vector<std::array<int, 2>>{{c.Icon, c.Icon}})) << c.Hour;
        EXPECT_EQ(sizesAt(432.0f), (std::vector<std::array<int, 2>>{{182, c.Plate}})) << c.Hour;
        EXPECT_EQ(sizesAt(664.0f), (std::vector<std::array<int, 2>>{{182, c.Plate}})) << c.Hour;
    }

    // The clock's dial is the stop button, except while a window that must
    // not be left stands open.
    for (int window :
         {0, kFileMenuWindow, kPointWizardWindow, kStationWizardWindow, kConfirmWindow, kQuitConfirmationWindow}) {
        for (int id :
             {kFileMenuWindow, kPointWizardWindow, kStationWizardWindow, kConfirmWindow, kQuitConfirmationWindow})
            g_GameWindows[id].open = 0;
        if (window != 0)
            OpenWindow(window);
        DrawMenuBar(0, 0, 255);
        EXPECT_EQ(g_UiParts[6].HitEnabled, window == 0 ? 1 : 0) << window;
    }
}

// Time stopped by the player (the stop command 6: the numeric pad's * or a
// click on the clock) is shown by the status bar's clock, which pulses: its
// dial and hands follow the interface's pulse, brightest in the frame of
// the command and never below 64. A speed of 0 (the slider's knob at its
// left end) stands time as well but leaves the clock whole, with the knob
// at the left end to show it.
TEST_F(MenuBarTest, TheClockPulsesWhileThePlayerStopsTimeAndStaysWholeAtSpeedNaught)
{
    ResetPulsePhase();
    const std::string path = g_UiTextures[g_UiParts[6].Texture].Path;
    AddPicture(path.substr(path.find_last_of("\\/") + 1), 40, 40);
    // The dial and the shadow and line of each hand, drawn around the
    // clock's centre (1280 x 720: 640, 690), as their opacities.
    const auto clockAlphas = [this] {
        std::vector<uint32_t> out;
        for (const GfxDrawRecord& d : Draws()) {
            const std::array<float, 4> b = BoundsOf(d);
            if (b[0] >= 619.0f && b[2] <= 661.0f && b[1] >= 669.0f && b[3] <= 711.0f)
                out.push_back(static_cast<uint32_t>(d.State.PixelConstants[0][3] * 255.0f + 0.5f));
        }
        return out;
    };
    const auto frame = [&](int command, int64_t realMs) {
        g_GameClock.RealTimeMs = realMs;
        g_UiCommand = command;
        if (command != 0)
            DispatchUiCommand(command, true);
        g_pD3DDevice->ClearCallLog();
        DrawMenuBar(0, 0, 255);
        g_UiCommand = 0;
        return clockAlphas();
    };
    const std::vector<uint32_t> whole{255, 92, 192, 92, 192};
    g_TimeSpeed.SpeedSetting = 10;
    g_TimeSpeed.UserStop = 0;
    EXPECT_EQ(frame(0, 10'000), whole);
    EXPECT_EQ(frame(0, 10'400), whole);

    // Stopped: bright in the command's frame, then down and up again with
    // an 800 ms period.
    EXPECT_EQ(frame(6, 10'800), whole);
    EXPECT_EQ(g_TimeSpeed.UserStop, 1);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 1);
    EXPECT_EQ(frame(0, 11'000), (std::vector<uint32_t>{230, 82, 173, 82, 173}));
    EXPECT_EQ(frame(0, 11'200), (std::vector<uint32_t>{64, 23, 48, 23, 48}));
    EXPECT_EQ(frame(0, 11'300), (std::vector<uint32_t>{130, 46, 97, 46, 97}));
    EXPECT_EQ(frame(0, 11'600), whole);

    // Started again: whole at once.
    EXPECT_EQ(frame(6, 12'000), whole);
    EXPECT_EQ(g_TimeSpeed.UserStop, 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);
    EXPECT_EQ(frame(0, 12'400), whole);

    // Speed 0: no game time passes, the clock is whole, the knob stands at
    // the bar's left end.
    g_TimeSpeed.SpeedSetting = 0;
    EXPECT_EQ(frame(0, 12'800), whole);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, 0);
    EXPECT_EQ(Rect(8), (std::vector<int>{612, 644, 628, 655}));
    ResetPulsePhase();
}
