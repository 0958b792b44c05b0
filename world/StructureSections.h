#pragma once
// The save sections of the structure grid and the stations: 10 (the grid's
// cells), 11 (g_CellFlagTable) and 15 (the 100 station records). Each is
// written as a raw copy; sections 10 and 15 are validated before anything is
// applied, and a refused section fails the load.
#include "core/SaveSections.h"
#include "core/SectionFile.h"

SectionHandler StructMapSectionHandler();
SectionHandler CellFlagSectionHandler();
SectionHandler StationSectionHandler();

// Puts the three handlers in place / back to the built-in block store.
void InstallStructureSections();
void RemoveStructureSections();
