#pragma once
// The track count list of the station facilities window (15): the
// platform count box (part 255) drops down a list of the counts 1 to 5 for
// the station type chosen; a row sets that type's count and closes the
// list. The counts are g_StationTypePlatforms (construction/BuildTool.h).

constexpr int kStationTrackCountRows = 5;

// The box's click: opens the list under it for the chosen station type,
// unless it is open for the box already; nothing when no station type is
// chosen. The window's command handler calls it and ends the dispatch.
void OpenStationTrackCountList();

// A row (command 512 + k, k 0..4) of the list while it is open: the chosen
// station type's track count becomes k + 1 and the list closes. True when
// the row was taken; any other command leaves the list open.
bool HandleStationTrackCountRow(int command);
