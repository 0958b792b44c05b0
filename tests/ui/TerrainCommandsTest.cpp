// The terrain window's commands on a registered terrain map: the modes, the
// limits and the levelling height by wheel, drag and guide list, the undo
// walk by list, wheel and slider, the strokes on the map, and clearing the
// map through the confirmation.
#include "ui/TerrainCommands.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "app/GameScene.h"
#include "core/InputState.h"
#include "math/CameraControl.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/LandPrice.h"
#include "sim/NearbyPropertyList.h"
#include "sim/PropertyTable.h"
#include "sim/SimTicks.h"
#include "platform/PlatInput.h"
#include "ui/GameWindows.h"
#include "ui/TerrainEditSettings.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/game/TerrainWindow.h"
#include "world/MapData.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

#include "support/FinanceSnapshot.h"
#include "support/KeptGlobals.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr int kCursorX = 120;
constexpr int kCursorY = 130;

class TerrainCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The confirmation the map choices open stops the time.
        m_Kept.Keep(g_TimeSpeed);
        m_Map = g_pMapData;
        m_Input = g_pInputState;
        m_Camera = g_pCameraControl;
        m_Scene = g_pGameScene;
        m_Settings = {g_TerrainEditMode,       g_TerrainInitKind,      g_TerrainUndoPosition,
                      g_TerrainToolRaiseLimit, g_TerrainToolLowerLimit, g_TerrainToolLevelling,
                      g_TerrainToolLevelSetting};
        m_Guide = g_GuideList;
        m_Confirm = g_ConfirmRequest;
        m_Active = g_ActiveWindow;
        std::memcpy(m_Parts, g_UiParts, sizeof m_Parts);
        CopyWindowDefaults();
        ResetUiInputState();

        Map.Register();
        Map.ToolCursorFlag = 1;
        g_pMapData = &Map;
        Camera.CursorCellX = kCursorX;
        Camera.CursorCellY = kCursorY;
        g_pCameraControl = &Camera;
        g_pInputState = &Input;
        g_pGameScene = nullptr;

        g_TerrainEditMode = 0;
        g_TerrainInitKind = 0;
        g_TerrainUndoPosition = 0;
        g_TerrainToolRaiseLimit = 11;
        g_TerrainToolLowerLimit = 0;
        g_TerrainToolLevelling = 1;
        g_TerrainToolLevelSetting = 10;
        g_GuideList = {0, 0, 0, 1};
        g_ConfirmRequest = {};
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(kTerrainWindow, 1);
        g_ActiveWindow = kTerrainWindow;
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        ResetUiInputState();
        g_pMapData = m_Map;
        g_pInputState = m_Input;
        g_pCameraControl = m_Camera;
        g_pGameScene = m_Scene;
        g_TerrainEditMode = m_Settings[0];
        g_TerrainInitKind = m_Settings[1];
        g_TerrainUndoPosition = m_Settings[2];
        g_TerrainToolRaiseLimit = m_Settings[3];
        g_TerrainToolLowerLimit = m_Settings[4];
        g_TerrainToolLevelling = m_Settings[5];
        g_TerrainToolLevelSetting = m_Settings[6];
        g_GuideList = m_Guide;
        g_ConfirmRequest = m_Confirm;
        g_ActiveWindow = m_Active;
        std::memcpy(g_UiParts, m_Parts, sizeof m_Parts);
    }

    // The highest corner of the cursor cell.
    int CursorHeight() const { return Map.GetHeight(kCursorX, kCursorY); }

    // `n` raising strokes at the cursor, each one undo step.
    void Raise(int n)
    {
        const int mode = g_TerrainEditMode;
        g_TerrainEditMode = 0;
        for (int i = 0; i < n; ++i)
            ASSERT_TRUE(HandleTerrainCommand(kCmdMapClick));
        g_TerrainEditMode = mode;
    }

    // Holds `part` with its hit rectangle's top left at (left, top) and the
    // pointer at (x, y).
    static void Hold(int part, int left, int top, int x, int y)
    {
        g_UiParts[part].HitLeft = left;
        g_UiParts[part].HitTop = top;
        g_HeldPart = part;
        g_PointerX = x;
        g_PointerY = y;
    }
    void Space(bool down) { Input.KeyState[kVkSpace] = down ? 0x80 : 0; }
    static bool Open(int id) { return IsGameWindowOpen(id) != 0; }

    CMapData Map;
    CCameraControl Camera;
    CInputState Input;

