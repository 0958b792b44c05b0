#pragma once
// What the new game's set-up and the fixes after a load (ui/GameSetup) write
// besides the header, the clock, the windows and the economy: the interface's
// texture entries and message queue, the timetable stamps, the area
// statistics, the land and property tables, the nearby-property list, the
// event slots, their routes and the water craft's field searches, the
// highlighted structure, the train-type list, the trains' platform marks and
// the diagram wizard. Told to a test's KeptGlobals, which puts them back.
#include "sim/AreaStats.h"
#include "sim/EventRoute.h"
#include "sim/EventSlot.h"
#include "sim/LandPrice.h"
#include "sim/NearbyPropertyList.h"
#include "sim/PropertyTable.h"
#include "sim/WaterRoute.h"
#include "trains/TrainTypeList.h"
#include "ui/DiagramWizard.h"
#include "ui/GameMessages.h"
#include "ui/TrainSelection.h"
#include "ui/UiFrame.h"
#include "ui/UiTextures.h"
#include "ui/WizardStopList.h"
#include "world/StructMap.h"
#include "world/TrackOccupancy.h"
#include "tests/support/KeptGlobals.h"

inline void KeepGameSetupState(KeptGlobals& kept)
{
    kept.Keep(g_UiTextures, g_AdvisorFaces, g_MessageQueue, g_PointStamps, g_StationStamps, g_AreaStats, g_CityStats,
              g_AirportCell, g_EventSchedulingWords, g_LandPriceTable, g_PropertyTable, g_PropertyPass,
              g_PropertyBalance, g_FacilityBalances, g_CellFlagTable, g_NearbyPropertyList, g_EventSlots,
              g_EventRouteX, g_EventRouteY, g_EventRouteH, g_WaterFieldSearch, g_HighlightedStructure,
              g_TrainTypeList, g_TrainPlatformMarks, g_DiagramWizard, g_WizardStopList);
}
