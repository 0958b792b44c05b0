/*
 * Draws the real estate window anew on each call and works out the figures it shows.
 * DrawRealEstateWindow takes a single RealEstateLayout and hands it to the row, header and box
 * drawers, so that they agree on columns and row count. The rest comes from shared globals: the
 * current category, the selected entry kept per category, the scroll position and the nearby
 * property list, none of which is assigned here. Functions that only compute (button places, row
 * entry, profit rate, fee, detail view) hold the rules, and the drawers turn their results into
 * plates, text and placeholders.
 */
#include "ui/UiCommands.h"
#include "ui/UiPartTable.h"
#include "ui/windows/game/RealEstateWindow.h"

#include "core/GameOptions.h"
#include "sim/NearbyPropertyList.h"
#include "sim/PropertyTable.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/UiButtons.h"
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

// Category buttons.
constexpr int kResButtonWidth = 190;
constexpr int kResButtonOverlap = 4;   // columns at x 0, W2 - 4 and 2 (W2 - 4)
constexpr int kResButtonsTop = 81;
constexpr int kResButtonColumns = 3;

// The list.
constexpr int kResListWidth = 558;
constexpr int kResListWidthLanguage3 = 562;
constexpr int kResListWidthLanguage4 = 578;
constexpr int kResColumn1 = 48;
constexpr int kResColumn2 = 268;
constexpr int kResColumn3 = 428;
// Moves right by the same 20 as the list width (578 against 558), so the rate column stays 130
// wide in language 4 before scaling.
constexpr int kResColumn3Language4 = 448;
constexpr int kResHeaderTop = 159;
constexpr int kResHeaderHeight = 18;
constexpr int kResRowsTop = 177;
constexpr int kResRowTextDrop = 3;
constexpr int kResCaptionTop = 163;
constexpr int kResNumberLeft = 26;
// The largest number drawn is j + 1 = 50, for the last entry of the list, which fits two digits.
constexpr int kResNumberDigits = 2;
constexpr int kResNameGap = 10;        // the name starts this far right of X1
constexpr int kResValueGap = 6;        // the sales end this far left of X3
constexpr int kResRateInset = 25;      // the rate ends at W3 - 25
constexpr uint32_t kResSeparatorColour = 0xADC0CE;

// The detail box and the commands.
constexpr int kResBoxBelowRows = 187;  // B = 17 R + 187
constexpr int kResBoxWidth = 360;
constexpr int kResBoxRows = 7;
constexpr int kResBoxValueInset = 20;
constexpr int kResNameDrop = 4;
// The six money rows run from 22 to 107 in steps of 17, the same places as 5 + 17 k for k = 1 to 6
// give the placeholders once the text's own drop of one pixel either way is counted.
constexpr int kResProfitDrop = 22;
constexpr int kResAccumulatedDrop = 39;
constexpr int kResBookDrop = 56;
constexpr int kResAppraisalDrop = 73;
constexpr int kResOfferDrop = 90;
constexpr int kResFeeDrop = 107;
constexpr int kResPlaceholderDrop = 5; // placeholders at B + 5 + 17 k
constexpr int kResJumpDrop = 129;
constexpr int kResSellDrop = 147;

// Window text items.
constexpr int kResCategoryItem = 1;    // + category
constexpr int kResNameCaption = 13;
constexpr int kResSalesCaption = 15;
constexpr int kResRateCaption = 16;
constexpr int kResBoxTitle = 17;
constexpr int kResSellItem = 25;
constexpr int kResJumpItem = 26;

constexpr int kResCaptionSize = 4;
constexpr const char16_t* kResPlaceholder = u" -";

// The categories in button order: public facilities (1) are left out.
constexpr int kResButtonCategories[kRealEstateCategoryButtonCount] = {0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};

int ResGrouping() { return g_OptionTable[kOptionDigitGrouping].value; }

int ResScale(int length) { return ScaleUiSize(length, kRealEstateWindow); }

// The range test comes first and short-circuits, so the -1 that ResSelectedEntry returns can be
// passed straight in without indexing the list.
bool ResEntryHeld(int entry)
{
    return entry >= 0 && entry < kNearbyPropertyCapacity && g_NearbyPropertyList.Entries[entry].Valid == 1;
}

