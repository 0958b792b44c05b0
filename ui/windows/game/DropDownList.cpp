#include "ui/windows/game/DropDownList.h"

#include "app/GameClockState.h"
#include "app/GameOptions.h"
#include "app/GameSections.h"
#include "sim/Calendar.h"
#include "sim/Loans.h"
#include "sim/Weather.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueRecord.h"
#include "trains/TrainTypeList.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiCommands.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiText.h"

#include <algorithm>
#include <climits>

const int64_t g_LoanAmountTable[kLoanAmountRows] = {
    100'000'000,    200'000'000,    500'000'000,    1'000'000'000,  2'000'000'000,
    5'000'000'000,  10'000'000'000, 20'000'000'000, 50'000'000'000, 100'000'000'000,
};

const int64_t g_StartCapitalTable[kStartCapitalRows] = {
    500'000'000,    1'000'000'000,  2'000'000'000,  3'000'000'000,  4'000'000'000,
    5'000'000'000,  6'000'000'000,  7'000'000'000,  8'000'000'000,  9'000'000'000,
    10'000'000'000, 20'000'000'000, 30'000'000'000, 40'000'000'000, 50'000'000'000,
    60'000'000'000, 70'000'000'000, 80'000'000'000, 90'000'000'000, 100'000'000'000,
};

namespace {

// Owner windows and their boxes.
constexpr int kTerrainWindow = 17;
constexpr int kUndoBox = 291;
constexpr int kMaxLevelBox = 293;
constexpr int kMinLevelBox = 295;
constexpr int kBankWindow = 27;
constexpr int kLoanBox = 322;
constexpr int kPurchaseWindow = 35;
constexpr int kFormationBox = 444;
constexpr int kRegisterWindow = 42;
constexpr int kFundsBox = 450;
constexpr int kYearBox = 451;
constexpr int kMonthBox = 452;
constexpr int kDayBox = 453;
constexpr int kWeatherBox = 454;

// The highest terrain level; the level lists run from it downwards.
constexpr int kTopTerrainLevel = 11;
constexpr int kFirstListYear = 2000;
constexpr int kYearRows = 40;
constexpr int kMonthRows = 12;
constexpr int kTenLines = 10;
// Day 31 sits under day 30, in the third column.
constexpr int kLastDayRow = 30;
constexpr int kLastDayColumn = 2;

constexpr int kBoxGap = 2;
constexpr int kValueInset = 8;
constexpr int kValueTop = 4;
constexpr int kFormationInset = 12;
constexpr int kYearInset = 19;
constexpr int kDayInset = 10;
constexpr int kMonthCentreInset = 23;
constexpr int kMonthTop = 3;
constexpr int kLabelSize = 4;
constexpr uint32_t kRowTextColour = 0xE8F0FF;

// Where the list hangs: the box's left edge and width, and the first row's top.
struct ListFrame {
    int Left;
    int Width;
    int Top;
};

int ClampRows(int64_t rows)
{
    return static_cast<int>(std::clamp<int64_t>(rows, 0, kDropDownMaxRows));
}

// value - base without overflow, for the current row of a date field.
int Offset(int32_t value, int32_t base)
{
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(value) - base, INT_MIN, INT_MAX));
}

// The first entry equal to the amount; 0 when none is.
int IndexOfAmount(const int64_t* table, int count, int64_t amount)
{
    for (int i = 0; i < count; ++i)
        if (table[i] == amount)
            return i;
    return 0;
}

// Row i at column c, line r, with its value right-aligned in its column.
DropDownRow PlaceRow(const ListFrame& f, int i, int c, int r)
{
    DropDownRow row;
    row.Part = kDropDownFirstRowPart + i;
    row.X = f.Left + c * f.Width;
    row.Y = f.Top + kDropDownRowHeight * r;
    row.Width = f.Width;
    row.TextX = f.Left + (c + 1) * f.Width - kValueInset;
    row.TextY = row.Y + kValueTop;
    return row;
}

void SetValue(DropDownRow& row, DropDownValueKind kind, int64_t value)
{
    row.Kind = kind;
    row.Value = value;
}

void SetText(DropDownRow& row, const char16_t* text, int alignment, int size)
{
    row.Kind = DropDownValueKind::Text;
    row.Text = text;
    row.Alignment = alignment;
    row.Size = size;
}

