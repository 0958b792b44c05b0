/*
 * Checks, writes and takes down structures on the grid, together with the records that hang on
 * them: column ranges, crossing flags, lights, construction sites, road junctions and station
 * entries. CheckPlacement judges a position and gathers the affected cells, while PlaceStructure
 * clears what stands in the way through RemoveStructure and then writes the owner cell and the
 * cells belonging to it. RemoveStructure accepts a cell of a structure, finds the owner and undoes
 * the same steps. The two call each other, and the grid's Busy flag tells a removal whether it
 * runs inside a placement. Stations have their own writer, PlaceStationCells, which works on
 * g_pStructMap.
 */
#include "world/StructPlacement.h"

#include "core/GameHooks.h"
#include "world/AffectedCells.h"
#include "world/ConstructionManager.h"
#include "world/ConstructionMaterials.h"
#include "world/MapData.h"
#include "world/PortLayout.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"
#include "world/TrackCellStatus.h"
#include "world/TrackShapes.h"

#include <algorithm>
#include <utility>

namespace {

// Kinds that CheckPlacement refuses unless every cell of the footprint has its terrain exactly at
// the placement level. Track, lines and roads are absent, so they may be raised or sunk.
constexpr int kPlaceKindGroundRule[] = {1,  2,  4,  11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22,
                                        23, 24, 25, 26, 29, 30, 31, 33, 34, 35, 36, 37, 38, 39, 41};
// Results of GetCellOwnershipClass that CheckPlacement treats as immovable: a structure of either
// class refuses the placement instead of being listed for clearing.
constexpr int kPlaceOwnershipPark = 3;
constexpr int kPlaceOwnershipLine = 4;
// The one index of kKindWaterside that CheckPlacement accepts on a dry cell.
constexpr int kPlaceWatersidePond = 6;

// Extents and height of a type as placement counts them: the record's
// sizes for direction 0 and its height, the rules of the support-column
// pseudo-kind 56, and 1 x 1 x 1 for everything else without a record.
struct PlaceFootprint {
    int W;
    int D;
    int H;
};

// Sizes are for direction 0; callers swap W and D themselves when the direction is odd.
PlaceFootprint PlaceTypeFootprint(int kind, int index)
{
    // Kind 56 is answered before the catalogue is asked: index 0 covers 1 x 4 cells and two
    // levels, its other indices a single cell.
    if (kind == kKindGradientParts)
        return index == 0 ? PlaceFootprint{1, 4, 2} : PlaceFootprint{1, 1, 1};
    const StructTypeRecord* record = GetStructRecord(kind, index);
    if (!record)
        return {1, 1, 1};
    return {record->sizeX, record->sizeY, record->heightLevels};
}

bool PlaceMustStandOnGround(int kind)
{
    return std::find(std::begin(kPlaceKindGroundRule), std::end(kPlaceKindGroundRule), kind) !=
           std::end(kPlaceKindGroundRule);
}

bool PlaceIsCrossingPart(int kind, int index)
{
    return kind == kKindTrack && index >= kFirstCrossingPart && index <= kLastCrossingPart;
}

// Must hold before PlaceTerrain is called, which dereferences g_pMapData without a check of its
// own.
bool PlaceTerrainReady()
{
    return g_pMapData && g_pMapData->Grid.Allocated();
}

const TerrainCell& PlaceTerrain(int x, int y)
{
    return g_pMapData->Grid.Cell(x, y);
}

bool PlaceIsWaterOrShore(const TerrainCell& cell)
{
    return (cell.Flags & (kCellWater | kCellShore)) != 0;
}

// The inverse of DecodeYardOffset: 3 becomes 0x03 and -3 becomes 0x83. Only seven bits of size are
// kept, so offsets must stay within -127..127.
uint8_t PlaceEncodeYardOffset(int value)
{
    return value < 0 ? static_cast<uint8_t>(((-value) & 0x7F) | 0x80) : static_cast<uint8_t>(value & 0x7F);
}

// The shared exit for refusals: it also raises PlacementFailed, so a refusal that returned the
// constant directly would leave that flag unset.
int PlaceRefuse()
{
    g_AffectedCells.PlacementFailed = 1;
    return kPlacementRefused;
}

// A cell becomes empty and its column's range follows; with `ground` not -1
// the column's crossing flag is recomputed for that level.
void PlaceEmptyCell(CStructMap* grid, int level, int x, int y, int ground)
{
    // Cells off the grid are skipped here, so callers can loop over a footprint or yard without
    // clipping it to the map.
    if (!IsStructMapCell(x, y) || !IsStructLevel(level))
        return;
    grid->Cell(level, x, y) = kEmptyStructCell;
    // The range is recomputed from the column's cells, so this has to follow the write above.
    UpdateColumnLevelRange(grid, x, y);
    if (ground >= 0)
        UpdateCrossingFlag(grid, x, y, ground);
}

// The continuation cells of a w x d footprint with its owner at (x, y),
// each pointing back to the owner, and their columns' ranges; with `ground`
// not -1 each column's crossing flag is recomputed for that level.
void PlaceContinuationCells(CStructMap* grid, int level, int x, int y, int w, int d, int ground)
{
    for (int r = 0; r < d; ++r) {
        for (int c = 0; c < w; ++c) {
            // The owner cell was written by the caller and must not be turned into a continuation
            // cell.
            if (r == 0 && c == 0)
                continue;
            const int cx = x - c;
            const int cy = y - r;
            if (!IsStructMapCell(cx, cy))
                continue;
            // The owner has the highest x and y, so the offsets are never negative. With the owner
            // at (10, 20), c = 2 and r = 1 write cell (8, 19) with offsets 2 and 1, which
            // RemoveStructure adds to get back to (10, 20).
            grid->Cell(level, cx, cy) = {kKindContinuation, 1, 0, 0, static_cast<uint8_t>(c), static_cast<uint8_t>(r),
                                         kNoTrackPart, kNoTrackPart};
            UpdateColumnLevelRange(grid, cx, cy);
            if (ground >= 0)
                UpdateCrossingFlag(grid, cx, cy, ground);
        }
    }
}

// The four upper cells of a slope part with its owner at (x, y): parts 215,
// 216, 218, 217 in placement order.
void PlaceSlopeUpperCell(int direction, int k, int x, int y, int* outX, int* outY)
{
    // Distance of the part's cell from the owner along the slope.
    static constexpr int kStepFromOwner[2][4] = {{3, 2, 1, 0}, {0, 1, 2, 3}};
    // Directions 0 and 1 put part 215 farthest from the owner, 2 and 3 put it over the owner. For
    // direction 0 and owner (10, 20) the parts 215, 216, 218, 217 land on y = 17, 18, 19, 20.
    const int step = kStepFromOwner[(direction & 3) >= 2 ? 1 : 0][k];
    // Even directions run along y, odd ones along x.
    if ((direction & 1) == 0) {
        *outX = x;
        *outY = y - step;
    } else {
        *outX = x - step;
        *outY = y;
    }
}

// Indexed by the same k as the step table in PlaceSlopeUpperCell; the two orders must change
// together.
constexpr int kPlaceSlopeUpperParts[4] = {215, 216, 218, 217};

// The body of PlaceStructure, run with the grid's busy flag set.
void PlaceStructureBody(CStructMap* grid, int kind, int index, int dir, int x, int y, int level, int ownerDx,
                        int ownerDy)
{
    // Nothing has been touched yet, so a road that cannot cross here leaves the grid as it was.
    if (kind == kKindRoad && CanRoadCrossCell(grid, x, y) == 0)
        return;

    const int ground = PlaceTerrain(x, y).Level;

    // A shareable track part joins the parts already in the cell.
    StructCell& target = grid->Cell(level, x, y);
    if (kind == kKindTrack && (GetStructFlags(kKindTrack, index) & kStructFlagSharedTrack) != 0 &&
        target.Kind == kKindTrack) {
        // A part already in the cell is not entered a second time.
        if (target.Index == index || target.SecondPart == index || target.ThirdPart == index)
            return;
        // The second slot is tried first, then the third. When neither can take the part, or the
        // first part is not shareable, control falls through and the cell is cleared and rewritten
        // with the new part alone. The returns need no range update because the cell was already
        // occupied.
        if ((GetStructFlags(kKindTrack, target.Index) & kStructFlagSharedTrack) != 0) {
            if (target.SecondPart == kNoTrackPart && target.ThirdPart != target.Index) {
                target.SecondPart = static_cast<uint8_t>(index);
                return;
            }
            if (target.ThirdPart == kNoTrackPart && target.SecondPart != target.Index) {
                target.ThirdPart = static_cast<uint8_t>(index);
                return;
            }
        }
    }

    // A road over a plain straight becomes a level crossing.
    if (kind == kKindRoad && target.Kind == kKindTrack && target.Index >= 32 && target.Index <= 47 &&
        IsBasicStraightTrack(target.Index)) {
        // The crossing takes its direction from the straight, not from the road: 1 over parts 32
        // and 42, 0 over the others. Kind and index change here, before the footprint and flags
        // are looked up, so everything below handles a crossing and the loop clears the old
        // straight first.
        dir = (target.Index == 32 || target.Index == 42) ? 1 : 0;
        kind = kKindTrack;
        index = kFirstCrossingPart;
    }

    PlaceFootprint fp = PlaceTypeFootprint(kind, index);
    if (dir & 1)
        std::swap(fp.W, fp.D);
    const uint16_t flags = GetStructFlags(kind, index);
    const bool track = kind == kKindTrack;

    // Clear what stands in the way.
    for (int r = 0; r < fp.D; ++r) {
        for (int c = 0; c < fp.W; ++c) {
            const int cx = x - c;
            const int cy = y - r;
            if (!IsStructMapCell(cx, cy))
                continue;
            // The scan starts one level below the structure, but down there only a ski resort is
            // removed; other structures directly underneath stay.
            for (int lv = std::max(level - 1, 0); lv <= std::min(level + fp.H - 1, kStructLevels - 1); ++lv) {
                if (grid->Cell(lv, cx, cy).Kind != kKindEmpty) {
                    if (lv >= level || GetCellKind(lv, cx, grid, cy) == kKindSkiResort)
                        RemoveStructure(grid, cx, cy, lv, 1);
                } else if (track && level >= ground) {
                    // Track passing over a building that stands on the ground: with ground 2 and
                    // track at level 4, a building three levels high reaches 2 + 3 = 5 and is
                    // removed, while one of two levels ends at 4 and stays. CheckPlacement applies
                    // the same test.
                    if (IsStructLevel(ground)) {
                        const int k = GetCellKind(ground, cx, grid, cy);
                        if (k != kKindEmpty && k != kKindTrack &&
                            GetStructHeightLevels(k, GetCellIndex(ground, cx, grid, cy)) + ground > level)
                            RemoveStructure(grid, cx, cy, ground, 1);
                    }
                    if (level >= 2 && GetCellKind(level - 2, cx, grid, cy) == kKindSkiResort)
                        RemoveStructure(grid, cx, cy, level - 2, 1);
                }
            }
            if (track) {
                const TrackCellStatus status = RefineTrackCellStatus(grid, cx, cy, level, 0);
                // The removal goes by the level the status reports, not by the level being laid.
                if (status.Status == kTrackCellClear)
                    RemoveStructure(grid, cx, cy, status.Level, 1);
            }
        }
    }

    // Written only after the clearing loop, since a removal would empty the cell again.
    StructCell& owner = grid->Cell(level, x, y);
    owner = {static_cast<uint8_t>(kind), static_cast<uint8_t>(index), static_cast<uint8_t>(dir), 0, 0, 0,
             kNoTrackPart, kNoTrackPart};
    UpdateColumnLevelRange(grid, x, y);
    UpdateCrossingFlag(grid, x, y, ground);

    const bool roadLinked = kind == kKindRoad || PlaceIsCrossingPart(kind, index);
    // The last argument is 1 after a placement and 0 after a removal, as in RemoveStructure.
    if (roadLinked)
        UpdateRoadJunctions(grid, x, y, level, 1);

    // Yard cells are owner-kind cells that use the two offset bytes for a signed distance to their
    // factory, port or parent. They are placed one by one with offsets from the caller and so get
    // no continuation cells.
    const bool yardCell = (kind == kKindFactory && index >= 3) || kind == kKindMaterialYard ||
                          (kind == kKindPort && index >= 1);
    if (yardCell) {
        StructCell& yard = grid->Cell(level, x, y);
        yard.State = 0;
        yard.OwnerDx = PlaceEncodeYardOffset(ownerDx);
        yard.OwnerDy = PlaceEncodeYardOffset(ownerDy);
    } else {
        PlaceContinuationCells(grid, level, x, y, fp.W, fp.D, ground);
    }

    // A slope also fills the level above its four cells. On the top level there is no room for
    // these parts and they are left out.
    if (track && index == kSlopeTrackPart && level + 1 < kStructLevels) {
        for (int k = 0; k < 4; ++k) {
            int ux = 0;
            int uy = 0;
            PlaceSlopeUpperCell(dir, k, x, y, &ux, &uy);
            if (!IsStructMapCell(ux, uy))
                continue;
            grid->Cell(level + 1, ux, uy) = {kKindTrack, static_cast<uint8_t>(kPlaceSlopeUpperParts[k]),
                                             static_cast<uint8_t>(dir), 0, 0, 0, kNoTrackPart, kNoTrackPart};
            UpdateColumnLevelRange(grid, ux, uy);
            UpdateCrossingFlag(grid, ux, uy, ground);
        }
    }

    if (flags & kStructFlagLit)
        SeedStructLightSchedule(x, y, kind, index);
    if (flags & kStructFlagConstructionSite)
        StartConstructionSite(x, y, level);
    // The hook is optional and is told about roads and crossings only. For a road turned into a
    // crossing, index is already the crossing part.
    if (roadLinked && g_GameHooks.DevelopStructurePlaced)
        g_GameHooks.DevelopStructurePlaced(x, y, level, index);
}

} // namespace