// The selected entry of the current category, or -1.
int ResSelectedEntry()
{
    // The category is checked before it indexes the selection table. The result is only known to
    // be in range: the entry may no longer hold a property, so callers that need its data ask
    // ResEntryHeld as well.
    const int c = g_RealEstateCategory;
    if (c < 0 || c >= kPropertyCategoryCount)
        return -1;
    const int s = g_SelectedPropertyEntry[c];
    return s >= 0 && s < kNearbyPropertyCapacity ? s : -1;
}

void ResPlaceholder(int x, int y, int alpha)
{
    DrawWindowText(x, y, kTextureFontSize, alpha, kTextLightColour, 2, kResPlaceholder);
}

void DrawResCategoryButtons(int alpha)
{
    // The scaled width is computed once and used both for the grid places and for the drawn
    // buttons; two different widths would open gaps or widen the overlap between columns.
    const int width = ResScale(kResButtonWidth);
    for (int b = 0; b < kRealEstateCategoryButtonCount; ++b) {
        const RealEstateCategoryButton button = GetRealEstateCategoryButton(b, width);
        // The caption and the selected plate go by category, not by button index, because the two
        // differ from the second button on.
        DrawTextButton(button.Part, kRealEstateWindow, button.X, button.Y, width,
                       GetWindowText(kRealEstateWindow, kResCategoryItem + button.Category), alpha,
                       g_RealEstateCategory == button.Category ? kPartSelectedPlate : kPartButtonPlate);
    }
}

void DrawResRows(const RealEstateLayout& l, int wx, int wy, int alpha)
{
    const int grouping = ResGrouping();
    const int selected = ResSelectedEntry();
    for (int k = 0; k < l.Rows; ++k) {
        const int j = RealEstateRowEntry(g_PropertyListTop, k);
        // A row past the end of the list gets no plate at all, while a row whose entry holds no
        // property still gets an empty one below.
        if (j < 0)
            continue;
        const int top = kResRowsTop + kPlateRowHeight * k;
        // The plate is drawn without text and before the row's figures, which are laid over it;
        // drawn later it would cover them.
        DrawTextButton(kPartFirstRow + k, kRealEstateWindow, 0, top, l.ListWidth, nullptr, alpha,
                       j == selected ? kPartSelectedPlate : kPartButtonPlate);
        if (!ResEntryHeld(j))
            continue;
        const int ty = wy + top + kResRowTextDrop;
        DrawNumber(wx + kResNumberLeft, ty, j + 1, 0, alpha, kTextLightColour, kResNumberDigits);
        const std::u16string name = RealEstateEntryName(j);
        DrawWindowText(wx + l.Column1 + kResNameGap, ty, kResCaptionSize, alpha, kTextLightColour, 0, name.c_str());
        const int64_t revenue = GetNearbyPropertyRevenue(j);
        DrawMoney(wx + l.Column3 - kResValueGap, ty, revenue, grouping, alpha, kTextLightColour);
        // The rate is built from the same revenue value as the sales column, so the two columns of
        // a row cannot disagree.
        const RealEstateProfitRate rate = GetRealEstateProfitRate(revenue, GetNearbyPropertyExpense(j));
        if (rate.Shown)
            DrawRatioWithFlag(wx + l.ListWidth - kResRateInset, ty, rate.Numerator, rate.Denominator, alpha,
                              kTextLightColour);
        else
            ResPlaceholder(wx + l.ListWidth - kResRateInset, ty, alpha);
    }
}

void DrawResListHeader(const RealEstateLayout& l, int wx, int wy, int alpha)
{
    DrawPartStretched17(kRealEstateWindow, 0, kResHeaderTop, kPartHeaderStrip, l.ListWidth, kResHeaderHeight, alpha);
    // The separators run from one pixel below the header's top to one above the first row, 160 to
    // 176, so they stay inside the strip.
    for (int edge : {l.Column1, l.Column2, l.Column3})
        DrawUiLine(wx + edge, wy + kResHeaderTop + 1, wx + edge, wy + kResRowsTop - 1, alpha, kResSeparatorColour);
    const int cy = wy + kResCaptionTop;
    DrawWindowText(wx + l.Column1 + kResNameGap, cy, kResCaptionSize, alpha, kTextDarkColour, 0,
                   GetWindowText(kRealEstateWindow, kResNameCaption));
    DrawWindowText(wx + l.Column3 - kResValueGap, cy, kResCaptionSize, alpha, kTextDarkColour, 2,
                   GetWindowText(kRealEstateWindow, kResSalesCaption));
    DrawWindowText(wx + l.ListWidth - kResRateInset, cy, kResCaptionSize, alpha, kTextDarkColour, 2,
                   GetWindowText(kRealEstateWindow, kResRateCaption));
}

