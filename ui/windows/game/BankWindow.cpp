/*
 * Draws the bank window from the loan page state, the loan records and the interest rate; the code
 * here assigns to none of them. DrawBankWindow takes one BankLayout per frame and hands it to the
 * helpers, so that rows, header, scroll bar, chart and box agree on their places. GetBankBoxView
 * decides whether the box offers a new loan or shows the selected one, and DrawBankBox prints that
 * choice. Widths and column edges pass through BankScale while vertical offsets are used unscaled,
 * and the number of visible rows pushes the chart, box and command down.
 */
#include "ui/UiCommands.h"
#include "ui/UiPartTable.h"
#include "ui/windows/game/BankWindow.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "sim/InterestRate.h"
#include "sim/Loans.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/UiButtons.h"
#include "ui/UiCharts.h"
#include "ui/UiFrames.h"
#include "ui/UiNumbers.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/windows/game/MarketHeader.h"
#include "core/GameWindowIds.h"

#include <algorithm>

namespace {

// Buttons and list.
constexpr int kBankButtonWidth = 190;
constexpr int kBankTermTop = 81;
constexpr int kBankListWidth = 370;
constexpr int kBankColumn1 = 140;
constexpr int kBankColumn2 = 250;
constexpr int kBankHeaderTop = 125;
constexpr int kBankHeaderHeight = 18;
constexpr int kBankRowsTop = 143;
constexpr int kBankRowTextDrop = 3;
constexpr int kBankCaptionTop = 129;
constexpr int kBankValueGap = 6;       // values end this far left of their column edge
constexpr int kBankLastValueInset = 21;
constexpr uint32_t kBankSeparatorColour = 0xADC0CE;

// Chart, box and command.
constexpr int kBankChartWidth = 320;
constexpr int kBankChartBelowList = 153; // T = 17 R + 153
constexpr int kBankChartPlotHeight = 50; // the titled 80-pixel chart's plot
constexpr int kBankChartValueInset = 16;
constexpr int kBankChartValueDrop = 4;
constexpr int kBankBoxBelowChart = 81;
constexpr int kBankBoxWidth = 320;
constexpr int kBankBoxRows = 4;
constexpr int kBankBoxValueInset = 16;
constexpr int kBankFieldInset = 198;
constexpr int kBankFieldDrop = 20;
constexpr int kBankTotalDrop = 4;
constexpr int kBankAmountDrop = 22;
constexpr int kBankInterestDrop = 39;
constexpr int kBankDateDrop = 56;
constexpr int kBankCommandDrop = 78;

// Window text items.
constexpr int kBankTermItem = 1;       // + term code
constexpr int kBankRateItem = 3;
constexpr int kBankNewLoanTitle = 5;
constexpr int kBankTakeLoanItem = 9;
constexpr int kBankPrincipalCaption = 10;
constexpr int kBankInterestCaption = 11;
constexpr int kBankDateCaption = 12;
constexpr int kBankRepayItem = 13;
constexpr int kBankSelectedLoanTitle = 15;

constexpr int kBankCaptionSize = 4;
constexpr int kBankTermCount = 2;

int BankGrouping() { return g_OptionTable[kOptionDigitGrouping].value; }

int BankScale(int length) { return ScaleUiSize(length, kBankWindow); }

// The selected record when it holds a principal, or null.
const LoanRecord* SelectedLoanRecord()
{
    const int s = g_LoanPage.SelectedLoan;
    // The range is tested before the record is read, so a selection of -1 never indexes the array.
    // A record with principal 0 counts as empty, which makes the box fall back to the new-loan
    // offer.
    if (s < 0 || s >= kLoanCount || g_LoanRecords[s].Principal == 0)
        return nullptr;
    return &g_LoanRecords[s];
}

void DrawBankTermButtons(int alpha)
{
    const int width = BankScale(kBankButtonWidth);
    // Part and text item advance together: term code 0 is part 323 with item 1, term code 1 is
    // part 324 with item 2. A new term needs both numbers free.
    for (int t = 0; t < kBankTermCount; ++t)
        DrawTextButton(kBankFirstTermPart + t, kBankWindow, 0, kBankTermTop + kPlateRowHeight * t, width,
                       GetWindowText(kBankWindow, kBankTermItem + t), alpha,
                       g_LoanPage.TermCode == t ? kPartSelectedPlate : kPartButtonPlate);
}

void DrawBankRows(const BankLayout& l, int wx, int wy, int alpha)
{
    const int grouping = BankGrouping();
    for (int k = 0; k < l.Rows; ++k) {
        const int i = BankRowRecord(g_LoanListTop, k);
        // Rows past the last record draw nothing. With 50 records, top 45 and 10 rows, rows 0 to 4
        // show records 45 to 49 and the rest stay empty.
        if (i < 0)
            continue;
        const int top = kBankRowsTop + kPlateRowHeight * k;
        // The part number follows the visible row k, while the highlight compares the record
        // number i. A part therefore names a different record after scrolling, and the highlight
        // moves along with its loan.
        DrawTextButton(kPartFirstRow + k, kBankWindow, 0, top, l.ListWidth, nullptr, alpha,
                       i == g_LoanPage.SelectedLoan ? kPartSelectedPlate : kPartButtonPlate);
        const LoanRecord& r = g_LoanRecords[i];
        const int ty = wy + top + kBankRowTextDrop;
        DrawMoney(wx + l.Column1 - kBankValueGap, ty, r.Principal, grouping, alpha, kTextLightColour);
        DrawMoney(wx + l.Column2 - kBankValueGap, ty, r.Interest, grouping, alpha, kTextLightColour);
        DrawDate(wx + l.ListWidth - kBankLastValueInset, ty, r.MaturityYear, r.MaturityMonth, r.MaturityDay, 2,
                 alpha);
    }
}

void DrawBankListHeader(const BankLayout& l, int wx, int wy, int alpha)
{
    DrawPartStretched17(kBankWindow, 0, kBankHeaderTop, kPartHeaderStrip, l.ListWidth, kBankHeaderHeight, alpha);
    // The separators stand on the same scaled edges the row values are measured from, so captions
    // and figures stay in line at any window scale. They run from one pixel under the header's top
    // to one pixel above the first row.
    for (int edge : {l.Column1, l.Column2})
        DrawUiLine(wx + edge, wy + kBankHeaderTop + 1, wx + edge, wy + kBankRowsTop - 1, alpha,
                   kBankSeparatorColour);
    const int cy = wy + kBankCaptionTop;
    DrawWindowText(wx + l.Column1 - kBankValueGap, cy, kBankCaptionSize, alpha, kTextDarkColour, 2,
                   GetWindowText(kBankWindow, kBankPrincipalCaption));
    DrawWindowText(wx + l.Column2 - kBankValueGap, cy, kBankCaptionSize, alpha, kTextDarkColour, 2,
                   GetWindowText(kBankWindow, kBankInterestCaption));
    DrawWindowText(wx + l.ListWidth - kBankLastValueInset, cy, kBankCaptionSize, alpha, kTextDarkColour, 2,
                   GetWindowText(kBankWindow, kBankDateCaption));
}

void DrawBankRateChart(const BankLayout& l, int wx, int wy, int alpha)
{
    // A fixed range: the chart's high and low marks are left as they are.
    DrawTrendChart(kBankWindow, 0, l.ChartTop, l.ChartWidth, 0, kBankRateChartMinimum, kBankRateChartMaximum,
                   kBankRateChartStep, kBankRateChartStep, g_InterestRate.History, kBankRateItem, alpha);
    const BankRateRatio ratio = GetBankRateRatio(g_InterestRate.Current);
    DrawRatioWithFlag(wx + l.ChartWidth - kBankChartValueInset, wy + l.ChartTop + kBankChartValueDrop,
                      ratio.Numerator, ratio.Denominator, alpha, kTextLightColour);
}

void DrawBankBox(const BankLayout& l, const BankBoxView& v, int wx, int wy, int alpha)
{
    const int grouping = BankGrouping();
    DrawTitledTextBox(kBankWindow, 0, l.BoxTop, l.BoxWidth, kBankBoxRows, v.TitleItem, alpha, 0, 0);
    const int vx = wx + l.BoxWidth - kBankBoxValueInset;
    const int b = wy + l.BoxTop;
    // Only a new loan has an amount to choose, so only then is the amount field drawn as a part.
    // The field goes first because the figure stands on it, in dark instead of light text.
    if (v.NewLoan) {
        DrawPartButtonCore(kBankAmountPart, wx, wy, l.BoxWidth - kBankFieldInset, l.BoxTop + kBankFieldDrop, alpha);
        DrawMoney(vx, b + kBankAmountDrop, v.Amount, grouping, alpha, kTextDarkColour);
    } else {
        DrawMoney(vx, b + kBankAmountDrop, v.Amount, grouping, alpha, kTextLightColour);
    }
    DrawMoney(vx, b + kBankInterestDrop, v.Interest, grouping, alpha, kTextLightColour);
    DrawDate(vx, b + kBankDateDrop, v.Year, v.Month, v.Day, 2, alpha);
    // This figure belongs to the title row and covers all loans together, even while the rows
    // below describe a single one.
    DrawMoney(vx, b + kBankTotalDrop, v.Total, grouping, alpha, kTextLightColour);
    DrawOptionButtonText(kBankWindow, v.CommandPart, 0, l.CommandTop, l.BoxWidth, v.CommandItem, alpha);
}

} // namespace

