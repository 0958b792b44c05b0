#pragma once
// Putting the rail-laying tool back to idle: the state the build tool and
// the tool cursor reset on a mode change, a cancel or a fresh single-piece
// mode. The rail tool keeps its working state inside the structure grid
// (RailToolState, world/StructMap.h).
#include <cstdint>

class CStructMap;

// The rail tool's level setting that lets the cursor level follow the
// ground.
constexpr int32_t kRailLevelFollowsGround = 16;

// The rail tool back to idle: no segment dragged, no planned pieces, the
// level following the ground (16), no start piece, heading 0 and free, no
// start candidates pending; its cursor cell at the camera's cursor
// (ResetRailToolCell) and the tool cursor shown. Nothing but the candidates
// and the tool-cursor flag without a grid.
void ResetRailTool(CStructMap* grid);
// A single-piece mode starts: the rail tool's piece direction 0, its cursor
// cell at the camera's cursor, the tool cursor shown and no construction
// preview. Works on g_pStructMap.
void ResetRailPlacement();
