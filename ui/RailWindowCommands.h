#pragma once
// The commands of the rail laying window (14) while it is the active
// window: the lay and remove modes, the rail type buttons, turning the
// chosen piece, and stepping back (cancelling the area selection, then the
// rail being laid, then closing the window). The build level commands and
// the slider belong to the build level handling, not here.

// True when the command acted and the frame's dispatch ends there; false
// lets the dispatch go on (the mode buttons also fall through).
bool HandleRailWindowCommand(int command);
