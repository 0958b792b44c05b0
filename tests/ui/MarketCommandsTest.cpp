// The stock exchange's and the bank's commands through the interface's
// dispatch: the market tabs, the trade modes and the company list with the
// sell order following the holding, the order-size and loan-amount lists,
// orders, the loan limit and the fifty loan records, repayment, the
// refusals once the game is over, and the windows' opening effects.
#include "core/GameOptions.h"
#include "ui/MarketCommands.h"

#include "sim/InterestRate.h"
#include "ui/MarketUiSnapshot.h"
#include "core/GameWindowIds.h"
#include "ui/UiCommands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

// The three numbers use the encoding of MarketUiSnapshot::FrontMessage, group x 64 + id, so group
// 2 with id 1 gives 129, and group 6 with ids 4 and 5 gives 388 and 389. They have to change
// together with that encoding.
constexpr int kMctGameOverMessage = 2 * 64 + 1;
constexpr int kMctLoanLimitMessage = 6 * 64 + 4;
constexpr int kMctLoanCountMessage = 6 * 64 + 5;

// The tests work on the program's globals, so each one holds a MarketUiSnapshot for its own
// lifetime: SetUp makes it and TearDown drops it, which writes the saved globals back before the
// next test starts.
class MarketCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The snapshot has to come before the other lines. Its constructor clears g_Finance, so
        // cash set earlier would be lost.
        m_Ui = std::make_unique<MarketUiSnapshot>();
        GameDate.Year = 2010;
        GameDate.Month = 4;
        GameDate.Day = 12;
        // The rate is in hundredths of a percent: 300 is the 3.00 % a year on which the interest
        // figures in the loan tests rest.
        g_InterestRate.Current = 300;
        SetCash(100'000'000'000);
    }
    void TearDown() override { m_Ui.reset(); }

    static void Press(int command) { MarketUiSnapshot::Press(command); }
    static int Front() { return MarketUiSnapshot::FrontMessage(); }
    static bool Open(int id) { return IsGameWindowOpen(id) != 0; }
    // Starts from the default window table, so windows left by an earlier case are gone, and opens
    // the page after the menu bar so that the page ends up active. Opening has effects of its own:
    // it raises an order or loan amount that is too small and may post a commentary. It therefore
    // matters whether a test sets a value before or after this call. A failed ASSERT here leaves
    // only this helper; the calling test runs on.
    static void OpenOnly(int id)
    {
        CopyWindowDefaults();
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(id, 1);
        ASSERT_EQ(g_ActiveWindow, id);
    }
    static void SetCash(int64_t cash)
    {
        g_Finance.Years[0].Cash = cash;
        UpdateTotals();
    }
    static int64_t Cash() { return g_Finance.Years[0].Cash; }
    static void SetProfile(int company, const char16_t* name, const char16_t* description)
    {
        CompanyProfile& p = g_CompanyProfiles[company];
        // The whole record is reset first because the copies below leave out the terminating zero.
        // The zeros already in the record end the text and clear any longer text from before. The
        // caller keeps the texts shorter than the arrays, as nothing here checks the length.
        p = CompanyProfile{};
        std::char_traits<char16_t>::copy(p.Name, name, std::char_traits<char16_t>::length(name));
        std::char_traits<char16_t>::copy(p.Description, description, std::char_traits<char16_t>::length(description));
    }
    // The text the comment window was handed, or "" when none waits.
    static std::u16string Commentary()
    {
        const GameTextSlot& slot = g_MessageQueue.textSlot;
        if (slot.busy == 0)
            return u"";
        // These two values are checked on each reading that finds the slot busy, so a test
        // comparing the text covers them as well. Reading does not empty the slot; a test that
        // expects no new text calls FreeMessageTextSlot first.
        EXPECT_EQ(slot.firstValue, 5);
        EXPECT_EQ(slot.secondValue, 1);
        return slot.text;
    }
    static int LoansInUse()
    {
        int n = 0;
        for (const LoanRecord& r : g_LoanRecords)
            n += r.Active != 0 ? 1 : 0;
        return n;
    }
    // Writes the record directly instead of going through the bank, so neither cash nor
    // LoanBalance moves and the interest stays 0. The repayment day is one year after the date set
    // in SetUp.
    static void PlaceLoan(int index, int64_t principal)
    {
        LoanRecord& r = g_LoanRecords[index];
        r = LoanRecord{};
        r.Active = 1;
        r.Principal = principal;
        r.MaturityYear = 2011;
        r.MaturityMonth = 4;
        r.MaturityDay = 12;
    }

