#pragma once
// The two trunk-line projects: the high-speed line (0) and the maglev line
// (1), each the plan of one edge line (trains/EdgeLines.h). The project
// window (18) places a plan, tests whether it can be built and estimates
// its budget; once approved the edge line grows in from the map edges and
// counts the project down; at the end the project is complete and adds its
// value to the railway's facilities and the business climate.
//
// No save section holds the records: after a load they are rebuilt from the
// edge lines, which section 13 does carry.
#include <cstdint>

constexpr int kLineProjectCount = 2;
// The days (growth steps) a line takes to build.
constexpr int32_t kLineProjectSteps = 128;
constexpr int32_t kLineProjectComplete = 2;
// The first column or row a plan may use, and the last that the position
// check accepts; a click on the map takes at most kLinePlanClickHigh.
constexpr int32_t kLinePlanLow = 16;
constexpr int32_t kLinePlanHigh = 238;
constexpr int32_t kLinePlanClickHigh = 237;

// The five budget amounts, in the order the budget box lists them.
enum LineBudgetRow : int {
    kLineBudgetTrack = 0,
    kLineBudgetElevated = 1,
    kLineBudgetLand = 2,
    kLineBudgetOther = 3,
    kLineBudgetTotal = 4,
    kLineBudgetRows = 5,
};

struct LineProjectRecord {
    uint8_t Decided = 0;   // 1 once the plan was approved
    int32_t P = 0;         // start cell: column (direction 0) ...
    int32_t Q = 0;         // ... and row (direction 1); 16..237 once chosen
    int32_t Direction = 0; // 0 north-south (along y), 1 east-west (along x)
    int32_t Year = 0;      // the plan's date, then the completion date;
    int32_t Month = 0;     // year 0: not known (a line completed before a
    int32_t Day = 0;       // load)
    int32_t State = 0;     // 2: complete
    int32_t Counter = kLineProjectSteps; // days of construction left
    int64_t Budget[kLineBudgetRows] = {};
};

extern LineProjectRecord g_LineProjects[kLineProjectCount];
// The project the window shows (0 or 1).
extern int32_t g_LineProjectMode;
// 1 while the shown plan can be approved; the window writes it every frame.
extern int32_t g_LinePlanBuildable;
// Raised to have the window estimate the shown plan again.
extern int32_t g_LinePlanChanged;

// The shown project's index, kept within 0..1.
int ShownLineProject();

// Both records to their start values: not decided, no position, direction
// 0, no date, state 0, counter 128, no budget.
void ResetLineProjects();
// One growth step of line `line`: the counter goes down by one; at 0 or
// below the project records today as its completion date, its counter
// becomes 0 and its state complete.
void CountDownLineProject(int line);
// Rebuilds each record from its edge line: a line that is not started
// leaves its project at the start values; a started line makes its project
// decided at the line's position and orientation, with the days left from
// the line's growth, complete (state 2, date not known) when the line is,
// and its budget estimated again without booking. Nothing but the start
// values while the edge lines do not exist.
void RebuildLineProjectsFromEdgeLines();

// Whether a plan's position lies where a line may start: its column
// (direction 0) or row (direction 1) within 16..238.
bool IsLinePlanPositionValid(const LineProjectRecord& record);
// Whether the band of the plan is drawn: p or q within 16..238.
bool IsLinePlanBandShown(const LineProjectRecord& record);
// Whether the undecided plan of `project` can be built: a valid position,
// every cell of its route buildable, and no decided line of the other
// project running parallel less than two cells away. 0 for a decided
// project.
int EvaluateLinePlan(int project);
// The five budget amounts of a plan (no booking).
void EstimateLinePlanBudget(int project, LineProjectRecord& record);
// The window's per-frame step: writes g_LinePlanBuildable for the shown
// project and, when a change was asked for, clears the request and (for a
// buildable plan) dates the plan today, sets its counter to 128, its state
// to 0 and estimates its budget. Returns g_LinePlanBuildable.
int UpdateShownLinePlan();

// The services the economy asks of the projects.
// 1 when the project is decided and its edge line is complete.
int32_t IsLineProjectReady(int line);
// The project's state (2: complete); 0 for a line number out of range.
int32_t GetLineProjectState(int line);
// The project's recorded value: its total budget.
int64_t GetLineProjectValue(int line);

// Installs the edge lines' hooks (count-down and reset), the rebuild after a
// load, and the services of the accounts and the area statistics; the
// removal takes back what is still ours.
void InstallLineProjectServices();
void RemoveLineProjectServices();
