#include "sim/DevelopCellTests.h"

#include "world/StructMap.h"

int IsHouseCell(const StructCell& cell)
{
    return cell.Kind == 11 ? 1 : 0;
}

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
    return cell.Kind == 37 ? 1 : 0;
}

int IsConvenienceStoreCell(const StructCell& cell)
{
    return cell.Kind == 21 ? 1 : 0;
}

int IsFamilyRestaurantCell(const StructCell& cell)
{
    return cell.Kind == 22 ? 1 : 0;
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
    return cell.Kind == kKindTrack && cell.Index >= kFirstCrossingPart && cell.Index <= kLastCrossingPart ? 1 : 0;
}

int IsSchoolCell(const StructCell& cell)
{
    return cell.Kind == 39 ? 1 : 0;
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
    return cell.Kind >= 11 && cell.Kind <= 41 ? 1 : 0;
}

int IsMidRiseThreeCell(const StructCell& cell)
{
    return cell.Kind == 18 && cell.Index == 2 ? 1 : 0;
}
