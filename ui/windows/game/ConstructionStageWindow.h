#pragma once
// Window 7, adjusting a building under construction (map construction
// only): a panel at the lower left, above the train list and the target
// panel's data rows, with a titled box, a slider whose cells are the
// levels of the building under the cursor lit up to the stage it has been
// built to, and two buttons that raise or lower it by one stage. The
// window keeps no state: the stages are the construction sites'
// (world/ConstructionManager.h) and the commands are in
// ui/ConstructionStageCommands.h.
#include "ui/ConstructionStageCommands.h"

// The items of the target window's texts (kTargetWindow) on the two buttons.
constexpr int kConstructionStageRaiseItem = 8;
constexpr int kConstructionStageLowerItem = 9;

// What the window shows this frame.
struct ConstructionStageWindowView {
    int Top = 0;      // t0: the window's top, relative to its record
    int Segments = 0; // the building's levels above the ground cell
    int Stage = -2;   // the stage built (the stage byte less the foundations)
    int ButtonsTop = 0; // the raise button's y; the lower button is 18 below
};

// The view of the current state, as the next frame draws it.
ConstructionStageWindowView GetConstructionStageWindowView();

// One frame of window 7, at offsets from its record's position.
void DrawConstructionStageWindow(int x, int y, int alpha);
