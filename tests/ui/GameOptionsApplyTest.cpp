/*
 * Checks that the option table drives the rest of the game state. A click reaches an option in two
 * steps: BuildOptionPageRows writes the listed options of a page into g_OptionRowMap, and
 * HandleOptionWindowCommand turns a row command back into an option through that map. Changing an
 * option may switch others on or off and open windows, and ApplyOptions carries the flags over
 * into globals such as the far clip distance, the panel origin and the train list length. Since
 * all of this is global, the fixture saves it before each test and puts it back afterwards.
 */
#include "ui/GameOptionsApply.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "render/ModelPlacement.h"
#include "sim/Accounts.h"
#include "sim/DevelopManager.h"
#include "ui/GameMessages.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainPoses.h"
#include "trains/TrainTypeList.h"
#include "ui/UiCommands.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/TrainSelection.h"
#include "support/KeptSavedState.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

class GameOptionsApplyTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    // The copies are made before a test changes anything. m_Table is also read directly by the
    // test of the built-in table.
    void SetUp() override
    {
        std::memcpy(m_Table, g_OptionTable, sizeof m_Table);
        // What the options' application takes from the train marks.
        std::memcpy(m_PlatformMarks, g_TrainPlatformMarks, sizeof m_PlatformMarks);
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        std::memcpy(m_Stack, g_WindowStack, sizeof m_Stack);
        m_Page = g_OptionPage;
        m_Selected = g_SelectedTrain;
        m_Top = g_TrainListTop;
        m_Rows = g_TrainListRows;
        m_Language = g_LanguageIndex;
        m_Pause = g_TimeSpeed;
    }
    // The table goes back first, because ApplyOptions derives other globals from it. Applying
    // earlier would leave those set from the options of the test.
    void TearDown() override
    {
        std::memcpy(g_OptionTable, m_Table, sizeof m_Table);
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        std::memcpy(g_WindowStack, m_Stack, sizeof m_Stack);
        g_OptionPage = m_Page;
        g_SelectedTrain = m_Selected;
        g_TrainListTop = m_Top;
        g_TrainListRows = m_Rows;
        g_LanguageIndex = m_Language;
        g_TimeSpeed = m_Pause;
        ApplyOptions();
        // The marks are restored after ApplyOptions, since applying the options can change them.
        std::memcpy(g_TrainPlatformMarks, m_PlatformMarks, sizeof m_PlatformMarks);
    }
    // Shows page `page` as the option window lists it and runs the row of
    // option `option` on it.
    static void RowCommand(int option)
    {
        // Pages hold 13 options each, and a row number counts only the listed ones. Option 15, for
        // example, is on page 1, so the page command is 345; it is listed after 13 and 14, which
        // makes it row 2 and its command 473.
        const int page = option / kOptionsPerPage;
        BuildOptionPageRows(page, false);
        HandleOptionWindowCommand(344 + page);
        for (int row = 0; row < g_OptionRowCount[page]; ++row)
            if (g_OptionRowMap[page * kOptionRowMapStride + row] == option) {
                HandleOptionWindowCommand(471 + row);
                return;
            }
        // Reached only if the page does not list the option. Without this failure a test that
        // expects no change would pass although no command was ever sent.
        ADD_FAILURE() << "option " << option << " is not listed";
    }

    // SetUp and TearDown copy by the size of these members, so their dimensions must match those
    // of the globals.
    GameOptionEntry m_Table[kGameOptionCount];
    uint8_t m_PlatformMarks[60][kSelectionPlatforms];

private:
    GameWindowRecord m_Windows[kGameWindowCount];
    int32_t m_Stack[kGameWindowCount];
    int32_t m_Page = 0, m_Selected = 0, m_Top = 0, m_Rows = 0, m_Language = 0;
    TimeSpeedState m_Pause;
};

