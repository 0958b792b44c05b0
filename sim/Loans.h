#pragma once
#include "sim/InterestRate.h"

#include <cstdint>

// Bank loans: up to 50 records with their maturity dates, and the daily
// interest rate. Section 6 carries the records and the rate's history.
struct LoanRecord {
    int32_t Active;      // 1 in use
    int32_t Reserved;
    int64_t Principal;
    int64_t Interest;    // total interest
    int32_t MaturityYear;
    int32_t MaturityMonth;
    int32_t MaturityDay;
    int32_t TermCode;    // the term is TermCode + 1 years
};
static_assert(sizeof(LoanRecord) == 40, "saved raw");

constexpr int kLoanCount = 50;
// The largest amount the bank lends (the last row of its amount list), the
// longest term a record may hold (TermCode + 1 years) and the most interest
// a loan can carry: that amount at the highest rate for that term.
constexpr int64_t kLargestLoanAmount = 100'000'000'000;
constexpr int32_t kMaxLoanTermCode = 99;
constexpr int64_t kLargestLoanInterest = kLargestLoanAmount * kHighestInterestRate / 100 * (kMaxLoanTermCode + 1) / 100;
extern LoanRecord g_LoanRecords[kLoanCount];

// The loan page's state.
struct LoanPageState {
    int64_t Amount = 100'000'000; // the loan being arranged
    int32_t TermCode = 0;
    int32_t SelectedLoan = 0;
};
extern LoanPageState g_LoanPage;

// floor(floor(rate x amount / 100) x years / 100) of the loan being arranged.
int64_t CalcLoanInterest(int32_t years);
// Stores the loan being arranged in the first free record (maturity: that
// year, today's month and day); 0 when all 50 are used. The caller pays
// the amount out and sets the loan balance.
int32_t TakeLoan(int64_t interest, int32_t maturityYear);
void SetLoanRecord(int index, const LoanRecord& record);
// Interest due on early repayment of loan `index`.
int64_t CalcLoanInterestDue(int index);
void RepayLoan();
int64_t GetTotalLoanPrincipal();
int64_t GetTotalLoanInterest();
// What the active loans owe in all: their principal and interest.
int64_t GetTotalLoanDebt();
void CompactLoanRecords();
void ProcessLoansDueToday();
void CheckLoanDueDates();
void RemoveOutOfRangeLoans();
