// The diagram window's commands: picking the wizard train from the train
// list (rows wrapping past the list's end, the scroll arrows), closing the
// window, and, while the wizard runs, choosing the current stop in the stop
// table.
#include "ui/DiagramWindowCommands.h"

#include "core/GameSections.h"
#include "trains/TrainPoses.h"
#include "ui/WizardStopList.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiInput.h"
#include "ui/windows/game/DiagramWindow.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

class DiagramWindowCommandsTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Selected = g_SelectedTrain;
        std::memcpy(m_Marks, g_TrainMarks, sizeof m_Marks);
        m_Top = g_TrainListTop;
        m_Rows = g_TrainListRows;
        m_Length = g_TrainListLength;
        m_StopRows = g_WizardStopRows;
        m_Active = g_DiagramWizardActive;
        m_List = g_WizardStopList;
        m_Active2 = {g_ActiveWindow, g_ActiveMenuWindow};
        g_InGameUi = 1;
        g_SelectedTrain = 0;
        g_TrainListTop = 0;
        g_TrainListRows = 7;
        g_TrainListLength = 40;
        g_WizardStopRows = 10;
        g_DiagramWizardActive = 0;
        g_WizardStopList = WizardStopList{};
        OpenWindow(kMenuBarWindow);
        OpenWindow(kDiagramWindow);
    }
    void TearDown() override
    {
        g_SelectedTrain = m_Selected;
        std::memcpy(g_TrainMarks, m_Marks, sizeof m_Marks);
        g_TrainListTop = m_Top;
        g_TrainListRows = m_Rows;
        g_TrainListLength = m_Length;
        g_WizardStopRows = m_StopRows;
        g_DiagramWizardActive = m_Active;
        g_WizardStopList = m_List;
        g_ActiveWindow = m_Active2[0];
        g_ActiveMenuWindow = m_Active2[1];
        g_UiCommand = 0;
        WindowContentsFixture::TearDown();
    }
    static bool Command(int command)
    {
        g_UiCommand = command;
        return HandleDiagramWindowCommand(command);
    }

private:
    int32_t m_Selected = 0;
    uint8_t m_Marks[sizeof g_TrainMarks] = {};
    int32_t m_Top = 0, m_Length = 0, m_Active = 0;
    int m_Rows = 0, m_StopRows = 0;
    WizardStopList m_List;
    std::array<int32_t, 2> m_Active2{};
};

TEST_F(DiagramWindowCommandsTest, ARowPicksItsTrainWithinTheList)
{
    struct Case {
        int Top, Row;
        bool Acts;
        int Selected;
    };
    const Case cases[] = {
        {10, 2, true, 12},
        {0, 0, true, 0},
        {33, 6, true, 39},
        // A first row past the list's end is brought back first, so that the
        // rows stay within the 40 listed trains.
        {35, 5, true, 38},
        {35, 6, true, 39},
        {0, 7, false, 3}, // beyond the rows shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.Top << " row " << c.Row);
        g_SelectedTrain = 3;
        g_TrainListTop = c.Top;
        EXPECT_EQ(Command(200 + c.Row), c.Acts);
        EXPECT_EQ(g_SelectedTrain, c.Selected);
        if (c.Acts) {
            EXPECT_EQ(g_TrainMarks[c.Selected], 1);
        }
    }
}

TEST_F(DiagramWindowCommandsTest, TheArrowsScrollTheListAndCloseClosesTheWindow)
{
    g_SelectedTrain = 2;
    EXPECT_TRUE(Command(469));
    EXPECT_EQ(g_TrainListTop, 1);
    EXPECT_EQ(g_SelectedTrain, 2); // the selection may leave the view
    EXPECT_TRUE(Command(468));
    EXPECT_EQ(g_TrainListTop, 0);
    EXPECT_FALSE(Command(468)); // already at the top
    EXPECT_FALSE(Command(300));
    EXPECT_TRUE(IsGameWindowOpen(kDiagramWindow));
    EXPECT_TRUE(Command(465));
    EXPECT_FALSE(IsGameWindowOpen(kDiagramWindow));
    // A closed window takes no commands.
    EXPECT_FALSE(Command(201));
    EXPECT_EQ(g_SelectedTrain, 2);
}

TEST_F(DiagramWindowCommandsTest, WhileTheWizardRunsTheStopTableTakesTheRows)
{
    g_DiagramWizardActive = 1;
    g_SelectedTrain = 4;
    // No stops yet: nothing acts, and the train stays.
    EXPECT_FALSE(Command(201));
    EXPECT_FALSE(Command(471));
    EXPECT_FALSE(Command(465));
    EXPECT_EQ(g_SelectedTrain, 4);
    EXPECT_TRUE(IsGameWindowOpen(kDiagramWindow));

    g_WizardStopList.Count = 15;
    g_WizardStopList.Current = 14;
    g_WizardStopList.FirstRow = 2;
    EXPECT_TRUE(Command(471 + 3));
    EXPECT_EQ(g_WizardStopList.Current, 5);
    EXPECT_EQ(g_WizardStopList.FirstRow, 2);
    // A row past the last stop picks the last one.
    g_WizardStopList.FirstRow = 5;
    EXPECT_TRUE(Command(471 + 9));
    EXPECT_EQ(g_WizardStopList.Current, 14);
    EXPECT_FALSE(Command(471 + 10));
    // The arrow scrolls and keeps the current stop in view.
    g_WizardStopList.FirstRow = 0;
    g_WizardStopList.Current = 0;
    EXPECT_TRUE(Command(469));
    EXPECT_EQ(g_WizardStopList.FirstRow, 1);
    EXPECT_EQ(g_WizardStopList.Current, 1);
    EXPECT_EQ(g_SelectedTrain, 4);
}

} // namespace
