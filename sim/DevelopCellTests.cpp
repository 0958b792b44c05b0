/*
 * Answers the neighbourhood questions of the development step by reading the map directly, with no
 * state of its own. GetDevelopGroundCell is the gate to the structure grid: both stamp scans go
 * through it, so missing grids and cells beyond the edge are skipped instead of read. The scans
 * walk a square table of bytes around a point. CountInStamp adds up what a small test function
 * returns for each cell, and FindBestInStamp uses the bytes as weights to pick one cell.
 */
#include "sim/DevelopCellTests.h"

#include "sim/DevelopStamps.h"
#include "world/MapData.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

int IsHouseCell(const StructCell& cell)
{
    return cell.Kind == kKindHouse ? 1 : 0;
}

// The values act as weights in the sum of CountInStamp. CheckCell demolishes a house at a sum of
// 2, which one cell of kind 19 or two of kind 17 reach.
int TallBuildingScore(const StructCell& cell)
{
    switch (cell.Kind) {
    case 17:
    case 18:
        return 1;
    case 19:
    case 20:
        return 2;
    case 41:
        return cell.Index == 4 ? 2 : 0;
    default:
        return 0;
    }
}

int IsParkCell(const StructCell& cell)
{
    return cell.Kind == kKindPark ? 1 : 0;
}

int IsConvenienceStoreCell(const StructCell& cell)
{
    return cell.Kind == kKindConvenienceStore ? 1 : 0;
}

int IsFamilyRestaurantCell(const StructCell& cell)
{
    return cell.Kind == kKindFamilyRestaurant ? 1 : 0;
}

int IsRoadJunctionCell(const StructCell& cell)
{
    return cell.Kind == kKindRoad && (cell.Index == 2 || cell.Index == 3) ? 1 : 0;
}

int IsRoadOrCrossingCell(const StructCell& cell)
{
    if (cell.Kind == kKindRoad) {
        return 1;
    }
    // Both ends of the crossing range count, so a track piece that carries a road is treated like
    // a road.
    return cell.Kind == kKindTrack && cell.Index >= kFirstCrossingPart && cell.Index <= kLastCrossingPart ? 1 : 0;
}

int IsSchoolCell(const StructCell& cell)
{
    return cell.Kind == kKindSchool ? 1 : 0;
}

int IsShrineCell(const StructCell& cell)
{
    return cell.Kind == 33 ? 1 : 0;
}

int IsExhibitionHallCell(const StructCell& cell)
{
    return cell.Kind == 29 ? 1 : 0;
}

int IsGolfCourseCell(const StructCell& cell)
{
    return cell.Kind == 31 ? 1 : 0;
}

int IsTennisCourtCell(const StructCell& cell)
{
    return cell.Kind == 24 && cell.Index == 1 ? 1 : 0;
}

int IsBuildingCell(const StructCell& cell)
{
    return cell.Kind >= kKindHouse && cell.Kind <= kKindLandmark ? 1 : 0;
}

int IsMidRiseThreeCell(const StructCell& cell)
{
    return cell.Kind == 18 && cell.Index == 2 ? 1 : 0;
}

bool HaveDevelopWorld()
{
    // Each pointer is tested before its grid is asked whether it is allocated, so the order of the
    // terms matters.
    return g_pStructMap && g_pStructMap->Allocated() && g_pMapData && g_pMapData->Grid.Allocated();
}

StructCell* GetDevelopGroundCell(int x, int y, int* level)
{
    if (!HaveDevelopWorld() || !IsStructMapCell(x, y))
        return nullptr;
    const int ground = GetTerrainLevel(x, y);
    if (!IsStructLevel(ground))
        return nullptr;
    // The level is written only on success; after a null result the caller's variable keeps its
    // old value.
    if (level != nullptr)
        *level = ground;
    return &g_pStructMap->Cell(ground, x, y);
}

StructCell* GetDevelopGroundCell(int x, int y)
{
    return GetDevelopGroundCell(x, y, nullptr);
}

int CountInStamp(int stamp, int x, int y, DevelopCellTest test)
{
    // An unknown stamp or a missing test gives 0, which builders that cap their numbers read as an
    // empty neighbourhood.
    if (stamp < 0 || stamp >= kDevelopStampCount || !test)
        return 0;
    const DevelopStamp& s = g_DevelopStamps[stamp];
    int sum = 0;
    for (int j = 0; j < s.Size; ++j)
        for (int i = 0; i < s.Size; ++i) {
            if (s.Bytes[j * s.Size + i] == 0)
                continue;
            // Radius shifts table positions so that the middle falls on (x, y). With Size 5 and
            // Radius 2 around (20, 20), i = 0 and j = 4 mean cell (18, 22). Cells off the map add
            // nothing, so sums tend to be smaller near the edge.
            const StructCell* cell = GetDevelopGroundCell(x - s.Radius + i, y - s.Radius + j);
            if (cell)
                sum += test(*cell);
        }
    return sum;
}

// The outputs are written only when a match is found, so callers must test the result before using
// them.
bool FindBestInStamp(int stamp, int x, int y, int kind, int index, int* outX, int* outY)
{
    if (stamp < 0 || stamp >= kDevelopStampCount)
        return false;
    const DevelopStamp& s = g_DevelopStamps[stamp];
    int best = 0;
    bool found = false;
    for (int j = 0; j < s.Size; ++j)
        for (int i = 0; i < s.Size; ++i) {
            const int byte = s.Bytes[j * s.Size + i];
            // Only strictly smaller bytes are skipped, which lets a later equal one replace the
            // match: of matching cells with bytes 3, 5 and 5 the third wins.
            if (byte == 0 || byte < best)
                continue;
            const int cx = x - s.Radius + i;
            const int cy = y - s.Radius + j;
            const StructCell* cell = GetDevelopGroundCell(cx, cy);
            if (!cell || cell->Kind != kind || (index >= 0 && cell->Index != index))
                continue;
            // The bar rises only for a cell that matched, so a strong byte over another kind of
            // structure does not shut out a weaker match.
            best = byte;
            found = true;
            *outX = cx;
            *outY = cy;
        }
    return found;
}
