#pragma once
#include "core/SectionFile.h"

// The world pointer block: one program-wide pointer to each world manager.
// All are null until the scene's world load creates the managers in a fixed
// order, and null again after its world release. A manager whose subsystem
// is not part of the program stays null; its type is only declared here.
//
// Beside the block, and created and released in the same places: the
// container context g_pSectionFile (SectionFile.h), the input state
// g_pInputState (InputState.h) and the camera controller g_pCameraControl
// (CameraControl.h).

class CAreaSelector;
class CConstructionManager;
class CDevelopManager;
class CEventObjectManeger;
class CIsoProjection;
class CMapData;
class CStationTable;
class CStructCatalog;
class CStructMap;
class CTrainDataManager;
class CTrainModelManager;
class CTrainOperation;
struct DiagramRecord;
struct EdgeLineBlock;
struct FactoryScanState;
struct NextTrackPieceTable;
struct StationTimetableRecord;

extern CStructMap* g_pStructMap;                       // the 16-level structure grid
extern CStructCatalog* g_pStructCatalog;               // the catalogue of structure types
extern CMapData* g_pMapData;                           // the terrain
extern CTrainOperation* g_pTrainOperation;             // the table of 60 trains
extern CTrainDataManager* g_pTrainDataManager;         // the train type catalogue
extern CTrainModelManager* g_pTrainModelManager;       // the train models
extern CStationTable* g_pStationTable;                 // the 100 station records
extern StationTimetableRecord* g_pStationTimetables;   // 100 station timetables
extern DiagramRecord* g_pDiagramRecords;               // 500 point schedules
extern EdgeLineBlock* g_pEdgeLines;                    // the two edge lines
extern CEventObjectManeger* g_pEventObjectManeger;     // the ambient event objects
extern CConstructionManager* g_pConstructionManager;   // the construction sites
extern CDevelopManager* g_pDevelopManager;             // station-area development
extern CAreaSelector* g_pAreaSelector;                 // the area selection of the tools
extern FactoryScanState* g_pFactoryScan;               // the factory production scan
extern NextTrackPieceTable* g_pNextTrackPieceTable;    // the next-track-piece lookup
extern CIsoProjection* g_pIsoProjection;               // the grid-to-screen projection
