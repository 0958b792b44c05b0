#pragma once
// The commands of the station facilities window (15) while it is the active
// window: the build and remove modes, the nine item buttons, turning the
// chosen item, the station type's platform count (cycled through the
// lengths) and platform length, the platform count list
// (ui/StationTrackCountList.h) and closing the window. First the build
// level takes its commands (ui/BuildLevelCommands.h).

// True when the command acted and the frame's dispatch ends there; false
// lets the dispatch go on (the mode, item and turn commands also fall
// through).
bool HandleStationWindowCommand(int command);
