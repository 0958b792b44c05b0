/*
 * Builds and draws the window in which a train type is picked and bought.
 * GetTrainPurchaseWindowView first gathers a snapshot from the type list state, the catalogue and
 * the selected train slot; the drawing helpers then work from that snapshot, apart from hover
 * flags, window texts and options. Drawing has effects beyond the screen: it moves the records of
 * this window, the train window and the comment window, stores the shown price in g_BuildCostTotal
 * and registers the rectangles of the list rows. Two public helpers tell whether a type is bound
 * to a high-speed line and whether that line is open.
 */
#include "ui/UiCommands.h"
#include "ui/windows/game/TrainPurchaseWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "platform/PlatCodePage.h"
#include "sim/AreaStats.h"
#include "sim/Prices.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "trains/TrainTypeList.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/TrainTypeTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiClip.h"
#include "ui/UiFrames.h"
#include "ui/UiIcons.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "ui/windows/game/TrainWindow.h"
#include "construction/BuildTool.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kTpwFrameWidth = 466;

// The details box and its values.
constexpr int kTpwBoxLeft = 468;
constexpr int kTpwBoxTop = 20;
constexpr int kTpwBoxWidth = 340;
constexpr int kTpwBoxRows = 6;
constexpr int kTpwBoxFirstItem = 1;
constexpr int kTpwBoxExtraHeight = 2;
constexpr int kTpwBoxStyle = 1;
// W is the scaled box width. Unscaled, values end at 340 + 448 = 788, which is 20 pixels inside
// the box's right edge at 468 + 340 = 808.
constexpr int kTpwValueInset = 448;       // values end at W + 448
constexpr int kTpwDropDownInset = 380;    // the drop-down box starts at W + 380
constexpr int kTpwDropDownTop = 57;
constexpr int kTpwLabelLeft = 488;
constexpr int kTpwTitleTop = 24;
constexpr int kTpwNameClipLeft = 548;
constexpr int kTpwNameClipBottom = 37;
constexpr int kTpwCruiseTop = 42;
constexpr int kTpwCarsTop = 59;
constexpr int kTpwCapacityLabelTop = 75;
constexpr int kTpwCapacityTop = 76;
constexpr int kTpwOccupancyLabelTop = 92;
constexpr int kTpwOccupancyTop = 93;
constexpr int kTpwPriceTop = 110;
constexpr int kTpwTextSize = 4;

// The picture and the comment window under it.
constexpr int kTpwPictureWidth = 339;
constexpr int kTpwPictureLeft = 470;
constexpr int kTpwPictureTop = 125;
// Added to the scaled picture width: 466 + 339 = 805 is the right edge at normal size.
constexpr int kTpwPictureRightInset = 466;
constexpr int kTpwPictureBottom = 320;
constexpr int kTpwPictureClipLeft = 468;
constexpr int kTpwPictureClipHeight = 200;
constexpr int kTpwIconLeft = 509;
constexpr int kTpwIconTop = 91;
constexpr float kTpwIconScale = 0.98f;
constexpr int kTpwCommentLeft = 470;
constexpr int kTpwCommentTop = 326;
constexpr int kTpwCommentWidth = 471;
constexpr int kTpwCommentHeight = 114;

// The list.
constexpr int kTpwListTop = 20;
constexpr int kTpwRowHeight = 30;
constexpr int kTpwRowWidth = 442;
constexpr int kTpwScrollLeft = 442;
constexpr int kTpwNameLeft = 238;
constexpr int kTpwNameTop = 3;
constexpr int kTpwSecondTop = 18;
constexpr int kTpwTextColumnLeft = 230;
constexpr int kTpwTextColumnWidth = 210;
constexpr uint32_t kTpwPlate = 0xFDFCF8;
constexpr uint32_t kTpwChosenPlate = 0xFFE478;
constexpr uint32_t kTpwTextBand = 0x465C71;
constexpr uint32_t kTpwLowerBand = 0x687E90;
constexpr uint32_t kTpwBandLine = 0x11171C;
constexpr uint32_t kTpwHoverPlate = 0xFFE099;
constexpr uint32_t kTpwHoverBand = 0xBBF0FF;
constexpr uint32_t kTpwChosenFrame = 0xFFE099;
constexpr int kTpwCompanyRegion = 1;      // the list of language 0 is region 0

