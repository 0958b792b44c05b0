#pragma once
// The commands of the terrain editing window (17): the mode buttons, the
// undo box, slider and wheel, the raising and lowering limits, the
// levelling height, the new-map choice and its confirmation, the strokes
// on the map, and the guide lists that the window's boxes open. The
// settings they change are those of ui/TerrainEditSettings.h and the tool
// settings of world/TerrainQueries.h; the terrain, its tools and its undo
// ring are the terrain map's.

// Walks the undo ring toward position `target`: at most 20 passes of one
// undo or redo each, stopping as soon as the shown undo position reaches
// the target or the ring has no step in that direction.
void WalkTerrainUndoTo(int target);

// The window's commands while window 17 is the active window. True when the
// command acted and the frame's dispatch ends there; false lets the dispatch
// go on (the guide lists' openers, the sliders' wheel steps and drags).
bool HandleTerrainCommand(int command);

// A row (command 512 + k) of a guide list that window 17 opened, while the
// list (window 61) is open. True when the row was taken: its value is
// stored and the list closes. Other commands leave the list open.
bool HandleTerrainGuideRow(int command);

// The answers to the confirmation of kind 17 (clear the map) while window
// 48 is open: 461 clears the map the chosen way and empties the undo ring;
// 464 closes the confirmation. True when the answer was taken.
bool HandleTerrainConfirmation(int command);
