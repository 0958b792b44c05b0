#pragma once
// The train table in the map and save files: section 12 places the trains
// (slots, states, cars), section 13 carries their operating data (stop
// records, freight jobs, off-map state, type ids and checksums, point
// masks) with the edge lines' block. Both are fixed little-endian layouts,
// written field by field into the container's buffer; section 12 is always
// read before section 13.
//
// A section is checked before anything of it is applied: a value that would
// index outside the table, the track pieces or a profile, a train whose
// stored type no longer matches the catalogue, or a wrong size refuses the
// section and leaves the table as it was; the container then fails the load.
#include "core/SaveSections.h"
#include "trains/EdgeLines.h"
#include "core/SectionFile.h"

#include <cstddef>
#include <cstdint>

class CTrainOperation;

constexpr uint64_t kTrainTableSectionSize = 51'720;
constexpr uint64_t kTrainStateSectionSize = 69'376;
// The edge lines' block inside section 13 (EdgeLineBlock, two lines of 112
// bytes).
constexpr size_t kEdgeLineBlockSize = 224;
constexpr size_t kEdgeLineBlockOffset = 0x1D10;
// Everything from here to the end of section 13 is written as zero.
constexpr size_t kTrainStateUsedSize = 0x3510;

// 51,720.
uint64_t GetTrainTableSectionSize();

// Section 12: the six per-train byte arrays, the two time arrays, the 420
// cars.
void SaveTrainTable(const CTrainOperation& table, uint8_t* dest);
// Checks the section (the size, every used slot's formation, lead car,
// state, profile step and placed flag, every car of a placed train: track
// piece records, path indices, heading, finite positions; a free slot is
// never placed); on success gives the models of the slots in use before
// the load back (ReleaseTrainModelSlot) and copies the section in. false,
// and the table unchanged, when refused.
bool LoadTrainTable(CTrainOperation& table, const uint8_t* bytes, uint64_t size);

// Section 13: the stop records, then the rest of the layout after the
// 65,536 bytes from 0x0F00 were zeroed.
void SaveTrainState(const CTrainOperation& table, const EdgeLineBlock& edgeLines, uint8_t* dest);
// Checks the size and every used slot's off-map phase against its car
// count (from section 12, already read), copies the section over a copy of
// the table, restores the type ids from the slots and checks every used
// slot's type against the catalogue (TrainPostLoad.h) and the edge lines'
// block (IsEdgeLineBlockSound); only then rebuilds the speed ranks and
// profiles and applies the table and the edge lines' block. false, and
// neither changed, when refused.
bool LoadTrainState(CTrainOperation& table, EdgeLineBlock& edgeLines, const uint8_t* bytes,
                    uint64_t size);

// The container's handlers for g_pTrainOperation and g_pEdgeLines (a save
// without a table fails, a world without edge lines saves a zero block; a
// load without either is refused).
SectionHandler TrainTableSectionHandler();
SectionHandler TrainStateSectionHandler();
// Installs both handlers; puts both back to the built-in block store.
void InstallTrainSections();
void RemoveTrainSections();
