#pragma once
// The two passes over every car that run once a frame after the trains
// have moved: the occupancy of the level-crossing cells (pieces 52 to 54)
// and the drawing of every visible car.
#include "trains/CarDrawing.h"

class CTrainOperation;
class CStructMap;

// Clears the grid's crossing-closed layer and sets the byte of every
// crossing cell under the centre of a car of a placed train, and of the
// crossing cell one car length beyond the centre of its first and last
// cars (cars off the map included).
void MarkTrainOccupiedTiles(const CTrainOperation& trains, CStructMap& grid);
void MarkTrainOccupiedTiles();

// The terrain's visible cell rectangle widened by 7 cells on each side of
// x, by 7 cells before and 9 after on y, clamped to 0..255; an empty window
// for an empty rectangle.
CarDrawWindow ComputeCarDrawWindow(int x, int y, int width, int height);
// Draws every car of every placed train in index order, except the train
// that the cab view rides with while no tool window is open, and during a
// re-entry from off the map only the cars that have come back.
// `hiddenTrain`: the train not drawn (-1: none).
void DrawTrains(CTrainModelManager& models, const CTrainOperation& trains, const CarDrawWindow& window,
                int hiddenTrain);
// The running pass's step: the world's table and manager, the terrain's
// visible rectangle, the cab view's train hidden while it rides with one
// and no tool window is open (g_GameHooks.GetHiddenCabViewTrain).
void DrawTrains();
