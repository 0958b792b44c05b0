// Window 27, the bank: the box that offers a new loan or shows the selected
// one (totals, interest, repayment dates), the list bounded by the 50
// records, the rate chart's fixed scale and today's rate as a whole
// percentage, and the command the box offers once drawn.
#include "ui/UiCommands.h"
#include "ui/windows/game/BankWindow.h"

#include "sim/InterestRate.h"
#include "sim/Loans.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/ReportPages.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPartTable.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

class BankWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        std::memcpy(m_Loans, g_LoanRecords, sizeof m_Loans);
        m_Page = g_LoanPage;
        m_Rate = g_InterestRate;
        m_Date = GameDate;
        m_Rows = g_LoanListRows;
        m_Top = g_LoanListTop;
        std::memset(g_LoanRecords, 0, sizeof g_LoanRecords);
        g_LoanPage = LoanPageState{};
        g_InterestRate = InterestRateState{};
        g_InterestRate.Current = 450;
        g_LoanListRows = 10;
        g_LoanListTop = 0;
        SetToday(2008, 6, 15);
        for (int id = 0; id < kUiPartCount; ++id)
            g_UiParts[id] = GetUiPartDefault(id);
    }
    void TearDown() override
    {
        std::memcpy(g_LoanRecords, m_Loans, sizeof m_Loans);
        g_LoanPage = m_Page;
        g_InterestRate = m_Rate;
        GameDate = m_Date;
        g_LoanListRows = m_Rows;
        g_LoanListTop = m_Top;
        WindowContentsFixture::TearDown();
    }
    static void SetToday(int year, int month, int day)
    {
        GameDate.Year = year;
        GameDate.Month = month;
        GameDate.Day = day;
    }
    // An active loan in record `index`.
    static void PutLoan(int index, int64_t principal, int64_t interest, int year, int month, int day, int term)
    {
        LoanRecord& r = g_LoanRecords[index];
        r = LoanRecord{};
        r.Active = 1;
        r.Principal = principal;
        r.Interest = interest;
        r.MaturityYear = year;
        r.MaturityMonth = month;
        r.MaturityDay = day;
        r.TermCode = term;
    }

private:
    LoanRecord m_Loans[kLoanCount]{};
    LoanPageState m_Page{};
    InterestRateState m_Rate{};
    GameDateRecord m_Date{};
    int m_Rows = 0;
    int32_t m_Top = 0;
};

TEST_F(BankWindowTest, WithoutLoansTheBoxOffersTheChosenLoanRepaidOnTodaysDate)
{
    struct Case {
        int Term;
        int Month, Day;      // today, in 2008 (a leap year)
        int64_t Interest;    // 4.50 percent of 100,000,000 a year
        int Year;
    };
    const Case cases[] = {
        {0, 6, 15, 4'500'000, 2009},
        {1, 6, 15, 9'000'000, 2010},
        // 29 February is kept as it is, in a year without one too.
        {0, 2, 29, 4'500'000, 2009},
        {1, 2, 29, 9'000'000, 2010},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "term " << c.Term << " day " << c.Day);
        g_LoanPage.TermCode = c.Term;
        SetToday(2008, c.Month, c.Day);
        const BankBoxView v = GetBankBoxView();
        EXPECT_TRUE(v.NewLoan);
        EXPECT_EQ(v.TitleItem, 5);
        EXPECT_EQ(v.Total, 0);
        EXPECT_EQ(v.Amount, 100'000'000);
        EXPECT_EQ(v.Interest, c.Interest);
        EXPECT_EQ(v.Year, c.Year);
        EXPECT_EQ(v.Month, c.Month);
        EXPECT_EQ(v.Day, c.Day);
        EXPECT_EQ(v.CommandPart, kBankTakeLoanPart);
        EXPECT_EQ(v.CommandItem, 9);
    }
}