TEST_F(GameOptionsApplyTest, BuiltInTableFollowsTheRules)
{
    const std::vector<int> notOffered = {11, 23, 24, 25, 30, 31, 32, 33, 34, 35, 36, 37, 38, 43, 44, 45, 46, 47,
                                         48, 49, 50, 51, 63, 64, 73, 74, 75, 76, 77, 81, 82, 83, 84, 85, 86, 87,
                                         88, 89, 90, 95, 96, 97, 98, 99, 100, 101, 102, 103};
    const std::vector<int> onByDefault = {0, 1, 2, 3, 5, 6, 13, 17, 21, 26, 27, 28, 29, 57, 60, 65, 66, 70, 80, 91, 92, 93};
    for (int n = 0; n < kGameOptionCount; ++n) {
        SCOPED_TRACE(n);
        const GameOptionEntry& e = m_Table[n];
        // Options from 105 on and those in notOffered share the default flag -1, which tells them
        // apart from an offered option that is off, with 0.
        const bool unused = (n >= 105) || std::find(notOffered.begin(), notOffered.end(), n) != notOffered.end();
        if (unused) {
            EXPECT_EQ(e.defaultFlag, -1);
            continue;
        }
        const bool on = std::find(onByDefault.begin(), onByDefault.end(), n) != onByDefault.end();
        EXPECT_EQ(e.defaultFlag, on ? 1 : 0);
        // Most offered options have listing 7. Value 0 means that no page lists the option, as
        // with 12, and 104 with value 2 is listed in map construction. The n >= 104 below can only
        // be 104 here, as higher numbers have already been skipped.
        uint32_t listing = 7;
        if (n == 12 || n == 20 || n == 22 || n == 71 || n == 72)
            listing = 0;
        else if (n == 79 || n == 80 || n >= 104)
            listing = 2;
        EXPECT_EQ(e.listing, listing);
    }
    EXPECT_EQ(m_Table[12].defaultValue, 2);
    EXPECT_EQ(m_Table[26].defaultValue, 43200);
    EXPECT_EQ(m_Table[70].defaultValue, 4);
    EXPECT_EQ(m_Table[18].dependency, 3);
    EXPECT_EQ(m_Table[19].dependency, 4);
}

TEST_F(GameOptionsApplyTest, GameResetKeepsLanguageNumbersFontSoundAndTimeOfDay)
{
    for (int n : {3, 70, 71, 72, 91, 92, 93, 26}) {
        // Each flag is set to something other than its default and each value to 777, so that
        // whatever a reset touches can be told from what it leaves.
        g_OptionTable[n].flag = static_cast<int8_t>(g_OptionTable[n].defaultFlag == 1 ? 0 : 1);
        g_OptionTable[n].value = 777;
    }
    ResetGameOptionsToDefaults();
    EXPECT_EQ(g_OptionTable[kOptionCameraGrip].flag, 1);
    EXPECT_EQ(g_OptionTable[kOptionCameraGrip].value, 0);
    for (int n : {70, 71, 72, 91, 92, 93}) {
        EXPECT_NE(g_OptionTable[n].flag, g_OptionTable[n].defaultFlag) << n;
        EXPECT_EQ(g_OptionTable[n].value, 777) << n;
    }
    // This option is reset only by half: its flag returns to the default, but the chosen time
    // stays.
    EXPECT_EQ(g_OptionTable[kOptionFixedTimeOfDay].flag, 1);
    EXPECT_EQ(g_OptionTable[kOptionFixedTimeOfDay].value, 777);

    // The full reset keeps only the language.
    ResetOptionsToDefaults();
    EXPECT_EQ(g_OptionTable[kOptionDigitGrouping].value, 4);
    EXPECT_EQ(g_OptionTable[kOptionFixedTimeOfDay].value, 43200);
    // The 777 was set before both resets, so it has survived the full one as well.
    EXPECT_EQ(g_OptionTable[kOptionLanguage].value, 777);
}

