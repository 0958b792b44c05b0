/*
 * Turns a choice made in the station window into changes of the shown station's timetable record
 * and of the arrays in g_StationTimetableView that mirror it. Each setter brings its value into
 * range, collects the marked entries and writes both places for them. Departure times take a
 * longer path: the setters put first departure and interval into the view, and RewriteStopMinutes
 * reads them back to fill the record's minute map, so the view has to be written before that call.
 * The two copies read the selected entry once and replay it through the same setters on other
 * entries.
 */
#include "ui/TimetableEdits.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "ui/StationDiagramView.h"
#include "trains/StationTimetable.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "ui/TrainSelection.h"
#include "world/CursorInfo.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace {

constexpr int kTeStayMark = 255; // the stop record's platform marks while a train waits
constexpr int kTeActionCount = 7;
constexpr int kTeHours = 24;
constexpr int kTeMinutes = 60;
constexpr int kTeDayTypes = 3;
// Thirteen values: 0 for every month and 1 to 12 for a single one.
constexpr int kTeMonths = 13;
constexpr int kTeLoadModes = 4;

struct TeEntry {
    int Train;
    int Platform; // index 0..4
    int Index;    // in the view: train x 5 + platform
};

bool TePlatformTimetables() { return GetOptionFlag(kOptionPlatformTimetables) == 1; }

// The result is not held against the view's size here; GetSelectedStopEntry does that before it
// becomes an index.
int TeSelectedPlatform()
{
    return TePlatformTimetables() ? PlatformOnShownStation(g_SelectedPlatform) : 0;
}

// Null stands for "no station shown", and the edits return on it before touching anything.
StationTimetableRecord* TeRecord()
{
    const StationDiagramView& v = g_StationTimetableView;
    return v.Station != nullptr ? v.Record : nullptr;
}

// The marked entries, train by train.
std::vector<TeEntry> TeMarkedEntries()
{
    // The list is complete before any write starts, so an edit works on a fixed set of entries.
    // Train 3 with platform 2 gets index 3 x 5 + 2 = 17.
    std::vector<TeEntry> out;
    const bool perPlatform = TePlatformTimetables();
    for (int t = 0; t < kTimetableTrainCount; ++t) {
        if (g_TrainMarks[t] != 1)
            continue;
        for (int p = 0; p < kTimetablePlatformCount; ++p) {
            const bool marked = perPlatform ? g_TrainPlatformMarks[t][p] != 0 : p == 0;
            if (marked)
                out.push_back({t, p, t * kTimetablePlatformCount + p});
        }
    }
    return out;
}

// The entries a direct write of entry (t, p) reaches: (t, p), and while
// the entries are shared every platform up to p.
template <typename Write>
void TeWriteDirect(const TeEntry& e, Write&& write)
{
    // An entry at platform 2 writes platforms 0, 1 and 2 while the entries are shared, and
    // platform 2 alone otherwise.
    const int first = g_StopEntriesShared == 1 ? 0 : e.Platform;
    for (int p = first; p <= e.Platform; ++p)
        write(p);
}

// A value outside 0..count - 1 counts as 0.
int TeWithin(int value, int count) { return value >= 0 && value < count ? value : 0; }

// A waiting train's stop record forgets which platforms it has seen, so
// that its wait starts afresh.
void TeResetWaitMarks(int train)
{
    CTrainOperation* trains = g_pTrainOperation;
    if (trains == nullptr)
        return;
    TrainStopRecord& stop = trains->stopRecords[train];
    std::fill(std::begin(stop.platformMarks), std::end(stop.platformMarks), static_cast<uint8_t>(kTeStayMark));
    std::fill(std::begin(stop.arrivalQuadrants), std::end(stop.arrivalQuadrants),
              static_cast<uint8_t>(kTeStayMark));
}

void TeRebuildViews()
{
    BuildStationDiagramView();
    BuildStopDiagramDetail(g_SelectedTrain, TeSelectedPlatform());
}

