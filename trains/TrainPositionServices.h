#pragma once
// The train table's answers to the structure grid's position queries
// (world/TrainPositions.h), read from g_pTrainOperation. The table puts them
// in when it is made, so that wherever there are trains the world sees them.
void InstallTrainPositionServices();
