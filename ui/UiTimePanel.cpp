/*
 * Draws a small time panel for one station and works out what the train on each platform does
 * next. DrawTimePanel takes its column positions from GetTimePanelLayout, finds the train linked
 * to each platform and hands that train's arrival time to GetTimePanelNextAction. The answer comes
 * from the stop tests where one matches, and otherwise from FindNextDeparture, which tries the
 * timetable minute by minute. Nothing is kept between calls: the station, timetable, option and
 * clock globals are read afresh on each draw.
 */
#include "ui/UiTimePanel.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "core/Calendar.h"
#include "trains/StationTimetable.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiHudText.h"
#include "ui/UiPrimitives.h"
#include "ui/UiText.h"
#include "world/StationTable.h"
#include "core/GameWindowIds.h"

#include <algorithm>

int32_t g_StationViewIndex = -1;

namespace {

constexpr int kPanelHeaderHeight = 15;
constexpr int kPanelRowHeight = 14;
// Times are 64-bit milliseconds counted from a midnight, so dividing by the hour and taking the
// remainder by 24 gives the hour of the day.
constexpr int64_t kPanelHourMs = 3'600'000;
constexpr int64_t kPanelMinuteMs = 60'000;
constexpr int64_t kPanelDayMs = 86'400'000;
// First index into TrainLinkStamps: the row of stamps that the panel shows as arrival times.
constexpr int kPanelArrivalStamp = 0;

constexpr uint32_t kPanelFrameColour = 0x444444;
constexpr uint32_t kPanelViewFrameColour = 0xEEEE77;
constexpr uint32_t kPanelNumberCellColour = 0x808080;
constexpr uint32_t kPanelArrivalColour = 0xF0F0DD;
constexpr uint32_t kPanelNextColour = 0xD0F0F0;

// Stop-action short texts.
constexpr int kPanelTextPass = 1;
constexpr int kPanelTextWaitOpposing = 2;
constexpr int kPanelTextWaitOvertake = 3;
constexpr int kPanelTextWaitArrival = 4;
constexpr int kPanelTextStop = 6;
// Shown when no stop test matches and the timetable search finds no due minute either.
constexpr int kPanelTextSuspended = 8;

// Column width in pixels before any enlargement. Index 0 and unlisted indices get 42; index 2 gets
// 120, which makes the normal-font panel 2 * 120 + 24 + 22 + 3 = 289 wide.
int PanelColumnWidth(int languageIndex)
{
    switch (languageIndex) {
    case 1: return 90;
    case 2: return 120;
    case 3:
    case 5: return 80;
    case 4: return 130;
    default: return 42;
    }
}

struct PanelDate {
    int32_t Year = 2000;
    int32_t Month = 1;
    int32_t Day = 1;
    int32_t Weekday = 0;
    bool DayOff = false;
};

// One call yields both the day-off flag and the calendar fields, so the two describe the same
// moment.
PanelDate PanelDateAt(int64_t time)
{
    PanelDate date;
    date.DayOff = IsDayOffAt(time, date.Year, date.Month, date.Day, date.Weekday) != 0;
    return date;
}

// The timetable rule takes the minute of the day, so 07:30 is passed as 450. Year and Day are not
// passed on; they serve the calendar roll-over in PanelNextDay.
bool PanelMinuteDue(const StationTimetableRecord& record, int train, int platform, int hour, int minute,
                    const PanelDate& date)
{
    return IsTimetableMinuteDue(platform, record, train, hour * 60 + minute, date.Month, date.Weekday, date.DayOff);
}

// Steps the date by one day, carrying into month and year: 31 December 2003 becomes 1 January
// 2004. The day-off flag comes from the caller because it is not derived from the date here.
void PanelNextDay(PanelDate& date, bool dayOff)
{
    date.DayOff = dayOff;
    ++date.Day;
    if (date.Day > GetDaysInMonth(date.Year, date.Month)) {
        date.Day = 1;
        if (++date.Month > 12) {
            date.Month = 1;
            ++date.Year;
        }
    }
    // Must come after the carries, since the weekday is computed from the finished date.
    date.Weekday = static_cast<int32_t>((DaysSince2000(date.Day, date.Year, date.Month) + 6) % 7);
}

void DrawPanelTime(int x, int y, int64_t time, uint32_t colour, int opacity)
{
    DrawHudText(u"%02d:%02d", static_cast<int32_t>(time / kPanelHourMs % 24), x, y, opacity, colour,
                static_cast<int32_t>(time / kPanelMinuteMs % 60));
}

} // namespace