// The buttons.
constexpr int kTpwButtonWidth = 420;
constexpr int kTpwButtonsBelowList = 27;
constexpr int kTpwButtonStep = 18;
constexpr int kTpwCancelItem = 6;         // of window 48

// Window text items of window 35.
constexpr int kTpwCapacityItem = 21;
constexpr int kTpwLoadItem = 22;
constexpr int kTpwOccupancyItem = 19;
constexpr int kTpwLoadRateItem = 20;
constexpr int kTpwBuyItem = 7;
// Modes 0 to 3 take items 25 to 28. A further mode would run into kTpwSpeedUnitItem at 29.
constexpr int kTpwSortItem = 25;          // + sort mode
constexpr int kTpwSpeedUnitItem = 29;
// Mode 3 takes item 33, which keeps clear of kTpwTopSpeedItem at 31.
constexpr int kTpwIdItem = 30;            // + sort mode (3 and above)
constexpr int kTpwTopSpeedItem = 31;

constexpr size_t kTpwSecondLineUnits = 64;

int TpwRows() { return std::clamp(g_TypeListRows, kTrainPurchaseMinRows, kTrainPurchaseMaxRows); }

// A null text becomes an empty string, since building a u16string from a null pointer is
// undefined.
std::u16string TpwText(const char16_t* text) { return text ? std::u16string(text) : std::u16string(); }

// A number as "%03d" in interface text.
std::u16string TpwThreeDigits(int value)
{
    // Sixteen characters hold any 32-bit int with its sign and the closing zero. The sign counts
    // towards the width, so -1 becomes "-01" and 85 becomes "085". The digits are plain ASCII, so
    // each char widens to one UTF-16 unit.
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", value);
    return std::u16string(digits, digits + std::char_traits<char>::length(digits));
}

// The limit counts UTF-16 units, not pixels; the drawing code also clips the line to its column.
std::u16string TpwCut(std::u16string text)
{
    if (text.size() > kTpwSecondLineUnits)
        text.resize(kTpwSecondLineUnits);
    return text;
}

// Picks a row's second line by sort mode: 1 gives the top speed with its unit, 2 the railroad
// company, 3 and above the type number, and mode 0 falls through to the class name. An unknown
// type shows its speed as "-01".
std::u16string TpwSecondLine(int typeId, int mode)
{
    const TrainTypeRecord* type = FindTrainType(typeId);
    if (mode == 1)
        return TpwCut(TpwText(GetWindowText(kTrainPurchaseWindow, kTpwTopSpeedItem)) +
                      TpwThreeDigits(type ? type->topSpeed : -1) +
                      TpwText(GetWindowText(kTrainPurchaseWindow, kTpwSpeedUnitItem)));
    if (mode == 2) {
        // The company names come from the data manager, so without one the line stays empty.
        if (g_pTrainDataManager == nullptr)
            return {};
        const int region = g_LanguageIndex == 0 ? 0 : kTpwCompanyRegion;
        return TpwCut(PlatSjisToUtf16(g_pTrainDataManager->GetRailroadCompanyName(region, type)));
    }
    if (mode >= 3)
        return TpwCut(TpwText(GetWindowText(kTrainPurchaseWindow, kTpwIdItem + mode)) + TpwThreeDigits(typeId));
    // As the train rows show it.
    return TpwCut(TpwText(GetTrainClassName(typeId)));
}

