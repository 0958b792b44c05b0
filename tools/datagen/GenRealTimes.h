#pragma once
// The real dates and times (the player's local clock, not the game's) that
// the generated files carry in their game headers, where the program writes
// the moment a game was begun and the moment it was saved. They are fixed,
// so that the data set is the same on every run, and lie in the real
// calendar, apart from the games' own 2008 to 2010.
#include "core/GameSections.h"

// When the maps of the data set were made: the benchmark map, the new-game
// maps, the registered game and map construction's bare landscape (begun
// and saved at that moment).
constexpr HeaderLocalTime kGenMapsMadeAt{2025, 3, 1, 10, 26, 18};

// When the saved city game was begun, and when each of its saves was made:
// the first summer an hour on, the two saves on the eve of its fate the next
// evening.
constexpr HeaderLocalTime kGenCityGameBegunAt{2025, 3, 8, 20, 14, 36};
constexpr HeaderLocalTime kGenCitySummerSavedAt{2025, 3, 8, 21, 2, 49};
constexpr HeaderLocalTime kGenCityTrillionSavedAt{2025, 3, 9, 22, 41, 5};
constexpr HeaderLocalTime kGenCityLastYenSavedAt{2025, 3, 9, 22, 47, 51};
