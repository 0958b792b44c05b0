#pragma once
// The commands of the rail laying window (14) while it is the active
// window: the lay and remove modes, the rail type buttons, turning the
// chosen piece, and stepping back (cancelling the area selection, then the
// rail being laid, then closing the window). Between the mode buttons and
// the rail type buttons the build level takes its commands
// (ui/BuildLevelCommands.h).

// True when the command acted and the frame's dispatch ends there; false
// lets the dispatch go on (the mode buttons also fall through).
bool HandleRailWindowCommand(int command);
