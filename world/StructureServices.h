#pragma once
// The structure side of the world: the catalogue, the structure grid with
// the company cell flags, the isometric projection, the next-track-piece
// table, the station table and the construction sites; what they offer the
// rest of the program while they exist (the save sections 10, 11, 15 and 17,
// the post-load column, level-crossing and train-mark steps, the terrain
// colours).

#include <cstdint>

// The program-wide error code of a world load that ran out of memory for
// the structure objects.
constexpr int32_t kStructureWorldErrorCode = 35;

// Creates, in this order, the catalogue, the structure grid (g_CellFlagTable
// cleared), the isometric projection, the next-track-piece table, the
// station table and the construction manager, each with its initialiser.
// 1 on success; 0 with the error code set when memory runs out (what was
// made so far stays for FreeStructureWorld).
int CreateStructureWorld();
// Removes every structure, frees the sites and the objects; safe when nothing
// or only part was made.
void FreeStructureWorld();

// A new game's empty map: every structure removed, every station record
// free.
void ResetStructureWorld();

// The section handlers and the terrain colour source.
void InstallStructureServices();
void RemoveStructureServices();