// How much a row's name and icons are dimmed.
void TpwDimming(TrainPurchaseRow& row)
{
    const int t = row.TypeId;
    // A negative status does not reach this point, because TpwListRows dims just the rows that are
    // not empty.
    const int status = GetTrainTypeStatus(t);
    // Map construction looks at the type's class alone and returns before status or line opening
    // can count.
    if (g_MapConstructionMode == 1) {
        // Map construction offers no high-speed types at all.
        if (IsLineBoundTrainType(t)) {
            row.NameDivisor = 2;
            row.IconDivisor = 4;
        }
        return;
    }
    // Status 0 dims both name and icons: at alpha 255 the name is drawn with 127 and the icons
    // with 63. A type with a positive status whose line is still closed keeps its name at full
    // strength and has its icons halved.
    if (status == 0) {
        row.NameDivisor = 2;
        row.IconDivisor = 4;
    } else if (status > 0 && !IsTrainTypeLineOpen(t)) {
        row.IconDivisor = 2;
    }
}

// A buy is offered while the slot chosen in the train list is free or no
// slot is chosen.
bool TpwBuyOffered()
{
    const int t = g_SelectedTrain;
    // An index outside the slots counts as no slot chosen, and this test also keeps such an index
    // away from IsTrainSlotUsed.
    if (t < 0 || t >= kTrainCount)
        return true;
    // Without a train operation object the slot counts as free.
    return g_pTrainOperation == nullptr || !g_pTrainOperation->IsTrainSlotUsed(t);
}

// Fills the details of the selected type. The order matters: NameShift is measured from Name, and
// Capacity and Price are worked out from Cars, so those two fields must be set first. Speed, car
// count and occupancy fall back to -1 when their source is not there.
void TpwDetails(TrainPurchaseWindowView& v)
{
    const int t = g_TrainTypeList.selectedTypeId;
    const TrainTypeRecord* type = FindTrainType(t);
    v.ChosenType = t;
    v.ClassText = TpwText(GetTrainClassName(t));
    v.Name = TpwText(GetTrainTypeName(t));
    v.NameShift = TrainNameShift(v.Name.c_str());
    v.CruiseSpeed = type ? type->speedStep : -1;
    v.Cars = g_pTrainDataManager ? g_pTrainDataManager->GetChosenFormationLength(t) : -1;
    v.Passenger = IsPassengerTrainType(t) != 0;
    v.Capacity = GetFormationCapacity(v.Cars, t);
    const int cls = GetTrainTypeClass(t);
    // The class is checked against both ends before it indexes the rate table.
    v.MaxOccupancy = cls >= 0 && cls < kTrainPurchaseClassCount ? kTrainCapacityRates[cls] : -1;
    v.Price = SumTrainCarPrices(v.Cars, t);
}

void TpwListRows(TrainPurchaseWindowView& v)
{
    const TrainTypeListState& list = g_TrainTypeList;
    for (int i = 0; i < v.Rows; ++i) {
        const int k = v.FirstRow + i;
        // A scroll position near or past the end leaves lines without an entry; they are skipped,
        // so ListRows may be shorter than Rows.
        if (k < 0 || k >= v.Count)
            continue;
        TrainPurchaseRow row;
        // The part belongs to the visible line, not to the type, so the same part stands for
        // another type once the list scrolls.
        row.Part = kPartFirstRow + i;
        row.Top = kTpwListTop + kTpwRowHeight * i;
        row.TypeId = list.typeIds[k];
        // A negative status makes the row empty. It is still stored, but without texts, and
        // TpwDrawRow passes over it.
        row.Empty = GetTrainTypeStatus(row.TypeId) < 0;
        if (!row.Empty) {
            row.Chosen = row.TypeId == list.selectedTypeId;
            TpwDimming(row);
            row.Name = TpwText(GetTrainTypeName(row.TypeId));
            row.SecondLine = TpwSecondLine(row.TypeId, v.SortMode);
            row.SecondLineX = kTpwNameLeft + (g_LanguageIndex == 0 ? 2 : 0);
            // This already includes the row's top, so the drawing code adds just the window's y to
            // it.
            row.SecondLineY = row.Top + kTpwSecondTop - (v.SortMode == 2 ? 1 : 0);
        }
        v.ListRows.push_back(std::move(row));
    }
}