void DrawResDetails(const RealEstateLayout& l, const RealEstateDetailView& v, int wx, int wy, int alpha)
{
    DrawTitledTextBox(kRealEstateWindow, 0, l.BoxTop, l.BoxWidth, kResBoxRows, kResBoxTitle, alpha, 0, 0);
    const int vx = wx + l.BoxWidth - kResBoxValueInset;
    const int b = wy + l.BoxTop;
    if (!v.HasProperty) {
        for (int k = 0; k < kResBoxRows; ++k)
            ResPlaceholder(vx, b + kResPlaceholderDrop + kPlateRowHeight * k, alpha);
        // Leaving here also skips the jump and sell commands, which need a property to act on.
        return;
    }
    const int grouping = ResGrouping();
    DrawWindowText(vx, b + kResNameDrop, kResCaptionSize, alpha, kTextLightColour, 2, v.Name.c_str());
    DrawMoney(vx, b + kResProfitDrop, v.Profit, grouping, alpha, kTextLightColour);
    DrawMoney(vx, b + kResAccumulatedDrop, v.Accumulated, grouping, alpha, kTextLightColour);
    DrawMoney(vx, b + kResBookDrop, v.BookValue, grouping, alpha, kTextLightColour);
    DrawMoney(vx, b + kResAppraisalDrop, v.Appraisal, grouping, alpha, kTextLightColour);
    if (v.Offered) {
        DrawMoney(vx, b + kResOfferDrop, v.Offer, grouping, alpha, kTextLightColour);
        DrawMoney(vx, b + kResFeeDrop, v.Fee, grouping, alpha, kTextLightColour);
    } else {
        ResPlaceholder(vx, b + kResOfferDrop, alpha);
        ResPlaceholder(vx, b + kResFeeDrop, alpha);
    }
    DrawOptionButtonText(kRealEstateWindow, kRealEstateJumpPart, 0, l.JumpTop, l.BoxWidth, kResJumpItem, alpha);
    // Follows the same flag as the offer and fee rows above, so a sell command is not drawn where
    // no price is displayed.
    if (v.Offered)
        DrawOptionButtonText(kRealEstateWindow, kRealEstateSellPart, 0, l.SellTop, l.BoxWidth, kResSellItem, alpha);
}

} // namespace

RealEstateCategoryButton GetRealEstateCategoryButton(int b, int width)
{
    RealEstateCategoryButton button;
    // An index outside the grid gives the default button, with part, category and place all 0; the
    // check also guards the category table.
    if (b < 0 || b >= kRealEstateCategoryButtonCount)
        return button;
    // The part number follows the category, so the left-out category leaves a gap. Button 1 has
    // category 2 and part 330, and part 329 is skipped.
    button.Category = kResButtonCategories[b];
    button.Part = kRealEstateFirstCategoryPart + button.Category;
    // Neighbouring columns share 4 pixels, and that overlap is not scaled. With width 190 the
    // columns start at 0, 186 and 372; button 4 is in column 1 of the second row, at x 186 and y
    // 98.
    button.X = (b % kResButtonColumns) * (width - kResButtonOverlap);
    button.Y = kResButtonsTop + kPlateRowHeight * (b / kResButtonColumns);
    return button;
}

RealEstateLayout GetRealEstateLayout()
{
    // Languages 3 and 4 take wider lists, 4 also a wider name column.
    const int language = g_LanguageIndex;
    RealEstateLayout l;
    // The row count is clamped before anything is derived from it, since the list height, the box
    // and both commands hang on it.
    l.Rows = std::clamp(g_PropertyListRows, kRealEstateMinRows, kRealEstateMaxRows);
    l.ListWidth = ResScale(language == 4   ? kResListWidthLanguage4
                           : language == 3 ? kResListWidthLanguage3
                                           : kResListWidth);
    l.Column1 = ResScale(kResColumn1);
    l.Column2 = ResScale(kResColumn2);
    l.Column3 = ResScale(language == 4 ? kResColumn3Language4 : kResColumn3);
    l.ListHeight = kPlateRowHeight * l.Rows + kResHeaderHeight;
    // The box starts 10 pixels below the list. With 9 rows the list runs from 159 to 159 + 171 =
    // 330, the box starts at 340, the jump command at 469 and the sell command at 487. These
    // heights are not scaled, unlike the widths.
    l.BoxTop = kPlateRowHeight * l.Rows + kResBoxBelowRows;
    l.BoxWidth = ResScale(kResBoxWidth);
    l.JumpTop = l.BoxTop + kResJumpDrop;
    l.SellTop = l.BoxTop + kResSellDrop;
    return l;
}

