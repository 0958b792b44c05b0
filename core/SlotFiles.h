#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// Slot numbers 0..112 and the files that hold them. A slot n of kind k lives
// in the file named by k's pattern with n minus the kind's first slot in
// place of "%02d"; paths are relative to the current directory.
//
//  kind  pattern                          files  slots
//  0     "Data\mapdata\DVNew%02d.dqx"     10     0-9      new-game maps
//  1     "savedata\DVMake%02d.dqx"        20     10-29    made maps
//  2     "savedata\DVSave%02d.dqx"        40     30-69    saved games
//  3     "savedata\DVMap%02d.dqx"         40     70-109   saved maps
//  4     "Data\mapdata\DVExtra%02d.dqx"   2      110-111  extra maps (111: the benchmark map)
//  5     "savedata\DVTmp%02d.dqx"         1      112      temporary save of the diagram wizard

struct SlotKind {
    const char* Pattern;
    int Files;
    int FirstSlot;
};

constexpr int kSlotKindCount = 6;
extern const SlotKind g_SlotKinds[kSlotKindCount];

constexpr int kNewGameSlotKind = 0;
constexpr int kRegisteredSlotKind = 1;
constexpr int kSavedGameSlotKind = 2;
constexpr int kSavedMapSlotKind = 3;
constexpr int kExtraSlotKind = 4;
constexpr int kWizardSlotKind = 5;
constexpr int kFirstRegisteredSlot = 10;
constexpr int kFirstSavedGameSlot = 30;
constexpr int kFirstSavedMapSlot = 70;
constexpr int kFirstExtraSlot = 110;
constexpr int kBenchmarkSlot = 111;
constexpr int kWizardSlot = 112;

// The slot being played and its kind.
extern int32_t g_CurrentSlot;
extern int32_t g_CurrentSlotKind;

// The kind a slot number belongs to, or -1.
int GetSlotKind(int slot);
// The file name of `slot` of `kind`; empty when the slot is not one of the
// kind's.
std::string GetSlotFileName(int slot, int kind);

// Writes the current game into g_CurrentSlot's file of `kind`. The file is
// replaced only when the whole container was written; a failed save leaves
// the previous file as it was.
bool SaveSlotFile(int kind);
// Reads g_CurrentSlot's file of `kind` into the game; false when the file
// does not open or fails any check.
bool LoadSlotFile(int kind);

// Reads the preview of `slot` from `path`. A missing file leaves the slot
// absent; a file that fails any check leaves it present and damaged.
// Returns the preview's success.
bool ReadSlotPreview(std::string_view path, int slot);
bool ReadSlotPreviewByNumber(int slot, int kind);
// Every slot of the kind; true only when all succeeded (all are tried).
bool ScanSlotPreviews(int kind);

// Deletes g_CurrentSlot's file of g_CurrentSlotKind, making a read-only file
// writable first.
bool DeleteSlotFile();

// The result of the last map load: 1 loaded; 0 not loaded, also when the
// benchmark map was loaded in its place; -1 not even the benchmark map
// loaded. The benchmark run window reads it.
extern int32_t g_MapLoadResult;

// The scenario number a game loaded from `slot` of `kind` must carry: the
// slot number for the new-game and extra maps (kinds 0 and 4); for the
// temporary slot (kind 5) 1003 in map construction and 1002 otherwise; 1001
// for a made map (kind 1) or any other kind in map construction; 1000 for
// saved games and saved maps (kinds 2 and 3).
int32_t RequiredScenarioId(int slot, int kind, bool constructionMode);
