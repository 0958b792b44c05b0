#pragma once
// The train selection of the interface: the selected train, the marked trains
// and, for the per-platform timetables, the marked platforms of each train.
// The train windows, the timetable windows and the train commands act on
// them. The selected train and the train marks themselves live with the
// camera poses (trains/TrainPoses.h).
#include "trains/TrainPoses.h"

#include <cstdint>

constexpr int kSelectionPlatforms = 5;

// Per train and platform index: 1 = marked. Used while the per-platform
// timetables (game option 52) are on.
extern uint8_t g_TrainPlatformMarks[60][kSelectionPlatforms];
// The platform index 0..4 of the selected timetable entry.
extern int32_t g_SelectedPlatform;
// The last combined index given to SelectTrainPlatform.
extern int32_t g_SelectedTrainPlatform;

// Makes train t (0..59) the selected and only marked train; with the
// per-platform timetables on, all its platforms are marked. While the
// diagram window is open only t stays marked. The purchase list shows the
// train's type, and the open point and station windows' views are rebuilt
// for it (RebuildOpenDiagramViews). Refused with a message while the diagram wizard runs, and
// nothing for an index outside 0..59.
void SelectTrain(int train);
// Selects train i / n, platform i mod n, n being the shown station's platform
// count (nothing while it is 0): only that platform is marked, every train
// with a marked platform is marked, and the selection moves to the train as
// SelectTrain does. Refused the same way while the wizard runs.
void SelectTrainPlatform(int combined);
// Each train's five platform marks become its train mark.
void SyncTrainPlatformSelection();
