/*
 * Checks the life of a loan against the accounts: pricing its interest, filling a record, giving
 * notice, and settling it on time, early or not at all. The tests set the date and the loan
 * records, call one step of the loan code, then compare the records with cash, interest cost and
 * loan balance, which have to move together. Most expected amounts are small enough to work out by
 * hand. The last test covers the interest rate itself, which depends on a seeded random draw.
 */
#include "AccountsFixture.h"

#include "platform/PlatRand.h"
#include "core/Calendar.h"

namespace {

// Builds a record without placing it in the table. A term code n stands for n + 1 years, and the
// start date is derived from it: maturity 2012-05-11 with code 1 means a start on 2010-05-11.
LoanRecord MakeTestLoan(int64_t principal, int64_t interest, int year, int month, int day, int term)
{
    LoanRecord r{};
    r.Active = 1;
    r.Principal = principal;
    r.Interest = interest;
    r.MaturityYear = year;
    r.MaturityMonth = month;
    r.MaturityDay = day;
    r.TermCode = term;
    return r;
}

// The rate is in hundredths of a percent: 500 on 100,000,000 gives 5,000,000 for one year. The
// amount times the rate is divided by 100 first, then multiplied by the years and divided by 100
// again, so 99 at rate 1 is already 0 after the first division.
TEST_F(AccountsTest, LoanInterestTruncatesTwice)
{
    struct Case {
        int32_t Rate;
        int64_t Amount;
        int32_t Years;
        int64_t Expected;
    } cases[] = {
        {500, 100'000'000, 1, 5'000'000},
        {495, 100'000'000, 3, 14'850'000},
        {333, 1'001, 7, 233}, // floor(3,333.33) = 3,333; x 7 / 100 = 233
        {1, 99, 1, 0},
    };
    for (const Case& c : cases) {
        g_InterestRate.Current = c.Rate;
        g_LoanPage.Amount = c.Amount;
        EXPECT_EQ(CalcLoanInterest(c.Years), c.Expected) << c.Rate << " " << c.Amount << " " << c.Years;
    }
}

TEST_F(AccountsTest, TakeLoanFillsTheFirstFreeRecordUpToFifty)
{
    SetDate(2010, 6, 15);
    g_LoanPage.Amount = 1'000;
    g_LoanPage.TermCode = 2;
    for (int i = 0; i < kLoanCount; ++i)
        ASSERT_EQ(TakeLoan(10, 2013), 1) << i;
    EXPECT_EQ(GetTotalLoanPrincipal(), 50'000);
    // The 51st loan finds no free record.
    EXPECT_EQ(TakeLoan(10, 2013), 0);
    EXPECT_EQ(GetTotalLoanPrincipal(), 50'000);
    // Taking a loan moves no money; the page pays it out.
    EXPECT_EQ(Year0().Cash, 0);
    // The last record shows that the maturity takes its month and day from today's date and its
    // year from the argument.
    const LoanRecord& r = g_LoanRecords[49];
    EXPECT_EQ(r.MaturityYear, 2013);
    EXPECT_EQ(r.MaturityMonth, 6);
    EXPECT_EQ(r.MaturityDay, 15);
    EXPECT_EQ(r.TermCode, 2);
    EXPECT_EQ(GetTotalLoanInterest(), 500);
}

// A loan taken on 29 February 2008 with term code 0 (one year) matures on
// 29 February 2009, which does not exist: it is settled on 1 March 2009.
TEST_F(AccountsTest, LeapDayLoanIsSettledOnFirstOfMarch)
{
    SetDate(2008, 2, 29);
    g_LoanPage.Amount = 1'000'000;
    g_LoanPage.TermCode = 0;
    ASSERT_EQ(TakeLoan(50'000, 2009), 1);
    SetCash(10'000'000);
    for (auto [month, day] : {std::pair{2, 27}, std::pair{2, 28}}) {
        SetDate(2009, month, day);
        ProcessLoansDueToday();
        EXPECT_EQ(g_LoanRecords[0].Active, 1) << month << "/" << day;
    }
    EXPECT_TRUE(s_Posted.empty());
    SetDate(2009, 3, 1);
    ProcessLoansDueToday();
    EXPECT_EQ(g_LoanRecords[0].Active, 0);
    // Principal and interest leave the cash together, 1,000,000 + 50,000, but just the interest is
    // booked as a cost.
    EXPECT_EQ(Year0().Cash, 10'000'000 - 1'050'000);
    EXPECT_EQ(Year0().Cost[kCostInterest], 50'000);
    EXPECT_EQ(g_MoneyTier.InterestPaid, 50'000);
    EXPECT_EQ(Year0().LoanBalance, 0);
    EXPECT_EQ(s_Posted, (std::vector<Posted>{{0, 2, 7000}}));

    // In a leap maturity year the loan is settled on the day itself.
    SetDate(2012, 2, 29);
    SetLoanRecord(0, MakeTestLoan(100, 1, 2012, 2, 29, 3));
    ProcessLoansDueToday();
    EXPECT_EQ(g_LoanRecords[0].Active, 0);
}

// On 15 May the loan due on 10 May is settled although its day has passed: 1,000 - 220 = 780. The
// loan behind it moves up from record 2 to record 1, so an index kept across a settlement may
// point at another loan.
TEST_F(AccountsTest, LoansSettleOnOrAfterTheirDayAndCompact)
{
    SetLoanRecord(0, MakeTestLoan(100, 10, 2010, 5, 20, 0));
    SetLoanRecord(1, MakeTestLoan(200, 20, 2010, 5, 10, 0));
    SetLoanRecord(2, MakeTestLoan(300, 30, 2011, 5, 10, 1));
    SetCash(1'000);
    SetDate(2010, 5, 15);
    ProcessLoansDueToday();
    EXPECT_EQ(Year0().Cash, 780);
    EXPECT_EQ(g_LoanRecords[0].Principal, 100);
    EXPECT_EQ(g_LoanRecords[1].Principal, 300);
    EXPECT_EQ(g_LoanRecords[2].Active, 0);
    EXPECT_EQ(Year0().LoanBalance, 400);
}

// The notice needs an exact match with the maturity moved back one month. January rolls into
// December of the year before, so 5 January 2010 is announced on 5 December 2009.
TEST_F(AccountsTest, DueDateNoticeOneMonthBefore)
{
    struct Case {
        int Year, Month, Day;
        LoanRecord Loan;
        bool Notice;
    } cases[] = {
        {2010, 4, 10, MakeTestLoan(1, 1, 2010, 5, 10, 0), true},
        {2010, 4, 11, MakeTestLoan(1, 1, 2010, 5, 10, 0), false},
        {2009, 12, 5, MakeTestLoan(1, 1, 2010, 1, 5, 0), true},
        // 31 March moved back is 31 February: no notice.
        {2010, 2, 28, MakeTestLoan(1, 1, 2010, 3, 31, 0), false},
        {2010, 3, 3, MakeTestLoan(1, 1, 2010, 3, 31, 0), false},
    };
    for (const Case& c : cases) {
        std::memset(g_LoanRecords, 0, sizeof(g_LoanRecords));
        s_Posted.clear();
        g_LoanRecords[0] = c.Loan;
        SetDate(c.Year, c.Month, c.Day);
        CheckLoanDueDates();
        EXPECT_EQ(!s_Posted.empty(), c.Notice) << c.Year << "-" << c.Month << "-" << c.Day;
    }
    // The scan stops at a loan whose notice would fall before 2000.
    std::memset(g_LoanRecords, 0, sizeof(g_LoanRecords));
    s_Posted.clear();
    g_LoanRecords[0] = MakeTestLoan(1, 1, 2000, 1, 5, 0);
    // This loan would get its notice on this date, as in the first case above, but it stands
    // behind one whose notice falls in December 1999.
    g_LoanRecords[1] = MakeTestLoan(1, 1, 2010, 5, 10, 0);
    SetDate(2010, 4, 10);
    CheckLoanDueDates();
    EXPECT_TRUE(s_Posted.empty());
}

// Both the start and the maturity day count, hence 366 days and 10,000 of interest a day. Early
// repayment costs the interest accrued so far plus 20 % of the rest, so the rest shrinks to 0 on
// the maturity day.
TEST_F(AccountsTest, EarlyRepaymentChargesAccruedPlusTwentyPercent)
{
    // Start 2010-06-15, maturity 2011-06-15: 366 days counted.
    const LoanRecord loan = MakeTestLoan(1'000'000, 3'660'000, 2011, 6, 15, 0);
    struct Case {
        int Year, Month, Day;
        int64_t Due;
    } cases[] = {
        // Start day: accrued 10,000, plus 20 % of 3,650,000 = 730,000.
        {2010, 6, 15, 740'000},
        // 100 days in: accrued 1,000,000 + 20 % of 2,660,000.
        {2010, 9, 22, 1'532'000},
        // The maturity day: all of it.
        {2011, 6, 15, 3'660'000},
    };
    for (const Case& c : cases) {
        std::memset(g_LoanRecords, 0, sizeof(g_LoanRecords));
        // Clears the accounts so that the cost and interest checks below see one repayment, not
        // the sum of the cases.
        std::memset(&g_Finance, 0, sizeof(g_Finance));
        g_MoneyTier.InterestPaid = 0;
        SetLoanRecord(0, loan);
        SetDate(c.Year, c.Month, c.Day);
        EXPECT_EQ(CalcLoanInterestDue(0), c.Due) << c.Month << "/" << c.Day;
        g_LoanPage.SelectedLoan = 0;
        SetCash(10'000'000);
        RepayLoan();
        EXPECT_EQ(Year0().Cash, 10'000'000 - 1'000'000 - c.Due);
        EXPECT_EQ(Year0().Cost[kCostInterest], c.Due);
        EXPECT_EQ(g_MoneyTier.InterestPaid, c.Due);
        EXPECT_EQ(g_LoanRecords[0].Active, 0);
        EXPECT_EQ(Year0().LoanBalance, 0);
    }
    // A damaged record whose maturity lies before its start owes its whole
    // interest instead of dividing by zero or less.
    LoanRecord odd = loan;
    // Code -3 counts as -2 years, which puts the start in 2013, after the 2011 maturity.
    odd.TermCode = -3;
    SetLoanRecord(0, odd);
    EXPECT_EQ(CalcLoanInterestDue(0), 3'660'000);
}

// A loan is kept while its start is not after today and its maturity is still to come. The loan
// for 300 starts today and stays; the loan for 100 matures today and goes. The balance falls to
// 300 + 400, with cash and interest cost untouched.
TEST_F(AccountsTest, OutOfRangeLoansAreDroppedWithoutCharge)
{
    SetLoanRecord(0, MakeTestLoan(100, 5, 2010, 5, 10, 0));  // matured
    SetLoanRecord(1, MakeTestLoan(200, 5, 2012, 5, 11, 1));  // starts 2010-05-11: after today
    SetLoanRecord(2, MakeTestLoan(300, 5, 2011, 5, 10, 0));  // runs
    SetLoanRecord(3, MakeTestLoan(400, 5, 2010, 5, 11, 0));  // runs until tomorrow
    SetCash(1'000);
    SetDate(2010, 5, 10);
    RemoveOutOfRangeLoans();
    EXPECT_EQ(g_LoanRecords[0].Principal, 300);
    EXPECT_EQ(g_LoanRecords[1].Principal, 400);
    EXPECT_EQ(g_LoanRecords[2].Active, 0);
    EXPECT_EQ(Year0().LoanBalance, 700);
    EXPECT_EQ(Year0().Cash, 1'000);
    EXPECT_EQ(Year0().Cost[kCostInterest], 0);
}

TEST_F(AccountsTest, InterestRateFollowsTheClimate)
{
    // The seed fixes the draw, so the update must be the first to use the generator after it.
    PlatSrand(1);
    g_InterestRate.History[0] = 500;
    g_BusinessClimate.Index = 0;
    // First draw of seed 1 is 41: ((41 + 400) x 2 + 8 x 500) / 10 = 488.
    UpdateInterestRate();
    EXPECT_EQ(g_InterestRate.Current, 488);
    EXPECT_EQ(g_InterestRate.History[0], 488);
    EXPECT_EQ(g_InterestRate.History[1], 500);
    g_BusinessClimate.Index = -100;
    // Eight tenths of the previous rate carry over, so extreme history drives the result past both
    // ends: 5,000 alone contributes 4,000. The rate is held within 1 to 999, and setting it
    // directly to 0 also gives 1.
    g_InterestRate.History[0] = -1'000'000;
    UpdateInterestRate();
    EXPECT_EQ(g_InterestRate.Current, 1);
    g_InterestRate.History[0] = 5'000;
    UpdateInterestRate();
    EXPECT_EQ(g_InterestRate.Current, 999);
    SetCurrentInterestRate(0);
    EXPECT_EQ(g_InterestRate.Current, 1);
}

} // namespace