TEST_F(GameOptionsApplyTest, FarClipAndPanelOrigin)
{
    struct Case {
        std::vector<int> On;
        float Clip;
    };
    // With none of the flags set the distance is 900, which is also what option 17 stands for.
    // When 16 and 19 are both on, the longer distance wins.
    const Case cases[] = {{{}, 900.0f}, {{16}, 700.0f}, {{18}, 1100.0f}, {{19}, 1500.0f}, {{16, 19}, 1500.0f}};
    for (const Case& c : cases) {
        // All four flags are cleared first, because 17 is on by default and the previous case may
        // have left others set.
        for (int n = 16; n <= 19; ++n)
            g_OptionTable[n].flag = 0;
        for (int n : c.On)
            g_OptionTable[n].flag = 1;
        ApplyOptions();
        EXPECT_EQ(g_FarClip, c.Clip);
    }
    g_OptionTable[kOptionWideMargin].flag = 1;
    ApplyOptions();
    EXPECT_EQ(g_UiOriginX, 64);
    EXPECT_EQ(g_UiOriginY, 36);
    g_OptionTable[kOptionWideMargin].flag = 0;
    ApplyOptions();
    EXPECT_EQ(g_UiOriginX, 20);
    EXPECT_EQ(g_UiOriginY, 11);
}

// With 40 trains the last index is 39, so the selection of 45 is pulled back to it. The list then
// scrolls to 40 - 10 = 30, which puts train 39 in the last of the ten visible rows.
TEST_F(GameOptionsApplyTest, ShortTrainListSelectsAndScrollsToTheLastTrain)
{
    g_OptionTable[kOptionLongTrainList].flag = 0;
    g_SelectedTrain = 45;
    g_TrainListRows = 10;
    g_TrainListTop = 5;
    ApplyOptions();
    EXPECT_EQ(g_TrainListLength, 40);
    EXPECT_EQ(g_SelectedTrain, 39);
    EXPECT_EQ(g_TrainListTop, 30);
}

TEST_F(GameOptionsApplyTest, RowCommandsFollowTheChangeRules)
{
    // Option 8 on while 9 is on: 9 goes off and window 4 opens.
    g_OptionTable[kOptionTrainTracking].flag = 1;
    g_OptionTable[kOptionHeightCutPanel].flag = 0;
    RowCommand(8);
    EXPECT_EQ(g_OptionTable[kOptionHeightCutPanel].flag, 1);
    EXPECT_EQ(g_OptionTable[kOptionTrainTracking].flag, 0);
    EXPECT_EQ(IsGameWindowOpen(kHeightCutWindow), 1);
    // Option 8 off also switches the cross-section display off.
    g_OptionTable[kOptionHeightCut].flag = 1;
    RowCommand(8);
    EXPECT_EQ(g_OptionTable[kOptionHeightCut].flag, 0);

    // Option 15 on, then its row again: 16, 18, 19 off, 17 on, 15 off.
    g_OptionTable[kOptionViewRange].flag = 0;
    RowCommand(15);
    EXPECT_EQ(g_OptionTable[kOptionViewRange].flag, 1);
    g_OptionTable[kOptionViewRange1500].flag = 1;
    RowCommand(15);
    EXPECT_EQ(g_OptionTable[kOptionViewRange].flag, 0);
    EXPECT_EQ(g_OptionTable[kOptionViewRange900].flag, 1);
    EXPECT_EQ(g_OptionTable[kOptionViewRange1500].flag, 0);
    // The distance follows the row command directly; the test does not call ApplyOptions itself.
    EXPECT_EQ(g_FarClip, 900.0f);

    // Dependency: option 1 needs option 0.
    g_OptionTable[kOptionSatelliteMap].flag = 0;
    g_OptionTable[kOptionSatelliteSeeThrough].flag = 1;
    // The click is refused while option 0 is off, and the flag keeps its value instead of being
    // cleared. Once option 0 is on, the same click switches it off.
    RowCommand(1);
    EXPECT_EQ(g_OptionTable[kOptionSatelliteSeeThrough].flag, 1);
    g_OptionTable[kOptionSatelliteMap].flag = 1;
    RowCommand(1);
    EXPECT_EQ(g_OptionTable[kOptionSatelliteSeeThrough].flag, 0);

    // Digit grouping: value 4 on, 3 off.
    RowCommand(70);
    // The row is clicked only once, so this relies on the option being on in the built-in table,
    // with value 4.
    EXPECT_EQ(g_OptionTable[kOptionDigitGrouping].flag, 0);
    EXPECT_EQ(g_OptionTable[kOptionDigitGrouping].value, 3);
}

