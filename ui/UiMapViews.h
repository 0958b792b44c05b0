#pragma once
// Small map views: the satellite map's moving marks (trains, event objects,
// edge-line vehicles) over the terrain map picture, the 128 x 128 slot
// thumbnails and the slot previews of the file pages with the trains stored
// in the slot. Positions are window coordinates unless said otherwise.
#include <cstdint>
#include <vector>

struct TrainCameraPose;

constexpr int kTrainBlockCount = 60;
// The block (cell) of each train at the last snapshot; -1 in X: no train.
// Written into saves and read back into the slot previews.
extern int32_t g_TrainBlockX[kTrainBlockCount];
extern int32_t g_TrainBlockY[kTrainBlockCount];

constexpr uint32_t kMarkTrain = 0xEECC00;
constexpr uint32_t kMarkTrainIdle = 0xFF0000;
constexpr uint32_t kMarkTrainAway = 0xCC8822;
constexpr uint32_t kMarkSelected = 0xFFFFFF;
constexpr uint32_t kMarkSelectedIdle = 0xFF0000;
constexpr uint32_t kMarkSelectedAway = 0xCCCCCC;
constexpr uint32_t kMarkBigEvent = 0x8888FF;
constexpr uint32_t kMarkEvent = 0x555599;
constexpr uint32_t kMarkEdgeVehicle = 0x88FF88;

// Trains 0 .. train list length - 1 that are in use and placed: X, Y :=
// their middle's cell; X := -1 for the others (Y kept).
void SnapshotTrainBlockPositions();

// One mark of the satellite map: its centre after placement and rotation,
// colour and alpha.
struct SatelliteMark {
    int X = 0, Y = 0;
    uint32_t Colour = 0;
    int Alpha = 0;
};
// Where a train's middle stands (map plane, world units); the train poses
// by default, a fake in tests.
using TrainCentreSource = bool (*)(int train, TrainCameraPose* pose);
// The marks DrawSatelliteMap draws, in drawing order.
void CollectSatelliteMarks(int dx, int dy, int centreX, int centreY, float angle, int alpha, float scale,
                           std::vector<SatelliteMark>& marks, TrainCentreSource centre = nullptr);

// The marks only: from block (bx, by) a mark stands at (trunc(bx x scale) +
// dx, trunc(by x scale) + dy) turned about the centre (screen coordinates).
void DrawSatelliteMap(int dx, int dy, int centreX, int centreY, float angle, int alpha, float scale);
// The terrain map picture (screen coordinates) about the pivot.
void DrawMapPicture(int x, int y, int pivotX, int pivotY, float angle, float scale, int alpha);
// Map picture and marks centred on (centreX, centreY).
void DrawLiveMapView(int centreX, int centreY, float angle, int alpha, float scale);

// The slot's thumbnail made again from its preview's map picture.
void RebuildSlotThumbnail(int slot);
// Every slot of a slot kind (0..5), first to last.
void RebuildSlotThumbnails(int kind);
// First and last slot of a kind; false for a kind outside 0..5.
bool GetSlotKindRange(int kind, int* first, int* last);

// A square of side trunc(256 x scale): the thumbnail, or a plain colour for
// a damaged (0xCC4444) or empty (0x8C9F86) slot.
void DrawSlotThumbnail(int slot, int x, int y, float scale, int alpha);
void DrawSlotTrainMarks(int slot, int x, int y, float scale, int alpha);
void DrawSlotMapView(int slot, int centreX, int centreY, float scale, int alpha);
// Clipped and framed: the live map for kinds 0 and 3 at scale 0.5 or more,
// else the slot's own view.
void DrawSlotMapPreview(int kind, int slot, int x, int y, int alpha, float scale);
// The slot's square 20 px right of x (the live map only for the saved-game
// and map kinds 2 and 3 at scale 0.5 or more), with a 20 px cell at its left
// that shows `number` (two digits).
void DrawSlotMapPreviewLabeled(int slot, int x, int y, int number, int alpha, float scale);
