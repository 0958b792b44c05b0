/*
 * Turns a pair of owner window and box number into a list kind, and derives from that kind how
 * many rows drop down, which row matches the stored setting, and where each row lies and what it
 * shows. Both public list queries start with the lookup in kTdrBoxes and return false for a pair
 * it does not hold. Row count, current row and row values of the minute lists all rest on the same
 * minute step, so a change to one must be carried through the others. The settings are read afresh
 * from the two view globals on each call; nothing is written back to them.
 */
#include "ui/UiCommands.h"
#include "ui/UiPartTable.h"
#include "ui/windows/game/TimetableDropDownRows.h"

#include "core/GameOptions.h"
#include "ui/PointDiagramView.h"
#include "ui/StationDiagramView.h"
#include "trains/TrainPoses.h"
#include "ui/TrainSelection.h"
#include "ui/GameOptionsApply.h"
#include "ui/LanguageTexts.h"
#include "world/CursorInfo.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kTdrHours = 24;
constexpr int kTdrMinutesPerHour = 60;
constexpr int kTdrHourLines = 6;   // hours: 4 columns of 6
constexpr int kTdrMinuteLines = 10; // minutes: columns of 10
constexpr int kTdrMonthLines = 6;
constexpr int kTdrMonthRows = 13;
constexpr int kTdrEveryMonthColumn = 2;
constexpr int kTdrValueInset = 4;
constexpr int kTdrTextSize = 4;

struct TdrBox {
    int Owner;
    int Box;
    TimetableListKind Kind;
};

// Each pair stands here once, as the lookup takes the first match. Boxes 421 and 440 have no
// entry, so they read as None.
constexpr TdrBox kTdrBoxes[] = {
    {kPointSettingsListOwner, 400, TimetableListKind::FirstHour},
    {kPointSettingsListOwner, 401, TimetableListKind::FirstMinute},
    {kPointSettingsListOwner, 402, TimetableListKind::LastHour},
    {kPointSettingsListOwner, 403, TimetableListKind::LastMinute},
    {kPointWizardListOwner, 427, TimetableListKind::FirstHour},
    {kPointWizardListOwner, 428, TimetableListKind::FirstMinute},
    {kPointWizardListOwner, 429, TimetableListKind::LastHour},
    {kPointWizardListOwner, 430, TimetableListKind::LastMinute},
    {kStationSettingsListOwner, 414, TimetableListKind::StopAction},
    {kStationSettingsListOwner, 415, TimetableListKind::DepartureHour},
    {kStationSettingsListOwner, 416, TimetableListKind::DepartureMinute},
    {kStationSettingsListOwner, 417, TimetableListKind::IntervalHour},
    {kStationSettingsListOwner, 418, TimetableListKind::IntervalMinute},
    {kStationSettingsListOwner, 419, TimetableListKind::DayType},
    {kStationSettingsListOwner, 420, TimetableListKind::Month},
    {kStationSettingsListOwner, 422, TimetableListKind::LoadMode},
    {kStationWizardListOwner, 433, TimetableListKind::StopAction},
    {kStationWizardListOwner, 434, TimetableListKind::DepartureHour},
    {kStationWizardListOwner, 435, TimetableListKind::DepartureMinute},
    {kStationWizardListOwner, 436, TimetableListKind::IntervalHour},
    {kStationWizardListOwner, 437, TimetableListKind::IntervalMinute},
    {kStationWizardListOwner, 438, TimetableListKind::DayType},
    {kStationWizardListOwner, 439, TimetableListKind::Month},
    {kStationWizardListOwner, 441, TimetableListKind::LoadMode},
};

// The clamp keeps the index within the diagram's train rows; a negative selection reads row 0.
int TdrSelectedTrain() { return std::clamp(g_SelectedTrain, 0, kDiagramTrainRows - 1); }

// The station view's selected entry.
int TdrStationEntry()
{
    const int t = std::clamp(g_SelectedTrain, 0, kTimetableTrainCount - 1);
    const int p = GetOptionFlag(kOptionPlatformTimetables) == 1
                      ? PlatformOnShownStation(g_SelectedPlatform)
                      : 0;
    // Entries lie train by train, kTimetablePlatformCount to a train: train 3 at platform 2 is
    // entry 3 * kTimetablePlatformCount + 2.
    return t * kTimetablePlatformCount + p;
}

