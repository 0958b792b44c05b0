/*
 * Lays out and draws the stock trading window from one snapshot per frame. GetStockExchangeView
 * gathers the mode, selection, visible rows, holding and order values into a StockExchangeView,
 * and the SewDraw helpers then draw from that snapshot, looking up only names, prices and texts
 * themselves. Sizes come from GetStockExchangeLayout, where everything below the list moves with
 * the row count. DrawStockExchangeWindow has to call DrawMarketHeader first, because that call
 * settles the position the rest is drawn at. Drawing also writes state: the comment window's
 * rectangle and the selected company's chart marks.
 */
#include "ui/UiCommands.h"
#include "ui/UiPartTable.h"
#include "ui/windows/game/StockExchangeWindow.h"

#include "core/GameOptions.h"
#include "sim/Accounts.h"
#include "sim/Stocks.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/UiButtons.h"
#include "ui/UiCharts.h"
#include "ui/UiFrames.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/windows/game/MarketHeader.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSewCommentWidth = 471;
constexpr int kSewCommentHeight = 114;
constexpr int kSewCommentGap = 4;       // right of the chart
constexpr int kSewCommentDrop = 36;     // under the chart's top

// The mode buttons under the market tabs.
constexpr int kSewModeWidth = 190;
constexpr int kSewModeTop = 81;
constexpr int kSewFirstModeItem = 1;

// The list: header at 125, 18 high, rows from 143.
constexpr int kSewListWidth = 525;
// Language index 2 gets a list 6 pixels wider before scaling; the column separators keep the same
// offsets, so the extra width goes to the last column.
constexpr int kSewListWidthLanguage2 = 531;
constexpr int kSewColumn1 = 250;
constexpr int kSewColumn2 = 305;
constexpr int kSewColumn3 = 405;
constexpr int kSewHeaderTop = 125;
constexpr int kSewHeaderHeight = 18;
constexpr int kSewFirstRowTop = 143;
constexpr int kSewRowTextDrop = 3;
constexpr int kSewNameLeft = 20;
constexpr int kSewValueInset = 6;       // values end 6 left of their column's edge
constexpr int kSewHeldInset = 21;       // the holding ends 21 left of the list's edge
constexpr int kSewSeparatorTop = 126;
constexpr int kSewSeparatorBottom = 142;
constexpr int kSewCaptionTop = 129;
constexpr uint32_t kSewSeparatorColour = 0xADC0CE;
constexpr int kSewNameItem = 5;
constexpr int kSewPriceItem = 6;
constexpr int kSewChangeItem = 7;
constexpr int kSewHeldItem = 8;

// The chart under the list, the order box under the chart.
constexpr int kSewChartWidth = 320;
constexpr int kSewChartBelowList = 153; // chart top = 17 R + 153
constexpr int kSewChartTitleItem = 22;
constexpr int kSewChartNameInset = 16;
constexpr int kSewChartNameDrop = 4;
constexpr int kSewBoxBelowChart = 81;
constexpr int kSewBoxWidth = 320;
constexpr int kSewBoxRows = 4;
constexpr int kSewBoxExtraHeight = 2;
constexpr int kSewBoxStyle = 1;
constexpr int kSewBuyBoxItem = 10;
constexpr int kSewSellBoxItem = 16;
constexpr int kSewFieldInset = 198;     // the quantity field starts W5 - 198
constexpr int kSewFieldDrop = 20;
constexpr int kSewBoxValueInset = 16;
constexpr int kSewHeldDrop = 4;
constexpr int kSewQuantityDrop = 22;
constexpr int kSewAmountDrop = 39;
constexpr int kSewFeeDrop = 56;
constexpr int kSewCommandBelowBox = 78;
constexpr int kSewBuyItem = 14;
constexpr int kSewSellItem = 20;

constexpr int kSewTextSize = 4;
constexpr int kSewLanguageWideList = 2;
constexpr char16_t kSewPlaceholder[] = u" -";

// Only widths and column offsets go through this scaling. Tops, heights and text insets are used
// as plain pixels.
int SewScale(int length) { return ScaleUiSize(length, kStockExchangeWindow); }

// Any stored value other than sell counts as buy, so the mode can be added to part and text
// numbers without leaving the two buttons.
int SewMode() { return g_StockTradeMode == kStockTradeSell ? kStockTradeSell : kStockTradeBuy; }

// Has to hold before a stock number indexes g_CompanyProfiles or g_StockRecords.
bool SewStockValid(int stock) { return stock >= 0 && stock < kStockCount; }

int SewGrouping() { return g_OptionTable[kOptionDigitGrouping].value; }

// The range check keeps -1, the view's value for no selection, from indexing the profiles, so
// callers can pass the selection unchecked.
const char16_t* SewCompanyName(int stock)
{
    return SewStockValid(stock) ? g_CompanyProfiles[stock].Name : u"";
}

