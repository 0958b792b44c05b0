/*
 * Keeps a fixed table of loans and settles them early, at maturity, or by removal when the date
 * does not fit them. The loan page supplies the amount, term and selection. Settling pays first,
 * then clears the record, then sets the loan balance from the principal that is left, so this
 * order must hold. The table is packed last, because packing moves records and changes their
 * indices.
 */
#include "sim/Loans.h"

#include <cstring>

#include "core/GameClockState.h"
#include "sim/Accounts.h"
#include "core/Calendar.h"
#include "sim/InterestRate.h"

LoanRecord g_LoanRecords[kLoanCount] = {};
LoanPageState g_LoanPage;

namespace {

constexpr int kLoanGroup = 0;
constexpr int kLoanDueSoonMessage = 1;
constexpr int kLoanRepaidMessage = 2;

void PostLoanMessage(int id) { PostEconomyMessage(kLoanGroup, id); }

int64_t LoanMaturityDay(const LoanRecord& r) { return DaysSince2000(r.MaturityDay, r.MaturityYear, r.MaturityMonth); }

int64_t LoanStartDay(const LoanRecord& r)
{
    // Term code 0 means one year: a loan maturing in 2012 with code 1 started in 2010. The year is
    // computed in 64 bits and clamped so that extreme record values cannot overflow.
    const int64_t year = static_cast<int64_t>(r.MaturityYear) - r.TermCode - 1;
    const int32_t y = static_cast<int32_t>(year < INT32_MIN ? INT32_MIN : (year > INT32_MAX ? INT32_MAX : year));
    return DaysSince2000(r.MaturityDay, y, r.MaturityMonth);
}

int64_t LoanToday() { return DaysSince2000(GameDate.Day, GameDate.Year, GameDate.Month); }

void DropLoan(LoanRecord& r)
{
    r = LoanRecord{};
    SetLoanBalance(GetTotalLoanPrincipal());
}

} // namespace

int64_t CalcLoanInterest(int32_t years)
{
    // The rate is in hundredths of a percent, hence two divisions by 100: rate 500 on 100,000
    // gives 500,000 a year, and two years give 10,000.
    const int64_t perYear = WrapMul(g_InterestRate.Current, g_LoanPage.Amount) / 100;
    return WrapMul(perYear, years) / 100;
}

int32_t TakeLoan(int64_t interest, int32_t maturityYear)
{
    // Takes the first free record and returns 0 with the table unchanged when there is none. No
    // money moves here and the loan balance is not set.
    for (LoanRecord& r : g_LoanRecords) {
        if (r.Active != 0)
            continue;
        r = LoanRecord{};
        r.Active = 1;
        r.Principal = g_LoanPage.Amount;
        r.Interest = interest;
        r.MaturityYear = maturityYear;
        r.MaturityMonth = GameDate.Month;
        r.MaturityDay = GameDate.Day;
        r.TermCode = g_LoanPage.TermCode;
        return 1;
    }
    return 0;
}

void SetLoanRecord(int index, const LoanRecord& record)
{
    if (index < 0 || index >= kLoanCount)
        return;
    g_LoanRecords[index] = record;
}

namespace {

int64_t SumActiveLoans(int64_t LoanRecord::*field)
{
    int64_t total = 0;
    for (const LoanRecord& r : g_LoanRecords)
        if (r.Active != 0)
            total = WrapAdd(total, r.*field);
    return total;
}

} // namespace

int64_t GetTotalLoanPrincipal() { return SumActiveLoans(&LoanRecord::Principal); }
int64_t GetTotalLoanInterest() { return SumActiveLoans(&LoanRecord::Interest); }
int64_t GetTotalLoanDebt() { return WrapAdd(GetTotalLoanPrincipal(), GetTotalLoanInterest()); }

// Moves active loans to the front in their existing order. The target index never passes the
// source, so no unread record is overwritten; the tail is then cleared.
void CompactLoanRecords()
{
    int to = 0;
    for (int from = 0; from < kLoanCount; ++from) {
        if (g_LoanRecords[from].Active == 0)
            continue;
        if (to != from) {
            g_LoanRecords[to] = g_LoanRecords[from];
            g_LoanRecords[from] = LoanRecord{};
        }
        ++to;
    }
    for (int i = to; i < kLoanCount; ++i)
        g_LoanRecords[i] = LoanRecord{};
}