void TpwDrawDetails(const TrainPurchaseWindowView& v, int x, int y, int alpha)
{
    const int W = ScaleUiSize(kTpwBoxWidth, kTrainPurchaseWindow);
    DrawTitledTextBox(kTrainPurchaseWindow, kTpwBoxLeft, kTpwBoxTop, W, kTpwBoxRows, kTpwBoxFirstItem, alpha,
                      kTpwBoxExtraHeight, kTpwBoxStyle);
    // The drop-down box is drawn before the values because the car count is written on top of it,
    // in the dark text colour.
    DrawPartButtonCore(kTrainPurchaseFormationPart, x, y, W + kTpwDropDownInset, kTpwDropDownTop, alpha);

    const int xv = x + W + kTpwValueInset;
    const int s = v.NameShift;
    if (!v.ClassText.empty())
        DrawWindowText(x + kTpwLabelLeft, y + kTpwTitleTop, kTpwTextSize, alpha, kTextLightColour, 0,
                       v.ClassText.c_str());
    // The shift moves the text and both side edges of its clip area together, so the visible width
    // stays the same for any shift.
    if (!v.Name.empty())
        DrawWindowTextClipped(xv + s, y + kTpwTitleTop, v.Name.c_str(), 2, alpha, kTextLightColour,
                              x + kTpwNameClipLeft + s, y + kTpwBoxTop, xv + s, y + kTpwNameClipBottom);
    DrawNumber(xv, y + kTpwCruiseTop, v.CruiseSpeed, 2, alpha, kTextLightColour, 0);
    DrawNumber(xv, y + kTpwCarsTop, v.Cars, 2, alpha, kTextDarkColour, 0);
    // Passenger types are labelled with capacity and occupancy, the others with load and load
    // rate. The numbers under the labels come from the same two fields.
    DrawWindowText(x + kTpwLabelLeft, y + kTpwCapacityLabelTop, kTpwTextSize, alpha, kTextLightColour, 0,
                   GetWindowText(kTrainPurchaseWindow, v.Passenger ? kTpwCapacityItem : kTpwLoadItem));
    DrawNumber(xv, y + kTpwCapacityTop, v.Capacity, 2, alpha, kTextLightColour, 0);
    DrawWindowText(x + kTpwLabelLeft, y + kTpwOccupancyLabelTop, kTpwTextSize, alpha, kTextLightColour, 0,
                   GetWindowText(kTrainPurchaseWindow, v.Passenger ? kTpwOccupancyItem : kTpwLoadRateItem));
    DrawNumber(xv, y + kTpwOccupancyTop, v.MaxOccupancy, 2, alpha, kTextLightColour, 0);
    DrawMoney(xv, y + kTpwPriceTop, v.Price, g_OptionTable[kOptionDigitGrouping].value, alpha, kTextLightColour);
}

void TpwDrawPicture(const TrainPurchaseWindowView& v, int x, int y, int alpha)
{
    const int W2 = ScaleUiSize(kTpwPictureWidth, kTrainPurchaseWindow);
    FillUiRectInt(x + kTpwPictureLeft, y + kTpwPictureTop, x + kTpwPictureRightInset + W2, y + kTpwPictureBottom,
                  0x000000, alpha / 2);
    // Half of the extra width goes to the left of the icon to keep it centred: a scaled width of
    // 359 moves it 10 pixels to the right.
    DrawTrainIconLarge(v.ChosenType, static_cast<float>(x + kTpwIconLeft + (W2 - kTpwPictureWidth) / 2),
                       static_cast<float>(y + kTpwIconTop), x + kTpwPictureClipLeft, y + kTpwPictureTop, W2,
                       kTpwPictureClipHeight, kTpwIconScale, alpha);
    // The comment window is placed here but not drawn. Its record is rewritten each time the
    // picture is drawn, so it follows this window.
    GameWindowRecord& comment = g_GameWindows[kCommentWindow];
    comment.x = x + kTpwCommentLeft;
    comment.y = y + kTpwCommentTop;
    comment.width = kTpwCommentWidth;
    comment.height = kTpwCommentHeight;
}

