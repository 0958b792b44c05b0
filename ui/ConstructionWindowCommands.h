#pragma once
// The commands of the construction window (16) while it is the active
// window: the build and remove modes, the category tabs, the building list
// under the name box (window 61), stepping through a tab's items with a
// click on the preview, turning the chosen item, and stepping back
// (cancelling the area selection, then closing the window). Choosing an
// airport reminds the player of the room its approach needs.

// True when the command acted and the frame's dispatch ends there; false
// lets the dispatch go on (the mode buttons, a tab past the tabs shown and
// the step back of an area selection also fall through).
bool HandleConstructionWindowCommand(int command);

// A row (command 512 + k) of the building list while it is open for the
// name box: the current tab's chosen item becomes entry k and the list
// closes. True when the row was taken; any other command leaves the list
// open.
bool HandleConstructionBuildingRow(int command);

// What opening the window does besides what every tool window does: the
// tabs shown follow the game's mode (12 in a game, 15 while a map is being
// built), and a chosen airport brings its reminder up.
void ApplyConstructionWindowOpening();