TEST_F(GameOptionsApplyTest, LanguageCyclesOneToFiveAndNeverZero)
{
    // Zero is a possible starting value but never a result of the change. Seven steps are enough
    // to pass 5 and see the count return to 1 and not to 0.
    g_OptionTable[kOptionLanguage].value = 0;
    std::vector<int> seen;
    for (int i = 0; i < 7; ++i) {
        ChangeOption(kOptionLanguage);
        seen.push_back(g_OptionTable[kOptionLanguage].value);
        EXPECT_EQ(g_LanguageIndex, g_OptionTable[kOptionLanguage].value);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 1, 2}));
    // The fixture restores the language index; the texts are put back here.
    ResetLanguageTextsToBuiltIn();
}

TEST_F(GameOptionsApplyTest, RowCommandsActOnlyOnRowsThePageListed)
{
    // Page 0 holds 0..12 but lists neither 11 (not offered) nor 12 (never
    // listed): eleven rows.
    BuildOptionPageRows(0, false);
    // Thirteen options less the two that are not listed give rows 0 to 10. The map entries behind
    // them are set to -1.
    EXPECT_EQ(g_OptionRowCount[0], 11);
    EXPECT_EQ(g_OptionRowMap[10], 10);
    EXPECT_EQ(g_OptionRowMap[11], -1);
    // Page 8 in map-construction mode lists 104 only.
    BuildOptionPageRows(8, true);
    EXPECT_EQ(g_OptionRowCount[8], 1);
    EXPECT_EQ(g_OptionRowMap[8 * kOptionRowMapStride], 104);

    // A row past the listed ones changes nothing, even with a stale map entry.
    HandleOptionWindowCommand(344);
    g_OptionRowMap[12] = 3;
    const int8_t before = g_OptionTable[kOptionCameraGrip].flag;
    // Command 483 is row 12, beyond the eleven listed rows. It is still reported as handled, since
    // it lies in the range of the row commands, but the row count stops it before the map entry is
    // used.
    EXPECT_TRUE(HandleOptionWindowCommand(483));
    EXPECT_EQ(g_OptionTable[kOptionCameraGrip].flag, before);
    // Pages.
    EXPECT_TRUE(HandleOptionWindowCommand(353));
    EXPECT_EQ(g_OptionPage, 9);
    // 470 lies just below the first row command, 471, and is left for other handlers.
    EXPECT_FALSE(HandleOptionWindowCommand(470));
}

TEST_F(GameOptionsApplyTest, PanelTogglesKeepOneOfTheThreePanels)
{
    g_OptionTable[kOptionHeightCutPanel].flag = 1;
    // Command 87 switches the timer panel on and, as only one of these panels may be on, the
    // height cut panel off. Command 136 later switches the timer panel off and closes its window.
    EXPECT_TRUE(HandlePanelToggleCommand(87));
    EXPECT_EQ(g_OptionTable[kOptionHeightCutPanel].flag, 0);
    EXPECT_EQ(g_OptionTable[kOptionTimerPanel].flag, 1);
    EXPECT_EQ(IsGameWindowOpen(kCalendarWindow), 1);
    EXPECT_TRUE(HandlePanelToggleCommand(136));
    EXPECT_EQ(g_OptionTable[kOptionTimerPanel].flag, 0);
    EXPECT_EQ(IsGameWindowOpen(kCalendarWindow), 0);
    EXPECT_FALSE(HandlePanelToggleCommand(83));
}