// Draws one list row: a plate for the two icons on the left, a two-tone band for the texts on the
// right, then the frames, icons and texts over them. An empty row returns at once and so registers
// no rectangle for the mouse either.
void TpwDrawRow(const TrainPurchaseRow& row, int x, int y, int alpha)
{
    if (row.Empty)
        return;
    const int top = y + row.Top;
    FillUiRectInt(x, top, x + 229, top + 29, row.Chosen ? kTpwChosenPlate : kTpwPlate, alpha);
    FillUiRectInt(x + 230, top, x + 440, top + 29, kTpwTextBand, alpha * 3 / 4);
    FillUiRectInt(x + 230, top + 17, x + 440, top + 29, kTpwLowerBand, alpha * 2 / 3);
    DrawUiLine(x + 230, top + 16, x + 441, top + 16, alpha / 5, kTpwBandLine);
    // The hover tint goes over the plates but under the frames, icons and texts, which keeps those
    // readable. The flag is read before this row registers its rectangle below.
    if (g_UiParts[row.Part].Hovered == 1) {
        FillUiRectInt(x, top, x + 229, top + 29, kTpwHoverPlate, alpha * 40 / 100);
        FillUiRectInt(x + 230, top, x + 440, top + 29, kTpwHoverBand, alpha * 8 / 100);
    }
    DrawUiFrameRect(x, top, x + 441, top + 30, alpha, 0x000000);
    DrawUiFrameRect(x + 30, top, x + 230, top + 30, alpha, 0x000000);
    if (row.Chosen)
        DrawUiFrameRect(x + 231, top + 1, x + 440, top + 29, alpha * 90 / 100, kTpwChosenFrame);

    // The divisors set by TpwDimming apply to icons and texts separately and must not be zero.
    const int iconAlpha = alpha / row.IconDivisor;
    DrawTrainIconSmallAlt(row.TypeId, static_cast<float>(x + 3), static_cast<float>(top + 2), x, top + 2, 0.8f,
                          iconAlpha);
    DrawTrainIconMedium(row.TypeId, static_cast<float>(x + 33), static_cast<float>(top - 2), x + 30, top - 2, 1.0f,
                        iconAlpha);

    const int textAlpha = alpha / row.NameDivisor;
    // The clip area is the text column, so a long name cannot run over the scroll bar beside it.
    // PushClip(1) and PushClip(0) enclose the two texts; an early return between them would leave
    // the clip in force for later drawing.
    SetClipRect(x + kTpwTextColumnLeft, top, kTpwTextColumnWidth, kTpwRowHeight + 1);
    PushClip(1);
    if (!row.Name.empty())
        DrawWindowText(x + kTpwNameLeft, top + kTpwNameTop, kTpwTextSize, textAlpha, kTextLightColour, 0,
                       row.Name.c_str());
    if (!row.SecondLine.empty())
        DrawWindowTextScaled(x + row.SecondLineX, y + row.SecondLineY, kTpwTextSize, textAlpha, 1.0f, 0.9f,
                             kTextLightColour, 0, row.SecondLine.c_str());
    PushClip(0);
    // The rectangle is 30 high, the same as the distance between rows, so neighbouring rows
    // neither overlap nor leave a gap.
    RegisterPartRect(x, row.Part, kTrainPurchaseWindow, top, kTpwRowWidth, kTpwRowHeight);
}

void TpwDrawButtons(const TrainPurchaseWindowView& v, int alpha)
{
    const int W3 = ScaleUiSize(kTpwButtonWidth, kTrainPurchaseWindow);
    DrawOptionButtonText(kTrainPurchaseWindow, kTrainPurchaseSortPart, 0, v.SortTop, W3, v.SortLabelItem, alpha);
    if (v.BuyButton)
        DrawOptionButtonText(kTrainPurchaseWindow, kPartAction, 0, v.BuyTop, W3, kTpwBuyItem, alpha);
    // The cancel text is borrowed from the confirm window, so it is looked up here and passed as
    // text instead of as an item number.
    DrawOptionButton(kTrainPurchaseWindow, kPartCancel, 0, v.CancelTop, W3,
                     GetWindowText(kConfirmWindow, kTpwCancelItem), alpha);
}

} // namespace