// The action's own flag set, every other action flag cleared.
void TeWriteActionFlags(StationTimetableRecord& rec, const TeEntry& e, int a)
{
    const int pf = e.Platform + 1;
    const int t = e.Train;
    switch (a) {
    case kStopActionOneHour:
        StampTrainAtStation(t);
        SetStopOneHour(pf, rec, t);
        break;
    case kStopActionPass:
        SetStopPass(pf, rec, t);
        break;
    case kStopActionWaitOpposing:
        TeResetWaitMarks(t);
        SetStopWaitOpposing(pf, rec, t);
        break;
    case kStopActionWaitOvertake:
        TeResetWaitMarks(t);
        SetStopWaitOvertake(pf, rec, t);
        break;
    case kStopActionWaitArrival:
        TeResetWaitMarks(t);
        SetStopWaitArrival(pf, rec, t);
        break;
    // This action has no flag of its own, since its departures live in the minute map; all six
    // clears below run for it.
    case kStopActionDepartures:
        StampTrainAtStation(t);
        break;
    case kStopActionStay:
        SetStopStandard(pf, rec, t);
        break;
    default:
        break;
    }
    // Each clear skips the chosen action, so an action picked earlier leaves no flag standing
    // beside the new one.
    if (a != kStopActionOneHour)
        ClearStopOneHour(pf, rec, t);
    if (a != kStopActionPass)
        ClearStopPass(pf, rec, t);
    if (a != kStopActionWaitOpposing)
        ClearStopWaitOpposing(pf, rec, t);
    if (a != kStopActionWaitOvertake)
        ClearStopWaitOvertake(pf, rec, t);
    if (a != kStopActionWaitArrival)
        ClearStopWaitArrival(pf, rec, t);
    if (a != kStopActionStay)
        ClearStopStandard(pf, rec, t);
}

// The selected entry's values, as the copies hand them on.
struct TeSetting {
    // TeSelectedSetting fills these by position, so their order must match its list. First counts
    // minutes from midnight: 8:05 is 485.
    int Action, First, Interval, DayType, Month, Reverse, LoadMode;
};

bool TeSelectedSetting(TeSetting& out)
{
    const int e = GetSelectedStopEntry();
    if (e < 0)
        return false;
    const StationDiagramView& v = g_StationTimetableView;
    out = {v.Action[e], v.FirstDeparture[e], v.Interval[e], v.DayType[e], v.Month[e], v.Reverse[e], v.LoadMode[e]};
    return true;
}

// The action has to come before the day type and the month, because on a locked entry it opens the
// calendar to every day and month and would wipe both. Hour and minute each keep the other half
// from the selected entry: for 485 the first call stores hour 8, and the second reads that 8 back
// and adds minute 5.
void TeApplySetting(const TeSetting& s)
{
    SetStopActionForSelection(s.Action);
    SetStopFirstHour(s.First / kTeMinutes);
    SetStopFirstMinute(s.First % kTeMinutes);
    SetStopInterval(s.Interval);
    SetStopDayType(s.DayType);
    SetStopMonth(s.Month);
    SetStopFlag1(s.Reverse);
    SetStopLoadMode(s.LoadMode);
}

int TePlatformCount() { return std::clamp(g_SelectedStationPart, 0, kSelectionPlatforms); }

} // namespace

int GetSelectedStopEntry()
{
    const int t = g_SelectedTrain;
    const int p = TeSelectedPlatform();
    // Callers use the result as an array index without further checks, so they must test for -1
    // first.
    if (t < 0 || t >= kTimetableTrainCount || p < 0 || p >= kTimetablePlatformCount)
        return -1;
    return t * kTimetablePlatformCount + p;
}

void SetStopActionForSelection(int action)
{
    StationTimetableRecord* rec = TeRecord();
    if (rec == nullptr)
        return;
    // An unknown action falls back to 0, and from here on only the corrected value is used, also
    // for the minute map.
    const int a = TeWithin(action, kTeActionCount);
    StationDiagramView& v = g_StationTimetableView;
    for (const TeEntry& e : TeMarkedEntries()) {
        v.Action[e.Index] = static_cast<int8_t>(a);
        TeWriteActionFlags(*rec, e, a);
        if (a != kStopActionDepartures) {
            v.FirstDeparture[e.Index] = 0;
            v.Interval[e.Index] = 0;
        }
        const int t = e.Train;
        // The lock is tested before the write further down clears it; the other way round this
        // branch would never run. A locked entry also loses its first departure and interval when
        // the new action is to leave at set minutes, so it starts again from 0:00.
        if (TestStopFlagBit15(e.Platform + 1, *rec, t) == 1) {
            v.FirstDeparture[e.Index] = 0;
            v.Interval[e.Index] = 0;
            TeWriteDirect(e, [&](int p) {
                rec->Weekdays[t][p] |= kEveryWeekday;
                rec->Flags[t][p] &= static_cast<uint16_t>(~(kStopWorkdaysOnly | kStopDaysOffOnly));
                rec->Months[t][p] |= kEveryMonth;
            });
        }
        TeWriteDirect(e, [&](int p) { rec->Flags[t][p] &= static_cast<uint16_t>(~kStopLocked); });
    }
    // Runs once after the loop, when the view holds the final first departures of all marked
    // entries.
    RewriteStopMinutes(a);
}

