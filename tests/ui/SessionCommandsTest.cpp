#include "ui/GameWindows.h"
#include "support/GameDataFixture.h"

#include "ui/SessionCommands.h"
#include "core/SlotPreviews.h"
#include "core/WorldPointers.h"
#include "ui/DiagramWizard.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/UiInput.h"
#include "ui/WizardStopList.h"
#include "ui/windows/game/FilePageState.h"
#include "platform/PlatPath.h"
#include "world/MapData.h"
#include "world/TerrainColours.h"

#include "support/RecordingDevice.h"
#include "support/ThumbnailLibrary.h"
#include "core/GameWindowIds.h"
#include "core/GameOptions.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window table as far as the commands use it: the open flag of each
// window record (the second word of its 56 bytes, where the interface keeps
// it).
int WindowOpen(int id)
{
    int32_t open = 0;
    open = g_GameWindows[id].open;
    return open;
}

void SetWindowOpen(int id, int32_t open)
{
    g_GameWindows[id].open = open;
}

// The ids of the open windows, ascending.
std::vector<int> OpenWindows()
{
    std::vector<int> ids;
    for (int id = 0; id < kGameWindowCount; ++id)
        if (WindowOpen(id))
            ids.push_back(id);
    return ids;
}

class SessionCommandsTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        std::memset(g_GameWindows, 0, sizeof(g_GameWindows));
        // The map picture a save carries, the wizard's state its start sets
        // up, what the windows' opening and closing change (the sound they
        // queue and the register page's list flag) and the interface's
        // in-game flag, which the file pages' start reads.
        m_Kept.Keep(g_MapPicture, g_WizardStopList, g_DiagramWizard, g_PendingUiSound, g_RegisterListShown,
                    g_InGameUi);
        g_InGameUi = 0;
        m_Map = g_pMapData;
        ResetFlags();
    }
    void TearDown() override
    {
        ResetFlags();
        g_BenchmarkRunRequest = -1;
        g_pMapData = m_Map;
        m_FlatMap.reset();
        m_Kept.Restore();
        GameDataTest::TearDown();
    }
    // A flat map for the save's map picture.
    void MakeFlatMap()
    {
        m_FlatMap = std::make_unique<CMapData>();
        m_FlatMap->ResetToFlat(2);
        g_pMapData = m_FlatMap.get();
    }
    static void ResetFlags()
    {
        g_FilePageStartRequest = g_SlotSaveRequest = g_SlotDeleteRequest = 0;
        g_DiagramWizardRequest = g_SystemSettingsSaveRequest = 0;
        g_StartKindFlag = g_SlotPageRefresh = g_SlotListRefresh = g_SystemSettingsSaved = 0;
        g_MapMakeWorkingValues[0] = g_MapMakeWorkingValues[1] = g_MapMakeWorkingValues[2] = 0;
        g_MapMakePending = 0;
    }

private:
    KeptGlobals m_Kept;
    CMapData* m_Map = nullptr;
    std::unique_ptr<CMapData> m_FlatMap;
};

TEST_F(SessionCommandsTest, RequestWaitsWhileItsWindowIsClosed)
{
    g_CurrentSlot = 72;
    g_CurrentSlotKind = 3;
    g_SlotSaveRequest = 1;
    g_SlotDeleteRequest = 1;
    g_SystemSettingsSaveRequest = 1;
    g_DiagramWizardRequest = 1;
    g_FilePageStartRequest = 1;
    EXPECT_EQ(ProcessSessionCommands(), 1);
    EXPECT_EQ(g_SlotSaveRequest, 1);
    EXPECT_EQ(g_SlotDeleteRequest, 1);
    EXPECT_EQ(g_SystemSettingsSaveRequest, 1);
    EXPECT_EQ(g_DiagramWizardRequest, 1);
    EXPECT_EQ(g_FilePageStartRequest, 1);
    EXPECT_TRUE(OpenWindows().empty());
    EXPECT_FALSE(std::filesystem::exists("savedata/DVMap02.dqx"));
    EXPECT_FALSE(std::filesystem::exists("savedata/DVSystem.dat"));
}

