/*
 * Finds what stands in the map cell under the cursor and turns one of the finds into the current
 * pick. UpdateCursorCellInfo scans the cell's levels and fills the entry list in g_CursorInfo;
 * PickObjectAtCursor then reads the entry that Selection names and sets the selected track,
 * station or structure. The update has to run first, since the pick trusts the cell and entries it
 * left. PickAtCursorOnCommand runs both and then advances Selection, so that repeated commands on
 * one spot step through the stacked objects.
 */
#include "world/CursorInfo.h"

#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "math/CameraControl.h"
#include "math/CameraServices.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "core/GameWindowIds.h"

#include <algorithm>
#include <cstring>

CursorInfoBlock g_CursorInfo = {};
SelectedTrackCell g_SelectedTrackCell = {};
DiagramRecord* g_pSelectedDiagram = nullptr;
SelectedStationCell g_SelectedStationCell = {};
StationRecord* g_pSelectedStation = nullptr;
int32_t g_SelectedStationPart = 0;
// Follows the ground under the cursor and keeps its last value while the cursor is off the map.
int32_t g_CursorGroundLevel = 2;

namespace {


struct CursorOwner {
    int X = -1, Y = -1, Level = -1;
};

bool IsCursorPlace(int x, int y, int level) { return IsStructMapCell(x, y) && IsStructLevel(level); }

bool CursorWorldReady()
{
    // Both grids must be allocated, because the scan reads the ground level from the map data and
    // the cells from the structure grid.
    return g_pStructMap != nullptr && g_pStructMap->Allocated() && g_pMapData != nullptr &&
           g_pMapData->Grid.Allocated();
}

// The owner of (x, y, level); all -1 for an empty cell or a place off the
// grid.
CursorOwner CursorOwnerOf(int x, int y, int level)
{
    CursorOwner owner;
    if (!IsCursorPlace(x, y, level))
        return owner;
    owner.X = x;
    owner.Y = y;
    owner.Level = level;
    ResolveOwnerCell(g_pStructMap, &owner.Level, &owner.X, &owner.Y);
    return owner;
}

DiagramRecord* FindCursorDiagram(const CursorOwner& owner, int slot)
{
    // A level of -1 marks an owner that was not found, so empty cells never reach the lookup.
    if (g_GameHooks.FindDiagram == nullptr || owner.Level < 0)
        return nullptr;
    return g_GameHooks.FindDiagram(owner.X, owner.Y, owner.Level, slot);
}

StationRecord* FindCursorStation(const CursorOwner& owner)
{
    if (g_pStationTable == nullptr || owner.Level < 0)
        return nullptr;
    return g_pStationTable->FindStationAt(owner.X, owner.Y, owner.Level);
}

void ClearCursorEntries(CursorInfoBlock& info)
{
    // Selection is left alone, so a choice can outlive the list it was made from.
    info.EntryCount = 0;
    for (CursorInfoEntry& entry : info.Entries)
        entry.Valid = 0;
}

void AppendCursorEntry(CursorInfoBlock& info, int level, int slot)
{
    // Finds beyond the capacity are dropped. Entries fill from the front, so those below
    // EntryCount are the valid ones.
    if (info.EntryCount < 0 || info.EntryCount >= kCursorInfoEntryCapacity)
        return;
    info.Entries[info.EntryCount] = CursorInfoEntry{1, static_cast<int8_t>(level), static_cast<int8_t>(slot)};
    ++info.EntryCount;
}

// The chosen entry, null when the choice names no valid entry.
const CursorInfoEntry* ChosenCursorEntry(const CursorInfoBlock& info)
{
    // Selection may point past a list that has become shorter. The Valid flag catches that, as
    // clearing resets it on all entries.
    if (info.Selection < 0 || info.Selection >= kCursorInfoEntryCapacity)
        return nullptr;
    const CursorInfoEntry& entry = info.Entries[info.Selection];
    return entry.Valid ? &entry : nullptr;
}

// Quarter turns wrap at four: direction 3 with view rotation 2 gives 5 & 3 = 1.
int CursorShownDirection(int direction) { return (direction + GetCameraUi().GetViewRotation()) & 3; }

} // namespace

