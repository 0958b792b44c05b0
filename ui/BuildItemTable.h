#pragma once
// The construction item table: for every item kind and sub-type whether and
// in which place the construction windows offer it, in which games, and
// what building it consumes. Kinds 0..44 are the categories of the
// structure catalogue, 45..55 the track piece groups 0..10, 56 gradient rail
// with its supports, 57 the station types. The table is program data, built
// once from the structure price table (materials and the further field) with
// the offered items' places and classes laid over it.
//
// An item's price is the build price of the same kind and sub-type in the
// structure price table (GetStructBuildPrice): the windows quote it and the
// build tool books it through the price functions, so there is one price
// for each item.
#include "world/StructMap.h"

#include <cstdint>

// Availability classes.
constexpr uint8_t kBuildItemNever = 0;        // never offered
constexpr uint8_t kBuildItemEveryGame = 1;    // offered in every game
constexpr uint8_t kBuildItemMapBuilding = 2;  // offered only while building a map
constexpr uint8_t kBuildItemSkipped = 255;    // never offered; its place is passed over

struct BuildItemRecord {
    int32_t Materials;    // material units building the item consumes
    int32_t SecondValue;  // not read by the windows
    int8_t DisplayOrder;  // place in its window's list from 1; 0: not offered
    uint8_t Class;        // kBuildItem... above
};

// The table, kind x 32 + sub.
extern const BuildItemRecord (&g_BuildItemTable)[kItemKindCount * kItemSubCount];

// The record of (kind, sub); null outside 0..57 and 0..31.
const BuildItemRecord* FindBuildItemRecord(int kind, int sub);

// How many sub-types of a kind the item lists look at: the catalogue's item
// count of the category for kinds 0..44, a fixed count for the track groups,
// gradient rail and the stations, 0 for any other kind.
int GetBuildItemSubCount(int kind);