int64_t CalcLoanInterestDue(int index)
{
    if (index < 0 || index >= kLoanCount)
        return 0;
    const LoanRecord& r = g_LoanRecords[index];
    const int64_t start = LoanStartDay(r);
    // Both the first and the last day count, which is why 1 is added here and to the elapsed days.
    const int64_t span = LoanMaturityDay(r) - start + 1;
    const int64_t interest = r.Interest;
    // A record whose maturity is not after its start (damaged data) owes
    // its whole interest.
    const __int128 accrued =
        span > 0 ? static_cast<__int128>(LoanToday() - start + 1) * interest / span : static_cast<__int128>(interest);
    // Early repayment costs the accrued interest plus 20% of the rest, rounded down to a multiple
    // of 100. On day 25 of 100 with interest 10,050, accrued is 2512 and the share of the rest
    // 1507; 4019 becomes 4000. The 128-bit type keeps days times interest from overflowing.
    const __int128 rest = (static_cast<__int128>(interest) - accrued) * 20 / 100;
    return static_cast<int64_t>((rest + accrued) / 100 * 100);
}

void RepayLoan()
{
    const int i = g_LoanPage.SelectedLoan;
    if (i < 0 || i >= kLoanCount || g_LoanRecords[i].Active == 0)
        return;
    LoanRecord& r = g_LoanRecords[i];
    // The amount due must be read before the record is cleared below.
    const int64_t due = CalcLoanInterestDue(i);
    AddMoney(WrapNeg(WrapAdd(r.Principal, due)));
    AddCost(kCostInterest, due);
    g_MoneyTier.InterestPaid = WrapAdd(g_MoneyTier.InterestPaid, due);
    r = LoanRecord{};
    SetLoanBalance(GetTotalLoanPrincipal());
    CompactLoanRecords();
}

void ProcessLoansDueToday()
{
    bool settled = false;
    for (LoanRecord& r : g_LoanRecords) {
        if (r.Active == 0 || r.MaturityYear != GameDate.Year)
            continue;
        const bool leapDayLoan = r.MaturityMonth == 2 && r.MaturityDay == 29;
        // In a year without 29 February a leap-day loan falls due on 1 March. Otherwise a later
        // day of the same month still settles it, so a skipped day is caught up.
        const bool due = (leapDayLoan && GameDate.Month == 3 && GameDate.Day == 1) ||
                         (r.MaturityMonth == GameDate.Month && GameDate.Day >= r.MaturityDay);
        if (!due)
            continue;
        // At maturity the full interest is paid, without the reduction RepayLoan gives.
        const int64_t interest = r.Interest;
        AddMoney(WrapNeg(WrapAdd(r.Principal, interest)));
        BookInterest(interest);
        r = LoanRecord{};
        SetLoanBalance(GetTotalLoanPrincipal());
        settled = true;
    }
    // Packing waits until the loop ends, as moving records during it could make it pass over a
    // loan.
    CompactLoanRecords();
    if (settled)
        PostLoanMessage(kLoanRepaidMessage);
}

void CheckLoanDueDates()
{
    bool notice = false;
    for (const LoanRecord& r : g_LoanRecords) {
        if (r.Active == 0)
            continue;
        int64_t year = r.MaturityYear;
        // The notice comes one calendar month ahead, and January wraps: a loan due 10 January 2012
        // is announced on 10 December 2011.
        int32_t month = r.MaturityMonth - 1;
        if (month < 1) {
            month = 12;
            --year;
        }
        if (year < 2000)
            break;
        if (year == GameDate.Year && month == GameDate.Month && r.MaturityDay == GameDate.Day)
            notice = true;
    }
    if (notice)
        PostLoanMessage(kLoanDueSoonMessage);
}

// Drops loans without moving money: first those that mature today or earlier, then those that
// would start after today. On 10 May 2010, a code 0 loan maturing 1 June 2011 starts on 1 June
// 2010 and is removed.
void RemoveOutOfRangeLoans()
{
    const int64_t today = LoanToday();
    for (LoanRecord& r : g_LoanRecords)
        if (r.Active != 0 && LoanMaturityDay(r) <= today)
            DropLoan(r);
    for (LoanRecord& r : g_LoanRecords)
        if (r.Active != 0 && LoanStartDay(r) > today)
            DropLoan(r);
    CompactLoanRecords();
}