private:
    KeptGlobals m_Kept;
    CMapData* m_Map = nullptr;
    CInputState* m_Input = nullptr;
    CCameraControl* m_Camera = nullptr;
    CGameScene* m_Scene = nullptr;
    std::vector<int32_t> m_Settings;
    GuideListRequest m_Guide{};
    ConfirmRequest m_Confirm{};
    int32_t m_Active = 0;
    UiPart m_Parts[kUiPartCount];
};

TEST_F(TerrainCommandsTest, ModeButtonsChooseTheModeAndEndTheDispatch)
{
    const int expected[3] = {0, 1, 2};
    for (int k = 0; k < 3; ++k) {
        g_TerrainToolLevelSetting = 5;
        Map.ToolHeight = 0;
        EXPECT_TRUE(HandleTerrainCommand(288 + k));
        EXPECT_EQ(g_TerrainEditMode, expected[k]);
        // The new-map mode hands the levelling height to the map.
        EXPECT_EQ(Map.ToolHeight, k == 2 ? 28 : 0) << k;
    }
    // Only while window 17 is the active window.
    g_ActiveWindow = kOptionsWindow;
    EXPECT_FALSE(HandleTerrainCommand(288));
    EXPECT_EQ(g_TerrainEditMode, 2);
}

TEST_F(TerrainCommandsTest, WheelOverALimitSliderStepsItAndPullsTheOtherAlong)
{
    struct Case {
        int Hover, Command, Max, Min, ExpMax, ExpMin;
    };
    const Case cases[] = {
        {294, 469, 5, 5, 4, 4},   // the raising limit below the lowering one drags it down
        {296, 468, 5, 5, 6, 6},   // the lowering limit above the raising one drags it up
        {294, 468, 11, 3, 11, 3}, // clamped at 11
        {296, 469, 7, 0, 7, 0},   // clamped at 0
        {294, 469, 0, 0, 0, 0},
        {296, 468, 11, 11, 11, 11},
        {0, 468, 8, 2, 8, 2},     // over another part only the setters run
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.Hover << " command " << c.Command << " max " << c.Max
                                        << " min " << c.Min);
        g_TerrainToolRaiseLimit = c.Max;
        g_TerrainToolLowerLimit = c.Min;
        Map.UpperLevelLimit = Map.LowerLevelLimit = -1;
        g_UiHoverPart = c.Hover;
        EXPECT_FALSE(HandleTerrainCommand(c.Command));
        EXPECT_EQ(g_TerrainToolRaiseLimit, c.ExpMax);
        EXPECT_EQ(g_TerrainToolLowerLimit, c.ExpMin);
        EXPECT_EQ(Map.UpperLevelLimit, c.ExpMax);
        EXPECT_EQ(Map.LowerLevelLimit, c.ExpMin);
    }
}

TEST_F(TerrainCommandsTest, DraggingALimitSliderSetsItFromThePointer)
{
    struct Case {
        int Part;
        int Dy; // the pointer below the slider's hit top
        int Max, Min, ExpMax, ExpMin;
    };
    const Case cases[] = {
        {294, 0, 11, 0, 11, 0},
        {294, 14 * 3 + 13, 11, 0, 8, 0},
        {294, 14 * 8 + 1, 11, 6, 3, 3},    // dragged below the lowering limit: it follows
        {294, 400, 11, 6, 0, 0},           // past the bottom: level 0
        {294, -20, 4, 2, 11, 2},           // above the top: level 11
        {296, 14 * 2, 5, 0, 9, 9},         // dragged above the raising limit: it follows
        {296, 14 * 11 + 5, 5, 3, 5, 0},
        {296, 400, 5, 3, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.Part << " dy " << c.Dy);
        g_TerrainToolRaiseLimit = c.Max;
        g_TerrainToolLowerLimit = c.Min;
        Hold(c.Part, 300, 200, 310, 200 + c.Dy);
        EXPECT_FALSE(HandleTerrainCommand(c.Part));
        EXPECT_EQ(g_TerrainToolRaiseLimit, c.ExpMax);
        EXPECT_EQ(g_TerrainToolLowerLimit, c.ExpMin);
        EXPECT_EQ(Map.UpperLevelLimit, c.ExpMax);
        EXPECT_EQ(Map.LowerLevelLimit, c.ExpMin);
    }
}

