#pragma once
#include <cstdint>

// The 117 numbered game options. Each is a flag with an optional number; the
// whole table is stored with the system settings ("savedata\DVSystem.dat"), so
// the record layout below is also a file layout: 20 bytes, little-endian, no
// padding.
struct GameOptionEntry {
    int8_t flag;          // 1 on, 0 off; -1 marks an option that is not in use
    int8_t defaultFlag;   // what a reset restores
    int8_t spareFlag;     // equal to the default in the built-in table; carried along
    int8_t dependency;    // the option's place in its group of choices (0 = head):
                          // it can change only while option (number - dependency) is on
    uint32_t listing;     // bit 0 listed in game mode, bit 1 in map construction
    int32_t value;        // the option's number setting
    int32_t defaultValue; // what a reset restores
    int32_t spareValue;   // carried along; in the built-in table the default for options 12 and 70, else 0
};
static_assert(sizeof(GameOptionEntry) == 20, "GameOptionEntry is a file record");

constexpr int kGameOptionCount = 117;

// Options with a fixed role outside the option window.
constexpr int kOptionHeightCut = 12;     // value: the cut level 0..11
constexpr int kOptionFixedTimeOfDay = 26; // value: the second of the day
constexpr int kOptionWeatherEffects = 27; // flag: weather effects at all
constexpr int kOptionRain = 28;           // flag: rain (darkening and streaks)
constexpr int kOptionSnow = 29;           // flag: snow (darkening, cover and flakes)
constexpr int kOptionDigitGrouping = 70;  // value: 4 or 3
constexpr int kOptionLanguage = 72;       // value: the language index

extern GameOptionEntry g_OptionTable[kGameOptionCount];

// The game mode in which money is not limited; set with the game mode by the
// game set-up.
extern int32_t g_SandboxMode;

// The language column of the text tables (0..7, 0 Japanese): follows option
// 72's value whenever the system data or the text tables are loaded.
extern int32_t g_LanguageIndex;

// The current flag of option `option`, sign-extended (1 on, 0 off, -1 not in
// use). Options 79, 80 and 104 belong to map construction: they read as 0
// unless the interface is in map-construction mode (GameHooks.h); their
// stored flag is not changed. A number outside 0..116 reads as -1.
int GetOptionFlag(int option);

// Flips bit 0 of the option's current flag and returns the new flag
// (sign-extended; an unused option's -1 becomes -2). A number outside 0..116
// changes nothing and returns -1.
int ToggleOptionFlag(int option);

// Every option except the language (72): current flag := default flag,
// current value := default value.
void ResetOptionsToDefaults();