// Writes no grid cell itself; it walks the footprint and collects the cells concerned in the
// affected-cell lists. One bad cell refuses at once, with the cells gathered so far left in the
// lists, while an obstacle that can be removed only changes the result to
// kPlacementFitsAfterClearing. platformLength matters only for stations.
int CheckPlacement(CStructMap* grid, int kind, int index, int dir, int x, int y, int level, int platformLength)
{
    if (!grid || !grid->Allocated() || !PlaceTerrainReady())
        return PlaceRefuse();

    PlaceFootprint fp = PlaceTypeFootprint(kind, index);
    // Set before the swap below, so the longer platform turns with the direction.
    if (kind == kKindStation && platformLength > 5)
        fp.W = 7;
    if (dir & 1)
        std::swap(fp.W, fp.D);
    // The whole height has to fit: a type three levels high may stand at level 13 (13 to 15) but
    // not at 14.
    if (level < 0 || level + fp.H - 1 >= kStructLevels)
        return PlaceRefuse();

    const uint16_t flags = GetStructFlags(kind, index);
    const bool track = kind == kKindTrack;
    const bool groundRule = PlaceMustStandOnGround(kind);
    int result = kPlacementFits;

    for (int r = 0; r < fp.D; ++r) {
        for (int c = 0; c < fp.W; ++c) {
            const int cx = x - c;
            const int cy = y - r;
            if (!IsStructMapCell(cx, cy))
                return PlaceRefuse();
            const TerrainCell& terrain = PlaceTerrain(cx, cy);
            const int ground = terrain.Level;

            // Tested for each cell, so a footprint across a step in the terrain is refused.
            if (groundRule && level != ground)
                return PlaceRefuse();
            if (kind == kKindAirport && ground != 2)
                return PlaceRefuse();
            // A material yard may lie at or below the ground level, never above it.
            if (kind == kKindMaterialYard && level > ground)
                return PlaceRefuse();
            // Nothing lies above the top level.
            if (kind == kKindStation && level + 1 < kStructLevels &&
                GetCellOwnershipClass(grid, level + 1, cx, cy) == kPlaceOwnershipLine)
                return PlaceRefuse();

            if (PlaceIsWaterOrShore(terrain)) {
                if (track) {
                    // Over water, track is refused from the cell's ground level up to level 2, and
                    // a slope from one level lower. With ground 1, a straight is refused at levels
                    // 1 and 2 and a slope at 0, 1 and 2; higher or deeper track goes on to the
                    // checks below.
                    if (level <= 2 && level > (index == kSlopeTrackPart ? ground - 2 : ground - 1))
                        return PlaceRefuse();
                } else if (flags & kStructFlagWaterside) {
                    // For waterside and on-water types the first water or shore cell settles the
                    // answer; later cells and occupants are not looked at.
                    if (level == 2)
                        return kPlacementFits;
                    return PlaceRefuse();
                } else if (flags & kStructFlagOnWater) {
                    return kPlacementFits;
                } else {
                    return PlaceRefuse();
                }
            } else if (kind == kKindWaterside) {
                if (index != kPlaceWatersidePond || level != ground || terrain.Uneven == 1)
                    return PlaceRefuse();
            } else if (!track && terrain.Uneven == 1) {
                // On uneven ground a type without the no-slope flag still has to stand above the
                // level GetTerrainLevelOrDefault reports.
                if ((flags & kStructFlagNoSlope) != 0 || GetTerrainLevelOrDefault(cx, cy) >= level)
                    return PlaceRefuse();
            }

            // Track over the ground: a structure standing there that reaches
            // the track's level is in the way.
            if (track && level > ground && IsStructLevel(ground)) {
                // Needed because the level scan below starts at the track's own level and would
                // miss a tall building whose base is lower. Track on the ground is passed over
                // here.
                const int k = GetCellKind(ground, cx, grid, cy);
                const int i = GetCellIndex(ground, cx, grid, cy);
                if (k != kKindEmpty && k != kKindTrack && GetStructHeightLevels(k, i) + ground > level) {
                    AddAffectedCell(cx, cy, ground);
                    AddSecondAffectedCell(k, i, 0, cx, cy, ground, 0);
                    result = kPlacementFitsAfterClearing;
                }
            }

            // Anything but track is checked from the ground up: an item one level high at level 4
            // over ground 2 scans levels 2, 3 and 4. Track scans only the levels it fills.
            const int from = (!track && level > ground) ? ground : level;
            for (int lv = std::max(from, 0); lv <= level + fp.H - 1; ++lv) {
                const StructCell& cell = grid->Cell(lv, cx, cy);
                if (cell.Kind == kKindEmpty) {
                    if (kind == kKindRoad && CanRoadCrossCell(grid, cx, cy) == 0)
                        return PlaceRefuse();
                    if (lv == ground)
                        AddAffectedCell(cx, cy, lv);
                    continue;
                }
                // A continuation cell answers with its owner's kind; yard cells keep the kind they
                // hold.
                const int k = cell.Kind == kKindContinuation ? GetCellKind(lv, cx, grid, cy) : cell.Kind;
                if (k == kKindTrack) {
                    const bool thereShares = (GetStructFlags(kKindTrack, cell.Index) & kStructFlagSharedTrack) != 0;
                    const bool newShares = (flags & kStructFlagSharedTrack) != 0;
                    // Two shareable parts can live in one cell, so they need no clearing.
                    // Otherwise new track or a station replaces the old track, a road may only
                    // cross it, and other kinds are refused.
                    if (!thereShares || !newShares) {
                        if (track || kind == kKindStation) {
                            AddAffectedCell(cx, cy, lv);
                            result = kPlacementFitsAfterClearing;
                        } else if (kind == kKindRoad) {
                            const int part = cell.Index;
                            if (!IsBasicStraightTrack(part))
                                return PlaceRefuse();
                            // A road must cross at right angles. Parts 32 and 42 count as parity 1
                            // and refuse roads of direction 1 and 3; the other basic straights
                            // count as 0 and refuse 0 and 2.
                            const int parity = (part == 32 || part == 42) ? 1 : 0;
                            if (parity == (dir & 1))
                                return PlaceRefuse();
                            if (CanRoadCrossCell(grid, cx, cy) == 0)
                                return PlaceRefuse();
                        } else {
                            return PlaceRefuse();
                        }
                    } else if (cell.SecondPart != kNoTrackPart &&
                               (GetStructFlags(kKindTrack, cell.SecondPart) & kStructFlagSharedTrack) == 0) {
                        AddAffectedCell(cx, cy, lv);
                        result = kPlacementFitsAfterClearing;
                    }
                    continue;
                }
                // Only station types 0..4 may replace an existing station.
                if (k == kKindStation && !(kind == kKindStation && index >= 0 && index <= 4))
                    return PlaceRefuse();
                const int ownership = GetCellOwnershipClass(grid, lv, cx, cy);
                if (ownership == kPlaceOwnershipPark || ownership == kPlaceOwnershipLine)
                    return PlaceRefuse();
                if (kind != kKindStation) {
                    AddAffectedCell(cx, cy, lv);
                    result = kPlacementFitsAfterClearing;
                } else if (GetStructHeightLevels(k, GetCellIndex(lv, cx, grid, cy)) + ground > level) {
                    // A station needs clearing only for what reaches above its base level: at
                    // level 5 over ground 2, a building of height 3 may stay and one of height 4
                    // must go. PlaceStationCells removes by the same comparison.
                    AddAffectedCell(cx, cy, lv);
                    result = kPlacementFitsAfterClearing;
                }
            }
        }
    }
    return result;
}

