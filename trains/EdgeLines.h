#pragma once
// The two edge lines: national lines that cross the whole map along one pair
// of columns or rows. A started line is built in from both map edges at
// once, one two-cell slice an hour at each end, until the ends meet after
// 128 hours; then foreign vehicles run along it on both tracks, appearing
// beyond one map edge and leaving beyond the other, and new ones follow
// hours later. Line 0 (structure kind 7 at level 5) runs one of 15 vehicle
// types, line 1 (kind 8 at level 6) one type.
//
// Both lines live in one block behind g_pEdgeLines; section 13 carries the
// block byte for byte, so its layout is fixed. Cells are 0..255; vehicle
// positions are in map units of 32 per cell.
#include <cstddef>
#include <cstdint>
#include <type_traits>

constexpr int kEdgeLineCount = 2;
constexpr int kEdgeLineTracks = 2;
constexpr int kEdgeLineSlices = 128;          // slices built from each end
constexpr int32_t kEdgeLineComplete = -1;     // growth of a complete line
constexpr int kEdgeVehicleFirstSlot = 60;     // model slots 60..75
constexpr int kEdgeVehicleRows = 16;
constexpr int kEdgeLine1Slot = 75;            // the only vehicle of line 1
constexpr int kEdgeVehicleMaxCars = 16;
constexpr int kEdgeVehicleNoCarCount = 16;    // GetEdgeVehicleCarCount of a slot no track runs

// One line (112 bytes). Every per-track field is a pair of int32 words at
// stride 8 of which only the first is used: index [2 t] is track t.
struct EdgeLine {
    int32_t position;      // first of the two columns (orientation 0) or rows (1), 0..254
    int32_t orientation;   // 0 along y over columns p, p + 1; 1 along x over rows p, p + 1
    int32_t growth;        // 0 not started; 1..128 next slice; -1 complete
    int32_t unused0;
    uint16_t running[4];   // [2 t]: 1 while track t's vehicle runs
    int32_t unused1[2];
    int32_t vehicleSlot[4]; // [2 t]: 60..75 or -1; [2 t + 1] is -1
    int32_t carCount[4];    // [2 t]
    int32_t x[4];           // [2 t]: map units, car 0
    int32_t y[4];           // [2 t]
    int32_t respawnMs[4];   // [2 t]: game ms until the next vehicle; [2 t + 1] set alike
};
static_assert(sizeof(EdgeLine) == 112);
static_assert(offsetof(EdgeLine, running) == 16);
static_assert(offsetof(EdgeLine, vehicleSlot) == 32);
static_assert(offsetof(EdgeLine, carCount) == 48);
static_assert(offsetof(EdgeLine, x) == 64);
static_assert(offsetof(EdgeLine, y) == 80);
static_assert(offsetof(EdgeLine, respawnMs) == 96);

// The block section 13 carries at 0x1D10: line 0, then line 1.
struct EdgeLineBlock {
    EdgeLine lines[kEdgeLineCount];
};
static_assert(sizeof(EdgeLineBlock) == 224);
static_assert(std::is_standard_layout_v<EdgeLineBlock> && std::is_trivially_copyable_v<EdgeLineBlock>);

// One row of the vehicle table: model slot 60 + k runs type `typeId` with
// `cars` cars; rows 0..14 serve line 0, row 15 line 1.
struct EdgeVehicleRow {
    int32_t typeId;
    int32_t cars;
};
extern const EdgeVehicleRow kEdgeVehicleTable[kEdgeVehicleRows];
// Game ms per map unit of each row (InitEdgeLines).
extern int32_t g_EdgeVehicleStepMs[kEdgeVehicleRows];

// Whether a block read from a save can be run: positions 0..254,
// orientations 0 or 1, growth -1..128, and on each track a running flag of
// 0 or 1, a car count of 0..16 and a slot below 60 (no vehicle) or of the
// line, whose vehicle stands within the span it travels.
bool IsEdgeLineBlockSound(const EdgeLineBlock& block);

// The world load: both lines not started, no vehicles, every timer word
// (rand() & 3) + 3,600,005; the 16 model slots prepared; the step times.
// g_pEdgeLines must exist.
void InitEdgeLines();
// After a load: each running vehicle's model slot drawn from the end its
// track runs toward (line 0 before line 1, track 0 before track 1).
void RestoreEdgeVehicleModels();
// Starts a line that is not started: position (clamped to 0..254),
// orientation (bit 0) and growth 1. Nothing otherwise.
void SetEdgeLine(int line, int position, int orientation);
// 1 when every cell of the line's route (512) passes IsEdgeCellBuildable.
int CanBuildEdgeLine(int position, int line, int orientation);
// Terrain level at most 3 (line 0) or 4 (line 1), and no station or track
// at the line's level. 0 for a cell off the map.
int IsEdgeCellBuildable(int x, int y, int line);
// The hourly step: one slice at each end of every growing line whose four
// cells can be built; the 128th completes the line and starts both
// vehicles.
void GrowEdgeLines();
// Builds one slice (cells (x, y) and its lateral neighbour) of a line.
void BuildEdgeLineCell(int line, int x, int y, int orientation);
// The per-frame step: timers, spawning, movement and drawing of the
// vehicles of complete lines.
void UpdateEdgeVehicles();
// Starts a vehicle on a track of a complete line when the track has none.
// A line-0 vehicle needs a type offered for purchase that the catalogue
// holds.
void SpawnEdgeVehicle(int line, int track);
// One car of an edge vehicle as it is drawn: its formation position (0 for
// car 0, 1 for the middle cars, the type's last position for the last car),
// map position and yaw.
struct EdgeCarPose {
    int32_t Car = 0;
    int32_t Position = 0;
    float X = 0.0f, Y = 0.0f, Z = 0.0f;
    float Yaw = 0.0f;
};
// The cars of the vehicle running on track `track` of line `line` that
// stand within map units 16..8,175 on both axes, in car order: height 160
// on line 0 and 192 on line 1, yaw 3 pi / 2 along x and pi along y. Returns
// their number (0 when the track runs no vehicle or its type is unknown).
int ListEdgeVehicleCars(int line, int track, EdgeCarPose cars[kEdgeVehicleMaxCars]);
// The world reset: vehicles stopped, both lines not started, the line
// projects reset. The timers keep their values.
void ResetEdgeLines();
// The car count of the track that runs `slot` (line 0 then 1, track 0 then
// 1); 16 when no track runs it.
int GetEdgeVehicleCarCount(int slot);

// The world load and release: creates g_pEdgeLines (InitEdgeLines) and
// installs GrowEdgeLines as the hourly simulation step; removes both.
void CreateEdgeLines();
void FreeEdgeLines();