TEST_F(SessionCommandsTest, SaveMarksMapSlotsAsNewGamesAndGameSlotsAsSaves)
{
    const struct {
        int Slot;
        int Kind;
        int32_t Scenario;
    } cases[] = {{72, 3, kScenarioNewGame}, {31, 2, kScenarioSavedGame}};
    SetWindowOpen(kFileSavePage, 1);
    MakeFlatMap();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Slot);
        // A place on screen that showing the page again would change.
        g_GameWindows[kFileSavePage].x = -5;
        // A picture the flat map does not have: the save draws the map
        // picture again first and carries that one.
        std::fill(std::begin(g_MapPicture), std::end(g_MapPicture), uint8_t{0xEE});
        g_CurrentSlot = c.Slot;
        g_CurrentSlotKind = c.Kind;
        g_SlotSaveRequest = 1;
        g_SlotPageRefresh = g_SlotListRefresh = 0;
        ProcessSessionCommands();
        EXPECT_EQ(g_SlotSaveRequest, 0);
        EXPECT_EQ(g_ScenarioId, c.Scenario);
        EXPECT_EQ(g_SlotPreviews[c.Slot].Present, 1);
        EXPECT_EQ(g_SlotPreviews[c.Slot].Damaged, 0);
        EXPECT_EQ(g_SlotPreviews[c.Slot].ScenarioId, c.Scenario);
        EXPECT_EQ(g_SlotPreviews[c.Slot].NewGameFlag, 0);
        EXPECT_EQ(g_SlotPageRefresh, 1);
        EXPECT_EQ(g_SlotListRefresh, 1);
        EXPECT_NE(g_MapPicture[0], 0xEE);
        EXPECT_EQ(std::memcmp(g_SlotPreviews[c.Slot].MapPicture, g_MapPicture, sizeof(g_MapPicture)), 0);
        EXPECT_EQ(OpenWindows(), std::vector<int>{40});
        EXPECT_EQ(g_GameWindows[kFileSavePage].x, -5);
    }
}

// A save that cannot be written keeps the slot's earlier file and tells the
// player, on the save page and on the registration page alike.
TEST_F(SessionCommandsTest, FailedSaveKeepsTheEarlierFileAndTellsThePlayer)
{
    for (int page : {40, 42}) {
        SCOPED_TRACE(page);
        std::memset(g_GameWindows, 0, sizeof(g_GameWindows));
        SetWindowOpen(page, 1);
        g_CurrentSlot = page == 40 ? 31 : 11;
        g_CurrentSlotKind = page == 40 ? 2 : 1;
        g_GameHeader.GameName[0] = u'A';
        ASSERT_TRUE(SaveSlotFile(g_CurrentSlotKind));
        const std::string path = PlatResolvePath(GetSlotFileName(g_CurrentSlot, g_CurrentSlotKind));
        const std::string earlier = ReadBytes(path);
        ClearGameMessages();

        // The temporary file cannot be made: a folder stands in its way.
        std::filesystem::create_directories(path + ".tmp/x");
        g_GameHeader.GameName[0] = u'B';
        g_SlotSaveRequest = 1;
        ProcessSessionCommands();
        EXPECT_EQ(g_SlotSaveRequest, 0);
        EXPECT_EQ(ReadBytes(path), earlier);
        EXPECT_EQ(g_SlotPreviews[g_CurrentSlot].Present, 1);
        EXPECT_EQ(g_SlotPreviews[g_CurrentSlot].GameName[0], u'A');
        EXPECT_EQ(g_MessageQueue.entries[0].active, 1);
        EXPECT_EQ(g_MessageQueue.entries[0].group, 2);
        EXPECT_EQ(g_MessageQueue.entries[0].id, 57);
        std::filesystem::remove_all(path + ".tmp");

        // Saved, nothing is said.
        ClearGameMessages();
        g_SlotSaveRequest = 1;
        ProcessSessionCommands();
        EXPECT_EQ(g_MessageQueue.entries[0].active, 0);
    }
    ClearGameMessages();
}

