/*
 * Defines the one shared service table, whose pointers start as null.
 */
#include "world/TrainPositions.h"

TrainPositionServices g_TrainPositionServices;