// The terrain window's undo list and level lists: rows and current value as
// the opener stored them.
void LayoutTerrainList(const ListFrame& f, int box, DropDownLayout& out)
{
    out.RowCount = ClampRows(g_GuideList.rowCount);
    out.Current = g_GuideList.current;
    const bool levels = box != kUndoBox;
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = PlaceRow(f, i, 0, i);
        if (levels) {
            row.Marked = static_cast<int64_t>(i) == kTopTerrainLevel - static_cast<int64_t>(out.Current);
            SetValue(row, DropDownValueKind::Count, kTopTerrainLevel - i);
        } else {
            row.Marked = i == out.Current;
            SetValue(row, DropDownValueKind::Count, i);
        }
        out.Rows.push_back(row);
    }
}

void LayoutLoanList(const ListFrame& f, DropDownLayout& out)
{
    out.Recomputed = true;
    out.RowCount = kLoanAmountRows;
    out.Current = IndexOfAmount(g_LoanAmountTable, kLoanAmountRows, g_LoanPage.Amount);
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = PlaceRow(f, i, 0, i);
        row.Marked = i == out.Current;
        SetValue(row, DropDownValueKind::Money, g_LoanAmountTable[i]);
        out.Rows.push_back(row);
    }
}

// The formation lengths of the selected train type, shortest first; the
// current value is the length stored for the type (-1 when none).
void LayoutFormationList(const ListFrame& f, DropDownLayout& out)
{
    out.Recomputed = true;
    const TrainTypeRecord* type = FindTrainType(g_TrainTypeList.selectedTypeId);
    const int shortest = type ? type->minCars : 0;
    // A damaged record with a wider range than there are row parts lists
    // only the first 60 lengths.
    out.RowCount = type ? ClampRows(static_cast<int64_t>(type->maxCars) - type->minCars + 1) : 0;
    out.Current = GetSelectedTypeFormationLength();
    for (int i = 0; i < out.RowCount; ++i) {
        const int64_t cars = static_cast<int64_t>(shortest) + i;
        DropDownRow row = PlaceRow(f, i, 0, i);
        row.Marked = cars == out.Current;
        row.TextX = f.Left + f.Width - kFormationInset;
        SetValue(row, DropDownValueKind::Count, cars);
        out.Rows.push_back(row);
    }
}

void LayoutFundsList(const ListFrame& f, DropDownLayout& out)
{
    out.RowCount = kStartCapitalRows;
    out.Current = IndexOfAmount(g_StartCapitalTable, kStartCapitalRows, g_GameHeader.StartingFunds);
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = PlaceRow(f, i, i / kTenLines, i % kTenLines);
        row.Marked = i == out.Current;
        SetValue(row, DropDownValueKind::Money, g_StartCapitalTable[i]);
        out.Rows.push_back(row);
    }
}

void LayoutYearList(const ListFrame& f, DropDownLayout& out)
{
    out.RowCount = kYearRows;
    out.Current = Offset(GameDate.Year, kFirstListYear);
    for (int i = 0; i < out.RowCount; ++i) {
        const int column = i / kTenLines;
        DropDownRow row = PlaceRow(f, i, column, i % kTenLines);
        row.Marked = i == out.Current;
        row.TextX = f.Left + (column + 1) * f.Width - kYearInset;
        SetValue(row, DropDownValueKind::Number, kFirstListYear + i);
        out.Rows.push_back(row);
    }
}

void LayoutMonthList(const ListFrame& f, DropDownLayout& out)
{
    out.RowCount = kMonthRows;
    out.Current = Offset(GameDate.Month, 1);
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = PlaceRow(f, i, 0, i);
        row.Marked = i == out.Current;
        row.TextX = f.Left + f.Width - kMonthCentreInset;
        row.TextY = row.Y + kMonthTop;
        SetText(row, g_MonthNames[i], 1, kTextureFontSize);
        out.Rows.push_back(row);
    }
}