void SewDrawModeButtons(const StockExchangeView& v, int alpha)
{
    // The mode number is the offset for part, row and text alike: buy (0) uses part 317, top 81
    // and text 1, sell (1) uses part 318, top 98 and text 2.
    for (int m = kStockTradeBuy; m <= kStockTradeSell; ++m)
        DrawTextButton(kStockFirstModePart + m, kStockExchangeWindow, 0, kSewModeTop + kPlateRowHeight * m,
                       v.Layout.ModeWidth, GetWindowText(kStockExchangeWindow, kSewFirstModeItem + m), alpha,
                       v.Mode == m ? kPartSelectedPlate : kPartButtonPlate);
}

void SewDrawRow(const StockExchangeView& v, const StockListRow& row, int x, int y, int alpha)
{
    const StockExchangeLayout& l = v.Layout;
    // The button gets no caption because the four columns are drawn over it separately. The plate
    // uses the full alpha and the texts use row.Alpha, so a dimmed row fades only its texts.
    DrawTextButton(row.Part, kStockExchangeWindow, 0, row.Top, l.ListWidth, nullptr, alpha,
                   row.Selected ? kPartSelectedPlate : kPartButtonPlate);
    // row.Stock needs no check here: GetStockExchangeView adds only rows whose stock lies in
    // 0..kStockCount - 1.
    const StockRecord& s = g_StockRecords[row.Stock];
    const int textY = y + row.Top + kSewRowTextDrop;
    DrawWindowText(x + kSewNameLeft, textY, kSewTextSize, row.Alpha, kTextLightColour, 0, SewCompanyName(row.Stock));
    DrawUiTextPieces(LayoutStockPrice(x + l.Column2 - kSewValueInset, textY, s.Price, SewGrouping(), row.Alpha));
    DrawUiTextPieces(LayoutStockPrice(x + l.Column3 - kSewValueInset, textY, s.Change, SewGrouping(), row.Alpha));
    DrawMoney(x + l.ListWidth - kSewHeldInset, textY, StockCountAsMoney(s.SharesHeld, g_LanguageIndex),
              SewGrouping(), row.Alpha, kTextLightColour);
}

void SewDrawListHeader(const StockExchangeView& v, int x, int y, int alpha)
{
    const StockExchangeLayout& l = v.Layout;
    DrawPartStretched17(kStockExchangeWindow, 0, kSewHeaderTop, kPartHeaderStrip, l.ListWidth, kSewHeaderHeight, alpha);
    for (const int edge : {l.Column1, l.Column2, l.Column3})
        DrawUiLine(x + edge, y + kSewSeparatorTop, x + edge, y + kSewSeparatorBottom, alpha, kSewSeparatorColour);
    const int top = y + kSewCaptionTop;
    // Alignment 0 starts the text at the given x and 2 ends it there. The captions use the same x
    // values as SewDrawRow, so a changed inset has to change in both places.
    auto caption = [&](int left, int alignment, int item) {
        DrawWindowText(left, top, kSewTextSize, alpha, kTextDarkColour, alignment,
                       GetWindowText(kStockExchangeWindow, item));
    };
    caption(x + kSewNameLeft, 0, kSewNameItem);
    caption(x + l.Column2 - kSewValueInset, 2, kSewPriceItem);
    caption(x + l.Column3 - kSewValueInset, 2, kSewChangeItem);
    caption(x + l.ListWidth - kSewHeldInset, 2, kSewHeldItem);
}

// The chart marks live beside the 30 days of history: the chart reads and
// raises them as cells 30 and 31 of one 32-cell series.
void SewDrawChart(const StockExchangeView& v, int x, int y, int alpha)
{
    const StockExchangeLayout& l = v.Layout;
    // Starts as all zeros, so the chart is still drawn, with an empty series, when no company is
    // selected.
    TrendSeries series[kTrendBarCount + 2] = {};
    StockRecord* s = SewStockValid(v.Selected) ? &g_StockRecords[v.Selected] : nullptr;
    if (s) {
        // A byte copy sized by History: its entries must have the type of TrendSeries and must not
        // number more than kTrendBarCount, or they would run into the two mark cells behind the
        // bars.
        std::memcpy(series, s->History, sizeof s->History);
        series[kTrendMaxEntry] = s->ChartRange[0];
        series[kTrendMinEntry] = s->ChartRange[1];
    }
    DrawTrendChartAuto(kStockExchangeWindow, l.ChartTop, l.ChartWidth, kStockChartHeight, kStockChartUnitsPerPixel,
                       kStockChartUnitsPerPixel, series, kSewChartTitleItem, alpha);
    // The chart may have raised the marks in the local array. Copying them back keeps them for the
    // next frame; without this they would be lost when the function returns.
    if (s) {
        s->ChartRange[0] = series[kTrendMaxEntry];
        s->ChartRange[1] = series[kTrendMinEntry];
    }
    DrawWindowText(x + l.ChartWidth - kSewChartNameInset, y + l.ChartTop + kSewChartNameDrop, kSewTextSize, alpha,
                   kTextLightColour, 2, SewCompanyName(v.Selected));
}

