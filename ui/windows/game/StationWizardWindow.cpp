/*
 * Shows the diagram wizard's edit fields for a stop as a window with an advisor, a heading and
 * seven setting rows. GetStationWizardWindowView only reads g_DiagramWizard and the text tables
 * and returns the whole layout in window-relative pixels; the small row builders each fill one
 * kind of row. DrawStationWizardWindow takes that view, stores the window's size and the advisor's
 * entry and expression, then adds the window's origin where a call needs screen coordinates. A new
 * row needs an entry in the row enum and in the view, while the drawing loop picks it up by
 * itself.
 */
#include "ui/UiPartTable.h"
#include "ui/windows/game/StationWizardWindow.h"

#include "core/GameOptions.h"
#include "ui/DiagramWizard.h"
#include "ui/StationDiagramView.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiButtons.h"
#include "ui/UiFrames.h"
#include "ui/UiIcons.h"
#include "ui/UiSizes.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "world/StationTable.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

constexpr int kSwwFaceWidth = 101;
constexpr int kSwwTallHeight = 390; // departures at set minutes
constexpr int kSwwShortHeight = 300;
constexpr int kSwwTextBoxX = 100;
constexpr int kSwwTextBoxHeight = 65;
constexpr int kSwwHeadingX = 120;
constexpr int kSwwHeadingY = 4;
constexpr int kSwwHeadingGap = 8;
constexpr int kSwwNameClipTop = 3;
constexpr int kSwwNameClipBottom = 20;
constexpr int kSwwNameClipInset = 84; // the name ends at a + 84
constexpr int kSwwMessageX = 120;
constexpr int kSwwMessageY = 20;
constexpr int kSwwMessageChars = 52;
constexpr int kSwwTextSize = 4;
constexpr int kSwwNumberSize = 9;
constexpr int kSwwNumberBoxWidth = 26;
constexpr int kSwwFirstPlatformItem = 32;
constexpr uint32_t kSwwBoxFrameColour = 0xFFFFFF;
constexpr char16_t kSwwUnknownValue[] = u"-";

// Window text items.
constexpr int kSwwArrivalItem = 10;
constexpr int kSwwContinueItem = 12;
constexpr int kSwwActionItem = 14;
constexpr int kSwwFirstDepartureItem = 15;
constexpr int kSwwIntervalItem = 16;
constexpr int kSwwDayKindItem = 8;
constexpr int kSwwMonthItem = 9;
constexpr int kSwwReverseItem = 14; // of window 32
constexpr int kSwwLoadItem = 15;    // of window 32

int SwwS(int v) { return ScaleUiSize(v, kStationWizardWindow); }

// The text of a choice, or a dash for a value outside the table (the fields
// come from saved data too).
template <size_t N, size_t M>
const char16_t* SwwChoice(const char16_t (&table)[N][M], int index)
{
    return TextTableEntry(table, index, kSwwUnknownValue);
}

// The clamp guarantees exactly two digits, which the fixed copy of two characters relies on: 7
// gives 07, 125 gives 99 and -3 gives 00.
std::u16string SwwTwoDigits(int v)
{
    char digits[8];
    std::snprintf(digits, sizeof digits, "%02d", std::clamp(v, 0, 99));
    return std::u16string(digits, digits + 2);
}

std::u16string SwwStationName()
{
    const StationRecord* station = g_DiagramWizard.Station;
    if (station == nullptr)
        return {};
    const char16_t* name = station->Name;
    // The search stops at the array's end, so a name that fills all its units without a terminator
    // is taken whole. Without a station the name is empty and the heading still gets its last
    // piece.
    const char16_t* end = std::find(name, name + kStationNameUnits, u'\0');
    return std::u16string(name, end);
}

int SwwTextWidth(const std::u16string& text)
{
    return static_cast<int>(std::lround(MeasureUiText(kSwwTextSize, text.c_str(), 1.0f)));
}

// Places the pieces from left to right, each starting 8 pixels after the measured end of the one
// before: with widths 60 and 40 they start at 120, 188 and 236. The platform piece is present only
// with its option on, but the station name is always last, and the drawing code relies on that to
// clip it.
void SwwHeading(StationWizardWindowView& v, int a)
{
    std::u16string pieces[3];
    int count = 0;
    pieces[count++] = GetWindowText(kStationWizardWindow, kSwwArrivalItem);
    if (GetOptionFlag(kOptionPlatformTimetables) != 0) {
        const int platform = std::clamp(g_DiagramWizard.Platform, 0, kTimetablePlatformCount - 1);
        pieces[count++] = GetWindowText(kDiagramWindow, kSwwFirstPlatformItem + platform);
    }
    pieces[count++] = SwwStationName();
    int x = kSwwHeadingX;
    for (int k = 0; k < count; ++k) {
        v.Heading[k].X = x;
        v.Heading[k].Text = pieces[k];
        x += SwwTextWidth(pieces[k]) + kSwwHeadingGap;
    }
    v.HeadingCount = count;
    // The text box runs from 100 to 100 + a, so the name is cut 16 pixels before its right edge:
    // at 384 for a = 300.
    v.NameClipRight = a + kSwwNameClipInset;
}