TEST_F(TerrainCommandsTest, LevelBoxesOpenTheirListsOnceAndRowsSetTheLimit)
{
    g_TerrainToolRaiseLimit = 9;
    g_TerrainToolLowerLimit = 4;
    EXPECT_FALSE(HandleTerrainCommand(293));
    EXPECT_TRUE(Open(kDropDownWindow));
    EXPECT_EQ(g_GuideList.sourceWindow, kTerrainWindow);
    EXPECT_EQ(g_GuideList.sourcePart, 293);
    EXPECT_EQ(g_GuideList.rowCount, 12);
    EXPECT_EQ(g_GuideList.current, 9);
    // A second click on the open list's box leaves it as it is.
    g_GuideList.current = 77;
    HandleTerrainCommand(293);
    EXPECT_EQ(g_GuideList.current, 77);
    // Another box replaces the list.
    HandleTerrainCommand(295);
    EXPECT_EQ(g_GuideList.sourcePart, 295);
    EXPECT_EQ(g_GuideList.current, 4);

    struct Case {
        int Part, Row, Max, Min, ExpMax, ExpMin;
    };
    const Case cases[] = {
        {293, 0, 9, 4, 11, 4},
        {293, 8, 9, 4, 3, 3},   // row 8 is level 3: the lowering limit follows
        {293, 15, 9, 4, 0, 0},  // past level 0: clamped
        {295, 1, 5, 0, 10, 10}, // the raising limit follows up
        {295, 11, 5, 3, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "part " << c.Part << " row " << c.Row);
        g_TerrainToolRaiseLimit = c.Max;
        g_TerrainToolLowerLimit = c.Min;
        ShowGameWindow(kDropDownWindow, 0);
        HandleTerrainCommand(c.Part);
        ASSERT_TRUE(Open(kDropDownWindow));
        EXPECT_TRUE(HandleTerrainGuideRow(kCmdGuideRowBase + c.Row));
        EXPECT_EQ(g_TerrainToolRaiseLimit, c.ExpMax);
        EXPECT_EQ(g_TerrainToolLowerLimit, c.ExpMin);
        EXPECT_EQ(Map.UpperLevelLimit, c.ExpMax);
        EXPECT_EQ(Map.LowerLevelLimit, c.ExpMin);
        EXPECT_FALSE(Open(kDropDownWindow));
    }

    // A command that is no row of the list leaves it open.
    HandleTerrainCommand(293);
    EXPECT_FALSE(HandleTerrainGuideRow(kCmdGuideRowBase + 20));
    EXPECT_FALSE(HandleTerrainGuideRow(288));
    EXPECT_TRUE(Open(kDropDownWindow));
}

