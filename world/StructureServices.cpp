/*
 * Manages the lifetime of the structure objects, which live in global pointers, and connects them
 * to the save and colouring code. Creation stops at the first failure; destruction runs in the
 * reverse order of creation and tolerates null pointers, so it also clears away a half-built
 * world. Resetting keeps the objects in place.
 */
#include "world/StructureServices.h"

#include "core/AppError.h"
#include "core/GameHooks.h"
#include "world/ConstructionManager.h"
#include "world/IsoProjection.h"
#include "world/StationTable.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/StructPlacement.h"
#include "world/StructureColourSource.h"
#include "world/StructureSections.h"
#include "world/TrackOccupancy.h"
#include "world/TrackShapes.h"

#include <cstring>
#include <new>

namespace {

int FailStructureWorld(const char* what)
{
    TracePrintf("The world load ran out of memory for %s.\n", what);
    *GetAppErrorCode() = kStructureWorldErrorCode;
    return 0;
}

// Leaves an existing object alone, so repeated creation does not leak it; the nothrow form turns a
// failed allocation into null instead of an exception.
template <typename T>
bool CreateStructureObject(T*& pointer)
{
    if (pointer == nullptr)
        pointer = new (std::nothrow) T();
    return pointer != nullptr;
}

} // namespace

int CreateStructureWorld()
{
    if (!CreateStructureObject(g_pStructCatalog))
        return FailStructureWorld("the structure catalogue");
    InitStructCatalog();

    if (!CreateStructureObject(g_pStructMap))
        return FailStructureWorld("the structure grid");
    // This table is a global array, not part of the grid object, so a previous world's flags would
    // otherwise survive.
    std::memset(g_CellFlagTable, 0, sizeof(g_CellFlagTable));
    if (!AllocateStructMap(g_pStructMap))
        return FailStructureWorld("the structure grid's cells");

    if (!CreateStructureObject(g_pIsoProjection))
        return FailStructureWorld("the isometric projection");
    InitIsoProjection(g_pIsoProjection);

    if (!CreateStructureObject(g_pNextTrackPieceTable))
        return FailStructureWorld("the next-track-piece table");
    BuildTrackPiecePaths();

    if (!CreateStructureObject(g_pStationTable))
        return FailStructureWorld("the station table");
    g_pStationTable->InitStationTable();

    if (!CreateStructureObject(g_pConstructionManager))
        return FailStructureWorld("the construction sites");
    g_pConstructionManager->Reset();
    return 1;
}

void FreeStructureWorld()
{
    if (g_pStructMap != nullptr && g_pStructMap->Allocated())
        RemoveAllStructures();
    // Member calls need this null test, whereas the plain deletes below accept null.
    if (g_pConstructionManager != nullptr) {
        g_pConstructionManager->Clear();
        g_pConstructionManager->FreeAllSites();
        delete g_pConstructionManager;
        // Null here lets a later CreateStructureWorld build a new manager instead of reusing a
        // dangling pointer.
        g_pConstructionManager = nullptr;
    }
    delete g_pStationTable;
    g_pStationTable = nullptr;
    delete g_pNextTrackPieceTable;
    g_pNextTrackPieceTable = nullptr;
    delete g_pIsoProjection;
    g_pIsoProjection = nullptr;
    delete g_pStructMap;
    g_pStructMap = nullptr;
    delete g_pStructCatalog;
    g_pStructCatalog = nullptr;
}

void ResetStructureWorld()
{
    if (g_pStructMap != nullptr && g_pStructMap->Allocated())
        RemoveAllStructures();
    if (g_pStationTable != nullptr)
        g_pStationTable->InitStationTable();
}

void InstallStructureServices()
{
    InstallStructureSections();
    InstallConstructionServices();
    SetTerrainColourSource(GetStructureColourSource());
}

void RemoveStructureServices()
{
    RemoveStructureSections();
    RemoveConstructionServices();
    // Null selects the built-in empty source, so later colouring sees no structures or stations.
    SetTerrainColourSource(nullptr);
}
