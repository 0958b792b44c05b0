#pragma once
#include "core/GameSections.h"
#include "core/SectionLayout.h"

#include <cstddef>
#include <cstdint>

// The game's own save sections 1 to 8 (sizes and the game data's own state
// in core/GameSections.h). Each section is a plain memory image of state
// (core/SectionLayout.h). The subsystem that owns a section's state owns
// its writer and reader: the weather section (4) core/WeatherSection.h, the
// clock section (2) sim/GameClockSection.h, the economy's sections (5, 6,
// 8) sim/FinanceSections.h, the property section (7) sim/PropertySection.h.
// The game header (1), which gathers the scenario, the event data, the
// train camera and the map picture, and the interface state (3) are the
// program's own, below.

// Puts the game's sections into the section table (core/SaveSections.h) as
// the program's entries: sections 1 to 8 with their writers and readers,
// and the empty state of the block stores whose format a subsystem above the
// table owns (the train table and state, the development grid). The program
// does it once at its start and keeps them; so does every other program that
// reads or writes whole game files (the sample data writer, the scene
// capture, the benchmarks, the fuzz targets, the tests). Installing again
// puts the same entries back.
void InstallGameSections();

// The layout of section 1..8: its fields in offset order and its size.
// Returns false for another number.
bool GetGameSectionLayout(int section, const SectionField** fields, size_t* count, uint32_t* size);

// Writers and readers of sections 1 and 3. A writer fills exactly the
// section's size; a reader refuses bytes of any other size. The game header
// reader ends each name with a zero unit, whatever the file holds there, and
// refuses a section whose event data is damaged (IsEventSectionDataSound).
bool SaveGameHeaderSection(uint8_t* dest);
bool LoadGameHeaderSection(const uint8_t* bytes, uint64_t size);
bool SaveUiStateSection(uint8_t* dest);
bool LoadUiStateSection(const uint8_t* bytes, uint64_t size);
