/*
 * Lays out and draws the drop-down list that several windows share. DrawDropDownList finds the
 * opening box through g_GuideList and hangs the list under that box's hit rectangle in g_UiParts.
 * LayoutDropDownList chooses the filling function by owner window and box, and passes pairs it
 * does not recognise to the timetable's own layout. Some lists take their row count and current
 * value from what the opener stored in g_GuideList; others work them out afresh each frame and
 * have them written back there. The rows are built completely before the first is drawn.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/DropDownList.h"

#include "ui/windows/game/TimetableDropDownRows.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "core/Calendar.h"
#include "sim/Loans.h"
#include "sim/Stocks.h"
#include "core/Weather.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueRecord.h"
#include "trains/TrainTypeList.h"
#include "ui/BuildItemLists.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/UiButtons.h"
#include "ui/UiCommands.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiText.h"
#include "world/TerrainQueries.h"
#include "core/GameWindowIds.h"
#include "ui/windows/game/RegisterPage.h"
#include "ui/windows/game/TrainPurchaseWindow.h"
#include "ui/windows/game/TerrainWindow.h"
#include "ui/windows/game/StationFacilitiesWindow.h"
#include "ui/windows/game/ConstructionWindow.h"
#include "ui/windows/game/StockExchangeWindow.h"
#include "ui/windows/game/BankWindow.h"

#include <algorithm>
#include <climits>

// A row's index is its place in this table, and the current row is found by exact amount, so a
// changed value no longer matches amounts already chosen. Fewer values than kLoanAmountRows would
// leave zero amounts at the end.
const int64_t g_LoanAmountTable[kLoanAmountRows] = {
    100'000'000,    200'000'000,    500'000'000,    1'000'000'000,  2'000'000'000,
    5'000'000'000,  10'000'000'000, 20'000'000'000, 50'000'000'000, 100'000'000'000,
};

// Shown in two columns of ten: the first ends at 9,000,000,000 and the second starts at
// 10,000,000,000. Inserting a value shifts that break.
const int64_t g_StartCapitalTable[kStartCapitalRows] = {
    500'000'000,    1'000'000'000,  2'000'000'000,  3'000'000'000,  4'000'000'000,
    5'000'000'000,  6'000'000'000,  7'000'000'000,  8'000'000'000,  9'000'000'000,
    10'000'000'000, 20'000'000'000, 30'000'000'000, 40'000'000'000, 50'000'000'000,
    60'000'000'000, 70'000'000'000, 80'000'000'000, 90'000'000'000, 100'000'000'000,
};

namespace {

constexpr char16_t kDropDownNoLevelText[] = u"-";

// The highest terrain level; the level lists run from it downwards.
constexpr int kDropDownTopTerrainLevel = 11;
constexpr int kDropDownFirstListYear = 2000;
// At ten lines to a column, 40 years fill four columns, 2000 to 2039.
constexpr int kDropDownYearRows = 40;
constexpr int kDropDownMonthRows = 12;
constexpr int kDropDownTenLines = 10;
// The order sizes of the stock exchange: 1 to 10 million shares.
constexpr int kDropDownOrderSizeRows = 10;
constexpr int64_t kDropDownOrderStep = 1'000'000;
// Day 31 sits under day 30, in the third column.
constexpr int kDropDownLastDayRow = 30;
constexpr int kDropDownLastDayColumn = 2;

constexpr int kDropDownBoxGap = 2;
// The insets are distances back from a column's right edge, not from its left.
constexpr int kDropDownValueInset = 8;
constexpr int kDropDownValueTop = 4;
constexpr int kDropDownFormationInset = 12;
constexpr int kDropDownYearInset = 19;
constexpr int kDropDownDayInset = 10;
constexpr int kDropDownMonthCentreInset = 23;
constexpr int kDropDownMonthTop = 3;
constexpr int kDropDownLabelSize = 4;

// Where the list hangs: the box's left edge and width, and the first row's top.
struct DropDownListFrame {
    int Left;
    // The width of one column, equal to the box's; lists with several columns extend to the right
    // beyond the box.
    int Width;
    int Top;
};

// Takes 64 bits so that the count is limited before it is narrowed. A negative count gives an
// empty list.
int DropDownClampRows(int64_t rows)
{
    return static_cast<int>(std::clamp<int64_t>(rows, 0, kDropDownMaxRows));
}

// value - base without overflow, for the current row of a date field.
int DropDownOffset(int32_t value, int32_t base)
{
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(value) - base, INT_MIN, INT_MAX));
}

// The first entry equal to the amount; 0 when none is.
int DropDownIndexOfAmount(const int64_t* table, int count, int64_t amount)
{
    for (int i = 0; i < count; ++i)
        if (table[i] == amount)
            return i;
    return 0;
}

// Row i at column c, line r, with its value right-aligned in its column.
DropDownRow DropDownPlaceRow(const DropDownListFrame& f, int i, int c, int r)
{
    DropDownRow row;
    // Numbered by item and not by column or line, so the part alone tells which item was hit.
    row.Part = kCmdGuideRowBase + i;
    row.X = f.Left + c * f.Width;
    row.Y = f.Top + kPlateRowHeight * r;
    row.Width = f.Width;
    // Measured from the right edge of column c: with the box at 100 and 80 wide, column 1 starts
    // at 180 and its text is anchored at 252.
    row.TextX = f.Left + (c + 1) * f.Width - kDropDownValueInset;
    row.TextY = row.Y + kDropDownValueTop;
    return row;
}

// Alignment and size are not set here, since LayoutDropDownRowText reads them for text rows alone.
void DropDownSetValue(DropDownRow& row, DropDownValueKind kind, int64_t value)
{
    row.Kind = kind;
    row.Value = value;
}

// Keeps the pointer and not a copy, so the text must stay valid until the row has been drawn.
void DropDownSetText(DropDownRow& row, const char16_t* text, int alignment, int size)
{
    row.Kind = DropDownValueKind::Text;
    row.Text = text;
    row.Alignment = alignment;
    row.Size = size;
}

// The terrain window's undo list and level lists: rows and current value as
// the opener stored them.
void LayoutDropDownTerrainList(const DropDownListFrame& f, int box, DropDownLayout& out)
{
    out.RowCount = DropDownClampRows(g_GuideList.rowCount);
    out.Current = g_GuideList.current;
    const bool levels = box != kTerrainUndoBoxPart;
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = DropDownPlaceRow(f, i, 0, i);
        if (levels) {
            // Row i shows level 11 - i, so the mark has to be turned round in the same way: a
            // current level of 8 marks row 3. The undo list below counts upwards from 0 and
            // compares directly.
            row.Marked = static_cast<int64_t>(i) == kDropDownTopTerrainLevel - static_cast<int64_t>(out.Current);
            DropDownSetValue(row, DropDownValueKind::Count, kDropDownTopTerrainLevel - i);
        } else {
            row.Marked = i == out.Current;
            DropDownSetValue(row, DropDownValueKind::Count, i);
        }
        out.Rows.push_back(row);
    }
}

// The terrain window's levelling list: the levels 11 down to 0, then "-"
// for no level; the current row is the setting's level, or the last row
// while no level is given.
void LayoutDropDownLevellingList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.RowCount = DropDownClampRows(g_GuideList.rowCount);
    out.Current = g_GuideList.current;
    // With levelling at 1 the marked row is the stored value less one: 4 marks row 3, which shows
    // 11 - 3 = 8. In the other states the last row is marked.
    const int64_t marked = g_TerrainToolLevelling == 1 ? static_cast<int64_t>(out.Current) - 1 : out.RowCount - 1;
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = DropDownPlaceRow(f, i, 0, i);
        row.Marked = static_cast<int64_t>(i) == marked;
        // Rows 0 to 11 hold the levels; row 12, when the opener asked for 13 rows, is the first to
        // show the dash.
        if (i <= kDropDownTopTerrainLevel)
            DropDownSetValue(row, DropDownValueKind::Count, kDropDownTopTerrainLevel - i);
        else
            DropDownSetText(row, kDropDownNoLevelText, 2, kTextureFontSize);
        out.Rows.push_back(row);
    }
}

// The station facilities window's platform counts 1 to 5: rows and the
// current count as the opener stored them.
void LayoutDropDownPlatformList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.RowCount = DropDownClampRows(g_GuideList.rowCount);
    out.Current = g_GuideList.current;
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = DropDownPlaceRow(f, i, 0, i);
        // The stored value is the platform count itself while rows start at 0, so a count of 3
        // marks row 2.
        row.Marked = static_cast<int64_t>(i) == static_cast<int64_t>(out.Current) - 1;
        DropDownSetValue(row, DropDownValueKind::Count, i + 1);
        out.Rows.push_back(row);
    }
}

// The construction window's building list: the items of the current tab by
// name, with the tab's chosen item marked.
void LayoutDropDownBuildingList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.Recomputed = true;
    const int tab = g_ConstructionWindowChoice.Tab;
    // The tab indexes the arrays below, so one out of range ends here before a row is added.
    if (tab < 0 || tab >= kConstructionTabs)
        return;
    // Limited twice: to the columns an item row really has, and to the rows a drop-down can show.
    out.RowCount = DropDownClampRows(
        std::min<int64_t>(g_ConstructionItemList.Counts[tab], ConstructionItemList::kColumns));
    out.Current = g_ConstructionWindowChoice.Entry[tab];
    for (int i = 0; i < out.RowCount; ++i) {
        // Reads the list the construction window rebuilds. Row i must stay entry i, because the
        // mark compares it with the tab's chosen entry.
        const BuildItemEntry& item = g_ConstructionItemList.Entries[tab][i];
        DropDownRow row = DropDownPlaceRow(f, i, 0, i);
        row.Marked = i == out.Current;
        DropDownSetText(row, StructureDisplayName(item.Kind, item.Sub), 2,
                        kDropDownLabelSize);
        out.Rows.push_back(row);
    }
}

// The order sizes; the current row is the order of the mode shown (buy or
// sell) in millions, less one.
void LayoutDropDownOrderSizeList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.Recomputed = true;
    out.RowCount = kDropDownOrderSizeRows;
    // Mode 0 reads the buying order, every other mode the selling order.
    const int64_t order = g_StockTradeMode == 0 ? g_StockPage.BuyCount : g_StockPage.SellCount;
    // Whole millions count: 3,000,000 gives row 2, 2,500,000 gives row 1, and an order of 0 gives
    // -1, which marks no row.
    out.Current = static_cast<int>(std::clamp<int64_t>(order / kDropDownOrderStep - 1, INT_MIN, INT_MAX));
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = DropDownPlaceRow(f, i, 0, i);
        row.Marked = i == out.Current;
        DropDownSetValue(row, DropDownValueKind::Money, (i + 1) * kDropDownOrderStep);
        out.Rows.push_back(row);
    }
}

// Follows the amount on the loan page: 2,000,000,000 marks row 4. An amount that is not in the
// table marks the first row.
void LayoutDropDownLoanList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.Recomputed = true;
    out.RowCount = kLoanAmountRows;
    out.Current = DropDownIndexOfAmount(g_LoanAmountTable, kLoanAmountRows, g_LoanPage.Amount);
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = DropDownPlaceRow(f, i, 0, i);
        row.Marked = i == out.Current;
        DropDownSetValue(row, DropDownValueKind::Money, g_LoanAmountTable[i]);
        out.Rows.push_back(row);
    }
}

// The formation lengths of the selected train type, shortest first; the
// current value is the length stored for the type (-1 when none).
void LayoutDropDownFormationList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.Recomputed = true;
    const TrainTypeRecord* type = FindTrainType(g_TrainTypeList.selectedTypeId);
    // Without a selected type the pointer is null; the row count below is then 0 as well, so this
    // 0 is never shown as a length.
    const int shortest = type ? type->minCars : 0;
    // A damaged record with a wider range than there are row parts lists
    // only the first 60 lengths.
    out.RowCount = type ? DropDownClampRows(static_cast<int64_t>(type->maxCars) - type->minCars + 1) : 0;
    out.Current = GetSelectedTypeFormationLength();
    for (int i = 0; i < out.RowCount; ++i) {
        // A type of 4 to 10 cars gives 7 rows, and row 2 stands for 6 cars. The mark compares car
        // counts, not row numbers.
        const int64_t cars = static_cast<int64_t>(shortest) + i;
        DropDownRow row = DropDownPlaceRow(f, i, 0, i);
        row.Marked = cars == out.Current;
        row.TextX = f.Left + f.Width - kDropDownFormationInset;
        DropDownSetValue(row, DropDownValueKind::Count, cars);
        out.Rows.push_back(row);
    }
}

void LayoutDropDownFundsList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.RowCount = kStartCapitalRows;
    out.Current = DropDownIndexOfAmount(g_StartCapitalTable, kStartCapitalRows, g_GameHeader.StartingFunds);
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = DropDownPlaceRow(f, i, i / kDropDownTenLines, i % kDropDownTenLines);
        row.Marked = i == out.Current;
        DropDownSetValue(row, DropDownValueKind::Money, g_StartCapitalTable[i]);
        out.Rows.push_back(row);
    }
}

void LayoutDropDownYearList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.RowCount = kDropDownYearRows;
    out.Current = DropDownOffset(GameDate.Year, kDropDownFirstListYear);
    for (int i = 0; i < out.RowCount; ++i) {
        const int column = i / kDropDownTenLines;
        DropDownRow row = DropDownPlaceRow(f, i, column, i % kDropDownTenLines);
        row.Marked = i == out.Current;
        row.TextX = f.Left + (column + 1) * f.Width - kDropDownYearInset;
        DropDownSetValue(row, DropDownValueKind::Number, kDropDownFirstListYear + i);
        out.Rows.push_back(row);
    }
}

void LayoutDropDownMonthList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.RowCount = kDropDownMonthRows;
    // Months count from 1 and rows from 0, so the same row index serves the mark and g_MonthNames.
    out.Current = DropDownOffset(GameDate.Month, 1);
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = DropDownPlaceRow(f, i, 0, i);
        row.Marked = i == out.Current;
        // Month names are placed by an anchor 23 inside the right edge and with alignment 1,
        // unlike the right-anchored numbers of the other date lists.
        row.TextX = f.Left + f.Width - kDropDownMonthCentreInset;
        row.TextY = row.Y + kDropDownMonthTop;
        DropDownSetText(row, g_MonthNames[i], 1, kTextureFontSize);
        out.Rows.push_back(row);
    }
}

// The days of the chosen month; a month outside 1..12 has none.
void LayoutDropDownDayList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.RowCount = DropDownClampRows(GetDaysInMonth(GameDate.Year, GameDate.Month));
    out.Current = DropDownOffset(GameDate.Day, 1);
    for (int i = 0; i < out.RowCount; ++i) {
        // Index 30 divided by ten would open a fourth column for a single day, so it goes to an
        // eleventh line of the third column.
        const bool last = i == kDropDownLastDayRow;
        const int column = last ? kDropDownLastDayColumn : i / kDropDownTenLines;
        DropDownRow row = DropDownPlaceRow(f, i, column, last ? kDropDownTenLines : i % kDropDownTenLines);
        row.Marked = i == out.Current;
        row.TextX = f.Left + (column + 1) * f.Width - kDropDownDayInset;
        DropDownSetValue(row, DropDownValueKind::Number, i + 1);
        out.Rows.push_back(row);
    }
}

// The row index is the weather kind itself, so the order of g_WeatherNames must match the values
// of g_Weather.Kind.
void LayoutDropDownWeatherList(const DropDownListFrame& f, DropDownLayout& out)
{
    out.RowCount = kWeatherKindCount;
    out.Current = g_Weather.Kind;
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = DropDownPlaceRow(f, i, 0, i);
        row.Marked = i == out.Current;
        DropDownSetText(row, g_WeatherNames[i], 2, kDropDownLabelSize);
        out.Rows.push_back(row);
    }
}

void LayoutDropDownRegisterList(const DropDownListFrame& f, int box, DropDownLayout& out)
{
    out.Known = true;
    out.Recomputed = true;
    switch (box) {
    case kRegisterFundsPart:
        LayoutDropDownFundsList(f, out);
        break;
    case kRegisterYearPart:
        LayoutDropDownYearList(f, out);
        break;
    case kRegisterMonthPart:
        LayoutDropDownMonthList(f, out);
        break;
    case kRegisterDayPart:
        LayoutDropDownDayList(f, out);
        break;
    case kRegisterWeatherPart:
        LayoutDropDownWeatherList(f, out);
        break;
    default:
        // Replaces the whole layout, which also drops the two flags set above, so a part without a
        // list is not drawn as one.
        out = DropDownLayout{};
        break;
    }
}

} // namespace

UiTextPieces LayoutDropDownRowText(const DropDownRow& row, int alpha)
{
    // Halves the text's alpha only; the bar behind the row is drawn with the full value by
    // DrawDropDownList.
    if (row.HalfAlphaText)
        alpha /= 2;
    const int grouping = g_OptionTable[kOptionDigitGrouping].value;
    switch (row.Kind) {
    case DropDownValueKind::Money:
        return LayoutMoney(row.TextX, row.TextY, row.Value, grouping, alpha, kTextLightColour);
    case DropDownValueKind::Count:
        // The money format without the money divisor: the count as it is in
        // every language.
        return LayoutMoney(row.TextX, row.TextY, row.Value * GetMoneyDivisor(g_LanguageIndex), grouping, alpha,
                           kTextLightColour);
    case DropDownValueKind::Number:
        // Years and days are passed without the grouping option, which money and counts do
        // receive.
        return LayoutNumber(row.TextX, row.TextY, row.Value, 2, alpha, kTextLightColour, 0);
    case DropDownValueKind::Text:
        break;
    }
    UiTextPieces pieces;
    // A null or empty text yields no pieces at all, and the row shows just its bar.
    if (row.Text && row.Text[0] != 0) {
        UiTextPiece piece;
        piece.X = row.TextX;
        piece.Y = row.TextY;
        piece.Text = row.Text;
        piece.Colour = kTextLightColour;
        piece.Alpha = alpha;
        piece.Alignment = row.Alignment;
        piece.Size = row.Size;
        pieces.push_back(piece);
    }
    return pieces;
}

DropDownLayout LayoutDropDownList(int boxLeft, int boxRight, int boxBottom)
{
    DropDownLayout out;
    // Both hit edges belong to the box, hence the 1: edges 100 and 179 give a width of 80. The
    // first row starts 2 below the box.
    const DropDownListFrame f{boxLeft, boxRight - boxLeft + 1, boxBottom + kDropDownBoxGap};
    const int owner = g_GuideList.sourceWindow;
    const int box = g_GuideList.sourcePart;
    // The part is tested together with its owner window, so a part number alone does not select a
    // list.
    const bool terrainBox = box == kTerrainUndoBoxPart || box == kTerrainMaxBoxPart || box == kTerrainMinBoxPart;
    if (owner == kTerrainWindow && terrainBox) {
        out.Known = true;
        LayoutDropDownTerrainList(f, box, out);
    } else if (owner == kTerrainWindow && box == kTerrainLevelBoxPart) {
        out.Known = true;
        LayoutDropDownLevellingList(f, out);
    } else if (owner == kStationFacilitiesWindow && box == kStationWindowPlatformsPart) {
        out.Known = true;
        LayoutDropDownPlatformList(f, out);
    } else if (owner == kConstructionWindow && box == kConstructionNamePart) {
        out.Known = true;
        LayoutDropDownBuildingList(f, out);
    } else if (owner == kStockExchangeWindow && box == kStockQuantityPart) {
        out.Known = true;
        LayoutDropDownOrderSizeList(f, out);
    } else if (owner == kBankWindow && box == kBankAmountPart) {
        out.Known = true;
        LayoutDropDownLoanList(f, out);
    } else if (owner == kTrainPurchaseWindow && box == kTrainPurchaseFormationPart) {
        out.Known = true;
        LayoutDropDownFormationList(f, out);
    } else if (owner == kFileRegisterPage) {
        // Known is not set here because the register function decides it by the box.
        LayoutDropDownRegisterList(f, box, out);
    } else {
        // Receives plain numbers, as DropDownListFrame exists in this file's unnamed namespace
        // alone.
        LayoutTimetableDropDownList(owner, box, f.Left, f.Width, f.Top, out);
    }
    return out;
}

void DrawDropDownList(int /*x*/, int /*y*/, int alpha)
{
    GameWindowRecord& w = g_GameWindows[kDropDownWindow];
    // The rows already carry screen positions taken from the box, so the window's own origin has
    // to be 0 or they would be shifted twice.
    w.x = 0;
    w.y = 0;
    const int box = g_GuideList.sourcePart;
    // Guards the index into g_UiParts; part 0 counts as no box.
    if (box <= 0 || box >= kUiPartCount)
        return;
    const UiPart& anchor = g_UiParts[box];
    // Taken from the box's hit rectangle on each frame, so the list moves along with its box.
    const DropDownLayout list = LayoutDropDownList(anchor.HitLeft, anchor.HitRight, anchor.HitBottom);
    if (!list.Known)
        return;
    // Keeps the shared record in step with the rows about to be drawn. Lists that started from the
    // opener's values leave it alone.
    if (list.Recomputed) {
        g_GuideList.rowCount = list.RowCount;
        g_GuideList.current = list.Current;
    }
    for (const DropDownRow& row : list.Rows) {
        // The bar comes first, as the text is drawn over it.
        DrawRowBar(kDropDownWindow, row.Part, row.X, row.Y, row.Width, alpha, row.Marked);
        DrawUiTextPieces(LayoutDropDownRowText(row, alpha));
    }
}
