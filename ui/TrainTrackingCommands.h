#pragma once
// The commands of the train tracking panel (window 5): its train list (the
// rows 110 + r select train g_TrainListTop + r, the scroll bar 107 with its
// arrows 108 and 109 moves the list) and the camera mode switches: 102 the
// next mode, 103 the free camera, 104 following the train, 105 the cab
// view. The modes need the selected train on the track and refuse while the
// height cut shows the cross-section.

constexpr int kTrainTrackingNextModePart = 102; // window 5's row of the selected train
constexpr int kTrainTrackingFreePart = 103;     // + camera mode (103 free, 104 follow, 105 cab)
constexpr int kTrainTrackingCabPart = 105;
constexpr int kTrainTrackingScrollBarPart = 107; // the track, then the two arrows
constexpr int kTrainTrackingScrollUpPart = 108;
constexpr int kTrainTrackingScrollDownPart = 109;
constexpr int kTrainTrackingFirstRowPart = 110; // + row

// Window 5's commands, only in the game interface with the menu bar and
// window 5 open and neither the confirmation nor the file menu open. True
// when a command acted (or was refused with its message) and the frame's
// dispatch ends there; a drag of the scroll bar is not a command and never
// ends the dispatch.
bool HandleTrainTrackingCommand(int command);
