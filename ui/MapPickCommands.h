#pragma once
// Picking on the map: a left click on the 3D map view (or a wheel step over
// it with the space bar held) picks the object under the cursor from the
// column of structures stacked there, one after the other on repeated
// clicks, and opens the window that belongs to it: the point window (31)
// for a point with a schedule, the station window (32) for a station, and
// in map construction the building-under-construction window (7) for a
// high-rise or super-high-rise building. Anything else closes those
// windows. The pick itself is the cursor information's
// (world/CursorInfo.h).
#include <cstdint>

// The piece of the point picked last, as the point window shows it: the
// group and variant of its track piece (ClassifyTrackPiece) and its
// direction as seen from the current view (0..3).
struct ShownPointPiece {
    int32_t Group;
    int32_t Variant;
    int32_t Direction;
};
extern ShownPointPiece g_ShownPointPiece;

// The map picking of a frame's command. It looks at the command only while
// no window is active or one of windows 31, 32 and 7 is open, with the
// confirmation (48) closed and the camera not following a train; it acts
// on a click on the map (1) and on a wheel step (502, 503) with the space
// bar held. True when it acted (the frame's dispatch ends there).
bool HandleMapPickCommand(int command);
