#pragma once
#include <cstdint>
#include <functional>

// The section dispatcher of the map and save data container: for each of the
// 23 section numbers, how big the section is, how it is written and how it is
// read back.
//
//  #   size        content                                  handler
//  0   65          header text (written, never read)        built in
//  1   133,664     game header and scenario state           the program's (app/GameSections.h)
//  2   1,320       date and clock                           the program's
//  3   11,616      interface and game state                 the program's
//  4   384         weather                                  the program's
//  5   27,600      the 50 stock records                     the program's
//  6   2,496       loan records and the interest-rate block the program's
//  7   1,836,680   property records and land prices         the program's
//  8   13,640      finance history                          the program's
//  9   852,481     terrain                                  block store
//  10  8,388,608   structure grid cells                     block store
//  11  65,536      cell flag table                          block store
//  12  51,720      train table (size from the train code)   block store
//  13  69,376      train state and edge lines               block store
//  14  5,408,000   the 500 point schedules                  block store
//  15  54,000      the 100 station records                  block store
//  16  5,790,000   the 100 station timetables               block store
//  17  65,548+40n  construction sites (size from its code)  block store
//  18-20, 22  0    empty                                    built in
//  21  131,080     development grid                         block store
//
// Every section from 1 to 21 but the empty ones starts with a "block store"
// of its own: it keeps the section's bytes as a fixed-size block, so that a
// loaded file's bytes are held and written back unchanged, and a world that
// never loaded a file writes the section's empty state (zero bytes unless
// the program gave the section another, SetBlockStoreEmptyState).
//
// Two kinds of entries replace a block store:
// - The program's own entries, which stay for the life of the process: the
//   program's shell (app/) installs the game's sections 1 to 8 with
//   SetProgramSectionHandler when it starts, and the empty state of the
//   block stores whose format belongs to a subsystem above (the train
//   sections, the development grid). Each of those sections' writers and
//   readers lives with the state it carries (core/WeatherSection.h,
//   sim/GameClockSection.h, sim/FinanceSections.h, sim/PropertySection.h;
//   the game header and the interface state in app/GameSections.h). Every
//   program that reads or writes a whole game file does the same
//   (app/GameSections.h: InstallGameSections).
// - The owners' handlers: the subsystems that own sections 9 to 21 (terrain
//   and structures, trains and timetables, development) install their own
//   with SetSectionHandler when they are built into the program, typically
//   when the world load creates their manager, and take it out again with
//   RestoreSectionHandler, which puts back the program's entry or the block
//   store.
struct SectionHandler {
    // The size the section has now, in bytes.
    std::function<uint64_t()> GetSize;
    // Writes the section into `dest`, which has room for twice GetSize(),
    // and stores the bytes written in `size`. Returns false on failure.
    std::function<bool(uint8_t* dest, uint64_t* size)> Save;
    // Applies the section's bytes. Returns false when they cannot be used,
    // which fails the whole load.
    std::function<bool(const uint8_t* bytes, uint64_t size)> Load;
};

void SetSectionHandler(int section, SectionHandler handler);
// Puts one section back to the program's entry, or to its built-in handler
// where the program has none (a block store keeps what it holds).
void RestoreSectionHandler(int section);
// Puts every section back to the program's entry or its built-in handler
// and empties the block store.
void ResetSectionHandlers();

// Makes `handler` the program's entry for `section`: the handler it has now
// and the one RestoreSectionHandler and ResetSectionHandlers put back.
// Installing the same entries again changes nothing else.
void SetProgramSectionHandler(int section, SectionHandler handler);
// The empty state of the block store of `section`: `fill` writes it over the
// section's zero bytes when the store first needs them. What the store holds
// of that section now is dropped, to be made again from the new state.
void SetBlockStoreEmptyState(int section, std::function<void(uint8_t* block)> fill);

// The size of section `section` (0 for an unknown number).
uint64_t GetSectionSize(int section);
// Section 0's size: the length of the chosen header text plus its zero.
uint64_t GetHeaderTextSize();
// The header text that section 0 gets now: the save or the new-game variant,
// 64 characters each.
const char* GetHeaderText();

// Writes section `section` into `dest` (room for twice its size); `size`
// returns the bytes written.
bool SerializeSection(int section, uint8_t* dest, uint64_t* size);
// Hands a section's bytes to its reader and returns the reader's result.
// Sections 14 and 16 are left as they are in memory while both
// g_DiagramWizardActive (read from section 2 of the same file) and
// g_KeepWizardSchedules are 1.
bool DeserializeSection(int section, const uint8_t* bytes, uint64_t size);

// Set by the interface before it reloads the temporary slot after the
// diagram wizard: keep the point schedules and timetables in memory.
extern int32_t g_KeepWizardSchedules;
