#pragma once
// The rail tool's planning of one frame: the chain of pieces from the start
// cell towards the tool cursor, with the conversions that what the grid and
// the terrain already hold ask for, the piers under elevated straights and
// the marks of a bridge over water; and the bridge pass that turns the
// marked runs into bridge pieces.
#include <cstdint>

class CStructMap;
struct RailToolState;
struct RailStartCandidate;

// Piece ids the planner writes besides the laying records' own.
constexpr int kRailBridgeEnd = 4;
constexpr int kRailBridgeEndTop = 5;
constexpr int kRailBridgeMiddle = 6;
constexpr int kRailBridgeMiddleTop = 7;
constexpr int kRailLevelCrossing = 52;
constexpr int kRailRightAngleCrossing = 58;
constexpr int kRailDiagonalCrossingA = 59; // over the cells (x, y) and (x, y - 1)
constexpr int kRailDiagonalCrossingB = 61; // over the cells (x, y) and (x + 1, y)
constexpr int kRailPierShaft = 63;
constexpr int kRailPierFoot = 120;
constexpr int kRailTunnelPortal = 121;
constexpr int kRailTunnelFront = 122;

// The long-bridge mark of a chain entry.
constexpr uint8_t kRailBridgeStartMark = 1;
constexpr uint8_t kRailBridgeEndMark = 2;

// Plans tool.Chain and tool.EntryCount from the tool's start, heading,
// y-major flag and cursor delta on its start level. `selected` is the start
// candidate chosen, null for none; with `candidatePending` non-zero its
// piece is laid as the first entry at its own cell. Does not run the bridge
// pass.
void PlanRailChain(CStructMap* grid, RailToolState& tool, const RailStartCandidate* selected,
                   int candidatePending);

// Over the planned entries in order: a marked bridge start becomes the
// bridge end piece turned by a half turn, the straights after it bridge
// middles, and the marked end (or the entry before a piece that is no
// straight) the bridge end piece in the start's direction.
void ApplyRailBridgePass(RailToolState& tool);