void UpdateCursorCellInfo()
{
    CursorInfoBlock& info = g_CursorInfo;
    if (g_pCameraControl != nullptr) {
        info.CellX = g_pCameraControl->CursorCellX;
        info.CellY = g_pCameraControl->CursorCellY;
    }
    // A cursor off the map, or no world: nothing is listed or read.
    if (!CursorWorldReady() || !IsStructMapCell(info.CellX, info.CellY)) {
        ClearCursorEntries(info);
        return;
    }

    g_CursorGroundLevel = g_pMapData->Grid.Cell(info.CellX, info.CellY).Level;
    int from = g_CursorGroundLevel;
    int to = kStructLevels - 1;
    // With the height cut on, the scan is narrowed to the one level the option holds, whatever the
    // ground level is.
    if (GetOptionFlag(kOptionHeightCut) != 0)
        from = to = g_OptionTable[kOptionHeightCut].value;
    if (!IsStructLevel(from) || !IsStructLevel(to) || from > to) {
        ClearCursorEntries(info);
        return;
    }

    // The choice stays while the cursor is on the structure of the last pick.
    const CursorOwner cell = CursorOwnerOf(info.CellX, info.CellY, info.Level);
    // info.Level still holds the level from the previous run here, so this comparison must come
    // before the scan overwrites it. Owners are compared by x and y alone; a different level does
    // not drop the choice.
    const CursorOwner pick = CursorOwnerOf(info.PickX, info.PickY, info.PickLevel);
    if (!(pick.Level >= 0 && cell.X == pick.X && cell.Y == pick.Y))
        info.Selection = 0;

    info.Level = from;
    info.Slot = 0;
    ClearCursorEntries(info);

    // Two slots per level: levels 2 to 5 give 3 * 2 + 2 = 8 visits. After the last one Level has
    // wrapped back to `from` and Slot to 0, which is what remains when no entry is chosen.
    const int visits = (to - from) * 2 + 2;
    for (int visit = 0; visit < visits; ++visit) {
        info.Kind = GetCellKind(info.Level, info.CellX, g_pStructMap, info.CellY);
        // Track is looked up for both slots, so one cell can add two entries. The selected track
        // globals are overwritten on each such visit and end up with the last one scanned, not the
        // chosen one; PickObjectAtCursor sets them again.
        if (info.Kind == kKindTrack) {
            const CursorOwner owner = CursorOwnerOf(info.CellX, info.CellY, info.Level);
            g_SelectedTrackCell = SelectedTrackCell{owner.X, owner.Y, owner.Level, info.Slot};
            g_pSelectedDiagram = FindCursorDiagram(owner, info.Slot);
            if (g_pSelectedDiagram != nullptr)
                AppendCursorEntry(info, owner.Level, info.Slot);
        } else if (info.Kind == kKindStation) {
            // Stations and other structures are handled at slot 0 alone, otherwise the second
            // visit to the level would list them twice.
            if (info.Slot == 0) {
                const CursorOwner owner = CursorOwnerOf(info.CellX, info.CellY, info.Level);
                g_SelectedStationCell.X = owner.X;
                g_SelectedStationCell.Y = owner.Y;
                g_SelectedStationCell.Level = owner.Level;
                g_pSelectedStation = FindCursorStation(owner);
                if (g_pSelectedStation != nullptr)
                    AppendCursorEntry(info, owner.Level, 0);
            }
        } else if (info.Kind != kKindEmpty && info.Slot == 0) {
            AppendCursorEntry(info, info.Level, 0);
        }
        if (++info.Slot > 1) {
            info.Slot = 0;
            if (++info.Level > to)
                info.Level = from;
        }
    }

    // The scan has moved Level and Slot, so they are set back to the chosen entry. Kind is not,
    // and keeps the value of the last visit.
    if (const CursorInfoEntry* entry = ChosenCursorEntry(info)) {
        info.Level = entry->Level;
        info.Slot = entry->Slot;
    }
}

