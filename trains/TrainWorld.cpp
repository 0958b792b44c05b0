/*
 * Sets up the trains' share of the world in a fixed order and takes it down again. A repeated
 * creation first deletes the old train table.
 */
#include "trains/TrainWorld.h"

#include "core/WorldPointers.h"
#include "trains/EdgeLines.h"
#include "trains/PointScheduleSection.h"
#include "trains/StationStops.h"
#include "trains/StationTimetableSection.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainSections.h"

void CreateTrainWorld()
{
    delete g_pTrainOperation;
    g_pTrainOperation = new CTrainOperation();
    g_pTrainOperation->ResetTrains();
    InstallTrainSections();
    EnableStationStops();
    CreateStationTimetables();
    CreatePointSchedules();
    // After the car models, whose slots 60..75 the edge vehicles prepare.
    CreateEdgeLines();
}

void FreeTrainWorld()
{
    RemoveTrainSections();
    DisableStationStops();
    delete g_pTrainOperation;
    // Deleting null does nothing, so with the pointer cleared a second release cannot delete the
    // table twice.
    g_pTrainOperation = nullptr;
    FreeEdgeLines();
    FreePointSchedules();
    FreeStationTimetables();
}