TEST_F(SessionCommandsTest, DeleteRemovesTheFileAndReopensThePage)
{
    SetWindowOpen(kFileSavePage, 1);
    // Closing the page puts its slide back to the default; opening it places
    // it at the panel origin.
    g_GameWindows[kFileSavePage].slideX = 77;
    g_GameWindows[kFileSavePage].x = -5;
    ASSERT_NE(g_WindowDefaults[kFileSavePage].slideX, 77);
    g_CurrentSlot = 45;
    g_CurrentSlotKind = 2;
    ASSERT_TRUE(SaveSlotFile(2));
    ASSERT_TRUE(ReadSlotPreviewByNumber(45, 2));
    g_SlotDeleteRequest = 1;
    ProcessSessionCommands();
    EXPECT_EQ(g_SlotDeleteRequest, 0);
    EXPECT_FALSE(std::filesystem::exists(PlatResolvePath("savedata\\DVSave15.dqx")));
    EXPECT_EQ(g_SlotPreviews[45].Present, 0);
    EXPECT_EQ(OpenWindows(), std::vector<int>{40});
    EXPECT_EQ(g_GameWindows[kFileSavePage].slideX, g_WindowDefaults[kFileSavePage].slideX);
    EXPECT_EQ(g_GameWindows[kFileSavePage].x, g_UiOriginX);
}

TEST_F(SessionCommandsTest, FilePagesStartInTheirOrder)
{
    const struct {
        int Page;
        int InGameUi;
        int StartKind;
        std::vector<int> StillOpen; // of the page, the title (9) and the file menu (10)
    } cases[] = {
        {kFileNewGamePage, 0, 1, {10}}, {kFileNewGamePage, 1, 1, {9}},   {kFileOpenPage, 1, 0, {9}},
        {kFileNewMapPage, 0, 0, {}},    {kFileModifyGamePage, 1, 1, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        std::memset(g_GameWindows, 0, sizeof(g_GameWindows));
        SetWindowOpen(c.Page, 1);
        SetWindowOpen(kTitleWindow, 1);
        SetWindowOpen(kFileMenuWindow, 1);
        g_InGameUi = c.InGameUi;
        g_FilePageStartRequest = 1;
        g_StartKindFlag = -1;
        g_TimeSpeed.PauseFlags[kPauseFlagStart] = 0;
        ProcessSessionCommands();
        EXPECT_EQ(g_FilePageStartRequest, 0);
        EXPECT_EQ(g_StartKindFlag, c.StartKind);
        EXPECT_EQ(OpenWindows(), c.StillOpen);
        // Game time stands from the start until the start sequence has the
        // loaded game ready.
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagStart], 1);
    }

    // Two pages open: 38 is tested first and takes the request.
    g_InGameUi = 0;
    std::memset(g_GameWindows, 0, sizeof(g_GameWindows));
    SetWindowOpen(kFileNewMapPage, 1);
    SetWindowOpen(kFileNewGamePage, 1);
    g_FilePageStartRequest = 1;
    ProcessSessionCommands();
    EXPECT_EQ(WindowOpen(kFileNewGamePage), 0);
    EXPECT_EQ(WindowOpen(kFileNewMapPage), 1);
}

