#pragma once
// What stands at the map cursor: the list of structures in the grid column
// under the camera's cursor cell, from the ground level up (window 3, the
// cursor information), the player's choice in that list, and the structure
// picked from it (a track cell with its point schedule record, a station
// with its record, or any other structure). The interface refreshes it every
// running frame and again on a click on the map or a wheel step.
#include <cstdint>

struct DiagramRecord;
struct StationRecord;

constexpr int kCursorInfoEntryCapacity = 48;

// What the last pick found.
constexpr int32_t kPickNothing = 0;
constexpr int32_t kPickPointSchedule = 1; // a track cell with a point schedule record
constexpr int32_t kPickStation = 2;
constexpr int32_t kPickStructure = 3;

struct CursorInfoEntry {
    uint8_t Valid;
    int8_t Level;
    int8_t Slot;
};
static_assert(sizeof(CursorInfoEntry) == 3);

struct CursorInfoBlock {
    int32_t PickKind;
    int32_t CellX;      // the camera's cursor cell
    int32_t PickX;      // the cell of the last pick
    int32_t CellY;
    int32_t PickY;
    int32_t Level;      // the chosen entry's level
    int32_t PickLevel;
    int32_t Kind;       // the category of (CellX, CellY, Level)
    int32_t Index;      // its index (written by the pick)
    int32_t Direction;  // its shown direction (written by the pick)
    int32_t Slot;       // point schedule record 0 or 1 of a track cell
    int32_t PickSlot;
    int32_t Selection;  // the chosen entry
    int32_t EntryCount;
    CursorInfoEntry Entries[kCursorInfoEntryCapacity];
};

extern CursorInfoBlock g_CursorInfo;

// The owner cell and schedule slot of the last track cell scanned or picked,
// with its point schedule record (null when it has none).
struct SelectedTrackCell {
    int32_t X;
    int32_t Y;
    int32_t Level;
    int32_t Slot;
};
extern SelectedTrackCell g_SelectedTrackCell;
extern DiagramRecord* g_pSelectedDiagram;

// The owner cell of the last station scanned or picked, the kind 5, the
// station record's kind and the picked cell's shown direction, with the
// record (null when none) and the picked cell's index + 1.
struct SelectedStationCell {
    int32_t X;
    int32_t Y;
    int32_t Level;
    int32_t Kind;
    int32_t StationKind;
    int32_t Direction;
};
extern SelectedStationCell g_SelectedStationCell;
extern StationRecord* g_pSelectedStation;
extern int32_t g_SelectedStationPart;

// The terrain level of the cursor cell, as the cursor information last read
// it (2 at start).
extern int32_t g_CursorGroundLevel;

// Lists the structures of the column under the cursor and keeps the choice
// while the cursor stays on the same structure. A cursor cell off the map
// lists nothing.
void UpdateCursorCellInfo();
// Resolves the chosen entry into the picked structure.
void PickObjectAtCursor();
// A click on the map (wheelStep 0) or a wheel step over it (1 up, -1 down):
// lists the column and picks; a wheel step on a point or a station then
// moves the choice one entry up or down, kept within the list, and lists
// and picks again. Last the choice moves on by one, back to the first entry
// after the last, so that the next click on the same column picks the next
// structure.
void PickAtCursorOnCommand(int wheelStep);
