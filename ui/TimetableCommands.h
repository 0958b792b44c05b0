#pragma once
// The commands of the station settings window (32) while it is the active
// window (or under the timetable detail, 30): the train list, the platform
// tabs (with game option 52), the setting boxes and their drop-down lists,
// the turn-back box, the station name field, the two copy questions and the
// close buttons. While the window is open nothing acts, and the command
// ends there, as long as the camera follows a train or the confirmation is
// open. The edits go through ui/TimetableEdits.h, on the marked trains.

// The confirmation's kind and the two questions of this window.
constexpr int kTimetableConfirmKind = 13;
constexpr int kTimetableConfirmCopyPlatforms = 3;
constexpr int kTimetableConfirmCopyTrains = 4;

// The longest station name the name field takes.
constexpr int kStationNameMaxChars = 14;

// Window 32's command; true when it acted (the frame's dispatch ends).
bool HandleStationTimetableCommand(int command);