TEST_F(GameOptionsApplyTest, MapAutoUpdateAndModelDetailFollowTheirOptions)
{
    // The fixture saves neither the detail setting nor the manager pointer, so the test keeps both
    // itself.
    const int32_t force = g_ForceFullDetail;
    CDevelopManager* const previous = g_pDevelopManager;
    auto manager = std::make_unique<CDevelopManager>();
    g_pDevelopManager = manager.get();
    struct Case {
        int8_t AutoUpdate, FasterDisplay;
        int32_t MapAutoUpdate, FullDetail;
    };
    // The two options work independently: the map update equals its own flag, and full detail is
    // the opposite of the faster display flag.
    const Case cases[] = {{1, 1, 1, 0}, {0, 1, 0, 0}, {1, 0, 1, 1}, {0, 0, 0, 1}};
    for (const Case& c : cases) {
        g_OptionTable[kOptionMapAutoUpdate].flag = c.AutoUpdate;
        g_OptionTable[kOptionFasterDisplay].flag = c.FasterDisplay;
        ApplyOptions();
        // The braces turn the int8_t into an int, which would otherwise be printed as a character.
        EXPECT_EQ(manager->MapAutoUpdate, c.MapAutoUpdate) << int{c.AutoUpdate};
        EXPECT_EQ(g_ForceFullDetail, c.FullDetail) << int{c.FasterDisplay};
    }
    // The row of option 21 switches the detail at once.
    g_OptionTable[kOptionFasterDisplay].flag = 1;
    RowCommand(21);
    EXPECT_EQ(g_ForceFullDetail, 1);
    // The pointer is put back while the manager still exists, so it does not dangle when the
    // unique_ptr frees the object.
    g_pDevelopManager = previous;
    // Without a development manager only the detail changes.
    g_OptionTable[kOptionFasterDisplay].flag = 1;
    ApplyOptions();
    EXPECT_EQ(g_ForceFullDetail, 0);
    g_ForceFullDetail = force;
}

TEST_F(GameOptionsApplyTest, DescendingPurchaseOrderRebuildsTheListAndCentresTheChosenType)
{
    ::TrainCatalogueScope catalogue;
    const TrainTypeListState savedList = g_TrainTypeList;
    const TrainTypeStatusTables savedStatus = g_TrainTypeStatus;
    const int savedRows = g_TypeListRows;
    // Each type gets its own id as its sort order, so in the ascending list a type's position
    // equals its id and the expected numbers can be worked out by hand.
    for (int id = 0; id < 30; ++id) {
        TrainFileRecordBytes file;
        file.Word(TrainFileOffset::Order, id);
        const auto block = TrainRecordBlock({file});
        ASSERT_EQ(catalogue->ParseTrainRecords(block.data(), id, 1), 1);
        g_TrainTypeStatus.current[id] = 2;
    }
    g_TypeListRows = 14;
    g_OptionTable[kOptionReverseTrainList].flag = 0;
    BuildTrainTypeList(3);
    // Only the type id is set here; the call below works out the matching position in the list.
    g_TrainTypeList.selectedTypeId = 5;
    ClampTrainTypeSelection();
    ASSERT_EQ(g_TrainTypeList.selectedPosition, 5);

    RowCommand(69);
    EXPECT_EQ(g_OptionTable[kOptionReverseTrainList].flag, 1);
    // Highest id first: type 5 stands at 24; centred that is row 17, but the
    // list ends 14 rows after row 16.
    EXPECT_EQ(g_TrainTypeList.typeIds[0], 29);
    EXPECT_EQ(g_TrainTypeList.selectedPosition, 24);
    EXPECT_EQ(g_TrainTypeList.firstRow, 16);
    RowCommand(69);
    EXPECT_EQ(g_TrainTypeList.typeIds[0], 0);
    // Back in ascending order, type 5 stands at position 5. Centring it in 14 rows would start the
    // list at 5 - 7 = -2, so the first row is held at 0.
    EXPECT_EQ(g_TrainTypeList.firstRow, 0);

    // The fixture does not cover the type list, so its rows, contents and status tables are
    // restored here.
    g_TypeListRows = savedRows;
    g_TrainTypeList = savedList;
    g_TrainTypeStatus = savedStatus;
}

