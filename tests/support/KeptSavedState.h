#pragma once
// Everything a save writes of the game's own sections 1 to 8 - the header
// and scenario state, the clock, the interface state with the window
// records and active ids, the weather, stocks, loans, property and finance
// history - and the window stack a load rebuilds beside them, as a test
// found them: told to a test's KeptGlobals, which puts them back. For the
// tests that play, load or set up a game, or open windows through the
// program's own calls, which change more of it than a test can name.
#include "app/GameSections.h"
#include "core/SectionFile.h"
#include "tests/support/KeptGlobals.h"
#include "tests/support/KeptWindowTable.h"

inline void KeepSavedState(KeptGlobals& kept)
{
    for (int section = kGameHeaderSection; section <= kFinanceHistorySection; ++section) {
        const SectionField* fields = nullptr;
        size_t count = 0;
        uint32_t size = 0;
        if (!GetGameSectionLayout(section, &fields, &count, &size))
            continue;
        for (size_t i = 0; i < count; ++i)
            kept.KeepBytes(fields[i].Data, fields[i].Size);
    }
    KeepWindowTable(kept);
}

// A fixture's member that keeps what a save writes from the fixture's
// construction to its end.
class KeptSavedState {
public:
    KeptSavedState() { KeepSavedState(m_Kept); }

private:
    KeptGlobals m_Kept;
};