TEST_F(BankWindowTest, ASelectedLoanShowsItsRepaymentAndAnEmptyOrDamagedSelectionOffersANewLoan)
{
    PutLoan(0, 200'000'000, 9'000'000, 2009, 6, 1, 0);
    PutLoan(1, 500'000'000, 45'000'000, 2010, 3, 10, 1);
    g_LoanPage.Amount = 1'000'000'000;
    const int64_t total = 700'000'000 + 54'000'000;

    g_LoanPage.SelectedLoan = 1;
    BankBoxView v = GetBankBoxView();
    EXPECT_FALSE(v.NewLoan);
    EXPECT_EQ(v.TitleItem, 15);
    EXPECT_EQ(v.Total, total);
    EXPECT_EQ(v.Amount, 500'000'000);
    EXPECT_EQ(v.Interest, CalcLoanInterestDue(1));
    EXPECT_GT(v.Interest, 0);
    EXPECT_LT(v.Interest, 45'000'000);
    EXPECT_EQ(v.Year, 2010);
    EXPECT_EQ(v.Month, 3);
    EXPECT_EQ(v.Day, 10);
    EXPECT_EQ(v.CommandPart, kBankRepayPart);
    EXPECT_EQ(v.CommandItem, 13);

    // The row under the last loan, and selections a damaged save may hold.
    for (int selected : {2, 49, -1, 50, 1'000}) {
        SCOPED_TRACE(selected);
        g_LoanPage.SelectedLoan = selected;
        v = GetBankBoxView();
        EXPECT_TRUE(v.NewLoan);
        EXPECT_EQ(v.Total, total);
        EXPECT_EQ(v.Amount, 1'000'000'000);
        EXPECT_EQ(v.Interest, 45'000'000);
        EXPECT_EQ(v.CommandPart, kBankTakeLoanPart);
    }
}

// The box's total of principal and interest holds for every loan the bank
// can give; records no loan reaches (which a load refuses) wrap as the
// other money sums do instead of overflowing.
TEST_F(BankWindowTest, TheTotalOfPrincipalAndInterestStaysInRange)
{
    for (int i = 0; i < kLoanCount; ++i)
        PutLoan(i, kLargestLoanAmount, kLargestLoanInterest, 2050, 1, 1, kMaxLoanTermCode);
    EXPECT_EQ(GetBankBoxView().Total, kLoanCount * (kLargestLoanAmount + kLargestLoanInterest));

    PutLoan(0, INT64_MAX / 2 + 1, INT64_MAX / 2 + 1, 2050, 1, 1, 0);
    std::memset(g_LoanRecords + 1, 0, sizeof(LoanRecord) * (kLoanCount - 1));
    EXPECT_EQ(GetBankBoxView().Total, INT64_MIN);
}

TEST_F(BankWindowTest, TheListEndsAtTheFiftiethRecord)
{
    struct Case {
        int Top;
        int Row;
        int Record;
    };
    const Case cases[] = {
        {0, 0, 0}, {0, 29, 29}, {20, 29, 49}, {21, 29, -1}, {45, 4, 49}, {45, 5, -1}, {-1, 0, -1}, {-1, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BankRowRecord(c.Top, c.Row), c.Record) << c.Top << " + " << c.Row;

    // Scrolled past the end, only the rows over records are drawn.
    for (int k = 0; k < 30; ++k)
        g_UiParts[kPartFirstRow + k].HitRight = -1;
    g_LoanListRows = 30;
    g_LoanListTop = 40;
    OpenWindow(kMarketMenuWindow);
    OpenWindow(kBankWindow);
    g_InGameUi = 1;
    DrawBankWindow(0, 0, 255);
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(g_UiParts[kPartFirstRow + k].HitRight >= 0, k < 10) << k;
}

TEST_F(BankWindowTest, TheRateChartPutsTenPercentAtTheTopAndTodaysRateIsAWholePercentage)
{
    struct Case {
        int64_t Rate;
        int64_t Bar;
    };
    for (const Case& c : {Case{450, 22}, Case{1'000, 50}, Case{19, 0}, Case{999, 49}})
        EXPECT_EQ(BankRateBarHeight(c.Rate), c.Bar) << c.Rate;

    for (int64_t rate : {450, 500, 1}) {
        SCOPED_TRACE(rate);
        const BankRateRatio ratio = GetBankRateRatio(rate);
        const UiTextPieces pieces = LayoutRatio(100, 10, ratio.Numerator, ratio.Denominator, 255, 0xE8F0FF, 1);
        ASSERT_EQ(pieces.size(), 2u);
        EXPECT_EQ(pieces[1].Text, u"%");
        EXPECT_EQ(pieces[0].Text.find(u'.'), std::u16string::npos);
        if (rate == 500) {
            EXPECT_EQ(pieces[0].Text, u"5");
        }
    }
}

TEST_F(BankWindowTest, TheLayoutFollowsTheRowsAndTheBoxOffersOneCommand)
{
    g_LoanListRows = 12;
    BankLayout l = GetBankLayout();
    EXPECT_EQ(l.Rows, 12);
    EXPECT_EQ(l.ListHeight, 17 * 12 + 18);
    EXPECT_EQ(l.ChartTop, 17 * 12 + 153);
    EXPECT_EQ(l.BoxTop, 17 * 12 + 153 + 81);
    EXPECT_EQ(l.CommandTop, 17 * 12 + 153 + 81 + 78);
    EXPECT_EQ(l.ListWidth, ScaleUiSize(370, kBankWindow));
    EXPECT_EQ(l.Column1, ScaleUiSize(140, kBankWindow));
    EXPECT_EQ(l.Column2, ScaleUiSize(250, kBankWindow));
    for (int rows : {0, 100}) {
        g_LoanListRows = rows;
        l = GetBankLayout();
        EXPECT_EQ(l.Rows, rows == 0 ? kBankMinRows : kBankMaxRows);
    }

    // Drawn, the box registers the take-loan command and the amount field
    // while no loan is selected, and only the repay command for a loan.
    g_LoanListRows = 10;
    g_InGameUi = 1;
    OpenWindow(kMarketMenuWindow);
    OpenWindow(kBankWindow);
    PutLoan(0, 200'000'000, 9'000'000, 2009, 6, 1, 0);
    auto draw = [] {
        for (int part : {kBankAmountPart, kBankTakeLoanPart, kBankRepayPart})
            g_UiParts[part].HitRight = -1;
        DrawBankWindow(0, 0, 255);
    };
    g_LoanPage.SelectedLoan = 3;
    draw();
    EXPECT_GE(g_UiParts[kBankTakeLoanPart].HitRight, 0);
    EXPECT_LT(g_UiParts[kBankRepayPart].HitRight, 0);
    g_LoanPage.SelectedLoan = 0;
    draw();
    EXPECT_LT(g_UiParts[kBankTakeLoanPart].HitRight, 0);
    EXPECT_GE(g_UiParts[kBankRepayPart].HitRight, 0);
    EXPECT_LT(g_UiParts[kBankAmountPart].HitRight, 0);

    // The window writes nothing into the rate history's marks.
    g_InterestRate.History[30] = 123;
    g_InterestRate.History[31] = -7;
    g_InterestRate.History[0] = 900;
    draw();
    EXPECT_EQ(g_InterestRate.History[30], 123);
    EXPECT_EQ(g_InterestRate.History[31], -7);
    // The market windows stand at the report origin.
    EXPECT_EQ(g_GameWindows[kBankWindow].x, 20);
    EXPECT_EQ(g_GameWindows[kBankWindow].y, 11 + 69);
}