private:
    std::unique_ptr<MarketUiSnapshot> m_Ui;
};

TEST_F(MarketCommandsTest, EachTabOpensItsPageInPlaceAndLeavingTheExchangeClosesItsComments)
{
    // Covers each page with each tab, including the tab of the page already open, which has to
    // stay open. The arithmetic relies on the page windows having consecutive ids in tab order:
    // page number and target are both offsets from kStockExchangeWindow.
    for (int from = kStockExchangeWindow; from <= kRealEstateWindow; ++from)
        for (int tab = 0; tab < 3; ++tab) {
            SCOPED_TRACE(testing::Message() << "from " << from << ", tab " << tab);
            OpenOnly(from);
            ShowGameWindow(kCommentWindow, 1);
            g_MarketPage = from - kStockExchangeWindow;
            const int target = kStockExchangeWindow + tab;
            // Offsets other than zero are planted so that the zeros expected after the press can
            // only come from the command.
            g_GameWindows[target].slideX = 200;
            g_GameWindows[target].slideY = 15;
            Press(312 + tab);
            EXPECT_EQ(g_MarketPage, tab);
            EXPECT_EQ(g_ActiveWindow, target);
            EXPECT_EQ(g_GameWindows[target].slideX, 0);
            EXPECT_EQ(g_GameWindows[target].slideY, 0);
            for (int id = kStockExchangeWindow; id <= kRealEstateWindow; ++id)
                EXPECT_EQ(Open(id), id == target) << id;
            // The comment window belongs to the stock exchange.
            if (from == kStockExchangeWindow && target != kStockExchangeWindow) {
                EXPECT_FALSE(Open(kCommentWindow));
            }
        }
    OpenOnly(kBankWindow);
    Press(465);
    EXPECT_FALSE(Open(kBankWindow));
    // OpenOnly opened the menu bar too, so the 0 shows that the bar does not become the active
    // window when the page closes.
    EXPECT_EQ(g_ActiveWindow, 0);
}

TEST_F(MarketCommandsTest, ChoosingAModeMakesTheSellOrderTheWholeHoldingAndShowsTheCommentary)
{
    g_StockRecords[3].SharesHeld = 2'500'000;
    g_StockPage.SelectedCompany = 3;
    SetProfile(3, u"Kitahama Steel", u"A steel maker by the bay.");
    OpenOnly(kStockExchangeWindow);
    // Set after the opening and different from the holding, so the press itself has to bring it to
    // 2,500,000. That holding is no whole number of millions, which also shows that the order is
    // not rounded.
    g_StockPage.SellCount = 1'000'000;
    Press(318);
    EXPECT_EQ(g_StockTradeMode, 1);
    EXPECT_EQ(g_StockPage.SellCount, 2'500'000);
    EXPECT_EQ(Commentary(), u"");

    // With option 65 the comment window gets the company's description.
    g_OptionTable[kOptionStockCommentary].flag = 1;
    // The press before already made the order equal to the holding, so another value is needed to
    // see this press act.
    g_StockPage.SellCount = 7;
    Press(317);
    EXPECT_EQ(g_StockTradeMode, 0);
    EXPECT_EQ(g_StockPage.SellCount, 2'500'000);
    EXPECT_EQ(Commentary(), u"A steel maker by the bay.");
}

