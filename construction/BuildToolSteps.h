#pragma once
// What the build tool's mode steps share: the frame's command, the refusal
// messages, the confirming click, the scene's redraw flags, the turning of
// shown directions back to the grid, and the steps of the track modes (2 to
// 5), of station building (6), of station-side removal (7, 9), of structure
// placement (8, 10) and of demolition (11). ExecuteBuildTool runs one step per frame
// outside the frame of a mode change, with the build cursor placed, the cell
// under it read and the target cleared.
#include "core/InputState.h"

#include <cstdint>

class CAreaSelector;

// The cell under the build cursor as the frame starts: its category, index
// and shown direction (all 0 without a grid or off the map).
struct BuildCursorCell {
    int32_t Kind;
    int32_t Index;
    int32_t Direction;
};

// The frame's command (0 without an interface) and its clearing.
int BuildToolCommand();
void ClearBuildToolCommand();
// Posts (group, id) for kDefaultMessageMs.
void PostBuildMessage(int group, int id);
void PlayBuildClick();
// Raises the scene's redraw flags: track, other structures, yards.
void RaiseBuildRedraw(bool track, bool structures, bool yards);

// The rectangle of an area removal: the cancel command steps the selector
// back; an apply press that completes the rectangle takes it into
// (x0, y0)..(x1, y1) and steps back. True when a rectangle was taken.
bool TakeAreaToolRect(CAreaSelector& selector, int32_t* x0, int32_t* y0, int32_t* x1, int32_t* y1);
// A direction as shown turned back to the grid, and the other way.
int ShownToGridDirection(int shown);
int GridToShownDirection(int grid);

// The mode steps.
void RunRailLayingMode();
void RunTrackRemovalMode(const BuildCursorCell& cell);
void RunSlopePieceMode();
void RunStationBuildingMode();
void RunStationRemovalMode(const BuildCursorCell& cell);
void RunStructurePlacementMode();
void RunDemolitionMode(const BuildCursorCell& cell);

// What the structure and demolition steps share.
// Map construction mode, as the interface reports it (off without one).
bool IsBuildMapConstructionMode();
// The real-estate list rescanned around the camera.
void RebuildBuildPropertyList();
// The build tool's target: category, index, tracks, platform length and
// shown direction.
void SetBuildTarget(int category, int index, int tracks, int length, int direction);
// Moves the build cursor to the owner cell of the structure under it; false
// (the cursor unchanged) when the cursor is off the grid or the cell empty.
bool MoveBuildCursorToOwner();
// Fills the rectangle (x0, y0)..(x1, y1) with copies of the item (category,
// index) the way map construction does: one per cell of suitable flat
// ground, paid cell by cell.
void FillBuildArea(int category, int index, int x0, int y0, int x1, int y1);