TEST_F(TerrainCommandsTest, TheLevellingHeightByWheelDragAndList)
{
    g_TerrainEditMode = 1;
    struct Case {
        const char* What;
        int Levelling, Setting;
        int Command, Hover, HeldDy; // HeldDy < -100: not held
        int Row;                    // -1: no list row
        int ExpLevelling, ExpSetting;
    };
    const Case cases[] = {
        {"wheel up raises the level", 1, 10, 468, 298, -1000, -1, 1, 9},
        {"wheel down lowers it", 1, 10, 469, 298, -1000, -1, 1, 11},
        {"clamped at setting 12", 1, 12, 469, 298, -1000, -1, 1, 12},
        {"clamped at setting 1", 1, 1, 468, 298, -1000, -1, 1, 1},
        {"wheel down keeps no level", 0, 12, 469, 298, -1000, -1, 0, 12},
        {"wheel up gives a level again", 0, 12, 468, 298, -1000, -1, 1, 11},
        {"wheel elsewhere", 1, 10, 468, 294, -1000, -1, 1, 10},
        {"drag to the third cell", 0, 12, 298, 298, 14 * 2 + 3, -1, 1, 3},
        {"drag above the top", 1, 6, 298, 298, -30, -1, 1, 1},
        {"drag far below", 1, 6, 298, 298, 900, -1, 1, 12},
        {"list row 0", 0, 12, 0, 0, -1000, 0, 1, 1},
        {"list row 11", 1, 3, 0, 0, -1000, 11, 1, 12},
        {"list row 12: no level", 1, 3, 0, 0, -1000, 12, 0, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        g_TerrainToolLevelling = c.Levelling;
        g_TerrainToolLevelSetting = c.Setting;
        Map.Levelling = -1;
        Map.ToolHeight = -1;
        g_HeldPart = 0;
        g_UiHoverPart = c.Hover;
        if (c.HeldDy > -100)
            Hold(298, 300, 200, 310, 200 + c.HeldDy);
        if (c.Row >= 0) {
            ShowGameWindow(kDropDownWindow, 0);
            HandleTerrainCommand(297);
            EXPECT_EQ(g_GuideList.rowCount, 13);
            EXPECT_EQ(g_GuideList.current, c.Setting);
            EXPECT_TRUE(HandleTerrainGuideRow(kCmdGuideRowBase + c.Row));
            EXPECT_FALSE(Open(kDropDownWindow));
        } else {
            EXPECT_FALSE(HandleTerrainCommand(c.Command));
        }
        EXPECT_EQ(g_TerrainToolLevelling, c.ExpLevelling);
        EXPECT_EQ(g_TerrainToolLevelSetting, c.ExpSetting);
        // The map's tool height follows whenever the setting was handled.
        const bool handled = c.Row >= 0 || c.Hover == 298;
        EXPECT_EQ(Map.ToolHeight, handled ? (12 - c.ExpSetting) * 4 : -1);
        if (c.ExpLevelling != c.Levelling || c.Row >= 0) {
            EXPECT_EQ(Map.Levelling, c.ExpLevelling);
        }
    }
}

TEST_F(TerrainCommandsTest, TheUndoListOffersEveryPositionAndRowZeroUndoesEverything)
{
    const int base = CursorHeight();
    Raise(4);
    ASSERT_EQ(GetUndoStepCount(), 4);
    EXPECT_EQ(g_TerrainUndoPosition, 4);
    const int raised = CursorHeight();
    ASSERT_GT(raised, base);

    EXPECT_FALSE(HandleTerrainCommand(291));
    EXPECT_TRUE(Open(kDropDownWindow));
    EXPECT_EQ(g_GuideList.sourcePart, 291);
    EXPECT_EQ(g_GuideList.rowCount, 5);
    EXPECT_EQ(g_GuideList.current, 4);

    EXPECT_TRUE(HandleTerrainGuideRow(kCmdGuideRowBase + 0));
    EXPECT_EQ(g_TerrainUndoPosition, 0);
    EXPECT_EQ(CursorHeight(), base);
    EXPECT_EQ(GetUndoStepCount(), 4);
    EXPECT_FALSE(Open(kDropDownWindow));

    // Forward again to a middle position, then to the newest.
    HandleTerrainCommand(291);
    EXPECT_TRUE(HandleTerrainGuideRow(kCmdGuideRowBase + 2));
    EXPECT_EQ(g_TerrainUndoPosition, 2);
    HandleTerrainCommand(291);
    EXPECT_TRUE(HandleTerrainGuideRow(kCmdGuideRowBase + 4));
    EXPECT_EQ(g_TerrainUndoPosition, 4);
    EXPECT_EQ(CursorHeight(), raised);
}

TEST_F(TerrainCommandsTest, TheUndoWalkStopsWhereTheRingEnds)
{
    Raise(2);
    // No step beyond the newest: the walk gives up after its passes.
    WalkTerrainUndoTo(15);
    EXPECT_EQ(g_TerrainUndoPosition, 2);
    WalkTerrainUndoTo(-3);
    EXPECT_EQ(g_TerrainUndoPosition, 0);
    // A full ring: 19 steps, walked back in one go.
    Map.ResetUndo();
    g_TerrainUndoPosition = 0;
    Raise(25);
    EXPECT_EQ(GetUndoStepCount(), 19);
    EXPECT_EQ(g_TerrainUndoPosition, 19);
    WalkTerrainUndoTo(0);
    EXPECT_EQ(g_TerrainUndoPosition, 0);
    EXPECT_FALSE(Map.CanUndo());
    // A position left stale by another tool is read again before walking.
    Raise(3);
    g_TerrainUndoPosition = 0;
    WalkTerrainUndoTo(0);
    EXPECT_EQ(g_TerrainUndoPosition, 0);
    EXPECT_FALSE(Map.CanUndo());
    // Without a map nothing moves.
    g_pMapData = nullptr;
    WalkTerrainUndoTo(5);
    EXPECT_EQ(g_TerrainUndoPosition, 0);
}

TEST_F(TerrainCommandsTest, TheUndoSliderStepsByWheelAndFollowsADrag)
{
    for (int mode : {0, 1}) {
        SCOPED_TRACE(mode);
        Map.ResetUndo();
        g_TerrainUndoPosition = 0;
        Raise(5);
        g_TerrainEditMode = mode;
        g_UiHoverPart = 292;
        HandleTerrainCommand(469);
        EXPECT_EQ(g_TerrainUndoPosition, 4);
        HandleTerrainCommand(469);
        EXPECT_EQ(g_TerrainUndoPosition, 3);
        HandleTerrainCommand(468);
        EXPECT_EQ(g_TerrainUndoPosition, 4);
        // Over another part the wheel leaves the history alone.
        g_UiHoverPart = 291;
        HandleTerrainCommand(469);
        EXPECT_EQ(g_TerrainUndoPosition, 4);

        struct Drag {
            int Dx, Expected;
        };
        for (const Drag d : {Drag{12 * 1 + 5, 1}, Drag{0, 0}, Drag{-40, 0}, Drag{12 * 4, 4}, Drag{12 * 15, 5}}) {
            SCOPED_TRACE(d.Dx);
            g_UiHoverPart = 292;
            Hold(292, 100, 300, 100 + d.Dx, 310);
            HandleTerrainCommand(0);
            EXPECT_EQ(g_TerrainUndoPosition, d.Expected);
        }
        g_HeldPart = 0;
    }
}

TEST_F(TerrainCommandsTest, StrokesRaiseOrLowerTheCursorCellOnlyWhileTheEditCursorShows)
{
    struct Case {
        const char* What;
        int Command;
        int PointerMode;
        bool SpaceKey;
        int Direction; // 1 raise, -1 lower, 0 nothing
    };
    const Case cases[] = {
        {"left click", kCmdMapClick, 0, false, 1},
        {"left click with the space bar", kCmdMapClick, 1, true, -1},
        {"right click", kCmdMapRightClick, 0, false, -1},
        {"wheel up with the space bar", kUiWheelUp, 1, true, 1},
        {"wheel down with the space bar", kUiWheelDown, 1, true, -1},
        {"wheel up alone", kUiWheelUp, 0, false, 0},
        {"wheel down alone", kUiWheelDown, 0, false, 0},
        {"no command", 0, 0, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // Start from a raised cell so that lowering has room.
        Map.ResetUndo();
        g_TerrainUndoPosition = 0;
        Raise(3);
        const int before = CursorHeight();
        const int steps = GetUndoStepCount();
        g_PointerMode = c.PointerMode;
        Space(c.SpaceKey);
        EXPECT_EQ(HandleTerrainCommand(c.Command), c.Direction != 0);
        if (c.Direction > 0)
            EXPECT_GT(CursorHeight(), before);
        else if (c.Direction < 0)
            EXPECT_LT(CursorHeight(), before);
        else
            EXPECT_EQ(CursorHeight(), before);
        EXPECT_EQ(GetUndoStepCount(), steps + (c.Direction != 0 ? 1 : 0));
        EXPECT_EQ(g_TerrainUndoPosition, GetUndoPosition());

        // Without the edit cursor no stroke acts.
        Map.ToolCursorFlag = 0;
        EXPECT_FALSE(HandleTerrainCommand(c.Command));
        Map.ToolCursorFlag = 1;
    }
    g_PointerMode = 0;
    Space(false);
}

TEST_F(TerrainCommandsTest, HoldingTheSpaceBarLevelsEveryFrameWhileTheEditCursorShows)
{
    Raise(6);
    const int raised = CursorHeight();
    g_TerrainEditMode = 1;
    g_TerrainToolLevelSetting = 10; // level 2, the flat map's height
    g_TerrainToolLevelling = 1;
    SetTerrainEditToolLevel();
    SetTerrainEditLevelling();
    g_PointerMode = 1;
    Space(true);
    int frames = 0;
    for (; frames < 40 && CursorHeight() != 8; ++frames)
        ASSERT_TRUE(HandleTerrainCommand(0));
    EXPECT_EQ(CursorHeight(), 8) << "from " << raised;
    EXPECT_GT(frames, 0);
    EXPECT_EQ(g_TerrainUndoPosition, GetUndoPosition());

    // Without the edit cursor the held bar does nothing.
    g_PointerMode = 0;
    Space(false);
    Raise(2);
    g_TerrainEditMode = 1;
    g_PointerMode = 1;
    Space(true);
    const int before = CursorHeight();
    Map.ToolCursorFlag = 0;
    EXPECT_FALSE(HandleTerrainCommand(0));
    EXPECT_EQ(CursorHeight(), before);
    // Nor without the bar.
    Map.ToolCursorFlag = 1;
    g_PointerMode = 0;
    Space(false);
    EXPECT_FALSE(HandleTerrainCommand(0));
    EXPECT_EQ(CursorHeight(), before);
    // A left click levels once.
    EXPECT_TRUE(HandleTerrainCommand(kCmdMapClick));
    EXPECT_LT(CursorHeight(), before);
}

TEST_F(TerrainCommandsTest, TheNewMapChoiceAsksForConfirmationWithItsMessage)
{
    g_TerrainEditMode = 2;
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        ShowGameWindow(kConfirmWindow, 0);
        EXPECT_FALSE(HandleTerrainCommand(299 + k));
        EXPECT_EQ(g_TerrainInitKind, k);
        EXPECT_TRUE(HandleTerrainCommand(305));
        EXPECT_TRUE(Open(kConfirmWindow));
        EXPECT_EQ(g_ConfirmRequest.kind, 17);
        EXPECT_EQ(g_ConfirmRequest.variant, 0);
        EXPECT_EQ(g_ConfirmRequest.messageGroup, 2);
        EXPECT_EQ(g_ConfirmRequest.messageId, 23 + k);
    }
}

TEST_F(TerrainCommandsTest, ClearingTheMapEachWayEmptiesTheUndoRing)
{
    struct Case {
        int Choice;
        int Height; // the cursor cell's height afterwards; -1 kept as raised
    };
    for (const Case c : {Case{0, -1}, Case{1, 8}, Case{2, 0}}) {
        SCOPED_TRACE(c.Choice);
        Map.ResetUndo();
        g_TerrainUndoPosition = 0;
        Raise(3);
        const int raised = CursorHeight();
        g_TerrainEditMode = 2;
        g_TerrainInitKind = c.Choice;
        ASSERT_TRUE(HandleTerrainCommand(305));
        // Another kind's answer is not this handler's.
        g_ConfirmRequest.kind = 20;
        EXPECT_FALSE(HandleTerrainConfirmation(kPartAction));
        g_ConfirmRequest.kind = 17;
        EXPECT_TRUE(HandleTerrainConfirmation(kPartAction));
        EXPECT_FALSE(Open(kConfirmWindow));
        EXPECT_EQ(CursorHeight(), c.Height < 0 ? raised : c.Height);
        if (c.Height >= 0) {
            EXPECT_EQ(Map.GetHeight(3, 250), c.Height);
        }
        EXPECT_EQ(GetUndoStepCount(), 0);
        EXPECT_FALSE(Map.CanUndo());
        EXPECT_EQ(g_TerrainUndoPosition, 0);
    }
    // "No" closes the confirmation and changes nothing.
    Raise(1);
    const int before = CursorHeight();
    g_TerrainEditMode = 2;
    g_TerrainInitKind = 2;
    HandleTerrainCommand(305);
    EXPECT_TRUE(HandleTerrainConfirmation(kPartCancel));
    EXPECT_FALSE(Open(kConfirmWindow));
    EXPECT_EQ(CursorHeight(), before);
    EXPECT_EQ(GetUndoStepCount(), 1);
}

TEST_F(TerrainCommandsTest, ClosingTheWindowForgetsTheUndoHistory)
{
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        ShowGameWindow(kTerrainWindow, 1);
        g_ActiveWindow = kTerrainWindow;
        Raise(2);
        g_TerrainEditMode = mode;
        EXPECT_TRUE(HandleTerrainCommand(465));
        EXPECT_EQ(GetUndoStepCount(), 0);
        EXPECT_EQ(g_TerrainUndoPosition, 0);
        EXPECT_FALSE(Open(kTerrainWindow));
    }
}

} // namespace