bool IsLineBoundTrainType(int typeId)
{
    // The range test comes first so that an id outside the type slots is answered with false
    // without asking for its class.
    return typeId >= 0 && typeId < kTrainTypeSlots && GetTrainTypeClass(typeId) == kHighSpeedTrainClass;
}

bool IsTrainTypeLineOpen(int typeId)
{
    // Types that need no special line count as open, and so does an id outside the type slots.
    if (!IsLineBoundTrainType(typeId))
        return true;
    // LineOpen[1] belongs to the maglev type, LineOpen[0] to the other high-speed types.
    return g_CityStats.LineOpen[typeId == kMaglevTrainType ? 1 : 0] != 0;
}

TrainPurchaseWindowView GetTrainPurchaseWindowView()
{
    TrainPurchaseWindowView v;
    const TrainTypeListState& list = g_TrainTypeList;
    // The row count, scroll position, entry count and sort mode must be set before TpwListRows
    // runs, as it reads them from the view.
    v.Rows = TpwRows();
    v.FirstRow = list.firstRow;
    // Clamping keeps a bad count from sending the row loop beyond the type slots.
    v.Count = std::clamp(list.count, 0, kTrainTypeSlots);
    // A damaged mode reads as the first; the debug mode 3 keeps its label.
    v.SortMode = list.sortMode >= 0 ? list.sortMode : 0;
    v.SortLabelItem = kTpwSortItem + v.SortMode;
    TpwDetails(v);
    TpwListRows(v);
    v.BuyButton = TpwBuyOffered();
    // The buttons follow the row count. Ten rows put Sort at 30 * 10 + 27 = 327, Buy at 345 and
    // Cancel at 363; when no buy is offered, Cancel moves up to 345 and leaves no gap.
    v.SortTop = kTpwRowHeight * v.Rows + kTpwButtonsBelowList;
    v.BuyTop = v.SortTop + kTpwButtonStep;
    v.CancelTop = v.BuyButton ? v.BuyTop + kTpwButtonStep : v.BuyTop;
    return v;
}

void DrawTrainPurchaseWindow(int /*x*/, int /*y*/, int alpha)
{
    // The window takes the train window's place under the menu bar, and the
    // train window follows it.
    GameWindowRecord& w = g_GameWindows[kTrainPurchaseWindow];
    // The passed position is ignored; it is rebuilt from the interface origin on each draw.
    w.x = g_UiOriginX;
    w.y = g_UiOriginY + kUnderMenuBarY;
    GameWindowRecord& train = g_GameWindows[kTrainWindow];
    train.x = w.x;
    train.y = w.y;
    const int x = w.x, y = w.y;

    const TrainPurchaseWindowView v = GetTrainPurchaseWindowView();
    // The shared build cost follows the price of the chosen type and its formation, and is
    // refreshed on each draw.
    g_BuildCostTotal = v.Price;

    // The frame is drawn under the train window's id and with a fixed 255, so it does not follow
    // the alpha given to the contents.
    DrawWindowFrame(kTrainWindow, 0, kTpwFrameWidth, 255);
    TpwDrawDetails(v, x, y, alpha);
    TpwDrawPicture(v, x, y, alpha);
    // Rows are drawn from the bottom up. A row's frame reaches down to top + 30, the top of the
    // row below, so in this order it lands over the lower row's plates instead of being covered by
    // them.
    for (auto row = v.ListRows.rbegin(); row != v.ListRows.rend(); ++row)
        TpwDrawRow(*row, x, y, alpha);
    // The scroll bar uses three part numbers in a row, starting at kPartScrollTrack, and is as
    // tall as the visible rows together.
    DrawScrollBar(kTrainPurchaseWindow, kPartScrollTrack, kPartScrollTrack + 1,
                  kPartScrollTrack + 2, kTpwScrollLeft, kTpwListTop, kTpwRowHeight * v.Rows, v.FirstRow,
                  v.Count, v.Rows, alpha);
    TpwDrawButtons(v, alpha);
}