void SetStopFirstHour(int hour)
{
    const int e0 = GetSelectedStopEntry();
    if (TeRecord() == nullptr || e0 < 0)
        return;
    const int h = TeWithin(hour, kTeHours);
    StationDiagramView& v = g_StationTimetableView;
    // The minute comes from the selected entry and goes to every marked one. With 8:05 (485)
    // selected, hour 10 gives 10 x 60 + 5 = 605 everywhere, even where an entry had other minutes
    // before.
    const int m = v.FirstDeparture[e0] % kTeMinutes;
    for (const TeEntry& e : TeMarkedEntries())
        v.FirstDeparture[e.Index] = h * kTeMinutes + m;
    RewriteStopMinutes(kStopActionDepartures);
}

void SetStopFirstMinute(int minute)
{
    const int e0 = GetSelectedStopEntry();
    if (TeRecord() == nullptr || e0 < 0)
        return;
    // Minute 60 becomes 0 and does not carry into the next hour: from 8:05 it gives 8:00.
    const int m = TeWithin(minute, kTeMinutes);
    StationDiagramView& v = g_StationTimetableView;
    const int h = v.FirstDeparture[e0] / kTeMinutes;
    for (const TeEntry& e : TeMarkedEntries())
        v.FirstDeparture[e.Index] = h * kTeMinutes + m;
    RewriteStopMinutes(kStopActionDepartures);
}

void SetStopInterval(int minutes)
{
    if (TeRecord() == nullptr)
        return;
    // A whole day or more, like a negative number, becomes 0, which leaves a single departure.
    const int n = TeWithin(minutes, kMinutesPerDay);
    for (const TeEntry& e : TeMarkedEntries())
        g_StationTimetableView.Interval[e.Index] = n;
    RewriteStopMinutes(kStopActionDepartures);
}

void RewriteStopMinutes(int mode)
{
    StationTimetableRecord* rec = TeRecord();
    const int e0 = GetSelectedStopEntry();
    if (rec == nullptr || e0 < 0)
        return;
    const StationDiagramView& v = g_StationTimetableView;
    const int step = v.Interval[e0];
    for (const TeEntry& e : TeMarkedEntries()) {
        const int pf = e.Platform + 1;
        // Done for each marked entry whatever the mode, since its departure times are about to
        // change.
        StampTrainAtStation(e.Train);
        if (mode != kStopActionDepartures) {
            // One call clears the 1440 minutes of the day from 0:00 on; further down the same call
            // with a count of 1 clears a single minute.
            ClearStopMinutes(0, 0, kMinutesPerDay, pf, *rec, e.Train);
            continue;
        }
        const int first = v.FirstDeparture[e.Index];
        for (int x = 0; x < kMinutesPerDay; ++x) {
            const int d = x - first;
            // With first 485 and step 120 the minutes 485, 605, 725 and so on up to 1325 are set,
            // and the times do not wrap past midnight. Testing step before the remainder avoids a
            // division by zero, and d > 0 keeps out multiples before the first departure. Minutes
            // that fail are cleared, so old times do not survive.
            const bool set = d == 0 || (d > 0 && step >= 1 && d % step == 0);
            if (set)
                SetStopMinute(x / kTeMinutes, x % kTeMinutes, pf, *rec, e.Train);
            else
                ClearStopMinutes(x / kTeMinutes, x % kTeMinutes, 1, pf, *rec, e.Train);
        }
    }
    // Rebuilding waits until the loop is done, because the loop still reads first departures from
    // the view.
    TeRebuildViews();
}

void SetStopDayType(int type)
{
    StationTimetableRecord* rec = TeRecord();
    if (rec == nullptr)
        return;
    const int d = TeWithin(type, kTeDayTypes);
    for (const TeEntry& e : TeMarkedEntries()) {
        const int pf = e.Platform + 1;
        const int t = e.Train;
        StampTrainAtStation(t);
        g_StationTimetableView.DayType[e.Index] = static_cast<int8_t>(d);
        // All weekdays are opened first, so that only the two flags below restrict the days. Type
        // 2 clears the first flag and sets the second; type 0 clears both.
        TeWriteDirect(e, [&](int p) { rec->Weekdays[t][p] |= kEveryWeekday; });
        if (d == 1)
            SetStopWeekdaysOnly(pf, *rec, t);
        else
            ClearStopWeekdaysOnly(pf, *rec, t);
        if (d == 2)
            SetStopHolidaysOnly(pf, *rec, t);
        else
            ClearStopHolidaysOnly(pf, *rec, t);
    }
    TeRebuildViews();
}