// The order of the tests decides what is shown when more than one would match. Hour and Minute
// mean something only when IsTime is set; otherwise TextIndex picks the text.
TimePanelNextAction GetTimePanelNextAction(const StationTimetableRecord& record, int train, int platform,
                                           int64_t arrivalMs, int64_t clockMs)
{
    TimePanelNextAction action;
    if (TestStopOneHour(platform, record, train)) {
        // The one-hour stop is counted from the arrival, not from the clock, and wraps past
        // midnight: an arrival at 23:30 shows 00:30.
        const int64_t leave = arrivalMs + kPanelHourMs;
        action.IsTime = true;
        action.Hour = static_cast<int>(leave / kPanelHourMs % 24);
        action.Minute = static_cast<int>(leave / kPanelMinuteMs % 60);
        return action;
    }
    if (TestStopPass(platform, record, train))
        action.TextIndex = kPanelTextPass;
    else if (TestStopWaitArrival(platform, record, train))
        action.TextIndex = kPanelTextWaitArrival;
    else if (TestStopWaitOvertake(platform, record, train))
        action.TextIndex = kPanelTextWaitOvertake;
    else if (TestStopWaitOpposing(platform, record, train))
        action.TextIndex = kPanelTextWaitOpposing;
    else if (TestStopStandard(platform, record, train))
        action.TextIndex = kPanelTextStop;
    else if (FindNextDeparture(record, train, platform, arrivalMs, clockMs, &action.Hour, &action.Minute))
        action.IsTime = true;
    else
        action.TextIndex = kPanelTextSuspended;
    return action;
}

// Large-font positions are scaled and cut to whole pixels. For index 0, NextX is 92 * 1.18 =
// 108.56, so 108, and the column is 49, giving a width of 2 * 49 + 28 + 25 + 3 = 154 instead of
// 133.
TimePanelLayout GetTimePanelLayout(int languageIndex, bool largeFont)
{
    const int w = PanelColumnWidth(languageIndex);
    TimePanelLayout layout;
    if (!largeFont) {
        layout.NumberWidth = 22;
        layout.TrainX = 29;
        layout.ArrivalX = 50;
        layout.NextX = w + 50;
        layout.PartA = 24;
        layout.ColumnWidth = w;
    } else {
        const bool japanese = languageIndex == 0;
        const float f = japanese ? 1.18f : 1.143f;
        layout.NumberWidth = 25;
        layout.TrainX = japanese ? 34 : 33;
        layout.ArrivalX = japanese ? 58 : 57;
        layout.NextX = static_cast<int>(static_cast<float>(w + 50) * f);
        layout.PartA = japanese ? 28 : 27;
        layout.ColumnWidth = static_cast<int>(static_cast<float>(w) * f);
    }
    layout.Width = 2 * layout.ColumnWidth + layout.PartA + layout.NumberWidth + 3;
    return layout;
}

// Walks at most two windows of 1,440 minutes and stops at the first due minute. The arrival minute
// itself counts. `hour` and `minute` are written only on success, so the caller's values survive a
// false result.
bool FindNextDeparture(const StationTimetableRecord& record, int train, int platform, int64_t arrivalMs,
                       int64_t clockMs, int* hour, int* minute)
{
    int h = static_cast<int>(arrivalMs / kPanelHourMs % 24);
    int m = static_cast<int>(arrivalMs / kPanelMinuteMs % 60);
    PanelDate date = PanelDateAt(arrivalMs);
    for (int window = 0; window < 2; ++window) {
        if (window == 1) {
            // The second window: the whole day after the arrival, or today
            // when the clock has gone further.
            const int64_t restart = std::max(arrivalMs + kPanelDayMs, clockMs);
            // Date and time of day are both reset, because the first window has moved them on.
            // With an arrival on Monday at 10:00 and the clock still on Monday, window one runs to
            // Tuesday 09:59 and window two covers all of Tuesday.
            date = PanelDateAt(restart);
            h = 0;
            m = 0;
        }
        for (int step = 0; step < 1'440; ++step) {
            if (PanelMinuteDue(record, train, platform, h, m, date)) {
                *hour = h;
                *minute = m;
                return true;
            }
            // The minute is advanced after the test. An arrival at 23:50 tests ten minutes of its
            // own day, then rolls to 00:00 with the next day's date.
            if (++m == 60) {
                m = 0;
                if (++h == 24) {
                    h = 0;
                    // The next day's day-off flag is that of the moment one
                    // day after the arrival; the date itself counts on.
                    PanelNextDay(date, PanelDateAt(arrivalMs + kPanelDayMs).DayOff);
                }
            }
        }
    }
    return false;
}

