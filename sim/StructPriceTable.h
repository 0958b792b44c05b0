#pragma once
// The structure price table: one record per structure kind and index
// (kind x 32 + index) with what a structure is worth to the simulation: its
// area value and category (the area statistics), its revenue base (the
// property pass), its seven activity tallies and material count (the
// development), its build price (the prices) and its night-light colour.
// Kinds 45..55 (track piece groups 0..10), 56 (supports by structure class)
// and 57 (stations by station kind) price what has no catalogue kind.
#include "world/StructMap.h"

#include <cstdint>

constexpr int kStructPriceTallies = 7;

struct StructPriceRecord {
    int32_t AreaValue;
    int8_t AreaCategory;   // 0..20; any other value: none
    int32_t RevenueBase;
    int32_t Tallies[kStructPriceTallies]; // T0..T6; T6 the residents
    int32_t MaterialCount;
    int32_t FurtherField;
    int64_t BuildPrice;
    int8_t CatalogueBytes[2];
    int8_t NightColorIndex; // 0..7
};

// The record of (kind, index); null outside 0..57 and 0..31.
const StructPriceRecord* FindStructPriceRecord(int kind, int index);
// The build price of (kind, index); 0 when the kind is not positive or the
// pair has no record.
int64_t GetStructBuildPrice(int kind, int index);
// The area category 0..20 of (kind, index), -1 for none.
int GetStructAreaCategory(int kind, int index);
// The construction material a new (kind, index) takes: its material count;
// high-rise (19) and super-high-rise (20) buildings keep theirs in the low
// byte of the further field. 0 for a pair without record.
int GetStructMaterialCount(int kind, int index);
// The material units a construction site of (kind, index) needs for each
// stage it rises, as the site stores it: the material count's low byte
// (35 for the first high-rise base, 50 for the first super-high-rise base).
int GetStageMaterialNeed(int kind, int index);
// The night-light colour index 0..7 of (kind, index); 0 for a pair without
// record.
int GetStructNightColorIndex(int kind, int index);