void SetStopMonth(int month)
{
    StationTimetableRecord* rec = TeRecord();
    if (rec == nullptr)
        return;
    const int m = TeWithin(month, kTeMonths);
    for (const TeEntry& e : TeMarkedEntries()) {
        const int pf = e.Platform + 1;
        StampTrainAtStation(e.Train);
        // The old mask goes first, so that a month chosen earlier does not stay beside the new
        // one. Month 4 then sets its single bit, while 0 or 13 sets every month.
        ClearStopMonthMask(pf, *rec, e.Train);
        g_StationTimetableView.Month[e.Index] = static_cast<int8_t>(m);
        SetStopMonthMask(m == 0 ? kEveryMonth : MonthMaskBit(m), pf, *rec, e.Train);
    }
    TeRebuildViews();
}

void SetStopFlag1(int value)
{
    StationTimetableRecord* rec = TeRecord();
    if (rec == nullptr)
        return;
    const bool on = value != 0;
    // Unlike the day type and the month, this neither stamps the train nor rebuilds the views; the
    // view's array is brought up to date directly.
    for (const TeEntry& e : TeMarkedEntries()) {
        g_StationTimetableView.Reverse[e.Index] = on ? 1 : 0;
        if (on)
            SetStopFlagBit1(e.Platform + 1, *rec, e.Train);
        else
            ClearStopFlagBit1(e.Platform + 1, *rec, e.Train);
    }
}

void SetStopLoadMode(int mode)
{
    StationTimetableRecord* rec = TeRecord();
    if (rec == nullptr)
        return;
    // Mode 1 sets bit 3 alone, 2 sets bit 2 alone, 3 sets both and 0 neither. Both bits are
    // written each time, so nothing of an earlier mode remains.
    const int m = TeWithin(mode, kTeLoadModes);
    for (const TeEntry& e : TeMarkedEntries()) {
        const int pf = e.Platform + 1;
        g_StationTimetableView.LoadMode[e.Index] = static_cast<int8_t>(m);
        // Bit 2 unloads, bit 3 loads.
        if (m == 2 || m == 3)
            SetStopFlagBit2(pf, *rec, e.Train);
        else
            ClearStopFlagBit2(pf, *rec, e.Train);
        if (m == 1 || m == 3)
            SetStopFlagBit3(pf, *rec, e.Train);
        else
            ClearStopFlagBit3(pf, *rec, e.Train);
    }
}

void CopyStopSettingToAllPlatforms()
{
    TeSetting s{};
    if (TeRecord() == nullptr || !TeSelectedSetting(s))
        return;
    // Setting and train are held in locals, because the loop moves the selection they were read
    // from.
    const int t = g_SelectedTrain;
    const int count = TePlatformCount();
    for (int p = 0; p < count; ++p) {
        // This number counts by the station's own platform count, not by the view's fixed 5: with
        // 3 platforms, train 2 and platform 1 give 7, where the view's index would be 11.
        SelectTrainPlatform(count * t + p);
        TeApplySetting(s);
    }
}

void CopyStopSettingToAllTrains()
{
    TeSetting s{};
    if (TeRecord() == nullptr || !TeSelectedSetting(s))
        return;
    const int t = g_SelectedTrain;
    const int q = TeSelectedPlatform();
    // Marking every train lets a single pass of the setters reach them all.
    std::fill(std::begin(g_TrainMarks), std::end(g_TrainMarks), static_cast<uint8_t>(1));
    for (auto& marks : g_TrainPlatformMarks) {
        std::fill(std::begin(marks), std::end(marks), static_cast<uint8_t>(0));
        // q is a valid index here, because TeSelectedSetting has already failed for a platform
        // outside the view.
        marks[q] = 1;
    }
    TeApplySetting(s);
    // The selection returns to the train it started from only after the setting is applied, since
    // the setters need the marks on all trains until then.
    if (!TePlatformTimetables()) {
        g_SelectedPlatform = 0;
        SelectTrain(t);
    } else {
        SelectTrainPlatform(TePlatformCount() * t + q);
    }
}