void PickObjectAtCursor()
{
    CursorInfoBlock& info = g_CursorInfo;
    // Stays this way when no valid entry is chosen, or when the lookup for a track or station
    // finds no record.
    info.PickKind = kPickNothing;
    const CursorInfoEntry* entry = ChosenCursorEntry(info);
    if (entry != nullptr && CursorWorldReady() && IsCursorPlace(info.CellX, info.CellY, entry->Level)) {
        info.Level = entry->Level;
        info.Slot = entry->Slot;
        // Read again for the chosen entry, since the scan left Kind at whatever it visited last.
        info.Kind = GetCellKind(info.Level, info.CellX, g_pStructMap, info.CellY);
        info.Index = GetCellIndex(info.Level, info.CellX, g_pStructMap, info.CellY);
        info.Direction = CursorShownDirection(GetCellDirection(info.Level, info.CellX, g_pStructMap, info.CellY));

        const CursorOwner owner = CursorOwnerOf(info.CellX, info.CellY, info.Level);
        if (info.Kind == kKindTrack) {
            g_SelectedTrackCell = SelectedTrackCell{owner.X, owner.Y, owner.Level, info.Slot};
            g_pSelectedDiagram = FindCursorDiagram(owner, info.Slot);
            if (g_pSelectedDiagram != nullptr)
                info.PickKind = kPickPointSchedule;
        } else if (info.Kind == kKindStation) {
            // The last pick's owner, before this pick replaces it.
            const CursorOwner last = info.PickLevel <= kStructLevels - 1
                                         ? CursorOwnerOf(info.PickX, info.PickY, info.PickLevel)
                                         : CursorOwner{};
            g_SelectedStationCell.X = owner.X;
            g_SelectedStationCell.Y = owner.Y;
            g_SelectedStationCell.Level = owner.Level;
            g_SelectedStationCell.Kind = kKindStation;
            g_SelectedStationCell.Direction = info.Direction;
            // Counted from 1, so cell index 0 is part 1.
            g_SelectedStationPart = info.Index + 1;
            g_pSelectedStation = FindCursorStation(owner);
            if (g_pSelectedStation != nullptr) {
                info.PickKind = kPickStation;
                // Picking the same station again while its settings window is open leaves
                // StationKind as it is; any other station pick loads it from the record.
                const bool samePanel = WindowOpenViaHook(kStationSettingsWindow) && last.Level >= 0 &&
                                       last.X == owner.X && last.Y == owner.Y && last.Level == owner.Level;
                if (!samePanel)
                    g_SelectedStationCell.StationKind = g_pSelectedStation->Kind;
            }
        } else if (info.Kind != kKindEmpty) {
            info.PickKind = kPickStructure;
        }
    }
    // Recorded even when nothing was picked. On an empty cell the next update then finds no owner
    // for this place and starts again at entry 0.
    info.PickX = info.CellX;
    info.PickY = info.CellY;
    info.PickLevel = info.Level;
    info.PickSlot = info.Slot;
}

void PickAtCursorOnCommand(int wheelStep)
{
    CursorInfoBlock& info = g_CursorInfo;
    UpdateCursorCellInfo();
    PickObjectAtCursor();
    if (wheelStep != 0 && (info.PickKind == kPickPointSchedule || info.PickKind == kPickStation)) {
        const int last = std::max(info.EntryCount - 1, 0);
        // Steps one entry from the pick just made, whatever the size of wheelStep, and stops at
        // the ends: with three entries, 2 + 1 stays 2.
        info.Selection = std::clamp(info.Selection + (wheelStep > 0 ? 1 : -1), 0, last);
        // The pick above recorded this same cell, so the update keeps the new Selection instead of
        // resetting it.
        UpdateCursorCellInfo();
        PickObjectAtCursor();
    }
    // Prepares the following command, wrapping at the end: with three entries 0 becomes 1 and 2
    // becomes 0. An empty list gives 0 as well, since 1 is greater than -1.
    ++info.Selection;
    if (info.Selection > info.EntryCount - 1)
        info.Selection = 0;
}
