#pragma once
// The map scene: the static draw items of buckets 1 to 5 built from the
// structure grid, the scene object list (construction sites and finished
// tall structures) and the level-crossing list the per-frame submitters
// read, and the terrain's track mask.
//
// Buckets: 1 track, stations and tunnel track; 2 the wall models the
// rail-wall pass collects; 3 every other structure, construction-site pieces
// and the airport; 4 trees and forests; 5 yards, factories and ports. Bucket
// 0 (cranes, level crossings) is submitted anew every frame.
//
// The builders read the global world (g_pStructMap, g_pStructCatalog,
// g_pMapData, g_pStationTable, g_pConstructionManager), submit into the
// renderer of g_pGLib and take the camera eye of the scene camera. The two
// lists are fields of the structure grid (world/StructMap.h, 4,200 places
// each; an entry that does not fit is dropped).
#include "math/VectorTypes.h"
#include "world/MapSceneWalk.h"

#include <cstdint>

class CStructMap;

// Tints of the map scene.
constexpr uint32_t kMapSceneHighlightTint = 0xFF373700u;
constexpr uint32_t kMapSceneCompanyTint = 0xFF080A28u;
// Night lights of stations.
constexpr uint32_t kStationLightColor = 0xE0B28643u;
// Rows of the model tables the builders add to a base row.
constexpr int kElevatedRowOffset = 61;
constexpr int kTunnelWallRowOffset = 257;
constexpr int kTunnelTrackRowOffset = 135;
constexpr int kTunnelRoofRowOffset = 196;

// The model row shown in place of structure row r when the level cut
// removes the upper part of the structure (g_CutModelRows,
// render/ModelTables.h); -1 when nothing is shown or for a row outside the
// table.
int GetCutModelRow(int row);

// World matrix of a model standing on grid cell (x, y) at `level`, turned by
// `direction` quarter turns (direction x -pi/2 about the vertical axis) and
// centred on a footprint of sizeA x sizeB cells (exchanged for odd
// directions). Writes *out and returns it.
Matrix4* MakeCellWorldMatrix(Matrix4* out, int x, int y, int level, int direction, int sizeA, int sizeB);

// Whole map: empties buckets 1 to 5 and both lists, walks every column with
// the four column builders, marks the renderer's visibility dirty, collects
// the rail walls, submits the airport and collects the warning lights.
void RebuildMapScene();
// The selected kinds over the area around the visible terrain (7 cells
// beyond the visible rectangle, 9 below its last row). The caller empties
// the buckets first. Nothing happens for an empty visible rectangle.
void RefreshMapSceneArea(int structures, int track, int yards);

// A request to rebuild the map scene (after a game was loaded): raises the
// scene's structure and model flags, so the running pass in which it is made
// rebuilds the track, station and structure buckets around the view.
// Nothing without a scene.
void MarkMapSceneForRebuild();

// Column builders: the cells of column (x, y) from min(top level, levelCut)
// down to the bottom occupied level.
void SubmitColumnStructures(CStructMap* grid, int x, int y, int groundLevel, int levelCut);
void SubmitColumnTrackAndStations(CStructMap* grid, int x, int y, int groundLevel, int levelCut);
void SubmitColumnYards(CStructMap* grid, int x, int y, int groundLevel, int levelCut);
void CollectColumnLevelCrossings(CStructMap* grid, int x, int y, int groundLevel, int levelCut);
// The pieces of a construction site rising from its owner cell, one level
// per built stage (bucket 3); `cut` 1 shows only the bottom piece in its cut
// form.
void SubmitConstructionSitePieces(int cut, int kind, int index, int x, int y, int level, int direction,
                                  uint32_t tint);
// Appends an entry to the grid's scene object list; dropped when it is full.
void AddSceneObject(CStructMap* grid, int kind, int index, int x, int y, int level, int direction, int stage,
                    int done);
// The airport's model (bucket 3), when the level cut is 2 or more and the
// world has an airport.
void SubmitAirportModel(int levelCut, CStructMap* grid);

// Per frame: the cranes of every construction site of the scene object list
// (bucket 0, three warning lights each into the frame light list).
void SubmitConstructionCranes();
// The cranes of one site; `stage` is the built stage minus one.
void SubmitSiteCranes(int kind, int index, int x, int y, int level, int direction, int stage);
// Minute 0..199 of the swing cycle of a crane on site (x, y) at the given
// time: odd x sites run 20 minutes, odd y sites 30 minutes behind.
int GetCraneSwingMinute(int hour, int minute, int x, int y);
// The jib angle (raised by pi/3) and tower angle of a site's cranes now:
// the swing during working hours, else the rest pose, at the time of the
// last minute step (g_ConstructionAnimation).
void GetCranePose(int x, int y, float* jib, float* tower);
// The blink phase 0..9 of the warning lights of a structure on cell (x, y).
int GetWarningLightPhase(int x, int y);
// The frame's crane lights and cranes: the scene's per-frame submitter of
// moving light points (SubmitConstructionCranes).
void SubmitStructureLightPoints();
// The warning lights of every finished structure of the scene object list
// into the static light list.
void CollectStructureLightPoints(CStructMap* grid);
// Per frame: drops crossings whose track is gone and submits the gate model
// of every remaining crossing into bucket 0.
void SubmitLevelCrossings();
