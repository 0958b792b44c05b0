#pragma once
// Editing the schedule of the point shown in the point windows (31, 29) and
// the point wizard (33): the route and the branch times of the marked
// trains (g_TrainMarks), the copy of the selected train's setting to every
// train, and the commands of those windows.
//
// An edit goes to the schedule record of the point picked on the map
// (g_SelectedTrackCell) and leaves the point view (g_PointScheduleView)
// rebuilt. While a train stands on the point nothing changes (the switch
// cannot be thrown under it) unless the point wizard is open, whose train
// waits at that very point.

// Interface parts of the point settings window (31).
constexpr int kPointSettingsAreaPart = 397;
constexpr int kPointSettingsRoutePart = 399;
constexpr int kPointSettingsFirstHourPart = 400;
constexpr int kPointSettingsFirstMinutePart = 401;
constexpr int kPointSettingsLastHourPart = 402;
constexpr int kPointSettingsLastMinutePart = 403;
constexpr int kPointSettingsCopyPart = 404;
// Interface parts of the point wizard (33).
constexpr int kPointWizardRoutePart = 426;
constexpr int kPointWizardFirstHourPart = 427;
constexpr int kPointWizardFirstMinutePart = 428;
constexpr int kPointWizardLastHourPart = 429;
constexpr int kPointWizardLastMinutePart = 430;
constexpr int kPointWizardContinuePart = 431;

// The question of the copy to all trains: the diagram confirmation (kind
// 13), variant 2.
constexpr int kPointCopyConfirmKind = 13;
constexpr int kPointCopyConfirmVariant = 2;

struct DiagramRecord;

// The schedule of the point picked on the map (g_SelectedTrackCell), or
// null when it has none.
DiagramRecord* GetShownPointSchedule();

// Rewrites the rows of the marked trains in the shown point's schedule:
// mode 0 straight on (the row cleared), any other mode the branch, from each
// train's first to its last minute of the view (the whole day while game
// option 53 is off). The view is then rebuilt for `train`. While a train
// stands on the point and the point wizard is closed, advisor message 14
// of topic 7 is posted, the view is rebuilt and nothing changes.
void SetPointScheduleForSelectedTrains(int train, int mode);

// The answer "yes" to the copy question: closes the confirmation window,
// gives every train the selected train's branch times, marks every train,
// applies the selected train's route to them all and selects the train
// again (which leaves only it marked).
void CopyPointSettingToAllTrains();

// The point settings window's commands while it is open (the train list,
// the route box, the four time boxes with their drop-down lists, the copy
// and confirm buttons and the close part). Nothing acts while the camera
// follows a train or the confirmation window is open. True when the
// command acted or was held back, and the frame's dispatch ends there.
bool HandlePointScheduleCommand(int command);

// The point wizard's commands while it is the active window, or while it is
// open and the point detail window (29) is the active one: continue, the
// route box (which also lets the wizard train take the point again as the
// schedule now says) and the four time boxes with their lists, on the
// wizard train. True when the command acted.
bool HandlePointWizardCommand(int command);