BankLayout GetBankLayout()
{
    BankLayout l;
    // The clamped count is the one to use for drawing; g_LoanListRows itself is left as it is and
    // may lie outside 10 to 30.
    l.Rows = std::clamp(g_LoanListRows, kBankMinRows, kBankMaxRows);
    l.ListWidth = BankScale(kBankListWidth);
    l.Column1 = BankScale(kBankColumn1);
    l.Column2 = BankScale(kBankColumn2);
    l.ListHeight = kPlateRowHeight * l.Rows + kBankHeaderHeight;
    l.ChartWidth = BankScale(kBankChartWidth);
    // Everything under the list hangs on this line. With 10 rows of 17 pixels the chart starts at
    // 170 + 153 = 323, the box at 323 + 81 = 404 and the command at 404 + 78 = 482; each further
    // row moves all three down by 17.
    l.ChartTop = kPlateRowHeight * l.Rows + kBankChartBelowList;
    l.BoxTop = l.ChartTop + kBankBoxBelowChart;
    l.BoxWidth = BankScale(kBankBoxWidth);
    l.CommandTop = l.BoxTop + kBankCommandDrop;
    return l;
}

int BankRowRecord(int top, int row)
{
    // The sum is formed in 64 bits, so a large scroll position plus the row cannot overflow before
    // the range test. A negative sum gives -1 as well.
    const int64_t i = static_cast<int64_t>(top) + row;
    return i >= 0 && i < kLoanCount ? static_cast<int>(i) : -1;
}