TEST_F(MarketCommandsTest, ListRowsAndScrollKeysChooseACompanyWithinTheFiftyListed)
{
    g_OptionTable[kOptionStockCommentary].flag = 1;
    g_StockRecords[7].SharesHeld = 700'000;
    g_StockRecords[8].SharesHeld = 1'200'000;
    SetProfile(7, u"Minato Rail", u"");
    SetProfile(8, u"Sakura Bank", u"A bank.");
    OpenOnly(kStockExchangeWindow);
    // The opening named the first company already.
    FreeMessageTextSlot();
    // The company is the list's top plus the row: with 5 at the top, row 2 is company 7.
    g_StockListTop = 5;

    Press(kPartFirstRow + 2);
    EXPECT_EQ(g_StockPage.SelectedCompany, 7);
    EXPECT_EQ(g_StockPage.SellCount, 700'000);
    // Without a description the company is named.
    EXPECT_EQ(Commentary(), u"Minato Rail");

    // The same company again changes nothing.
    FreeMessageTextSlot();
    // The 1 is a marker: had the second press counted as a choice, the order would be back at
    // 700,000.
    g_StockPage.SellCount = 1;
    Press(kPartFirstRow + 2);
    EXPECT_EQ(g_StockPage.SellCount, 1);
    EXPECT_EQ(Commentary(), u"");

    // The page key moves the selection, with the same effects.
    Press(kUiCmdPageDown);
    EXPECT_EQ(g_StockPage.SelectedCompany, 8);
    EXPECT_EQ(g_StockPage.SellCount, 1'200'000);
    EXPECT_EQ(Commentary(), u"A bank.");

    // The arrows scroll without choosing.
    Press(469);
    EXPECT_EQ(g_StockListTop, 6);
    EXPECT_EQ(g_StockPage.SelectedCompany, 8);

    // A row below the visible rows is no row, and a row past the fiftieth
    // company (a list with more rows than companies) chooses nothing.
    Press(kPartFirstRow + 10);
    EXPECT_EQ(g_StockPage.SelectedCompany, 8);
    g_StockListRows = 55;
    Press(kPartFirstRow + 52);
    EXPECT_EQ(g_StockPage.SelectedCompany, 8);
    // Row 49 gives company 49 and not 6 + 49 = 55, so the top of 6 reached by scrolling no longer
    // applies. With 55 rows the fifty companies fit without scrolling.
    Press(kPartFirstRow + 49);
    EXPECT_EQ(g_StockPage.SelectedCompany, 49);
}

TEST_F(MarketCommandsTest, OrderSizeRowsSetTheOrderOfTheModeAndFallBackWhenTooLarge)
{
    struct Case {
        const char* Name;
        int Mode;
        int64_t Holding;
        int64_t BuyBefore, SellBefore;
        // Rows count from 0 and row r stands for (r + 1) x 1,000,000 shares: row 2 is 3,000,000
        // and row 9, the last, is 10,000,000.
        int Row;
        int64_t BuyAfter, SellAfter;
    };
    // Taking a row sets the order of the current mode and then checks both orders. In the fourth
    // case row 0 sets the sell order to 1,000,000, and the buy order of 20,000,000, which the mode
    // does not concern, drops to 1,000,000 as well. The fallback is 1,000,000, not the nearest
    // amount allowed: 3,000,000 against a holding of 2,000,000 becomes 1,000,000.
    const Case cases[] = {
        {"3,000,000 to sell while holding 2,000,000", 1, 2'000'000, 1'000'000, 2'000'000, 2, 1'000'000, 1'000'000},
        {"3,000,000 to sell while holding 5,000,000", 1, 5'000'000, 1'000'000, 2'000'000, 2, 1'000'000, 3'000'000},
        {"10,000,000 to buy", 0, 5'000'000, 1'000'000, 1'000'000, 9, 10'000'000, 1'000'000},
        {"a buy order above 10,000,000 falls back", 1, 5'000'000, 20'000'000, 2'000'000, 0, 1'000'000, 1'000'000},
        {"a sell order above the holding falls back", 0, 2'000'000, 3'000'000, 4'000'000, 4, 5'000'000, 1'000'000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_StockPage.SelectedCompany = 12;
        g_StockRecords[12].SharesHeld = c.Holding;
        g_StockTradeMode = c.Mode;
        g_StockPage.BuyCount = c.BuyBefore;
        g_StockPage.SellCount = c.SellBefore;
        OpenOnly(kStockExchangeWindow);
        Press(316);
        ASSERT_TRUE(Open(kDropDownWindow));
        EXPECT_EQ(g_GuideList.sourceWindow, kStockExchangeWindow);
        EXPECT_EQ(g_GuideList.sourcePart, 316);
        // The box again leaves the open list as it is; a row past the ten
        // is not taken.
        Press(316);
        Press(kCmdGuideRowBase + 10);
        EXPECT_TRUE(Open(kDropDownWindow));
        // Orders that are too large are still unchanged here, so neither opening the page nor
        // opening the list corrects them; only an accepted row does.
        EXPECT_EQ(g_StockPage.BuyCount, c.BuyBefore);
        EXPECT_EQ(g_StockPage.SellCount, c.SellBefore);

        Press(kCmdGuideRowBase + c.Row);
        EXPECT_FALSE(Open(kDropDownWindow));
        EXPECT_EQ(g_StockPage.BuyCount, c.BuyAfter);
        EXPECT_EQ(g_StockPage.SellCount, c.SellAfter);
    }
}

TEST_F(MarketCommandsTest, BuyAndSellActOnlyInTheirOwnMode)
{
    g_StockPage.SelectedCompany = 4;
    g_StockRecords[4].SharesHeld = 3'000'000;
    g_StockPage.BuyCount = 2'000'000;
    g_StockPage.SellCount = 1'000'000;
    OpenOnly(kStockExchangeWindow);

    // In each mode the other mode's command is sent first, so a wrong deal would show in the
    // holding before the right one changes it: 3,000,000 + 2,000,000 bought, then 1,000,000 sold.
    g_StockTradeMode = 0;
    Press(320);
    EXPECT_EQ(g_StockRecords[4].SharesHeld, 3'000'000);
    Press(319);
    EXPECT_EQ(g_StockRecords[4].SharesHeld, 5'000'000);

    g_StockTradeMode = 1;
    Press(319);
    EXPECT_EQ(g_StockRecords[4].SharesHeld, 5'000'000);
    Press(320);
    EXPECT_EQ(g_StockRecords[4].SharesHeld, 4'000'000);
}

TEST_F(MarketCommandsTest, DealingsAreRefusedOnceTheGameIsOver)
{
    struct Case {
        int Window;
        int Mode;
        int Command;
    };
    const Case cases[] = {
        {kStockExchangeWindow, 0, 319}, {kStockExchangeWindow, 1, 320}, {kBankWindow, 0, 325}, {kBankWindow, 0, 326}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        g_StockPage.SelectedCompany = 4;
        g_StockRecords[4].SharesHeld = 3'000'000;
        g_StockTradeMode = c.Mode;
        std::memset(g_LoanRecords, 0, sizeof g_LoanRecords);
        PlaceLoan(0, 1'000'000'000);
        // Repaying (326) needs a record in use and borrowing (325) a free one. Each command gets
        // the selection it would accept, which leaves the end of the game as the reason for the
        // refusal.
        g_LoanPage.SelectedLoan = c.Command == 326 ? 0 : 1;
        g_Finance.Years[0].TotalAssets = 1'000'000'000'000;
        SetCash(50'000'000'000);
        g_MoneyTier.GameOver = 1;
        OpenOnly(c.Window);
        // Cleared after the opening, so the message found at the front comes from the press.
        ClearGameMessages();
        Press(c.Command);
        EXPECT_EQ(Front(), kMctGameOverMessage);
        EXPECT_EQ(g_StockRecords[4].SharesHeld, 3'000'000);
        EXPECT_EQ(LoansInUse(), 1);
        EXPECT_EQ(Cash(), 50'000'000'000);
    }
}

TEST_F(MarketCommandsTest, LoansAreLimitedToSixTenthsOfTheAssetsNetOfTheLoans)
{
    struct Case {
        const char* Name;
        int64_t Assets;
        int64_t Existing;
        int64_t Amount;
        int Construction;
        bool Taken;
    };
    // The limit is inclusive: 6,000,000,000 of 10,000,000,000 is granted. With 2,000,000,000 owed
    // the net assets are 8,000,000,000 and six tenths of them 4,800,000,000, so 2,000,000,000 more
    // passes and 5,000,000,000 more does not. Assets below the loans give a negative limit, which
    // refuses even 100,000,000.
    const Case cases[] = {
        {"5,000,000,000 of 10,000,000,000 assets", 10'000'000'000, 0, 5'000'000'000, 0, true},
        {"exactly the limit", 10'000'000'000, 0, 6'000'000'000, 0, true},
        {"10,000,000,000 of 10,000,000,000 assets", 10'000'000'000, 0, 10'000'000'000, 0, false},
        {"with 2,000,000,000 owed: 4,000,000,000 in all", 10'000'000'000, 2'000'000'000, 2'000'000'000, 0, true},
        {"with 2,000,000,000 owed: 5,000,000,000 more", 10'000'000'000, 2'000'000'000, 5'000'000'000, 0, false},
        {"assets below the loans", 1'000'000'000, 2'000'000'000, 100'000'000, 0, false},
        {"map construction has no limit", 0, 0, 10'000'000'000, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // A loan granted in the previous case would otherwise count as owed in this one.
        std::memset(g_LoanRecords, 0, sizeof g_LoanRecords);
        if (c.Existing != 0)
            PlaceLoan(0, c.Existing);
        SetCash(1'000'000'000);
        g_Finance.Years[0].TotalAssets = c.Assets;
        g_MapConstructionMode = c.Construction;
        g_LoanPage.Amount = c.Amount;
        g_LoanPage.TermCode = 1;
        g_LoanPage.SelectedLoan = 5;
        OpenOnly(kBankWindow);
        ClearGameMessages();
        Press(325);
        const int before = c.Existing != 0 ? 1 : 0;
        if (c.Taken) {
            EXPECT_EQ(LoansInUse(), before + 1);
            EXPECT_EQ(Cash(), 1'000'000'000 + c.Amount);
            // PlaceLoan never touched the balance, yet the existing loan is included, so the
            // balance is worked out from the records and not just increased by the new amount.
            EXPECT_EQ(g_Finance.Years[0].LoanBalance, c.Existing + c.Amount);
            EXPECT_EQ(Front(), -1);
        } else {
            EXPECT_EQ(LoansInUse(), before);
            EXPECT_EQ(Cash(), 1'000'000'000);
            EXPECT_EQ(Front(), kMctLoanLimitMessage);
        }
    }
}

TEST_F(MarketCommandsTest, ALoanIsStoredWithItsInterestAndRepaymentDay)
{
    g_Finance.Years[0].TotalAssets = 100'000'000'000;
    g_LoanPage.Amount = 5'000'000'000;
    OpenOnly(kBankWindow);
    Press(324);
    EXPECT_EQ(g_LoanPage.TermCode, 1);
    Press(kPartFirstRow + 3);
    EXPECT_EQ(g_LoanPage.SelectedLoan, 3);
    Press(325);
    // 3.00 % a year for two years; repaid on this day two years on.
    const LoanRecord& r = g_LoanRecords[0];
    EXPECT_EQ(r.Active, 1);
    EXPECT_EQ(r.Principal, 5'000'000'000);
    // The interest for the whole term is fixed when the loan is taken: 5,000,000,000 x 3.00 % x 2
    // years. Term code 0 is one year and gives half of it.
    EXPECT_EQ(r.Interest, 300'000'000);
    EXPECT_EQ(r.MaturityYear, 2012);
    EXPECT_EQ(r.MaturityMonth, 4);
    EXPECT_EQ(r.MaturityDay, 12);
    EXPECT_EQ(r.TermCode, 1);

    Press(323);
    EXPECT_EQ(g_LoanPage.TermCode, 0);
    Press(kPartFirstRow + 4);
    Press(325);
    EXPECT_EQ(g_LoanRecords[1].Interest, 150'000'000);
    EXPECT_EQ(g_LoanRecords[1].MaturityYear, 2011);
    // The balance counts the two principals only, without their interest.
    EXPECT_EQ(g_Finance.Years[0].LoanBalance, 10'000'000'000);
}

TEST_F(MarketCommandsTest, NoMoreThanFiftyLoans)
{
    // Large enough that the six-tenths limit cannot refuse any of the fifty loans, which come to
    // 5,000,000,000 together.
    g_Finance.Years[0].TotalAssets = 1'000'000'000'000'000;
    g_LoanPage.Amount = 100'000'000;
    // Records fill from 0 upwards, so the last one stays free until the fiftieth loan. Selecting
    // an earlier record would stop the bank from offering loans as soon as that record was filled.
    g_LoanPage.SelectedLoan = 49;
    OpenOnly(kBankWindow);
    for (int i = 0; i < 50; ++i)
        Press(325);
    ASSERT_EQ(LoansInUse(), 50);
    const int64_t cash = Cash();

    // The fifty-first: the window offers no loan while the selected record
    // is in use, so the command does nothing.
    ClearGameMessages();
    Press(325);
    EXPECT_EQ(LoansInUse(), 50);
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(Front(), -1);

    // With a selection that names no record (a damaged save) the bank
    // answers that fifty is the most.
    g_LoanPage.SelectedLoan = 50;
    Press(325);
    EXPECT_EQ(LoansInUse(), 50);
    EXPECT_EQ(Cash(), cash);
    EXPECT_EQ(Front(), kMctLoanCountMessage);
}

TEST_F(MarketCommandsTest, RepayingPaysThePrincipalAndInterestDueOfTheSelectedLoan)
{
    g_Finance.Years[0].TotalAssets = 100'000'000'000;
    g_LoanPage.Amount = 2'000'000'000;
    g_LoanPage.SelectedLoan = 0;
    OpenOnly(kBankWindow);
    Press(325);
    ASSERT_EQ(LoansInUse(), 1);

    // An empty record: nothing to repay.
    g_LoanPage.SelectedLoan = 1;
    const int64_t cash = Cash();
    Press(326);
    EXPECT_EQ(LoansInUse(), 1);
    EXPECT_EQ(Cash(), cash);

    g_LoanPage.SelectedLoan = 0;
    // Read before the repayment, which frees the record. Interest is already due on the day of
    // borrowing, so the cash ends below the 100,000,000,000 it began with by exactly this amount.
    const int64_t due = CalcLoanInterestDue(0);
    EXPECT_GT(due, 0);
    Press(326);
    EXPECT_EQ(LoansInUse(), 0);
    EXPECT_EQ(Cash(), cash - 2'000'000'000 - due);
    EXPECT_EQ(g_Finance.Years[0].LoanBalance, 0);
}

TEST_F(MarketCommandsTest, LoanAmountRowsChangeOnlyTheLoanBeingArranged)
{
    g_LoanPage.Amount = 100'000'000;
    g_LoanPage.SelectedLoan = 2;
    OpenOnly(kBankWindow);
    Press(322);
    ASSERT_TRUE(Open(kDropDownWindow));
    EXPECT_EQ(g_GuideList.sourceWindow, kBankWindow);
    EXPECT_EQ(g_GuideList.sourcePart, 322);
    Press(kCmdGuideRowBase + 10);
    EXPECT_TRUE(Open(kDropDownWindow));
    Press(kCmdGuideRowBase + 6);
    EXPECT_FALSE(Open(kDropDownWindow));
    EXPECT_EQ(g_LoanPage.Amount, 10'000'000'000);

    // A loan already taken keeps its amount; the list closes all the same.
    PlaceLoan(2, 500'000'000);
    Press(322);
    Press(kCmdGuideRowBase + 3);
    EXPECT_FALSE(Open(kDropDownWindow));
    EXPECT_EQ(g_LoanPage.Amount, 10'000'000'000);
}

TEST_F(MarketCommandsTest, OpeningTheExchangeAndTheBankRaisesTheirSmallestOrders)
{
    struct Case {
        int64_t Before;
        int64_t StockAfter;
        int64_t LoanAfter;
    };
    // One starting value is given to both pages. 5,000,000 is enough for the exchange, whose least
    // order is 1,000,000, but is raised to the bank's 100,000,000. Opening only raises:
    // 20,000,000,000 stays on both, although choosing an order size would cut such a buy order
    // back.
    const Case cases[] = {{0, 1'000'000, 100'000'000}, {5'000'000, 5'000'000, 100'000'000},
                          {20'000'000'000, 20'000'000'000, 20'000'000'000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Before);
        g_StockPage.BuyCount = c.Before;
        g_LoanPage.Amount = c.Before;
        OpenOnly(kStockExchangeWindow);
        OpenOnly(kBankWindow);
        EXPECT_EQ(g_StockPage.BuyCount, c.StockAfter);
        EXPECT_EQ(g_LoanPage.Amount, c.LoanAfter);
    }
    // The exchange opens with the selected company's commentary under
    // option 65.
    g_OptionTable[kOptionStockCommentary].flag = 1;
    g_StockPage.SelectedCompany = 9;
    SetProfile(9, u"Umeda Foods", u"Noodles and tea.");
    OpenOnly(kStockExchangeWindow);
    EXPECT_EQ(Commentary(), u"Noodles and tea.");
}

} // namespace
