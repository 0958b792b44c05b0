#pragma once
// Window 28, real estate: the third tab of the market windows, drawn under
// the market header at the report origin. Eleven category buttons (public
// facilities cannot be chosen here), the list of the company's properties
// of the chosen category near the view (g_NearbyPropertyList: number,
// name, this term's sales and profit rate), and a box with the selected
// property's profit, accumulated profit, price paid, appraised value and,
// except for material factories, the price a sale would fetch and its fee;
// under it the jump command and, except for material factories, the sell
// command. The window only reads: the click dispatcher jumps and sells.
#include <cstdint>
#include <string>

// Interface parts of the window.
constexpr int kRealEstateFirstCategoryPart = 328; // + category 0..11; 329 is never drawn
constexpr int kRealEstateHiddenCategoryPart = 329;
constexpr int kRealEstateSellPart = 341;
constexpr int kRealEstateJumpPart = 342;

// The list shows 9 to 30 rows (g_PropertyListRows).
constexpr int kRealEstateMinRows = 9;
constexpr int kRealEstateMaxRows = 30;

// The category material factories, which are appraised but never offered.
constexpr int kRealEstateFactoryCategory = 0;

// One category button: its part, category and window-relative place.
struct RealEstateCategoryButton {
    int Part = 0;
    int Category = 0;
    int X = 0;
    int Y = 0;
};
constexpr int kRealEstateCategoryButtonCount = 11;
// Button b (0..10) of the three-column grid for button width `width`.
RealEstateCategoryButton GetRealEstateCategoryButton(int b, int width);

// Window-relative places of the list and the box for the current rows,
// language and scaling.
struct RealEstateLayout {
    int Rows = kRealEstateMinRows; // R
    int ListWidth = 0;             // W3
    int Column1 = 0;               // X1: the name starts at X1 + 10
    int Column2 = 0;               // X2
    int Column3 = 0;               // X3: the sales end at X3 - 6
    int ListHeight = 0;            // 17 R + 18 with the header
    int BoxTop = 0;                // B = 17 R + 187
    int BoxWidth = 0;              // W4
    int JumpTop = 0;               // B + 129
    int SellTop = 0;               // B + 147
};
RealEstateLayout GetRealEstateLayout();

// The entry of g_NearbyPropertyList listed in row `row` with the list
// scrolled to `top`; -1 when that is no entry (the list ends at 50).
int RealEstateRowEntry(int top, int row);

// The profit rate of a property as the ratio DrawRatioWithFlag shows (a
// whole percentage); Shown false for a revenue of 0, which has no rate
// (the placeholder stands instead).
struct RealEstateProfitRate {
    bool Shown = false;
    int64_t Numerator = 0;
    int64_t Denominator = 1;
};
RealEstateProfitRate GetRealEstateProfitRate(int64_t revenue, int64_t expense);

// The sale fee of an offer: 10 percent, truncated.
int64_t RealEstateSaleFee(int64_t offer);

// The display name of the structure an entry's property record holds (an
// empty text for a kind outside the name table).
std::u16string RealEstateEntryName(int entry);

// What the detail box shows for the selected entry of the current category.
struct RealEstateDetailView {
    int Entry = -1;            // the selected entry, -1 outside 0..49
    bool HasProperty = false;  // false: seven placeholders and no commands
    std::u16string Name;
    int64_t Profit = 0;        // this term: revenue - expense
    int64_t Accumulated = 0;
    int64_t BookValue = 0;     // the price paid
    int64_t Appraisal = 0;     // CalcPropertyPrice
    bool Offered = false;      // offer and fee shown, sell command drawn
    int64_t Offer = 0;
    int64_t Fee = 0;
};
RealEstateDetailView GetRealEstateDetailView();

// One frame of window 28: the market header, then the window at the report
// origin (the incoming x and y are not used).
void DrawRealEstateWindow(int x, int y, int alpha);
