#pragma once
// The station timetables in the map and save files: section 16 is the 100
// records of g_pStationTimetables as raw bytes (5,790,000 bytes).
//
// A section is checked whole before anything of it is applied: a wrong size
// or a stop entry with one of the flag bits that are never set (11 to 14)
// refuses it and leaves the timetables as they were; the container then
// fails the load.
#include "core/SaveSections.h"
#include "core/SectionFile.h"

#include <cstdint>

struct StationTimetableRecord;

constexpr uint64_t kStationTimetableSectionSize = 5'790'000;

void SaveStationTimetableSection(const StationTimetableRecord* records, uint8_t* dest);
// false (records unchanged) when the bytes are refused.
bool LoadStationTimetableSection(StationTimetableRecord* records, const uint8_t* bytes, uint64_t size);
// Whether the bytes would be accepted.
bool IsStationTimetableSectionSound(const uint8_t* bytes, uint64_t size);

// The container's handler for g_pStationTimetables (a save or load without
// the block fails).
SectionHandler StationTimetableSectionHandler();

// The world load's step: creates g_pStationTimetables, initialises it
// (InitStationTimetables), installs the section handler and the hook the
// station builder calls (a new station's record). The release takes them
// out and frees the block.
void CreateStationTimetables();
void FreeStationTimetables();
