// The diagram wizard's time-return save: with game option 59 on, the start
// writes the game into the temporary slot 112 under the scenario number a
// load of that slot demands, the slot being played stays the current one,
// and the file carries the running wizard (so that a reload keeping the
// wizard's timetables keeps them). A save that fails is told, and the
// wizard does not start without its return point.
#include "support/GameDataFixture.h"

#include "core/GameWindowIds.h"
#include "core/WorldPointers.h"
#include "platform/PlatPath.h"
#include "ui/DiagramWizard.h"
#include "ui/WizardStopList.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"

#include <filesystem>

namespace {

constexpr int kTimeReturn = 59;

class DiagramWizardTimeReturnTest : public GameDataTest {
protected:
    void SetUp() override
    {
        GameDataTest::SetUp();
        m_Trains = g_pTrainOperation;
        m_Construction = g_MapConstructionMode;
        m_Queue = g_MessageQueue;
        g_pTrainOperation = nullptr;
        g_MapConstructionMode = 0;
        ClearGameMessages();
        g_CurrentSlot = 33;
        g_CurrentSlotKind = 2;
    }
    void TearDown() override
    {
        g_pTrainOperation = m_Trains;
        g_MapConstructionMode = m_Construction;
        g_MessageQueue = m_Queue;
        CopyWindowDefaults();
        ClearWizardStopList();
        GameDataTest::TearDown();
    }
    static std::filesystem::path TemporaryFile() { return PlatResolvePath(GetSlotFileName(kWizardSlot, 5)); }
    static bool SaveFailedTold()
    {
        for (const GameMessageSlot& e : g_MessageQueue.entries)
            if (e.active != 0 && e.group == 2 && e.id == 57)
                return true;
        return false;
    }

private:
    CTrainOperation* m_Trains = nullptr;
    int32_t m_Construction = 0;
    GameMessageQueue m_Queue{};
};

TEST_F(DiagramWizardTimeReturnTest, StartSavesTheTemporarySlotUnderItsScenarioNumber)
{
    for (int construction : {0, 1}) {
        SCOPED_TRACE(construction);
        std::filesystem::remove(TemporaryFile());
        g_MapConstructionMode = construction;
        g_OptionTable[kTimeReturn].flag = 1;
        g_DiagramWizardActive = 0;

        StartDiagramWizard();
        ASSERT_TRUE(std::filesystem::exists(TemporaryFile()));
        EXPECT_EQ(g_CurrentSlot, 33);
        EXPECT_EQ(g_CurrentSlotKind, 2);
        EXPECT_FALSE(SaveFailedTold());

        // Loaded again, the file passes the temporary slot's check and holds
        // the wizard running.
        g_ScenarioId = 0;
        g_DiagramWizardActive = 0;
        g_CurrentSlot = kWizardSlot;
        ASSERT_TRUE(LoadSlotFile(5));
        EXPECT_EQ(g_ScenarioId, construction == 1 ? 1003 : 1002);
        EXPECT_EQ(g_DiagramWizardActive, 1);
        g_CurrentSlot = 33;
    }
}

TEST_F(DiagramWizardTimeReturnTest, WithoutTimeReturnNothingIsSaved)
{
    g_OptionTable[kTimeReturn].flag = 0;
    StartDiagramWizard();
    EXPECT_EQ(g_DiagramWizardActive, 1);
    EXPECT_EQ(g_GameWindows[kDiagramWindow].flags, 2);
    EXPECT_FALSE(std::filesystem::exists(TemporaryFile()));
}

TEST_F(DiagramWizardTimeReturnTest, FailedSaveIsToldAndTheWizardDoesNotStart)
{
    // An earlier temporary file would be a wrong time to return to.
    std::filesystem::remove_all("savedata");
    g_OptionTable[kTimeReturn].flag = 1;
    g_GameWindows[kDiagramWindow].flags = 1;
    g_WizardStopList.Count = 3;
    StartDiagramWizard();
    EXPECT_TRUE(SaveFailedTold());
    EXPECT_EQ(g_DiagramWizardActive, 0);
    EXPECT_EQ(g_GameWindows[kDiagramWindow].flags, 1);
    EXPECT_EQ(g_WizardStopList.Count, 3);
    EXPECT_EQ(g_CurrentSlot, 33);
}

} // namespace