// The setting the list marks: minutes for the point and time lists, the
// code for the others.
int TdrSetting(TimetableListKind kind)
{
    const PointDiagramView& pv = g_PointScheduleView;
    const StationDiagramView& sv = g_StationTimetableView;
    const int e = TdrStationEntry();
    // The hour list and the minute list of one time return the same number here, the whole time in
    // minutes; TdrCurrentRow takes it apart.
    switch (kind) {
    case TimetableListKind::FirstHour:
    case TimetableListKind::FirstMinute:
        return pv.FirstMinute[TdrSelectedTrain()];
    case TimetableListKind::LastHour:
    case TimetableListKind::LastMinute:
        return pv.LastMinute[TdrSelectedTrain()];
    case TimetableListKind::StopAction:
        return sv.Action[e];
    case TimetableListKind::DepartureHour:
    case TimetableListKind::DepartureMinute:
        return sv.FirstDeparture[e];
    case TimetableListKind::IntervalHour:
    case TimetableListKind::IntervalMinute:
        return sv.Interval[e];
    case TimetableListKind::DayType:
        return sv.DayType[e];
    case TimetableListKind::Month:
        return sv.Month[e];
    case TimetableListKind::LoadMode:
        return sv.LoadMode[e];
    case TimetableListKind::None:
        break;
    }
    return 0;
}

bool TdrHourList(TimetableListKind kind)
{
    return kind == TimetableListKind::FirstHour || kind == TimetableListKind::LastHour ||
           kind == TimetableListKind::DepartureHour || kind == TimetableListKind::IntervalHour;
}

bool TdrMinuteList(TimetableListKind kind)
{
    return kind == TimetableListKind::FirstMinute || kind == TimetableListKind::LastMinute ||
           kind == TimetableListKind::DepartureMinute || kind == TimetableListKind::IntervalMinute;
}

int TdrRowCount(TimetableListKind kind)
{
    if (TdrHourList(kind))
        return kTdrHours;
    // The division drops any remainder: step 15 gives 4 rows, step 1 gives 60. The step is at
    // least 1, so this cannot divide by zero.
    if (TdrMinuteList(kind))
        return kTdrMinutesPerHour / GetTimetableMinuteStep();
    switch (kind) {
    case TimetableListKind::StopAction:
        // The first code after the offered actions doubles as the row count. An entry set to
        // kStopActionLocked gets a current row equal to the count, so no row is marked for it.
        return kStopActionLocked; // actions 0..6
    case TimetableListKind::DayType:
        return 3;
    case TimetableListKind::Month:
        return kTdrMonthRows;
    case TimetableListKind::LoadMode:
        return 4;
    default:
        return 0;
    }
}

// Finds the row by dividing the setting down. With 7:45 stored as 465 and a step of 15, the hour
// list gives 465 / 60 = 7 and the minute list 45 / 15 = 3. Rounding down also suits the
// last-minute lists: 59 / 15 is 3, the row that shows 59. The other kinds use their code as the
// row number.
int TdrCurrentRow(TimetableListKind kind)
{
    const int value = TdrSetting(kind);
    if (TdrHourList(kind))
        return value / kTdrMinutesPerHour;
    if (TdrMinuteList(kind))
        return value % kTdrMinutesPerHour / GetTimetableMinuteStep();
    return value;
}

// The text of row i, null when the table has no such entry.
const char16_t* TdrRowText(TimetableListKind kind, int i)
{
    switch (kind) {
    case TimetableListKind::StopAction:
        return TextTableEntry(g_StopActionNames, i, nullptr);
    case TimetableListKind::DayType:
        return TextTableEntry(g_DayChoiceNames, i, nullptr);
    case TimetableListKind::Month:
        return TextTableEntry(g_MonthChoiceNames, i, nullptr);
    case TimetableListKind::LoadMode:
        return TextTableEntry(g_CargoWorkNames, i, nullptr);
    default:
        return nullptr;
    }
}

