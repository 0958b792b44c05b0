#pragma once
// The tool cursor: the cell and level at which the construction tools act
// and the marker that shows it on the terrain. Three parts: the build
// cursor of g_BuildTool with the build level setting, placed every frame
// from the camera's cursor cell; the rail tool's cursor cell inside the
// structure grid; and the terrain map's tool-cursor flag, which the camera
// controller shows and hides every frame and which gates the build tool.
#include <cstdint>

class CStructMap;

// The level at which the tools build, 0..15 once set (2 at start).
extern int32_t g_BuildLevelSetting;

// Places the build cursor at the camera's cursor cell and chooses its level
// from the height cut, the topmost tool window and the ground; the level
// becomes the build level setting and the rail tool's level setting. While
// the cursor stands at a level of 11 or less (or the height cut is on) the
// camera is aimed at its target again at the target height 60. A cursor
// cell off the map counts as ground at level 0.
void SetupBuildCursorHeight();
// g_BuildLevelSetting clamped to 0..15 into the rail tool's level setting;
// returns it.
int SetBuildLevelFromSetting();
// With the camera's cursor cell on the map: the rail tool's cursor cell
// becomes that cell, its ground level the cell's terrain level and its
// cursor level the ground level (level setting 16) or the level setting.
// A cursor cell off the map changes nothing.
void UpdateBuildCursor(CStructMap* grid);
// The rail tool's cursor cell becomes the camera's cursor cell clamped to
// the map; its ground and cursor level the terrain level there.
void ResetRailToolCell(CStructMap* grid);

// The terrain map's tool-cursor flag: 1 shown, 0 hidden; nothing while
// there is no map.
void SetToolCursorFlag(int32_t value);

// The camera controller's choice each frame: show the cursor while the
// pointer is over the ground near the camera target, hide it when it is far
// or off the ground, cancel it while camera input is blocked. Hiding keeps a
// rail segment being dragged; cancelling drops it.
void ShowToolCursor();
void HideToolCursor();
void CancelToolCursor();

// What the tool cursor stands for in the topmost construction window: the
// item to be placed or the structure a removal would hit, with the build
// cursor's cell and level (for a factory or the port, the cell of the
// footprint's origin). All zero in any other window.
void GetToolCursorFootprint(int32_t* category, int32_t* index, int32_t* length, int32_t* tracks,
                            int32_t* direction, int32_t* x, int32_t* y, int32_t* level);
