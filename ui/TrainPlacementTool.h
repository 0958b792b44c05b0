#pragma once
// The train placement tool: while the train window is open and the selected
// train is bought but not on the track, a click on the map lays it at the
// rail tool's cursor cell. The tool keeps the train it puts down in the rail
// tool's state (RailToolState::TrainIndex).

// The tool starts: the rail tool takes the selected train and is put back to
// idle, its level following the ground and the tool cursor shown.
void ResetRailToolForTrain();
// The rail tool's cursor is brought up to date; with go 0 that is all and
// the answer 0. Otherwise the rail tool's train is laid at its cursor cell:
// the answer of the train placement (0 placed, kTrainPlacementUnsuitable or
// kTrainPlacementNearEdge refused), or kTrainPlacementUnsuitable without a
// structure grid.
int PlaceSelectedTrainAtCursor(int go);
// True while the selected train is in use but not on the track, so that a
// click on the map places it: the camera stays usable over the open train
// window.
bool IsSelectedTrainBeingPlaced();

// Puts IsSelectedTrainBeingPlaced in as the interface input's answer
// (g_pfnIsSelectedTrainBeingPlaced); the removal takes out only its own.
void InstallTrainPlacementTool();
void RemoveTrainPlacementTool();