// The days of the chosen month; a month outside 1..12 has none.
void LayoutDayList(const ListFrame& f, DropDownLayout& out)
{
    out.RowCount = ClampRows(GetDaysInMonth(GameDate.Year, GameDate.Month));
    out.Current = Offset(GameDate.Day, 1);
    for (int i = 0; i < out.RowCount; ++i) {
        const bool last = i == kLastDayRow;
        const int column = last ? kLastDayColumn : i / kTenLines;
        DropDownRow row = PlaceRow(f, i, column, last ? kTenLines : i % kTenLines);
        row.Marked = i == out.Current;
        row.TextX = f.Left + (column + 1) * f.Width - kDayInset;
        SetValue(row, DropDownValueKind::Number, i + 1);
        out.Rows.push_back(row);
    }
}

void LayoutWeatherList(const ListFrame& f, DropDownLayout& out)
{
    out.RowCount = kWeatherKindCount;
    out.Current = g_Weather.Kind;
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = PlaceRow(f, i, 0, i);
        row.Marked = i == out.Current;
        SetText(row, g_WeatherNames[i], 2, kLabelSize);
        out.Rows.push_back(row);
    }
}

void LayoutRegisterList(const ListFrame& f, int box, DropDownLayout& out)
{
    out.Known = true;
    out.Recomputed = true;
    switch (box) {
    case kFundsBox:
        LayoutFundsList(f, out);
        break;
    case kYearBox:
        LayoutYearList(f, out);
        break;
    case kMonthBox:
        LayoutMonthList(f, out);
        break;
    case kDayBox:
        LayoutDayList(f, out);
        break;
    case kWeatherBox:
        LayoutWeatherList(f, out);
        break;
    default:
        out = DropDownLayout{};
        break;
    }
}

} // namespace

UiTextPieces LayoutDropDownRowText(const DropDownRow& row, int alpha)
{
    const int grouping = g_OptionTable[kOptionDigitGrouping].value;
    switch (row.Kind) {
    case DropDownValueKind::Money:
        return LayoutMoney(row.TextX, row.TextY, row.Value, grouping, alpha, kRowTextColour);
    case DropDownValueKind::Count:
        // The money format without the money divisor: the count as it is in
        // every language.
        return LayoutMoney(row.TextX, row.TextY, row.Value * GetMoneyDivisor(g_LanguageIndex), grouping, alpha,
                           kRowTextColour);
    case DropDownValueKind::Number:
        return LayoutNumber(row.TextX, row.TextY, row.Value, 2, alpha, kRowTextColour, 0);
    case DropDownValueKind::Text:
        break;
    }
    UiTextPieces pieces;
    if (row.Text && row.Text[0] != 0) {
        UiTextPiece piece;
        piece.X = row.TextX;
        piece.Y = row.TextY;
        piece.Text = row.Text;
        piece.Colour = kRowTextColour;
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
    const ListFrame f{boxLeft, boxRight - boxLeft + 1, boxBottom + kBoxGap};
    const int owner = g_GuideList.sourceWindow;
    const int box = g_GuideList.sourcePart;
    if (owner == kTerrainWindow && (box == kUndoBox || box == kMaxLevelBox || box == kMinLevelBox)) {
        out.Known = true;
        LayoutTerrainList(f, box, out);
    } else if (owner == kBankWindow && box == kLoanBox) {
        out.Known = true;
        LayoutLoanList(f, out);
    } else if (owner == kPurchaseWindow && box == kFormationBox) {
        out.Known = true;
        LayoutFormationList(f, out);
    } else if (owner == kRegisterWindow) {
        LayoutRegisterList(f, box, out);
    }
    return out;
}

void DrawDropDownList(int /*x*/, int /*y*/, int alpha)
{
    GameWindowRecord& w = g_GameWindows[kDropDownWindow];
    w.x = 0;
    w.y = 0;
    const int box = g_GuideList.sourcePart;
    if (box <= 0 || box >= kUiPartCount)
        return;
    const UiPart& anchor = g_UiParts[box];
    const DropDownLayout list = LayoutDropDownList(anchor.HitLeft, anchor.HitRight, anchor.HitBottom);
    if (!list.Known)
        return;
    if (list.Recomputed) {
        g_GuideList.rowCount = list.RowCount;
        g_GuideList.current = list.Current;
    }
    for (const DropDownRow& row : list.Rows) {
        DrawRowBar(kDropDownWindow, row.Part, row.X, row.Y, row.Width, alpha, row.Marked);
        DrawUiTextPieces(LayoutDropDownRowText(row, alpha));
    }
}