BankBoxView GetBankBoxView()
{
    BankBoxView v;
    // Set before the branch because both forms of the box show it.
    v.Total = GetTotalLoanDebt();
    if (const LoanRecord* r = SelectedLoanRecord()) {
        v.NewLoan = false;
        v.TitleItem = kBankSelectedLoanTitle;
        v.Amount = r->Principal;
        // This is worked out anew for the moment of repayment, whereas the list row prints the
        // interest stored in the record, so the two figures need not be equal.
        v.Interest = CalcLoanInterestDue(g_LoanPage.SelectedLoan);
        v.Year = r->MaturityYear;
        v.Month = r->MaturityMonth;
        v.Day = r->MaturityDay;
        v.CommandPart = kBankRepayPart;
        v.CommandItem = kBankRepayItem;
        return v;
    }
    // The loan offered: the chosen term, repaid on today's month and day.
    const int years = g_LoanPage.TermCode + 1;
    v.TitleItem = kBankNewLoanTitle;
    v.Amount = g_LoanPage.Amount;
    v.Interest = CalcLoanInterest(years);
    v.Year = GameDate.Year + years;
    v.Month = GameDate.Month;
    v.Day = GameDate.Day;
    v.CommandPart = kBankTakeLoanPart;
    v.CommandItem = kBankTakeLoanItem;
    return v;
}

// The rate is in hundredths of a percent, so the quotient is the rate in percent: 525 gives 52500
// / 10000 = 5.25.
BankRateRatio GetBankRateRatio(int64_t rate) { return BankRateRatio{100 * rate, 10'000}; }

int64_t BankRateBarHeight(int64_t rate)
{
    // The scale is the number of rate units one pixel stands for. At 20 units a pixel the full
    // 1000 fills the 50-pixel plot and a rate of 519 gives 25, the remainder being dropped. Rates
    // above the maximum are not cut here.
    const int64_t u = ComputeTrendScale(kBankRateChartMinimum, kBankRateChartMaximum, kBankChartPlotHeight,
                                        kBankRateChartStep, kBankRateChartStep);
    // The test keeps a scale of zero from being divided by.
    return u > 0 ? rate / u : 0;
}

void DrawBankWindow(int /*x*/, int /*y*/, int alpha)
{
    DrawMarketHeader(alpha);
    const GameWindowRecord& w = g_GameWindows[kBankWindow];
    const int wx = w.x, wy = w.y;
    const BankLayout l = GetBankLayout();
    DrawBankTermButtons(alpha);
    DrawBankRows(l, wx, wy, alpha);
    DrawBankListHeader(l, wx, wy, alpha);
    // The bar begins at the header's top, not at the first row, which is why ListHeight includes
    // the 18 header pixels. For 10 rows it spans 125 to 313, the lower edge of the last row.
    DrawScrollBar(kBankWindow, kPartScrollTrack, kPartScrollTrack + 1, kPartScrollTrack + 2, l.ListWidth, kBankHeaderTop,
                  l.ListHeight, g_LoanListTop, kLoanCount, l.Rows, alpha);
    DrawBankRateChart(l, wx, wy, alpha);
    // The view is built afresh each frame, so a changed selection, term or amount shows at once
    // and nothing has to be invalidated.
    DrawBankBox(l, GetBankBoxView(), wx, wy, alpha);
}