namespace {

// A world load or the rail tools' slope shaping empties the ring while the
// window may be closed; the shown position follows at once.
TEST_F(TerrainCommandsTest, EmptyingTheRingAnywhereShowsPositionZero)
{
    Raise(5);
    ASSERT_EQ(g_TerrainUndoPosition, 5);
    Map.ResetUndo();
    EXPECT_EQ(g_TerrainUndoPosition, 0);
    EXPECT_EQ(GetUndoPosition(), 0);
}

} // namespace

namespace {

// With a scene, clearing the map resets the world's managers and asks the
// scene to rebuild its three map draw lists.
TEST_F(TerrainCommandsTest, ClearingTheMapResetsTheWorldAndAsksTheSceneToRebuild)
{
    const GameHooks hooks = g_GameHooks;
    // What the world's reset recomputes, down to the accounts.
    KeptGlobals kept;
    kept.Keep(g_AreaStats, g_CityStats, g_LandPriceTable, g_NearbyPropertyList, g_PropertyTable, g_FacilityBalances,
              g_CellFlagTable, g_YearlyValue);
    FinanceSnapshot economy;
    // The scene makes its own input state and camera controller.
    g_pInputState = nullptr;
    g_pCameraControl = nullptr;
    auto scene = std::make_unique<CGameScene>(nullptr);
    g_pGameScene = scene.get();

    for (int choice : {0, 1, 2}) {
        SCOPED_TRACE(choice);
        scene->StructureSceneFlag = 2;
        scene->ModelSceneFlag = 0;
        scene->ObjectSceneFlag = 0;
        g_TerrainEditMode = 2;
        g_TerrainInitKind = choice;
        g_ConsumptionTaxBase = 99;
        ASSERT_TRUE(HandleTerrainCommand(305));
        ASSERT_TRUE(HandleTerrainConfirmation(kPartAction));
        // The accounts started again.
        EXPECT_EQ(g_ConsumptionTaxBase, 0);
        EXPECT_EQ(scene->StructureSceneFlag, 3);
        EXPECT_EQ(scene->ModelSceneFlag, 1);
        EXPECT_EQ(scene->ObjectSceneFlag, 1);
    }

    g_pGameScene = nullptr;
    scene.reset();
    g_GameHooks = hooks;
    delete g_pInputState;
    delete g_pCameraControl;
    g_pInputState = &Input;
    g_pCameraControl = &Camera;
}

} // namespace
