#pragma once
// The commands of the height-cut panel (window 4): the cut level (game
// option 12's value, 0..11) moves up and down with commands 94 and 95 (the
// numeric-pad + and - keys, a wheel step over the slider) and with a wheel
// step over the map while the space bar is held, follows the pointer while
// the slider is dragged, and the switches turn the cross-section view on
// and off (91 flips it, 92 turns it off, 93 on). The build level of the
// rail laying and station windows moves the cut with it
// (ui/BuildLevelCommands.h); both set the level through SetHeightCutLevel.

// The highest cut level.
constexpr int kHeightCutTopLevel = 11;

// Stores `level`, clamped to 0..11, as the cut level and applies it
// (window 4, the cross-section display and the view height limit).
void SetHeightCutLevel(int level);

// Window 4's commands, only in the game interface with the menu bar and
// window 4 open and neither the confirmation nor the file menu open. The
// level steps act only while the cut is on and the rail tool is not laying
// a segment. True when a command acted and the frame's dispatch ends
// there; a level step leaves the dispatch going on while the rail laying or
// station window is active, so that their build level follows; a drag of
// the slider is not a command and never ends the dispatch.
bool HandleHeightCutCommand(int command);
