#pragma once
// Window 27, the bank: the second tab of the market windows, drawn under
// the market header at the report origin. Two term buttons (one or two
// years), the list of the 50 loan records (principal, agreed interest,
// repayment date), the interest rate of the last 30 days on a fixed scale
// with today's rate, and a box that either offers a new loan of the chosen
// amount and term or, for a selected loan, shows what repaying it now
// costs; under it the take-loan or repay command. The window only reads:
// the click dispatcher takes and repays loans.
#include <cstdint>

// Interface parts of the window.
constexpr int kBankAmountPart = 322;    // the loan amount field (drop-down list)
constexpr int kBankFirstTermPart = 323; // + term code 0..1
constexpr int kBankTakeLoanPart = 325;
constexpr int kBankRepayPart = 326;

// The list shows 10 to 30 rows (g_LoanListRows).
constexpr int kBankMinRows = 10;
constexpr int kBankMaxRows = 30;

// The rate chart's fixed scale: 0 to 10.00 percent, 20 hundredths of a
// percent a pixel.
constexpr int64_t kBankRateChartMinimum = 0;
constexpr int64_t kBankRateChartMaximum = 1'000;
constexpr int64_t kBankRateChartStep = 20;

// Window-relative places of the window's pieces for the current rows and
// scaling.
struct BankLayout {
    int Rows = kBankMinRows; // R
    int ListWidth = 0;       // W3
    int Column1 = 0;         // X1: principal ends at X1 - 6
    int Column2 = 0;         // X2: interest ends at X2 - 6
    int ListHeight = 0;      // 17 R + 18 with the header
    int ChartWidth = 0;      // W4
    int ChartTop = 0;        // T
    int BoxTop = 0;          // B
    int BoxWidth = 0;        // W5
    int CommandTop = 0;      // B + 78
};
BankLayout GetBankLayout();

// The loan record listed in row `row` (0-based) with the list scrolled to
// `top`; -1 when that is no record (the list ends at 50).
int BankRowRecord(int top, int row);

// What the box under the chart shows this frame.
struct BankBoxView {
    bool NewLoan = true;    // false: the selected loan
    int TitleItem = 5;      // window text item of the box title
    int64_t Total = 0;      // principal plus interest of every loan (title row)
    int64_t Amount = 0;     // the amount arranged, or the loan's principal
    int64_t Interest = 0;   // its interest, or the interest due on repayment now
    int Year = 0, Month = 0, Day = 0; // the repayment date
    int CommandPart = kBankTakeLoanPart;
    int CommandItem = 9;
};
BankBoxView GetBankBoxView();

// The ratio DrawRatioWithFlag is given for today's rate (hundredths of a
// percent): it shows the rate as a whole percentage.
struct BankRateRatio {
    int64_t Numerator = 0;
    int64_t Denominator = 1;
};
BankRateRatio GetBankRateRatio(int64_t rate);

// Height in pixels of the chart bar of a rate on the fixed scale.
int64_t BankRateBarHeight(int64_t rate);

// One frame of window 27: the market header, then the window at the report
// origin (the incoming x and y are not used).
void DrawBankWindow(int x, int y, int alpha);
