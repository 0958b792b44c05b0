#pragma once
#include "core/SectionLayout.h"

#include <cstdint>

// Save section 4 (kWeatherSectionSize bytes, core/GameSections.h): the
// weather and the night show (core/Weather.h). The cloud and snow-fall
// accumulators, the rain accumulator and the plan flag are not saved.

// The section's fields and size.
const SectionLayout& WeatherSectionLayout();

// Writes the whole section.
bool SaveWeatherSection(uint8_t* dest);
// Takes the section over; refuses bytes of another size, and a section
// whose current kind, newest pick or any plan entry is no weather kind
// (they are used as indexes): then the weather stays as it was.
bool LoadWeatherSection(const uint8_t* bytes, uint64_t size);
