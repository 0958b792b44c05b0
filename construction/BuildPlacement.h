#pragma once
// The build cursor's evaluation: the build tool's selection checked (and on
// request placed) at the rail tool's cursor cell, with the outcome kept for
// the cursor's drawing.
#include <cstdint>

// The build tool's cursor record: where and what EvaluateBuildPlacement last
// evaluated, whether it can be placed there, and the screen anchors of the
// cursor cell (for the anchors, a factory or port counts from its owner
// cell) and of a factory's or port's yard, each at the sub-offsets 0 and 64.
struct BuildPlacementCursor {
    int32_t Pending = 0;    // 1 evaluated, 2 placed
    int32_t X = 0;
    int32_t Y = 0;
    int32_t Level = 0;
    int32_t Direction = 0;
    int32_t Kind = 0;
    int32_t Index = 0;
    int32_t Impossible = 0; // 1 when the selection cannot be placed there
    int32_t Result = 0;     // 1 after a placement
    int32_t AnchorX[2] = {};
    int32_t AnchorY[2] = {};
    int32_t YardAnchorX[2] = {};
    int32_t YardAnchorY[2] = {};
};
extern BuildPlacementCursor g_BuildPlacementCursor;

// Evaluates the build tool's selection (kind, index, grid direction) at the
// rail tool's cursor cell of g_pStructMap and keeps the outcome in
// g_BuildPlacementCursor; with commit set and the placement possible, places
// it and answers 1. Otherwise answers the cursor record's result (0 before
// the terrain exists). The direction is also kept in the grid's first build-tool
// word. The rail tool's cursor cell is brought up to date first
// (UpdateBuildCursor); a material yard is built at the build level setting.
int EvaluateBuildPlacement(int kind, int index, int direction, int commit);