void SewDrawOrderBox(const StockExchangeView& v, int x, int y, int alpha)
{
    const StockExchangeLayout& l = v.Layout;
    const int B = l.BoxTop;
    DrawTitledTextBox(kStockExchangeWindow, 0, B, l.BoxWidth, kSewBoxRows, v.BoxItem, alpha, kSewBoxExtraHeight,
                      kSewBoxStyle);
    // The field takes the window position and its offset separately, whereas the amounts below add
    // both themselves. With an unscaled box of 320 the field starts at 320 - 198 = 122.
    DrawPartButtonCore(kStockQuantityPart, x, y, l.BoxWidth - kSewFieldInset, B + kSewFieldDrop, alpha);
    const int right = x + l.BoxWidth - kSewBoxValueInset;
    DrawMoney(right, y + B + kSewHeldDrop, StockCountAsMoney(v.Held, g_LanguageIndex), SewGrouping(), alpha,
              kTextLightColour);
    DrawMoney(right, y + B + kSewQuantityDrop, StockCountAsMoney(v.Quantity, g_LanguageIndex), SewGrouping(), alpha,
              kTextDarkColour);
    // Not shown while selling without a holding or with no company selected; both figures then
    // give way to the placeholder together.
    if (v.Order.Shown) {
        DrawMoney(right, y + B + kSewAmountDrop, v.Order.Amount, SewGrouping(), alpha, kTextLightColour);
        DrawMoney(right, y + B + kSewFeeDrop, v.Order.Fee, SewGrouping(), alpha, kTextLightColour);
    } else {
        DrawWindowText(right, y + B + kSewAmountDrop, kTextureFontSize, alpha, kTextLightColour, 2, kSewPlaceholder);
        DrawWindowText(right, y + B + kSewFeeDrop, kTextureFontSize, alpha, kTextLightColour, 2, kSewPlaceholder);
    }
}

} // namespace

// The halving is an integer division, so 255 becomes 127. In buy mode the holding has no effect.
int StockRowAlpha(int alpha, int mode, int64_t held)
{
    return mode == kStockTradeSell && held == 0 ? alpha / 2 : alpha;
}

UiTextPieces LayoutStockPrice(int x, int y, int64_t value, int grouping, int alpha)
{
    // The divisor depends on the language. With a divisor of 100 a value of 12345 is laid out as
    // 123.45; this branch does not use the grouping, which applies to whole amounts only.
    const int64_t divisor = GetMoneyDivisor(g_LanguageIndex);
    if (divisor == 1)
        return LayoutMoney(x, y, value, grouping, alpha, kTextLightColour);
    return LayoutDecimal(x, y, static_cast<float>(static_cast<double>(value) / static_cast<double>(divisor)),
                         alpha);
}

// The multiplication cancels the division DrawMoney makes: with a divisor of 100, 1200 shares
// become 120000 and appear as 1200. The language passed here must therefore be the one DrawMoney
// displays in.
int64_t StockCountAsMoney(int64_t count, int language)
{
    return WrapMul(count, GetMoneyDivisor(language));
}

// At a price of 33, 5 shares give an amount of 165 and a fee of 16. Both are computed even when
// Shown ends up false, so a caller has to test Shown before displaying them.
StockOrderValues ComputeStockOrder(int32_t price, int64_t quantity, int mode, int64_t held)
{
    StockOrderValues values;
    // The same arithmetic as the order: what is shown is what is charged.
    values.Amount = WrapMul(price, quantity);
    values.Fee = StockFee(values.Amount);
    values.Shown = !(mode == kStockTradeSell && held <= 0);
    return values;
}

StockExchangeLayout GetStockExchangeLayout(int rows)
{
    StockExchangeLayout l;
    // A request for 5 rows becomes 10 and one for 45 becomes 30. Later code has to use l.Rows and
    // not the raw count, or the list and the chart below it would disagree.
    l.Rows = std::clamp(rows, kStockListMinRows, kStockListMaxRows);
    l.ModeWidth = SewScale(kSewModeWidth);
    l.ListWidth = SewScale(g_LanguageIndex == kSewLanguageWideList ? kSewListWidthLanguage2 : kSewListWidth);
    l.Column1 = SewScale(kSewColumn1);
    l.Column2 = SewScale(kSewColumn2);
    l.Column3 = SewScale(kSewColumn3);
    // Heights build on one another: with 10 rows of 17 the list is 188 high, the chart starts at
    // 323, the order box at 404 and the command button at 482.
    l.ListHeight = kPlateRowHeight * l.Rows + kSewHeaderHeight;
    l.ChartWidth = SewScale(kSewChartWidth);
    l.ChartTop = kPlateRowHeight * l.Rows + kSewChartBelowList;
    l.BoxTop = l.ChartTop + kSewBoxBelowChart;
    l.BoxWidth = SewScale(kSewBoxWidth);
    l.CommandTop = l.BoxTop + kSewCommandBelowBox;
    return l;
}