void DrawTimePanel(int x, int y, int station, int opacity)
{
    // The index is checked before it is used on the station records and the timetables; a bad one
    // draws nothing.
    if (!g_pStationTable || station < 0 || station >= kStationCount)
        return;
    const StationRecord& record = g_pStationTable->Records[station];
    const int t = record.TrackCount;
    // Without timetables the panel still shows trains and arrival times, and the last column stays
    // blank for occupied platforms.
    const StationTimetableRecord* timetable = g_pStationTimetables ? &g_pStationTimetables[station] : nullptr;
    const TimePanelLayout layout =
        GetTimePanelLayout(g_LanguageIndex, g_OptionTable[kOptionLargeFont].flag != 0);
    const int W = layout.Width;
    const int n = layout.NumberWidth;

    uint32_t c1 = kPanelFrameColour;
    uint32_t c2 = kTextLightColour;
    if ((IsGameWindowOpen(kStationSettingsWindow) || IsGameWindowOpen(kTimetableDetailWindow)) &&
        station == g_StationViewIndex) {
        c1 = kPanelViewFrameColour;
        c2 = kTextDarkColour;
    }

    // Three platforms put the bottom edge at y + 15 + 42 = y + 57. With none, only the header has
    // any height.
    const int bottom = y + kPanelHeaderHeight + kPanelRowHeight * t;
    DrawUiFrameRect(x, y + kPanelHeaderHeight, x + W - 1, bottom, opacity, 0x000000);
    FillUiRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + W - 1),
               static_cast<float>(bottom), 0x000000, opacity / 2);
    DrawUiFrameRect(x, y, x + W - 1, bottom, opacity, 0x000000);
    FillUiRect(static_cast<float>(x + 1), static_cast<float>(y + 1), static_cast<float>(x + W - 2),
               static_cast<float>(y + 14), c1, opacity);
    DrawUiFrameRect(x, y, x + W - 1, y + kPanelHeaderHeight, opacity, 0x000000);

    for (int r = 1; r <= t; ++r) {
        // Row 1 has its top at y + 14, so its cell fill starts at y + 15, where the header ends.
        const int top = y + kPanelRowHeight * r;
        FillUiRect(static_cast<float>(x + 1), static_cast<float>(top + 1), static_cast<float>(x + n - 1),
                   static_cast<float>(top + 14), kPanelNumberCellColour, opacity);
        DrawUiFrameRect(x + 1, top + 1, x + n - 1, top + 15, 2 * opacity / 5, 0x000000);
    }

    // The name is drawn first one pixel to the right at a third of the opacity, then in full over
    // it, which thickens the letters. Both are clipped to the header.
    DrawWindowTextClipped(x + 6, y + 2, record.Name, 0, opacity / 3, c2, x + 4, y + 1, x + W - 2, y + 14);
    DrawWindowTextClipped(x + 5, y + 2, record.Name, 0, opacity, c2, x + 4, y + 1, x + W - 2, y + 14);

    for (int r = 1; r <= t; ++r) {
        const int ty = y + kPanelRowHeight * r + 3;
        DrawHudText(u"%d ", r, x + 8, ty, opacity, kTextLightColour, 0);
        // Platforms count from 1 in the link table, as `r` does. The lowest train index linked to
        // this station and platform wins; -1 leaves the row with dashes.
        int train = -1;
        for (int i = 0; i < kStationLinkTrains; ++i) {
            if (g_pStationTable->TrainLinkStation[i] == station && g_pStationTable->TrainLinkWord[i] == r) {
                train = i;
                break;
            }
        }
        if (train < 0) {
            DrawHudText(u"--", 0, x + layout.TrainX, ty, opacity, kTextLightColour, 0);
            DrawHudText(u"--:--", 0, x + layout.ArrivalX, ty, opacity, kPanelArrivalColour, 0);
            DrawHudText(u"--:--", 0, x + layout.NextX, ty, opacity, kPanelNextColour, 0);
            continue;
        }
        const int64_t arrival = g_pStationTable->TrainLinkStamps[kPanelArrivalStamp][train];
        // Train indices start at 0 but are shown from 1, so train 0 appears as 01.
        DrawHudText(u"%02d", train + 1, x + layout.TrainX, ty, opacity, kTextLightColour, 0);
        DrawPanelTime(x + layout.ArrivalX, ty, arrival, kPanelArrivalColour, opacity);
        if (!timetable)
            continue;
        const TimePanelNextAction next = GetTimePanelNextAction(*timetable, train, r, arrival, g_GameClock.Time);
        if (next.IsTime)
            DrawHudText(u"%02d:%02d", next.Hour, x + layout.NextX, ty, opacity, kPanelNextColour, next.Minute);
        else
            DrawPanelLabel(x + layout.NextX, ty, g_StopActionShortNames[next.TextIndex], opacity);
    }
}