TEST_F(SessionCommandsTest, ConstructedMapSaveKeepsTheScreenState)
{
    SetWindowOpen(kFileRegisterPage, 1);
    g_CurrentSlot = 12;
    g_CurrentSlotKind = 1;
    g_SlotSaveRequest = 1;
    g_MapMakeWorkingValues[0] = 4;
    g_MapMakeWorkingValues[2] = 6;
    g_MapMakePending = 1;
    g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 1;
    reinterpret_cast<uint8_t*>(&g_GameWindows[kQuitConfirmationWindow])[55] = 0x3C;
    g_WindowStack[9] = kFileRegisterPage;
    // The new-game set-up puts the built-in windows in place, which differ
    // from the screen's.
    ASSERT_NE(g_WindowStackDefaults[9], kFileRegisterPage);
    ASSERT_NE(reinterpret_cast<const uint8_t*>(&g_WindowDefaults[kQuitConfirmationWindow])[55], 0x3C);
    ProcessSessionCommands();

    EXPECT_EQ(g_SlotSaveRequest, 0);
    EXPECT_EQ(g_ScenarioId, kScenarioNewGame);
    EXPECT_EQ(g_NewGameFileFlag, 1);
    EXPECT_EQ(g_SlotPreviews[12].ScenarioId, kScenarioNewGame);
    EXPECT_EQ(g_SlotPreviews[12].ScenarioWords[1], 1); // a made map
    EXPECT_EQ(reinterpret_cast<uint8_t*>(&g_GameWindows[kQuitConfirmationWindow])[55], 0x3C);
    EXPECT_EQ(g_WindowStack[9], kFileRegisterPage);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 1);
    EXPECT_EQ(g_MapMakeWorkingValues[0], 4);
    EXPECT_EQ(g_MapMakeWorkingValues[2], 6);
    EXPECT_EQ(g_MapMakePending, 0);
    EXPECT_EQ(g_SlotPageRefresh, 1);

    // Deleting it sets the first working value.
    g_SlotDeleteRequest = 1;
    ProcessSessionCommands();
    EXPECT_FALSE(std::filesystem::exists(PlatResolvePath("savedata\\DVMake02.dqx")));
    EXPECT_EQ(g_MapMakeWorkingValues[0], 1);
    EXPECT_EQ(WindowOpen(kFileRegisterPage), 1);
}

// The program's device with the graphics library made on it, so that the
// slot pages' thumbnails are really drawn.
class SessionThumbnailTest : public SessionCommandsTest {
protected:
    void SetUp() override
    {
        SessionCommandsTest::SetUp();
        ASSERT_TRUE(m_Device.Create());
        ASSERT_TRUE(m_Library.Make());
        g_pD3DDevice->SetCallLogging(true);
    }
    void TearDown() override
    {
        m_Library.Release();
        m_Device.Release();
        SessionCommandsTest::TearDown();
    }

private:
    RecordingDevice m_Device;
    ThumbnailLibrary m_Library;
};

// A save or a delete on the save page and on the map registration page
// draws the slot's thumbnail again, inside a device scene of its own.
TEST_F(SessionThumbnailTest, SaveAndDeleteDrawTheThumbnailInsideADeviceScene)
{
    const struct {
        int Page, Slot, Kind;
    } cases[] = {{40, 31, 2}, {42, 12, 1}};
    MakeFlatMap();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Page);
        std::memset(g_GameWindows, 0, sizeof(g_GameWindows));
        SetWindowOpen(c.Page, 1);
        g_CurrentSlot = c.Slot;
        g_CurrentSlotKind = c.Kind;
        for (int32_t* request : {&g_SlotSaveRequest, &g_SlotDeleteRequest}) {
            g_pD3DDevice->ClearCallLog();
            *request = 1;
            ProcessSessionCommands();
            EXPECT_EQ(*request, 0);
            EXPECT_EQ(ThumbnailDrawsInScene(), std::vector<bool>{true});
            EXPECT_NE(g_SlotThumbnails[c.Slot], nullptr);
        }
        EXPECT_EQ(g_SlotPreviews[c.Slot].Present, 0); // deleted again
    }
}