TEST_F(GameOptionsApplyTest, OptionWindowCommandsActOnlyWhileItIsTheActiveWindow)
{
    const int32_t active = g_ActiveWindow;
    const ConfirmRequest request = g_ConfirmRequest;
    g_OptionPage = 0;
    // The same command is sent twice, first with another window active and then with the option
    // window active. Only the second changes the page: 346 is 344 + 2, so page 2.
    g_ActiveWindow = kTrainWindow;
    EXPECT_FALSE(HandleOptionsCommand(346));
    EXPECT_EQ(g_OptionPage, 0);
    g_ActiveWindow = kOptionsWindow;
    EXPECT_TRUE(HandleOptionsCommand(346));
    EXPECT_EQ(g_OptionPage, 2);
    EXPECT_FALSE(HandleOptionsCommand(6));

    // The reset button asks first.
    g_ConfirmRequest = {};
    EXPECT_TRUE(HandleOptionsCommand(462));
    EXPECT_EQ(IsGameWindowOpen(kConfirmWindow), 1);
    EXPECT_EQ(g_ConfirmRequest.kind, 20);
    EXPECT_EQ(g_ConfirmRequest.messageGroup, 2);
    // Group 2, id 60 is the message that asks whether all items should go back to their initial
    // values.
    EXPECT_EQ(g_ConfirmRequest.messageId, 60);
    // With the confirmation open, 462 is its answer and not a second request.
    g_ConfirmRequest = {13, 1, 7, 14};
    EXPECT_FALSE(HandleOptionsCommand(462));
    // The kind is still the 13 set above and not 20, so the open request has not been overwritten.
    EXPECT_EQ(g_ConfirmRequest.kind, 13);

    g_ActiveWindow = active;
    g_ConfirmRequest = request;
}

TEST_F(GameOptionsApplyTest, PanelTogglesWaitForTheConfirmationFileMenuAndResultScreen)
{
    struct Case {
        int OpenWindow; // 0: none
        bool Acts;
    };
    // The train window is listed to show that an open window does not block the toggles by itself;
    // only the other three do.
    const Case cases[] = {
        {0, true}, {kConfirmWindow, false}, {kFileMenuWindow, false}, {kTitleWindow, false}, {kTrainWindow, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.OpenWindow);
        // All four windows are closed before each case, so that the one opened next is the only
        // one of them that can refuse the command.
        for (int id : {kTitleWindow, kFileMenuWindow, kTrainWindow, kConfirmWindow})
            g_GameWindows[id].open = 0;
        if (c.OpenWindow)
            g_GameWindows[c.OpenWindow].open = 1;
        g_OptionTable[kOptionGrid].flag = 0;
        // The return value and the flag are checked together: a refused command reports false and
        // leaves the grid off.
        EXPECT_EQ(HandleDisplayToggleCommand(81), c.Acts);
        EXPECT_EQ(g_OptionTable[kOptionGrid].flag, c.Acts ? 1 : 0);
    }
}

TEST_F(GameOptionsApplyTest, StationSettingsPerPlatformAreRefusedOnceTheGameIsOver)
{
    const int32_t over = g_MoneyTier.GameOver;
    const auto post = g_GameHooks.PostGameMessage;
    // The list is static because the hook is a plain function pointer: a lambda with captures
    // would not convert to one, while a static can be used without a capture. It is cleared since
    // it outlives a single run of the test.
    static std::vector<int> posted;
    posted.clear();
    g_GameHooks.PostGameMessage = [](int group, int id, int) { posted.push_back(group * 64 + id); };
    g_OptionTable[kOptionPlatformTimetables].flag = 0;
    g_MoneyTier.GameOver = 1;
    RowCommand(52);
    EXPECT_EQ(g_OptionTable[kOptionPlatformTimetables].flag, 0);
    // Exactly one message was posted, group 2, id 1, which says that the game is already over and
    // settings cannot be changed.
    EXPECT_EQ(posted, (std::vector<int>{2 * 64 + 1}));
    g_MoneyTier.GameOver = 0;
    RowCommand(52);
    EXPECT_EQ(g_OptionTable[kOptionPlatformTimetables].flag, 1);
    // The count is still 1, so the accepted change posted nothing.
    EXPECT_EQ(posted.size(), 1u);
    g_MoneyTier.GameOver = over;
    g_GameHooks.PostGameMessage = post;
}
