#pragma once
// The point schedules in the map and save files: section 14 is the 500
// records of g_pDiagramRecords as raw bytes (5,408,000 bytes).
//
// A section is checked whole before anything of it is applied: a wrong
// size, a record with flag bits other than the in-use bit, or a record in
// use whose cell lies outside the structure grid or whose piece kind is not
// a point join piece refuses it and leaves the pool as it was; the
// container then fails the load.
#include "core/SaveSections.h"
#include "core/SectionFile.h"

#include <cstdint>

struct DiagramRecord;

constexpr uint64_t kPointScheduleSectionSize = 5'408'000;

void SavePointScheduleSection(const DiagramRecord* pool, uint8_t* dest);
// false (pool unchanged) when the bytes are refused.
bool LoadPointScheduleSection(DiagramRecord* pool, const uint8_t* bytes, uint64_t size);
// Whether the bytes would be accepted.
bool IsPointScheduleSectionSound(const uint8_t* bytes, uint64_t size);

// The container's handler for g_pDiagramRecords (a save or load without the
// pool fails).
SectionHandler PointScheduleSectionHandler();

// The world load's step: creates g_pDiagramRecords, empties it
// (ClearAllDiagrams), installs the section handler and the cursor
// information's lookup of the point schedules (g_GameHooks.FindDiagram).
// The release takes them out and frees the pool.
void CreatePointSchedules();
void FreePointSchedules();