TEST_F(SessionCommandsTest, WizardAndSystemSettingsRequests)
{
    g_OptionTable[kOptionTimeReturn].flag = 0; // no time return: the wizard starts at once
    g_DiagramWizardActive = 0;
    SetWindowOpen(kDiagramWindow, 1);
    SetWindowOpen(kLightWindow, 1);
    g_DiagramWizardRequest = 1;
    g_SystemSettingsSaveRequest = 1;
    // The diagram window's pause (5) goes, so that the wizard's train runs.
    g_TimeSpeed.PauseFlags[kPauseFlagDiagram] = 1;
    g_WarningWindowState.CloseRequest = 0;
    ProcessSessionCommands();
    EXPECT_EQ(g_DiagramWizardActive, 1);
    EXPECT_EQ(g_GameWindows[kDiagramWindow].flags, 2); // the diagram window shows the running wizard
    EXPECT_EQ(g_DiagramWizardRequest, 0);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagDiagram], 0);
    // The time-return save's notice closes once it has been shown.
    EXPECT_EQ(g_WarningWindowState.CloseRequest, 1);
    EXPECT_EQ(g_SlotListRefresh, 1);
    EXPECT_EQ(g_SystemSettingsSaveRequest, 0);
    EXPECT_EQ(g_BenchmarkRunRequest, 0);
    EXPECT_EQ(g_SystemSettingsSaved, 1);
    EXPECT_TRUE(std::filesystem::exists("savedata/DVSystem.dat"));

    // A save that does not reach the disk is not reported as saved.
    std::filesystem::remove_all("savedata");
    g_SystemSettingsSaved = 0;
    g_BenchmarkRunRequest = -1;
    g_SystemSettingsSaveRequest = 1;
    ProcessSessionCommands();
    EXPECT_EQ(g_SystemSettingsSaveRequest, 0);
    EXPECT_EQ(g_BenchmarkRunRequest, 0);
    EXPECT_EQ(g_SystemSettingsSaved, 0);
}

// Time runs again only for a wizard that started: when the time-return
// save fails the wizard does not run, and the open diagram window keeps
// game time stopped.
TEST_F(SessionCommandsTest, WizardThatDidNotStartLeavesTheDiagramWindowHoldingTime)
{
    const std::string timeReturnFile = PlatResolvePath(GetSlotFileName(kWizardSlot, 5));
    struct Case {
        const char* What;
        int8_t TimeReturn; // option 59
        bool SaveBlocked;
        int Running;
        int Pause;
    } const cases[] = {
        {"started", 0, false, 1, 0},
        {"started after the time-return save", 1, false, 1, 0},
        {"time-return save failed", 1, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::filesystem::remove_all(timeReturnFile + ".tmp");
        if (c.SaveBlocked) // a folder stands where the temporary file goes
            std::filesystem::create_directories(timeReturnFile + ".tmp/x");
        g_OptionTable[kOptionTimeReturn].flag = c.TimeReturn;
        g_DiagramWizardActive = 0;
        SetWindowOpen(kDiagramWindow, 1);
        g_TimeSpeed.PauseFlags[kPauseFlagDiagram] = 1;
        g_DiagramWizardRequest = 1;
        ProcessSessionCommands();
        EXPECT_EQ(g_DiagramWizardRequest, 0);
        EXPECT_EQ(g_DiagramWizardActive, c.Running);
        EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagDiagram], c.Pause);
    }
    std::filesystem::remove_all(timeReturnFile + ".tmp");
    ClearGameMessages();
}

TEST_F(SessionCommandsTest, DateOrderFollowsTheLanguage)
{
    const int32_t expected[] = {0, 2, 2, 2, 2, 2, 1, 0, 0};
    for (int language = 0; language <= 8; ++language) {
        g_LanguageIndex = language;
        g_DateOrder = -1;
        SelectDateOrder();
        EXPECT_EQ(g_DateOrder, expected[language]) << language;
    }
    g_LanguageIndex = -3;
    SelectDateOrder();
    EXPECT_EQ(g_DateOrder, 0);
}

} // namespace
