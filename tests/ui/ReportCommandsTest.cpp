// The report windows' commands through the interface's dispatch: the tabs
// open the chosen report in place of the one shown, the close key, renaming
// the city and the company (refused after the game is over), and the
// balance sheet's year arrows within the years that hold data.
#include "ui/ReportCommands.h"

#include "ui/MarketUiSnapshot.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <utility>

namespace {

constexpr int kRctGameOverMessage = 2 * 64 + 1;

class ReportCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Ui = std::make_unique<MarketUiSnapshot>();
        g_TextInputTarget = nullptr;
        g_TextInputMaxChars = 0;
        GameDate.Year = 2010;
        GameDate.Month = 4;
        GameDate.Day = 1;
    }
    void TearDown() override { m_Ui.reset(); }

    static void Press(int command) { MarketUiSnapshot::Press(command); }
    static bool Open(int id) { return IsGameWindowOpen(id) != 0; }
    // Records 0..years - 1 hold data (a capital), the older ones none.
    static void RecordsWithData(int years)
    {
        for (int r = 0; r < kFinanceYears; ++r)
            g_Finance.Years[r].Capital = r < years ? 500'000'000 : 0;
    }

private:
    std::unique_ptr<MarketUiSnapshot> m_Ui;
};

TEST_F(ReportCommandsTest, EachTabOpensItsReportInPlaceOfTheOneShown)
{
    for (int from = kCityReportWindow; from <= kBalanceSheetWindow; ++from)
        for (int tab = 0; tab < 4; ++tab) {
            SCOPED_TRACE(testing::Message() << "from " << from << ", tab " << tab);
            CopyWindowDefaults();
            ShowGameWindow(kMenuBarWindow, 1);
            ShowGameWindow(from, 1);
            g_ReportPage = from - kCityReportWindow;
            const int target = kCityReportWindow + tab;
            // A report that slid away keeps its slide offsets until the
            // tab puts it straight in place.
            g_GameWindows[target].slideX = 120;
            g_GameWindows[target].slideY = -40;
            Press(178 + tab);
            EXPECT_EQ(g_ReportPage, tab);
            EXPECT_EQ(g_ActiveWindow, target);
            EXPECT_EQ(g_GameWindows[target].slideX, 0);
            EXPECT_EQ(g_GameWindows[target].slideY, 0);
            for (int id = kCityReportWindow; id <= kBalanceSheetWindow; ++id)
                EXPECT_EQ(Open(id), id == target) << id;
        }
}

TEST_F(ReportCommandsTest, CloseKeyClosesTheReportAndOtherWindowsCommandsPassBy)
{
    ShowGameWindow(kManagementReportWindow, 1);
    // The city's and the balance sheet's own parts do nothing in another
    // report: the dispatch goes on past the section.
    for (int command : {183, 186, 189, 190})
        EXPECT_FALSE(HandleReportWindowCommand(command)) << command;
    Press(465);
    EXPECT_FALSE(Open(kManagementReportWindow));
    EXPECT_EQ(g_ActiveWindow, 0);
    // Without a report active the section takes nothing.
    EXPECT_FALSE(HandleReportWindowCommand(178));
}

TEST_F(ReportCommandsTest, NameFieldsOpenTheTextInputOnTheirNameOfFourteenCharacters)
{
    struct Case {
        int Window;
        int Field;
        char16_t* Buffer;
    };
    const Case cases[] = {{kCityReportWindow, 183, g_GameHeader.CityName},
                          {kCompanyReportWindow, 186, g_GameHeader.CompanyName}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Field);
        CopyWindowDefaults();
        ShowGameWindow(kMenuBarWindow, 1);
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof g_TimeSpeed.PauseFlags);
        ShowGameWindow(c.Window, 1);
        g_TextInputTarget = nullptr;
        Press(c.Field);
        EXPECT_TRUE(Open(kTextInputWindow));
        EXPECT_EQ(g_TextInputTarget, c.Buffer);
        EXPECT_EQ(g_TextInputMaxChars, 14);
    }
}

TEST_F(ReportCommandsTest, RenamingIsRefusedOnceTheGameIsOver)
{
    g_MoneyTier.GameOver = 1;
    for (const auto& [window, field] : {std::pair{kCityReportWindow, 183}, std::pair{kCompanyReportWindow, 186}}) {
        SCOPED_TRACE(field);
        ClearGameMessages();
        ShowGameWindow(window, 1);
        Press(field);
        EXPECT_FALSE(Open(kTextInputWindow));
        EXPECT_EQ(g_TextInputTarget, nullptr);
        EXPECT_EQ(MarketUiSnapshot::FrontMessage(), kRctGameOverMessage);
    }
}

TEST_F(ReportCommandsTest, BalanceSheetYearsStayWithinTheYearsThatHoldData)
{
    struct Case {
        const char* Name;
        int YearsWithData;
        int Shown;
        int Command;
        int Presses;
        int ShownAfter;
    };
    const Case cases[] = {
        {"back over the years with data", 3, 2010, 189, 1, 2009},
        {"not back past the oldest year with data", 3, 2010, 189, 5, 2008},
        {"no data before this year", 1, 2010, 189, 1, 2010},
        {"no further back than 29 years", 30, 2010, 189, 40, 1981},
        {"forward to the current year", 30, 2007, 190, 2, 2009},
        {"not forward past the current year", 30, 2009, 190, 4, 2010},
        // A year outside the records (a game loaded with another date):
        // back does nothing, forward comes back into the records.
        {"back from a year after the current one", 30, 2012, 189, 1, 2012},
        {"forward from a year after the current one", 30, 2012, 190, 1, 2010},
        {"forward from before the oldest record", 30, 1900, 190, 1, 1981},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        CopyWindowDefaults();
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(kBalanceSheetWindow, 1);
        RecordsWithData(c.YearsWithData);
        g_MoneyTier.ShownYear = c.Shown;
        for (int i = 0; i < c.Presses; ++i)
            Press(c.Command);
        EXPECT_EQ(g_MoneyTier.ShownYear, c.ShownAfter);
    }
}

TEST_F(ReportCommandsTest, OpeningTheBalanceSheetShowsTheCurrentYear)
{
    g_MoneyTier.ShownYear = 1995;
    ShowGameWindow(kBalanceSheetWindow, 1);
    EXPECT_EQ(g_MoneyTier.ShownYear, 2010);
}

} // namespace
