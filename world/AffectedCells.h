#pragma once
// The two program-wide lists of structures that an action would touch: the
// main list names each structure once by its owner cell (up to 2500), the
// second list carries structures under new track and the cells of a track
// piece check (up to 520). A placement check appends to them; the caller
// clears them first. Entries beyond the capacity are dropped without notice.
// Scratch data, never saved.
#include <cstdint>

struct AffectedCellEntry {
    uint8_t Active; // 1 in use; 0 ends the list
    uint8_t Kind;   // catalogue category; 0 a bare terrain cell
    uint8_t Index;  // the type's index; for a material yard its size code (0, 13, 14, 15)
    uint8_t X;
    uint8_t Y;
    uint8_t Level;
};
static_assert(sizeof(AffectedCellEntry) == 6);

struct SecondAffectedCellEntry {
    uint8_t Active;
    uint8_t Kind;
    uint8_t Index;
    uint8_t Extra1; // 0 from the placement check; the track check's own value
    uint8_t X;
    uint8_t Y;
    uint8_t Level;
    uint8_t Extra2;
};
static_assert(sizeof(SecondAffectedCellEntry) == 8);

struct AffectedCellList {
    static constexpr int kMainCapacity = 2500;
    static constexpr int kSecondCapacity = 520;

    AffectedCellEntry Main[kMainCapacity];
    int32_t MainCount;
    // 1 once a placement check refused (answered 2) since the last clear, or
    // the marina or ski-slope test refused.
    int32_t PlacementFailed;
    SecondAffectedCellEntry Second[kSecondCapacity];
    int32_t SecondCount;
};
static_assert(sizeof(AffectedCellList) == 2500 * 6 + 4 + 4 + 520 * 8 + 4);

extern AffectedCellList g_AffectedCells;

// Main count 0, placement-failed flag 0, every main entry zeroed.
void ClearAffectedCells();
// Second count 0, every second entry zeroed.
void ClearSecondAffectedCells();
// Appends the structure owning grid cell (x, y, level) of g_pStructMap to the
// main list (an empty cell as kind 0 at its own position); nothing when an
// entry with the same owner position is there or the list is full. The cell
// must lie on the grid.
void AddAffectedCell(int x, int y, int level);
// Appends an entry to the second list unless one with the same (x, y, level)
// is there or the list is full.
void AddSecondAffectedCell(int kind, int index, int extra1, int x, int y, int level, int extra2);
// Clears the main list, then adds every cell of the rectangle between the two
// corners (in any order; x outer, y inner) at the cell's terrain level. Cells
// off the map are skipped.
void CollectAffectedCellsOnGround(int x1, int y1, int x2, int y2);
// The same at one given level.
void CollectAffectedCellsAtLevel(int x1, int y1, int x2, int y2, int level);
