/*
 * Defines the shared pointers to the world managers, null until something installs a manager. They
 * are plain pointers that free nothing themselves, so whoever owns a manager must keep it alive
 * while its pointer is set and clear the pointer afterwards.
 */
#include "core/WorldPointers.h"

CStructMap* g_pStructMap = nullptr;
CStructCatalog* g_pStructCatalog = nullptr;
CMapData* g_pMapData = nullptr;
CTrainOperation* g_pTrainOperation = nullptr;
CTrainDataManager* g_pTrainDataManager = nullptr;
CTrainModelManager* g_pTrainModelManager = nullptr;
CStationTable* g_pStationTable = nullptr;
StationTimetableRecord* g_pStationTimetables = nullptr;
DiagramRecord* g_pDiagramRecords = nullptr;
EdgeLineBlock* g_pEdgeLines = nullptr;
CEventObjectManeger* g_pEventObjectManeger = nullptr;
CConstructionManager* g_pConstructionManager = nullptr;
CDevelopManager* g_pDevelopManager = nullptr;
CAreaSelector* g_pAreaSelector = nullptr;
FactoryScanState* g_pFactoryScan = nullptr;
NextTrackPieceTable* g_pNextTrackPieceTable = nullptr;
CIsoProjection* g_pIsoProjection = nullptr;