StockExchangeView GetStockExchangeView(int alpha)
{
    StockExchangeView v;
    v.Layout = GetStockExchangeLayout(g_StockListRows);
    v.Mode = SewMode();
    v.ListTop = g_StockListTop;
    const int selected = g_StockPage.SelectedCompany;
    // A selection outside the list is reduced to -1 once here, so the rest of the view only has to
    // test for a non-negative number.
    v.Selected = SewStockValid(selected) ? selected : -1;
    for (int k = 0; k < v.Layout.Rows; ++k) {
        // Rows past the last company (or before the first) stay empty.
        const int64_t stock = static_cast<int64_t>(v.ListTop) + k;
        // With ListTop 45 and 10 rows, k = 0..4 give stocks 45..49 and k = 5..9 are skipped. The
        // sum is made in 64 bits, so an extreme ListTop cannot overflow it.
        if (stock < 0 || stock >= kStockCount)
            continue;
        StockListRow row;
        // Part and top follow the screen row k, not the position in ListRows, so they stay right
        // even when leading rows were skipped.
        row.Part = kPartFirstRow + k;
        row.Top = kSewFirstRowTop + kPlateRowHeight * k;
        row.Stock = static_cast<int>(stock);
        row.Selected = row.Stock == v.Selected;
        row.Alpha = StockRowAlpha(alpha, v.Mode, g_StockRecords[row.Stock].SharesHeld);
        v.ListRows.push_back(row);
    }
    const bool selling = v.Mode == kStockTradeSell;
    // Buying and selling each keep their own share count, so switching the mode does not carry a
    // quantity over.
    v.Quantity = selling ? g_StockPage.SellCount : g_StockPage.BuyCount;
    v.BoxItem = selling ? kSewSellBoxItem : kSewBuyBoxItem;
    v.CommandPart = selling ? kStockSellPart : kStockBuyPart;
    v.CommandItem = selling ? kSewSellItem : kSewBuyItem;
    if (v.Selected >= 0) {
        const StockRecord& s = g_StockRecords[v.Selected];
        v.Held = s.SharesHeld;
        v.Order = ComputeStockOrder(s.Price, v.Quantity, v.Mode, v.Held);
    } else {
        // No company to order: nothing to price.
        v.Order.Shown = false;
    }
    return v;
}

void DrawStockExchangeWindow(int /*x*/, int /*y*/, int alpha)
{
    // The header puts the market windows at the report origin; the window
    // draws there whatever position it was handed.
    DrawMarketHeader(alpha);
    // Read only after DrawMarketHeader has placed the window; a position taken earlier could be
    // out of date.
    const GameWindowRecord& w = g_GameWindows[kStockExchangeWindow];
    const int x = w.x, y = w.y;
    const StockExchangeView v = GetStockExchangeView(alpha);
    const StockExchangeLayout& l = v.Layout;

    SewDrawModeButtons(v, alpha);
    for (const StockListRow& row : v.ListRows)
        SewDrawRow(v, row, x, y, alpha);
    SewDrawListHeader(v, x, y, alpha);
    // The bar starts at the header's top and its height includes the header, so it runs beside the
    // whole list block and not just the rows.
    DrawScrollBar(kStockExchangeWindow, kPartScrollTrack, kPartScrollTrack + 1, kPartScrollTrack + 2, l.ListWidth,
                  kSewHeaderTop, l.ListHeight, v.ListTop, kStockCount, l.Rows, alpha);

    GameWindowRecord& comment = g_GameWindows[kCommentWindow];
    // Placed anew on each draw because it depends on the scaled chart width and on the row count:
    // with an unscaled chart it starts 324 pixels right of the origin, 36 below the chart's top.
    comment.x = g_UiOriginX + l.ChartWidth + kSewCommentGap;
    comment.y = y + l.ChartTop + kSewCommentDrop;
    comment.width = kSewCommentWidth;
    comment.height = kSewCommentHeight;
    SewDrawChart(v, x, y, alpha);

    SewDrawOrderBox(v, x, y, alpha);
    // Part and caption were both chosen from the mode in the view, so the one button position
    // serves buying and selling.
    DrawOptionButtonText(kStockExchangeWindow, v.CommandPart, 0, l.CommandTop, SewScale(kSewBoxWidth), v.CommandItem,
                         alpha);
}
