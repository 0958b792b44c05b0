#pragma once
// Save section 7: the property records, the land prices, the yearly
// history, the area pools, the property pass cursor and running sum, and
// the facility balances, each a raw block at its fixed offset.
#include "core/SectionLayout.h"

#include <cstddef>
#include <cstdint>

constexpr uint32_t kPropertyRecordsOffset = 0;
constexpr uint32_t kLandPricesOffset = 1'572'864;
constexpr uint32_t kYearlyValueOffset = 1'835'008;
constexpr uint32_t kAreaPoolsOffset = 1'835'504;
constexpr uint32_t kPropertyPassOffset = 1'836'528;
constexpr uint32_t kFacilityBalancesOffset = 1'836'544;

// Why a section-7 image was refused.
enum class PropertySectionError {
    Valid,
    WrongSize,
    BadPresentFlag,  // a present byte other than 0 or 1
    BadKind,         // a present record whose kind cannot be a property
    BadIndex,        // an index outside the kind's structure indexes
    BadDirection,    // a direction outside 0..3
    BadLevel,        // a level outside 0..15
    BadYears,        // years held above 10
    NegativePool,    // an area pool below 0
    BadCursor,       // a pass cursor outside the map
};

// Checks a section-7 image without applying it; `badItem` gets the number
// of the first refused record or pool.
PropertySectionError ValidatePropertySection(const uint8_t* bytes, size_t size, size_t* badItem = nullptr);

// The section's fields and size (kPropertySectionSize, core/GameSections.h).
const SectionLayout& PropertySectionLayout();

// Writes the whole section.
bool SavePropertySection(uint8_t* dest);
// Takes the section over. Kinds and indexes of the records are used as
// table indexes: a section of another size or one that
// ValidatePropertySection refuses is refused whole and nothing changes.
bool LoadPropertySection(const uint8_t* bytes, uint64_t size);