int RealEstateRowEntry(int top, int row)
{
    // The sum is made in 64 bits so that a large scroll position cannot overflow before the range
    // test. With top 45, row 4 gives entry 49 and row 5 gives -1.
    const int64_t j = static_cast<int64_t>(top) + row;
    return j >= 0 && j < kNearbyPropertyCapacity ? static_cast<int>(j) : -1;
}

RealEstateProfitRate GetRealEstateProfitRate(int64_t revenue, int64_t expense)
{
    RealEstateProfitRate rate;
    // Zero revenue is the divisor case and returns with Shown false. Otherwise the factor 100
    // makes the ratio a percentage: revenue 200 and expense 150 give 5000 / 200 = 25, and expense
    // 300 gives -10000 / 200 = -50.
    if (revenue == 0)
        return rate;
    rate.Shown = true;
    rate.Numerator = 100 * (revenue - expense);
    rate.Denominator = revenue;
    return rate;
}

// Multiplies before dividing to keep the lower digits: an offer of 1239 gives 12390 / 100 = 123,
// where dividing first would give 120. Offers from 0 to 9 have a fee of 0.
int64_t RealEstateSaleFee(int64_t offer) { return offer * 10 / 100; }

std::u16string RealEstateEntryName(int entry)
{
    // Only the range is checked here, not whether the entry holds a property; DrawResRows and
    // GetRealEstateDetailView test that before they call.
    if (entry < 0 || entry >= kNearbyPropertyCapacity)
        return {};
    const NearbyPropertyEntry& e = g_NearbyPropertyList.Entries[entry];
    const PropertyRecord& r = g_PropertyTable[PropertyCellIndex(e.X, e.Y)];
    const char16_t* name = StructureDisplayName(r.Kind, r.Index);
    // A null name has to be turned into an empty text explicitly, as a string must not be
    // constructed from a null pointer.
    return name ? std::u16string(name) : std::u16string();
}

RealEstateDetailView GetRealEstateDetailView()
{
    RealEstateDetailView v;
    v.Entry = ResSelectedEntry();
    // Entry is already set at this point, so a selected entry without a property returns its index
    // together with HasProperty false.
    if (!ResEntryHeld(v.Entry))
        return v;
    const int s = v.Entry;
    const NearbyPropertyEntry& e = g_NearbyPropertyList.Entries[s];
    v.HasProperty = true;
    v.Name = RealEstateEntryName(s);
    v.Profit = GetNearbyPropertyRevenue(s) - GetNearbyPropertyExpense(s);
    v.Accumulated = GetNearbyPropertyProfit(s);
    v.BookValue = GetNearbyPropertyValue(s);
    // The appraisal is worked out from the entry's map cell, while the other amounts are looked up
    // by its index in the list.
    v.Appraisal = CalcPropertyPrice(e.X, e.Y);
    // Offered decides three things in DrawResDetails: the offer row, the fee row and the sell
    // command. For factories Offer and Fee keep their 0, which is not drawn.
    v.Offered = g_RealEstateCategory != kRealEstateFactoryCategory;
    if (v.Offered) {
        v.Offer = GetNearbyPropertyOfferPrice(s);
        v.Fee = RealEstateSaleFee(v.Offer);
    }
    return v;
}

void DrawRealEstateWindow(int /*x*/, int /*y*/, int alpha)
{
    DrawMarketHeader(alpha);
    const GameWindowRecord& w = g_GameWindows[kRealEstateWindow];
    // The position is read from the window record after the header call, so a position changed by
    // that call would already count in this frame.
    const int wx = w.x, wy = w.y;
    const RealEstateLayout l = GetRealEstateLayout();
    DrawResCategoryButtons(alpha);
    DrawResRows(l, wx, wy, alpha);
    DrawResListHeader(l, wx, wy, alpha);
    // The bar's range is the list's full capacity, not the number of held entries, so empty rows
    // can be scrolled into view. Its height includes the header strip it starts beside.
    DrawScrollBar(kRealEstateWindow, kPartScrollTrack, kPartScrollTrack + 1, kPartScrollTrack + 2,
                  l.ListWidth, kResHeaderTop, l.ListHeight, g_PropertyListTop, kNearbyPropertyCapacity, l.Rows, alpha);
    DrawResDetails(l, GetRealEstateDetailView(), wx, wy, alpha);
}
