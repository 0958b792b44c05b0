#pragma once

class CCamera;

// Small helpers between the user camera and the map: world units and the
// 256 x 256 grid of map blocks (20.0 units each), the block and level under
// the cursor, redraw rectangles, the terrain height under a point, moving the
// scene camera, and the rotated map views. Map coordinates are
// (world x, -world z).

inline constexpr int kMapBlocks = 256;
inline constexpr float kBlockSize = 20.0f;

// The scene camera these functions read and move; the scene sets it.
void SetSceneCamera(CCamera* camera);
CCamera* GetSceneCamera();

// Redraw rectangles. Counts handed to the terrain are vertex counts, one more
// than the blocks covered.
void MarkMapRect(int blockY, int blockX, int width, int depth, int modeFlags);
void MarkMapBlockArea(int blockX, int blockY);
// The footprint of a structure around the build cursor block, with a margin.
void MarkStructureFootprint(int rotation, int kind, int subKind);
// The same for the build cursor's own structure, with a smaller margin.
void MarkCursorFootprint();

// The user camera's cursor cell and the level shown there. A cursor cell off
// the map reads as level 0 wherever the level would come from the terrain.
void GetCursorBlock(int* x, int* y, int* level);
// The cursor cell with the level of the camera target's height.
void GetCursorCellWithTargetLevel(int* x, int* y, int* level);
// The camera target's cell and level.
void GetTargetCell(int* x, int* y, int* level);
// Levels of a block as shown for building, for the build cursor block, the
// level below, and the terrain level. Blocks off the map count as flat at
// level 0.
int GetBlockLevel(int blockY, int blockX);
int GetCursorBlockLevel();
int GetBlockLevelBelow(int blockY, int blockX);
int GetBlockTerrainLevel(int blockY, int blockX);
// Bilinear terrain height at a map point; 0 off the map.
float GetTerrainHeightAt(float x, float y);

// Scene camera moves. The new target height reaches the camera with the next
// look-at or controller update.
void SetCameraLookAtBlock(int blockX, int blockY, int level);
void SetCameraLookAtPoint(float x, float y, float height);
void GetCameraPosition(float* x, float* y, float* z);
void SetCameraDistance(float distance);
void SetCameraYaw(float yaw);
void SetCameraPitch(float pitch);

// Block coordinates and points under the view rotation.
void RotateBlockXY(int* x, int* y);
void RotatePointAbout(int* x, int* y, int dx, int dy, int cx, int cy, float angle);
