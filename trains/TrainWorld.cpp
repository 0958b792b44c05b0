#include "trains/TrainWorld.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "ui/DiagramWizard.h"
#include "trains/EdgeLines.h"
#include "trains/PointScheduleSection.h"
#include "trains/StationStops.h"
#include "trains/StationTimetableSection.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainSections.h"
#include "ui/TrainSelection.h"
#include "ui/UiMapViews.h"

void CreateTrainWorld()
{
    delete g_pTrainOperation;
    g_pTrainOperation = new CTrainOperation();
    g_pTrainOperation->ResetTrains();
    InstallTrainSections();
    InstallTrainPostLoadHooks();
    InstallStationStopHooks();
    // The selection: the platform marks become train marks after a load.
    InstallTrainSelection();
    // The diagram wizard: its start and end, and the stops of its train.
    InstallDiagramWizard();
    // The trains' cells, which the new-game set-up and the save preparation
    // keep for the slot previews.
    g_GameHooks.SnapshotTrainBlockPositions = ::SnapshotTrainBlockPositions;
    CreateStationTimetables();
    CreatePointSchedules();
    // After the car models, whose slots 60..75 the edge vehicles prepare.
    CreateEdgeLines();
}

void FreeTrainWorld()
{
    RemoveTrainSections();
    RemoveTrainPostLoadHooks();
    RemoveStationStopHooks();
    RemoveTrainSelection();
    RemoveDiagramWizard();
    ReleaseHook(g_GameHooks.SnapshotTrainBlockPositions, ::SnapshotTrainBlockPositions);
    delete g_pTrainOperation;
    g_pTrainOperation = nullptr;
    FreeEdgeLines();
    FreePointSchedules();
    FreeStationTimetables();
}
