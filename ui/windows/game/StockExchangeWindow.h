#pragma once
// Window 26, the stock exchange, the first of the market windows: under the
// market header the buy and sell mode buttons, the list of the 50 listed
// companies with price, change against the previous day and the shares
// held (rows of a company without shares dimmed while selling), its scroll
// bar, the price chart of the selected company with the comment window (53)
// beside it, the order box with the holding, the quantity field, the amount
// and the fee, and the command button that places the order. The window
// keeps no state of its own: it reads the economy's stock records and page
// state (g_StockRecords, g_StockPage) and the market view state
// (g_StockTradeMode, g_StockListTop); every frame it places window 53 and
// raises the chart marks of the selected company's price history.
#include "ui/UiNumbers.h"

#include <cstdint>
#include <vector>

// Interface parts of the window.
constexpr int kStockQuantityPart = 316;    // the quantity field (its drop-down list of share counts)
constexpr int kStockFirstModePart = 317;   // + mode: 317 buy, 318 sell
constexpr int kStockBuyPart = 319;
constexpr int kStockSellPart = 320;

// The list shows at least 10 and at most 30 rows (g_StockListRows).
constexpr int kStockListMinRows = 10;
constexpr int kStockListMaxRows = 30;

constexpr int kStockTradeBuy = 0;
constexpr int kStockTradeSell = 1;

// The price chart: 50 units a pixel whatever the prices, so a bar is
// price / 50 pixels high and a price above 50 x the plot height reaches
// past the plot's top and is cut there.
constexpr int kStockChartHeight = 80;
constexpr int64_t kStockChartUnitsPerPixel = 50;

// The opacity of a list row: half while selling a company without shares.
int StockRowAlpha(int alpha, int mode, int64_t held);

// A price or change as the list shows it in the current language: whole
// amounts (DrawMoney's grouping) where the money divisor is 1, otherwise
// the value divided by it with two decimals (one where the divisor is 10).
UiTextPieces LayoutStockPrice(int x, int y, int64_t value, int grouping, int alpha);

// A count of shares (held, ordered) as DrawMoney shows it: multiplied by
// the money divisor so that the count itself appears, grouped.
int64_t StockCountAsMoney(int64_t count, int language);

// The order box's amount (price x quantity) and fee (10 % of it,
// truncated), as the order itself is charged. Shown is false while
// selling a company without shares: the box shows " -" for both.
struct StockOrderValues {
    int64_t Amount = 0;
    int64_t Fee = 0;
    bool Shown = true;
};
StockOrderValues ComputeStockOrder(int32_t price, int64_t quantity, int mode, int64_t held);

// The window's layout for `rows` list rows (kept within 10..30) in the
// current language, in pixels from the window's position.
struct StockExchangeLayout {
    int Rows = kStockListMinRows;
    int ModeWidth = 0;            // the mode buttons
    int ListWidth = 0;            // the list and its header; the scroll bar stands right of it
    int Column1 = 0;              // the separators: after the name,
    int Column2 = 0;              // after the price,
    int Column3 = 0;              // after the change
    int ListHeight = 0;           // with the 18-pixel header
    int ChartWidth = 0;
    int ChartTop = 0;
    int BoxTop = 0;               // the order box
    int BoxWidth = 0;
    int CommandTop = 0;
};
StockExchangeLayout GetStockExchangeLayout(int rows);

// One row of the list as the next frame draws it.
struct StockListRow {
    int Part = 0;       // 471 + row
    int Top = 0;        // window-relative
    int Stock = 0;
    bool Selected = false;
    int Alpha = 0;
};

// What the window shows this frame.
struct StockExchangeView {
    StockExchangeLayout Layout;
    int Mode = kStockTradeBuy;
    int ListTop = 0;
    std::vector<StockListRow> ListRows; // only rows of a listed company (0..49)
    int Selected = -1;                  // -1 for a selection outside the list
    int64_t Held = 0;                   // shares held of the selected company
    int64_t Quantity = 0;               // the order's share count
    StockOrderValues Order;
    int BoxItem = 10;                   // first window text of the order box
    int CommandPart = kStockBuyPart;
    int CommandItem = 14;
};
StockExchangeView GetStockExchangeView(int alpha);

// One frame of window 26: draws the market header (which places the
// market windows), places window 53 beside the chart, and draws the mode
// buttons, the list, the chart, the order box and the command button.
void DrawStockExchangeWindow(int x, int y, int alpha);
