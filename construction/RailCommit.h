#pragma once
// Laying the rail tool's planned chain into the structure grid.
class CStructMap;

// Ends the dragged segment (the rail tool's state 0) and lays every chain
// entry marked for laying, in order: a tunnel portal first shapes its
// terrain cell into a one-level ramp (when the ground cannot be shaped,
// message 3/15 is posted and nothing after it is laid), then the piece is
// written with PlaceTrackPiece, and an entry marked for a pier gets the
// pier foot on the ground and the shaft up to the level below the track.
// The pending start candidates are dropped at the end.
void CommitRailSegment(CStructMap* grid);