// Does not repeat CheckPlacement: it removes obstacles without asking, and ignores positions off
// the grid. ownerDx and ownerDy are used by yard cells only.
void PlaceStructure(CStructMap* grid, int kind, int index, int direction, int x, int y, int level, int ownerDx,
                    int ownerDy)
{
    if (!grid || !grid->Allocated() || !PlaceTerrainReady() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return;
    // While Busy is 1, RemoveStructure does not put a road back where it takes out a crossing. The
    // body is a separate function so that its early returns still reach the reset. The flag is not
    // a counter; this works because RemoveStructure starts a placement only while it is 0.
    grid->Busy = 1;
    PlaceStructureBody(grid, kind, index, direction, x, y, level, ownerDx, ownerDy);
    grid->Busy = 0;
}

// Works from the given cell to the owner in order: slope top to slope, continuation to owner, yard
// cell to its factory, port or parent. Empty cells are ignored. With removeStationRecord 0 the
// cells of a station go but its table entry stays.
void RemoveStructure(CStructMap* grid, int x, int y, int level, int removeStationRecord)
{
    if (!grid || !grid->Allocated() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return;
    if (grid->Cell(level, x, y).Kind == kKindEmpty)
        return;

    // An upper cell of a slope belongs to the slope one level down.
    {
        const StructCell& cell = grid->Cell(level, x, y);
        if (cell.Kind == kKindTrack && IsSlopeUpperPart(cell.Index)) {
            // Level 0 is tested first because the lookups read the level below.
            if (level == 0 || GetCellKind(level - 1, x, grid, y) != kKindTrack ||
                GetCellIndex(level - 1, x, grid, y) != kSlopeTrackPart) {
                // A slope cell without its base goes alone.
                PlaceEmptyCell(grid, level, x, y, -1);
                return;
            }
            // The cell below may be a continuation of the slope; the next step leads from it to
            // the owner.
            --level;
        }
    }
    {
        const StructCell& cell = grid->Cell(level, x, y);
        if (cell.Kind == kKindContinuation) {
            // The reference was bound before x moves, so both offsets come from the starting cell.
            x += cell.OwnerDx;
            y += cell.OwnerDy;
            if (!IsStructMapCell(x, y))
                return;
        }
    }

    // Yard cells: a factory's or port's yard takes its owner with it; a cell
    // of a large material yard takes the whole yard.
    int bigYardSize = 0;
    {
        const StructCell& cell = grid->Cell(level, x, y);
        if (IsNegatedYardCell(cell)) {
            const int ox = x - DecodeYardOffset(cell.OwnerDx);
            const int oy = y - DecodeYardOffset(cell.OwnerDy);
            if (IsStructMapCell(ox, oy)) {
                const StructCell& o = grid->Cell(level, ox, oy);
                FactoryBlockLayout factoryYard;
                PortBlockLayout portYard;
                const bool whole =
                    (o.Kind == kKindFactory && o.Index < 3 && GetFactoryYardLayout(o.Index, o.Direction, factoryYard)) ||
                    (o.Kind == kKindPort && o.Index == 0 && GetPortYardLayout(o.Direction, portYard));
                if (whole) {
                    // The call lands on the factory or port itself, which is not a yard cell, so
                    // it goes no deeper; it clears the yard along with the building. Without a
                    // matching owner the yard cell is removed alone.
                    RemoveStructure(grid, ox, oy, level, 1);
                    return;
                }
            }
        } else if (IsMaterialYardCell(cell)) {
            // A yard cell with both offsets 0 is its own parent.
            const int px = x + DecodeYardOffset(cell.OwnerDx);
            const int py = y + DecodeYardOffset(cell.OwnerDy);
            if (IsStructMapCell(px, py) && IsMaterialYardCell(grid->Cell(level, px, py))) {
                x = px;
                y = py;
                const uint8_t state = grid->Cell(level, x, y).State;
                // The parent's state holds the yard's side length as one bit: 0x02 gives 2 x 2,
                // 0x04 gives 3 x 3, 0x08 gives 4 x 4. With none set, only the single cell is
                // removed.
                bigYardSize = (state & 0x02) ? 2 : (state & 0x04) ? 3 : (state & 0x08) ? 4 : 0;
            }
        }
    }

    // A copy, not a reference: the cell is emptied below while its kind, index and direction are
    // still needed.
    const StructCell owner = grid->Cell(level, x, y);
    if (owner.Kind == kKindEmpty)
        return;
    const int kind = owner.Kind;
    const int index = owner.Index;
    const int dir = owner.Direction;
    // Without terrain the level is -1, which matches no structure level and switches off the
    // crossing-flag updates below.
    const int ground = PlaceTerrainReady() ? PlaceTerrain(x, y).Level : -1;

    if (bigYardSize > 0) {
        for (int r = 0; r < bigYardSize; ++r)
            for (int c = 0; c < bigYardSize; ++c)
                PlaceEmptyCell(grid, level, x - c, y - r, -1);
    }

    // Called before the footprint is emptied, though a large material yard is already gone by now.
    // Stations are not reported.
    if (kind != kKindStation && g_GameHooks.DevelopStructureRemoved)
        g_GameHooks.DevelopStructureRemoved(x, y, level);

    // These sizes already take the direction into account, so no swap follows.
    int w = GetStructSizeX(kind, index, dir);
    int d = GetStructSizeY(kind, index, dir);
    bool hasYard = false;
    int yardX = 0;
    int yardY = 0;
    int yardW = 0;
    int yardD = 0;
    if (kind == kKindFactory && index < 3) {
        FactoryBlockLayout yard;
        if (GetFactoryYardLayout(index, dir, yard)) {
            hasYard = true;
            // The yard starts at this corner and grows towards higher x and y, unlike a footprint,
            // which extends from its owner towards lower ones.
            yardX = x + yard.Dx;
            yardY = y + yard.Dy;
            yardW = yard.Width;
            yardD = yard.Depth;
        }
    } else if (kind == kKindPort && index == 0) {
        PortBlockLayout yard;
        if (GetPortYardLayout(dir, yard)) {
            hasYard = true;
            yardX = x + yard.Dx;
            yardY = y + yard.Dy;
            yardW = yard.Width;
            yardD = yard.Depth;
        }
    } else if (kind == kKindStation && index <= 4 && g_pStationTable) {
        // The platform length is known only from the station record, so it has to be read before
        // the record is removed; otherwise a station of length 7 would leave cells behind.
        const StationRecord* record = g_pStationTable->FindStationAt(x, y, level);
        if (record && record->PlatformLength == 7) {
            if (dir & 1)
                d = 7;
            else
                w = 7;
        }
        if (removeStationRecord)
            g_pStationTable->RemoveStation(x, y, level);
    }

    // The company's ownership bit goes only when the structure stood at ground level; removing a
    // bridge or tunnel leaves it alone.
    if (level == ground)
        g_CellFlagTable[StructColumnOffset(x, y)] &= static_cast<uint8_t>(~kCellOwnedFlag);
    CancelConstructionSite(x, y, level);

    // The footprint is emptied without crossing updates; the flag is then recomputed for the
    // owner's column alone.
    for (int r = 0; r < d; ++r)
        for (int c = 0; c < w; ++c)
            PlaceEmptyCell(grid, level, x - c, y - r, -1);
    if (ground >= 0)
        UpdateCrossingFlag(grid, x, y, ground);
    if (hasYard) {
        for (int r = 0; r < yardD; ++r)
            for (int c = 0; c < yardW; ++c)
                PlaceEmptyCell(grid, level, yardX + c, yardY + r, ground);
    }

    if (kind == kKindTrack && index == kSlopeTrackPart && level + 1 < kStructLevels) {
        // Covers the same four cells that PlaceSlopeUpperCell fills; since all are emptied, the
        // order of the parts does not matter here.
        for (int k = 0; k < 4; ++k) {
            if ((dir & 1) == 0)
                PlaceEmptyCell(grid, level + 1, x, y - k, ground);
            else
                PlaceEmptyCell(grid, level + 1, x - k, y, ground);
        }
    }

    if (GetStructFlags(kind, index) & kStructFlagLit)
        ClearLightScheduleCell(x, y);

    const bool crossing = PlaceIsCrossingPart(kind, index);
    if (crossing || kind == kKindRoad) {
        // Taking out a crossing on its own leaves the road, put back as a new placement. Inside a
        // placement the cell is about to be reused, so no road returns.
        if (crossing && grid->Busy == 0)
            PlaceStructure(grid, kKindRoad, 0, 0, x, y, level);
        UpdateRoadJunctions(grid, x, y, level, 0);
    }

    if ((kind == kKindAirport || kind == kKindPort) && g_GameHooks.ForceRecomputeAreaStats)
        g_GameHooks.ForceRecomputeAreaStats();
}

// Levels run upward, so a slope goes, together with its upper parts, before the scan reaches them.
// Continuation cells are skipped because their owner removes them.
void RemoveAllStructures()
{
    CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated())
        return;
    for (int level = 0; level < kStructLevels; ++level) {
        for (int y = 0; y < kStructMapSide; ++y) {
            for (int x = 0; x < kStructMapSide; ++x) {
                const StructCell& cell = grid->Cell(level, x, y);
                if (cell.Kind == kKindEmpty || cell.Kind == kKindContinuation)
                    continue;
                // Decided before the removal, because the reference then shows the changed cell.
                const bool crossing = PlaceIsCrossingPart(cell.Kind, cell.Index);
                RemoveStructure(grid, x, y, level, 1);
                // The first removal of a crossing puts its road back.
                if (crossing)
                    RemoveStructure(grid, x, y, level, 1);
            }
        }
    }
}

// Writes a station of rows x length cells directly, without PlaceStructure. Even directions lay
// the length along x, odd ones along y.
void PlaceStationCells(int rows, int index, int length, int direction, int x, int y, int level)
{
    CStructMap* grid = g_pStructMap;
    if (!grid || !grid->Allocated() || !PlaceTerrainReady() || !IsStructMapCell(x, y) || !IsStructLevel(level))
        return;
    int w = length;
    int d = rows;
    if (direction & 1)
        std::swap(w, d);
    const int ground = PlaceTerrain(x, y).Level;

    for (int r = 0; r < d; ++r) {
        for (int c = 0; c < w; ++c) {
            const int cx = x - c;
            const int cy = y - r;
            if (!IsStructMapCell(cx, cy))
                continue;
            // A station above ground is cleared from the ground up, for example levels 2 to 4 at
            // level 4 over ground 2; one below ground looks at its own level only.
            for (int lv = std::max(std::min(ground, level), 0); lv <= level; ++lv) {
                if (grid->Cell(lv, cx, cy).Kind == kKindEmpty)
                    continue;
                const int k = GetCellKind(lv, cx, grid, cy);
                // Track is not removed by this loop.
                if (k == kKindEmpty || k == kKindTrack)
                    continue;
                if (GetStructHeightLevels(k, GetCellIndex(lv, cx, grid, cy)) + ground > level)
                    RemoveStructure(grid, cx, cy, lv, 1);
            }
        }
    }

    // The owner and continuation cells follow the clearing, which could otherwise remove the new
    // station's own cells.
    grid->Cell(level, x, y) = {kKindStation, static_cast<uint8_t>(index), static_cast<uint8_t>(direction), 0, 0, 0,
                               kNoTrackPart, kNoTrackPart};
    UpdateColumnLevelRange(grid, x, y);
    PlaceContinuationCells(grid, level, x, y, w, d, -1);
    UpdateCrossingFlag(grid, x, y, ground);
    // Stations light up from 18:00 to 05:00 with long fades.
    SeedLightScheduleCell(x, y, 1080, 60, 300, 60);
}
