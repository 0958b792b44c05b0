#pragma once
// Window 34, the station wizard: the diagram wizard's step at a station.
// When the wizard train arrives at a station the wizard loads the train's
// stop entry there into its edit fields and opens this window, in which the
// advisor asks what the train shall do. The window names the arrival
// station (and, with per-platform timetables, the platform) and shows the
// edit fields as boxes: the stop kind, the first departure and the interval
// (only for departures at set minutes), the day kind and the months, the
// turn-back and the freight work; "continue" lets the train go on.
//
// The diagram window (13) places the window under itself every frame; the
// window sets only its own size. It stays 300 high, or 390 while the stop
// kind is departures at set minutes; its rows do not move with it.
#include <array>
#include <string>

// Interface parts of the window.
constexpr int kStationWizardActionPart = 433;
constexpr int kStationWizardFirstHourPart = 434;
constexpr int kStationWizardFirstMinutePart = 435;
constexpr int kStationWizardIntervalHoursPart = 436;
constexpr int kStationWizardIntervalMinutesPart = 437;
constexpr int kStationWizardDayKindPart = 438;
constexpr int kStationWizardMonthPart = 439;
constexpr int kStationWizardReversePart = 440;
constexpr int kStationWizardLoadPart = 441;
constexpr int kStationWizardContinuePart = 442;

// The advisor message the window shows (topic 7 during the wizard).
constexpr int kStationWizardAdvisorTopic = 7;
constexpr int kStationWizardAdvisorEntry = 16;

// One settings row: its plate, its label and one or two boxes.
struct StationWizardRowView {
    int StripX = 0, StripY = 0;
    int StripLength = 0; // the plate is this many pixels of its 256 wide
    int LabelX = 0, LabelY = 0;
    const char16_t* Label = nullptr;
    int BoxCount = 1;
    std::array<int, 2> Parts{};
    std::array<int, 2> BoxX{};
    int BoxY = 0;
    int BoxWidth = 0;
    int TextSize = 4;
    bool Enabled = true;
    std::array<std::u16string, 2> Values;
    int SeparatorX = -1; // ":" between the two boxes, at SeparatorY
    int SeparatorY = 0;
};

// A piece of the heading line, left-aligned at X (window-relative, y 4).
struct StationWizardHeadingPiece {
    int X = 0;
    std::u16string Text;
};

enum StationWizardRow {
    kStationWizardRowAction,
    kStationWizardRowFirstDeparture,
    kStationWizardRowInterval,
    kStationWizardRowDayKind,
    kStationWizardRowMonths,
    kStationWizardRowReverse,
    kStationWizardRowLoad,
    kStationWizardRowCount
};

// What the window shows this frame, relative to its origin.
struct StationWizardWindowView {
    int Width = 0;
    int Height = 0;
    int TextBoxWidth = 0; // the advisor's text box at (100, 0), 65 high
    // "到着駅", the platform (option 52), the station name; the name is cut
    // at NameClipRight.
    std::array<StationWizardHeadingPiece, 3> Heading;
    int HeadingCount = 0;
    int NameClipRight = 0;
    const char16_t* Message = nullptr; // at (120, 20), 52 characters a line
    int Face = 0;                      // the advisor's expression
    std::array<StationWizardRowView, kStationWizardRowCount> Rows;
    int ContinueX = 0, ContinueY = 0, ContinueWidth = 0;
};

// The view of the wizard's current edit fields.
StationWizardWindowView GetStationWizardWindowView();

// One frame of window 34 at opacity `alpha`: sizes the window, writes the
// advisor entry and expression into the wizard's state, draws the view and
// registers its boxes.
void DrawStationWizardWindow(int x, int y, int alpha);