// Builds a full-width row with one box. Text size and the enabled state keep their defaults, so
// these rows stay usable for every stop kind. The strip starts at 121 and the caller passes its
// length, a2 + b2 + 30; with the box at a2 + 135 and b2 wide, 16 pixels remain at the right.
StationWizardRowView SwwWideRow(int y, int length, const char16_t* label, int part, int boxX, int boxWidth,
                                const char16_t* value)
{
    StationWizardRowView r;
    r.StripX = 121;
    r.StripY = y;
    r.StripLength = length;
    r.LabelX = 141;
    r.LabelY = y + 3;
    r.Label = label;
    r.Parts = {part, 0};
    r.BoxX = {boxX, 0};
    r.BoxY = y + 1;
    r.BoxWidth = boxWidth;
    r.Values[0] = value;
    return r;
}

// Builds an indented row with an hour and a minute box. The boxes cover w + 187 to w + 213 and w +
// 221 to w + 247, and the colon sits in the 8 pixel gap between them. Setting SeparatorX is what
// makes the colon appear, since its default of -1 means none.
StationWizardRowView SwwTimeRow(int y, int w, const char16_t* label, int firstPart, int hours, int minutes,
                                bool enabled)
{
    StationWizardRowView r;
    r.StripX = 159;
    r.StripY = y;
    r.StripLength = w + 104;
    r.LabelX = 179;
    r.LabelY = y + 3;
    r.Label = label;
    r.BoxCount = 2;
    // The minute box takes the part after the hour box, so the two part numbers must stay
    // consecutive, as 434 and 435 are.
    r.Parts = {firstPart, firstPart + 1};
    r.BoxX = {w + 187, w + 221};
    r.BoxY = y + 1;
    r.BoxWidth = kSwwNumberBoxWidth;
    r.TextSize = kSwwNumberSize;
    r.Enabled = enabled;
    r.Values = {SwwTwoDigits(hours), SwwTwoDigits(minutes)};
    r.SeparatorX = w + 215;
    r.SeparatorY = y + 3;
    return r;
}

StationWizardRowView SwwChoiceRow(int y, int w, int q, const char16_t* label, int part, const char16_t* value,
                                  bool enabled)
{
    StationWizardRowView r;
    r.StripX = 159;
    r.StripY = y;
    r.StripLength = w + 104;
    r.LabelX = 179;
    r.LabelY = y + 3;
    r.Label = label;
    r.Parts = {part, 0};
    // Placed by its right edge: whatever q is, the box ends at w + 247, level with the minute
    // boxes above.
    r.BoxX = {w + 247 - q, 0};
    r.BoxY = y + 1;
    r.BoxWidth = q;
    r.Enabled = enabled;
    r.Values[0] = value;
    return r;
}

} // namespace

StationWizardWindowView GetStationWizardWindowView()
{
    StationWizardWindowView v;
    const DiagramWizardState& z = g_DiagramWizard;
    const int a = SwwS(300), a2 = SwwS(85), b2 = SwwS(130), w = SwwS(80), q = SwwS(82);
    const bool departures = z.Action == kStopActionDepartures;
    v.Width = a + kSwwFaceWidth;
    v.Height = departures ? kSwwTallHeight : kSwwShortHeight;
    v.TextBoxWidth = a;
    SwwHeading(v, a);

    // A topic outside the message groups falls back to the wizard's own, which keeps the table
    // index below within the groups.
    const int topic = z.AdvisorTopic >= 0 && z.AdvisorTopic < kMessageGroupCount ? z.AdvisorTopic
                                                                                   : kStationWizardAdvisorTopic;
    const MessageTableEntry& message = g_MessageTable[topic * kMessagesPerGroup + kStationWizardAdvisorEntry];
    v.Message = message.text;
    v.Face = message.face;

    auto text = [](int window, int item) { return GetWindowText(window, item); };
    const int wide = a2 + b2 + 30;
    v.Rows[kStationWizardRowAction] =
        SwwWideRow(79, wide, text(kStationWizardWindow, kSwwActionItem), kStationWizardActionPart, a2 + 135, b2,
                   SwwChoice(g_StopActionNames, z.Action));
    // The two time rows, the day kind and the months are enabled only for departures at set
    // minutes; for other stop kinds they still show their values.
    v.Rows[kStationWizardRowFirstDeparture] =
        SwwTimeRow(99, w, text(kStationWizardWindow, kSwwFirstDepartureItem), kStationWizardFirstHourPart, z.FirstHour,
                   z.FirstMinute, departures);
    v.Rows[kStationWizardRowInterval] =
        SwwTimeRow(119, w, text(kStationWizardWindow, kSwwIntervalItem), kStationWizardIntervalHoursPart,
                   z.IntervalHours, z.IntervalMinutes, departures);
    v.Rows[kStationWizardRowDayKind] =
        SwwChoiceRow(139, w, q, text(kStationWizardWindow, kSwwDayKindItem), kStationWizardDayKindPart,
                     SwwChoice(g_DayChoiceNames, z.WeekdayMode), departures);
    v.Rows[kStationWizardRowMonths] =
        SwwChoiceRow(159, w, q, text(kStationWizardWindow, kSwwMonthItem), kStationWizardMonthPart,
                     SwwChoice(g_MonthChoiceNames, z.MonthMode), departures);
    // The last two labels come from the settings window's texts, where items 14 and 15 differ from
    // the wizard window's items of the same numbers.
    v.Rows[kStationWizardRowReverse] =
        SwwWideRow(179, wide, text(kStationSettingsWindow, kSwwReverseItem), kStationWizardReversePart, a2 + 135, b2,
                   SwwChoice(g_TurnChoiceNames, z.Reverse));
    v.Rows[kStationWizardRowLoad] =
        SwwWideRow(199, wide, text(kStationSettingsWindow, kSwwLoadItem), kStationWizardLoadPart, a2 + 135, b2,
                   SwwChoice(g_CargoWorkNames, z.LoadMode));

    v.ContinueX = 121;
    v.ContinueY = 229;
    v.ContinueWidth = SwwS(370);
    return v;
}

