#pragma once
// What the building step may put up on a candidate cell: for each agent mode
// 0..6 and each tier 0..6 of the cell's local influence, a list of structure
// kinds with their chance in tenths, tried in order (rand() % 10 < chance
// picks an entry and ends the list).
#include <cstdint>

constexpr int kDevelopChoiceModes = 7;
constexpr int kDevelopChoiceTiers = 7;
constexpr int kDevelopChoiceMaxEntries = 10;

struct DevelopChoice {
    int32_t Kind;
    int32_t Chance; // tenths: the entry is taken when rand() % 10 < Chance
};

struct DevelopChoiceList {
    int32_t Count;
    DevelopChoice Entries[kDevelopChoiceMaxEntries];
};

// [mode][tier]
extern const DevelopChoiceList g_DevelopChoiceLists[kDevelopChoiceModes][kDevelopChoiceTiers];

// The tier of a local influence value I: 6 from 230, 5 from 110, 4 from 80,
// 3 from 50, 2 from 40, 1 from 6, else 0.
int GetDevelopTier(int influence);
