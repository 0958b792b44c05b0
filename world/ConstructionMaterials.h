#pragma once
// Construction materials: units stored on yard cells of the structure grid
// and moved by material requests.
//
// Three kinds of grid cell store units, encoded in the cell's index byte:
//
//   cell                                units held
//   material yard, kind 40              index (0 empty .. 12)
//   factory yard, kind 36, index >= 3   index - 3
//   port yard, kind 28, index >= 1      index - 1
//
// A transfer never fills a cell beyond 8 units. Factories produce into their
// yards, freight trains load and unload, and construction sites consume; all
// of them move units through one MaterialRequest and TransportMaterials.
#include <cstddef>
#include <cstdint>
#include <type_traits>

class CStructMap;

// Request states.
constexpr uint16_t kMaterialRequestIdle = 0;
constexpr uint16_t kMaterialRequestRunning = 1;
constexpr uint16_t kMaterialRequestEnded = 64;
constexpr uint16_t kMaterialRequestSatisfied = 128;

// Request directions: 0 takes units out of storage, anything else puts the
// request's units into storage.
constexpr uint16_t kMaterialLoad = 0;
constexpr uint16_t kMaterialUnload = 1;

// Which storage a request may use.
//   source  load takes from                      unload puts into
//   0       factory, port and material yards     material yards
//   1       the yard of the port whose owner     that port's yard
//           cell is the request's position
//   2       material yards                       nothing
constexpr uint16_t kMaterialSourceAnyYard = 0;
constexpr uint16_t kMaterialSourcePort = 1;
constexpr uint16_t kMaterialSourceMaterialYards = 2;

// The most units a transfer leaves in one yard cell.
constexpr int kMaxYardCellUnits = 8;
// How far the search looks around the request's position, in cells.
constexpr int kMaterialSearchRadius = 15;

// One transfer of units between a requester and the yards around it. The
// construction sites and the trains' freight records have this layout
// (32 bytes, little-endian when stored).
struct MaterialRequest {
    // Clears the transport gate; the fields start at zero and get their
    // values from ResetMaterialRequest, BeginMaterialTransport or a load.
    MaterialRequest();

    uint16_t State = 0;         // idle, running, satisfied or ended
    uint16_t Direction = 0;     // load (0) or unload
    uint16_t Amount = 0;        // units wanted (load) or carried at the start (unload)
    uint16_t Moved = 0;         // load: units taken so far; unload: units still carried
    uint16_t Source = 0;        // which storage may be used
    uint16_t MovedThisCall = 0; // units moved by the last TransportMaterials call
    int32_t Interval = 0;       // game milliseconds between transfers; 0 or less: no waiting
    int64_t Elapsed = 0;        // game milliseconds accumulated towards the next transfer
    int16_t X = 0;              // where the search starts
    int16_t Y = 0;
    int16_t Level = 0;
    uint16_t Reserved = 0;
};
static_assert(sizeof(MaterialRequest) == 32, "stored as 32 bytes");
static_assert(std::is_trivially_copyable_v<MaterialRequest>, "copied as bytes");
static_assert(offsetof(MaterialRequest, State) == 0);
static_assert(offsetof(MaterialRequest, Direction) == 2);
static_assert(offsetof(MaterialRequest, Amount) == 4);
static_assert(offsetof(MaterialRequest, Moved) == 6);
static_assert(offsetof(MaterialRequest, Source) == 8);
static_assert(offsetof(MaterialRequest, MovedThisCall) == 10);
static_assert(offsetof(MaterialRequest, Interval) == 12);
static_assert(offsetof(MaterialRequest, Elapsed) == 16);
static_assert(offsetof(MaterialRequest, X) == 24);
static_assert(offsetof(MaterialRequest, Y) == 26);
static_assert(offsetof(MaterialRequest, Level) == 28);
static_assert(offsetof(MaterialRequest, Reserved) == 30);

// The 32 stored bytes of a request, little-endian, fields in order.
void WriteMaterialRequest(const MaterialRequest& request, uint8_t* out);
void ReadMaterialRequest(const uint8_t* in, MaterialRequest& request);

// The transport gate: set to 1 by the construction update right before it
// hands a site to TransportMaterials, which then takes one unit at most and
// does not wait for the interval. Cleared by every return of
// TransportMaterials, by ResetMaterialRequest and by the MaterialRequest
// constructor.
extern int32_t g_MaterialTransportGate;

// The units a grid cell of (kind, index) holds, or -1 when it is no yard
// cell.
int GetYardCellUnits(int kind, int index);

// State := running, interval := 0; an unload carries what it holds
// (amount := moved). Then TransportMaterials and its result.
int BeginMaterialTransport(MaterialRequest& request);
// Back to idle for the next round: state 0, moved := amount for an unload
// or 0 for a load, elapsed 0, moved this call 0; the gate cleared.
void ResetMaterialRequest(MaterialRequest& request);
// Moves units between the request and the yards of g_pStructMap within 15
// cells and one level up or down of its position. Returns the request's
// state after the call (128 when satisfied), or 1 while it waits for its
// interval. The game time comes from g_GameClock's frame delta; the money
// for the units is booked through g_GameHooks.BookMaterialLoad/Unload.
int TransportMaterials(MaterialRequest& request);
// The units a load request of `source` at (x, y, level) could take from
// g_pStructMap, at most `need` (0 means 1000). Any source other than 0 and 1
// (the development passes 3) counts the material yards alone.
int CountNearbyMaterials(int source, int need, int x, int y, int level);

// A free-standing material yard of type 40/index (13: 2 x 2, 14: 3 x 3,
// 15: 4 x 4) with its corner (highest x and y) at (x, y). Test (test != 0):
// the worst placement-check answer over its cells (0 fits, 1 fits after
// clearing, 2 refused). Place: every cell becomes an empty yard cell
// pointing at the corner, the corner's state byte marks the size (2, 4 or
// 8); returns 0.
int PlaceMaterialYard(CStructMap* grid, int test, int index, int direction, int x, int y, int level);

// A rectangle of cells and an offset.
struct FactoryBlockLayout {
    int Width = 0; // along x
    int Depth = 0; // along y
    int Dx = 0;
    int Dy = 0;
};
// Factory plus yard of factory size 0..2 (small, medium, large) turned by
// `direction`: the whole footprint and the offset from the placement
// position (the footprint's corner with the highest x and y) to the
// factory's owner cell. 0 (out untouched) for any other size.
int GetFactoryLayout(int size, int direction, FactoryBlockLayout& out);
// The factory's yard block: its size and the offset of its lowest corner
// from the factory's owner cell. 0 (out untouched) for any other size.
int GetFactoryYardLayout(int size, int direction, FactoryBlockLayout& out);
// A factory of `size` with its yard block, placed at (x, y) as
// GetFactoryLayout lays it out. Test: the worst placement-check answer of
// the factory and its yard cells. Place: the factory and its empty yard
// cells, each pointing back at the factory; returns 0.
int PlaceFactoryWithYard(CStructMap* grid, int test, int size, int direction, int x, int y, int level);