// Places row i in column c and line r. The part number follows i alone, so it stays unique however
// the rows are spread over columns. Each column is a full box width, so a list of four columns is
// four boxes wide.
DropDownRow TdrRow(int left, int width, int top, int i, int c, int r)
{
    DropDownRow row;
    row.Part = kCmdGuideRowBase + i;
    row.X = left + c * width;
    row.Y = top + kPlateRowHeight * r;
    row.Width = width;
    row.TextY = row.Y + kTdrValueInset;
    return row;
}

DropDownRow TdrLayoutRow(TimetableListKind kind, int owner, int left, int width, int top, int i)
{
    const int step = GetTimetableMinuteStep();
    if (TdrHourList(kind) || TdrMinuteList(kind)) {
        const int lines = TdrHourList(kind) ? kTdrHourLines : kTdrMinuteLines;
        const int c = i / lines;
        DropDownRow row = TdrRow(left, width, top, i, c, i % lines);
        row.TextX = left + (c + 1) * width - kTdrValueInset;
        row.Kind = DropDownValueKind::Count;
        // With step 15 the last-minute list shows 14, 29, 44 and 59, the other minute lists 0, 15,
        // 30 and 45. Row i covers the same span of minutes in both, which lets TdrCurrentRow treat
        // them alike.
        if (TdrHourList(kind))
            row.Value = i;
        else if (kind == TimetableListKind::LastMinute)
            row.Value = static_cast<int64_t>(i + 1) * step - 1;
        else
            row.Value = static_cast<int64_t>(i) * step;
        return row;
    }
    int c = 0, r = i;
    if (kind == TimetableListKind::Month) {
        c = i == 0 ? kTdrEveryMonthColumn : (i - 1) / kTdrMonthLines;
        r = i == 0 ? 0 : (i - 1) % kTdrMonthLines;
    }
    DropDownRow row = TdrRow(left, width, top, i, c, r);
    row.Kind = DropDownValueKind::Text;
    row.Text = TdrRowText(kind, i);
    row.TextX = left + c * width + width / 2 + 1;
    row.Alignment = 1;
    row.Size = kTdrTextSize;
    // The waiting actions need a second platform: the station settings
    // window dims them at a station of one.
    if (kind == TimetableListKind::StopAction && owner == kStationSettingsListOwner && g_SelectedStationPart == 1 &&
        i >= kStopActionWaitOpposing && i <= kStopActionWaitArrival)
        row.HalfAlphaText = true;
    return row;
}

} // namespace

TimetableListKind GetTimetableListKind(int owner, int box)
{
    for (const TdrBox& b : kTdrBoxes)
        if (b.Owner == owner && b.Box == box)
            return b.Kind;
    return TimetableListKind::None;
}

// The lower bound guards the divisions by the step, and the upper bound leaves a minute list at
// least one row.
int GetTimetableMinuteStep() { return std::clamp(g_MinuteStep, 1, kTdrMinutesPerHour); }

bool GetTimetableListState(int owner, int box, int* rowCount, int* current)
{
    const TimetableListKind kind = GetTimetableListKind(owner, box);
    if (kind == TimetableListKind::None)
        return false;
    // Either pointer may be null when the caller needs just the other value. Neither target is
    // written when the pair is unknown.
    if (rowCount)
        *rowCount = TdrRowCount(kind);
    if (current)
        *current = TdrCurrentRow(kind);
    return true;
}

bool LayoutTimetableDropDownList(int owner, int box, int left, int width, int top, DropDownLayout& out)
{
    const TimetableListKind kind = GetTimetableListKind(owner, box);
    if (kind == TimetableListKind::None)
        return false;
    // Starting from a fresh layout drops rows left from an earlier call. It happens after the kind
    // check, so a refused pair leaves the caller's layout as it was.
    out = DropDownLayout{};
    out.Known = true;
    out.Recomputed = true;
    // The cap limits the rows but not Current; a current row outside the laid-out range marks
    // nothing.
    out.RowCount = std::min(TdrRowCount(kind), kDropDownMaxRows);
    out.Current = TdrCurrentRow(kind);
    for (int i = 0; i < out.RowCount; ++i) {
        DropDownRow row = TdrLayoutRow(kind, owner, left, width, top, i);
        row.Marked = i == out.Current;
        out.Rows.push_back(row);
    }
    return true;
}