// The position arguments are ignored; the place is read from the window's record, of which only
// the size is written here.
void DrawStationWizardWindow(int /*x*/, int /*y*/, int alpha)
{
    const StationWizardWindowView v = GetStationWizardWindowView();
    GameWindowRecord& win = g_GameWindows[kStationWizardWindow];
    win.width = v.Width;
    win.height = v.Height;
    g_DiagramWizard.AdvisorEntry = kStationWizardAdvisorEntry;
    g_DiagramWizard.AdvisorExpression = v.Face;
    const int X = win.x, Y = win.y;

    DrawScrollingTextBox(kStationWizardWindow, kSwwTextBoxX, 0, v.TextBoxWidth, kSwwTextBoxHeight, nullptr, 0, alpha,
                         kSwwBoxFrameColour);
    // Repeats the view's choice of topic so that the face and the message belong together; a
    // change to one must be made in both. The topic itself is not written here, so both see the
    // same value.
    const int topic = g_DiagramWizard.AdvisorTopic >= 0 && g_DiagramWizard.AdvisorTopic < kMessageGroupCount
                          ? g_DiagramWizard.AdvisorTopic
                          : kStationWizardAdvisorTopic;
    DrawAdvisorFace(topic, v.Face, static_cast<float>(X + 3), static_cast<float>(Y), alpha);

    for (int k = 0; k < v.HeadingCount; ++k) {
        const StationWizardHeadingPiece& piece = v.Heading[k];
        // Only the station name can be cut, as its length varies by station; its clip box starts
        // at its own X and ends at NameClipRight.
        if (k == v.HeadingCount - 1) {
            DrawWindowTextClipped(X + piece.X, Y + kSwwHeadingY, piece.Text.c_str(), 0, alpha, kTextDarkColour,
                                  X + piece.X, Y + kSwwNameClipTop, X + v.NameClipRight, Y + kSwwNameClipBottom);
        } else {
            DrawWindowText(X + piece.X, Y + kSwwHeadingY, kSwwTextSize, alpha, kTextDarkColour, 0,
                           piece.Text.c_str());
        }
    }
    // Without a message the text box and the face are still drawn, just with no lines.
    if (v.Message != nullptr)
        DrawTextLines(X + kSwwMessageX, Y + kSwwMessageY, v.Message, 0, kSwwTextSize, alpha, kTextDarkColour,
                      kSwwMessageChars);

    for (const StationWizardRowView& r : v.Rows) {
        DrawPartScaledByValue(kStationWizardWindow, r.StripX, r.StripY, r.StripLength, alpha, kPartStripPlate);
        DrawWindowText(X + r.LabelX, Y + r.LabelY, kSwwTextSize, alpha, kTextLightColour, 0, r.Label);
        // BoxCount keeps the unused second slot of single-box rows, which holds part 0 and an
        // empty text, from being drawn.
        for (int b = 0; b < r.BoxCount; ++b)
            DrawCommandButton(r.Parts[b], kStationWizardWindow, r.BoxX[b], r.BoxY, r.BoxWidth, r.Values[b].c_str(),
                              r.TextSize, alpha, r.Enabled);
        if (r.SeparatorX >= 0)
            DrawWindowText(X + r.SeparatorX, Y + r.SeparatorY, kSwwTextSize, alpha, kTextLightColour, 0, u":");
    }
    DrawOptionButtonText(kStationWizardWindow, kStationWizardContinuePart, v.ContinueX, v.ContinueY, v.ContinueWidth,
                         kSwwContinueItem, alpha);
}
