#include "sim/StructPriceTable.h"

#include <array>
#include <cstddef>

namespace {

using PriceTable = std::array<StructPriceRecord, kStructPriceKinds * kStructPriceIndexes>;

constexpr int8_t kNoAreaCategory = -1;

// A kind's defaults: area value, area category and build price of its
// index 0; the other indexes take the same unless a row below says
// otherwise.
struct PriceKindDefault {
    int Kind;
    int32_t AreaValue;
    int8_t Category;
    int64_t BuildPrice;
};

constexpr PriceKindDefault kPriceKindDefaults[] = {
    {4, 1, 1, 300'000},            {9, 0, kNoAreaCategory, 200'000},   {10, 600, 3, 80'000'000},
    {11, 8, 14, 0},                {12, 12, 14, 0},                    {13, 117, 14, 900'000'000},
    {14, 60, 9, 150'000'000},      {15, 104, 8, 600'000'000},          {16, 80, 9, 400'000'000},
    {17, 150, 7, 300'000'000},     {18, 400, 6, 1'200'000'000},        {19, 900, 5, 3'000'000'000},
    {20, 1'218, 5, 8'000'000'000}, {21, 80, 4, 60'000'000},            {22, 90, 4, 90'000'000},
    {23, 1'460, 3, 2'000'000'000}, {24, 200, 16, 200'000'000},         {25, 7'000, 19, 20'000'000'000},
    {26, 1'500, 12, 3'000'000'000}, {27, 300, 17, 800'000'000},        {28, 120, 0, 5'000'000'000},
    {29, 8'000, 12, 15'000'000'000}, {30, 1'200, 8, 6'000'000'000},    {31, 400, 15, 2'500'000'000},
    {32, 900, 18, 3'000'000'000},  {33, 300, 11, 500'000'000},         {34, 7'000, 20, 50'000'000'000},
    {35, 2'000, 9, 5'000'000'000}, {36, 120, 2, 1'000'000'000},        {37, 30, 8, 50'000'000},
    {38, 800, 3, 1'500'000'000},   {39, 200, 12, 0},                   {40, 0, kNoAreaCategory, 100'000'000},
    {41, 1'000, 7, 30'000'000'000}, {42, 100, kNoAreaCategory, 0},     {44, 20, 9, 20'000'000},
};

// Per-index values that differ from the kind's defaults.
struct PriceIndexRow {
    int Kind;
    int Index;
    int32_t AreaValue;
    int8_t Category;
    int64_t BuildPrice;
};

constexpr PriceIndexRow kPriceIndexRows[] = {
    {24, 1, 250, 15, 400'000'000},    {30, 1, 600, 9, 2'000'000'000},    {33, 1, 300, 10, 400'000'000},
    {34, 3, 500, 20, 5'000'000'000},  {35, 3, 900, 13, 2'000'000'000},   {35, 4, 900, 13, 2'500'000'000},
    {36, 1, 150, 2, 1'800'000'000},   {36, 2, 200, 2, 3'000'000'000},    {41, 1, 1'000, 7, 30'000'000'000},
    {41, 2, 1'000, 6, 40'000'000'000}, {41, 3, 1'000, 5, 50'000'000'000}, {41, 4, 100, 2, 20'000'000'000},
    {41, 6, 1'000, 9, 25'000'000'000}, {41, 7, 1'000, 9, 25'000'000'000}, {41, 8, 1'000, 9, 25'000'000'000},
    {41, 9, 1'000, 8, 25'000'000'000}, {41, 10, 1'000, 9, 25'000'000'000},
};

// Activity tallies T0..T6 of the structures that have them.
struct PriceTallyRow {
    int Kind;
    int Index;
    int32_t Tallies[kStructPriceTallies];
};

constexpr PriceTallyRow kPriceTallyRows[] = {
    {4, 0, {2, 0, 0, 0, 0, 0, 0}},          {11, 0, {0, 0, 0, 0, 0, 1, 8}},
    {12, 0, {0, 0, 0, 0, 0, 2, 12}},        {13, 0, {0, 0, 0, 0, 0, 15, 265}},
    {23, 0, {0, 0, 240, 120, 14, 65, 0}},   {34, 0, {0, 0, 600, 650, 20, 350, 0}},
    {36, 0, {0, 230, 0, 0, 0, 0, 0}},       {36, 1, {0, 300, 0, 0, 0, 0, 0}},
    {36, 2, {0, 400, 0, 0, 0, 0, 0}},       {41, 4, {0, 1'000, 600, 300, 0, 0, 0}},
};

constexpr int kSkyscraperKind = 20;
constexpr int kSkyscraperTypes = 12;
constexpr int32_t kSkyscraperAreaStep = 173; // 1,218 .. 3,121 over the 12 types

// Track piece groups 0..10, supports by structure class, stations by kind.
constexpr int kTrackPriceGroups = 11;
constexpr int64_t kTrackPiecePrice = 400'000;
constexpr int64_t kSupportPrice = 1'500'000;
constexpr int64_t kStationPrices[4] = {30'000'000, 60'000'000, 120'000'000, 20'000'000};

StructPriceRecord& At(PriceTable& table, int kind, int index)
{
    return table[static_cast<size_t>(kind * kStructPriceIndexes + index)];
}

PriceTable MakePriceTable()
{
    PriceTable table{};
    for (StructPriceRecord& r : table)
        r.AreaCategory = kNoAreaCategory;
    for (const PriceKindDefault& d : kPriceKindDefaults)
        for (int i = 0; i < kStructPriceIndexes; ++i) {
            StructPriceRecord& r = At(table, d.Kind, i);
            r.AreaValue = d.AreaValue;
            r.AreaCategory = d.Category;
            r.BuildPrice = d.BuildPrice;
        }
    for (const PriceIndexRow& row : kPriceIndexRows) {
        StructPriceRecord& r = At(table, row.Kind, row.Index);
        r.AreaValue = row.AreaValue;
        r.AreaCategory = row.Category;
        r.BuildPrice = row.BuildPrice;
    }
    for (int i = 0; i < kSkyscraperTypes; ++i) {
        StructPriceRecord& r = At(table, kSkyscraperKind, i);
        r.AreaValue = 1'218 + i * kSkyscraperAreaStep;
        r.BuildPrice = 8'000'000'000 + int64_t{i} * 1'000'000'000;
    }
    for (const PriceTallyRow& row : kPriceTallyRows)
        for (int t = 0; t < kStructPriceTallies; ++t)
            At(table, row.Kind, row.Index).Tallies[t] = row.Tallies[t];
    // What a structure earns a year grows with what it draws.
    for (StructPriceRecord& r : table)
        if (r.AreaValue > 0)
            r.RevenueBase = r.AreaValue / 10 + 10;
    for (int g = 0; g < kTrackPriceGroups; ++g)
        for (int v = 0; v < kStructPriceIndexes; ++v)
            At(table, kTrackPriceKind + g, v).BuildPrice = kTrackPiecePrice * (g + 1);
    for (int c = 0; c < kStructPriceIndexes; ++c)
        At(table, kSupportPriceKind, c).BuildPrice = kSupportPrice;
    for (int k = 0; k < 4; ++k)
        At(table, kStationPriceKind, k).BuildPrice = kStationPrices[k];
    return table;
}

const PriceTable& Table()
{
    static const PriceTable table = MakePriceTable();
    return table;
}

} // namespace

const StructPriceRecord* FindStructPriceRecord(int kind, int index)
{
    if (kind < 0 || kind >= kStructPriceKinds || index < 0 || index >= kStructPriceIndexes)
        return nullptr;
    return &Table()[static_cast<size_t>(kind * kStructPriceIndexes + index)];
}

int64_t GetStructBuildPrice(int kind, int index)
{
    if (kind <= 0)
        return 0;
    const StructPriceRecord* r = FindStructPriceRecord(kind, index);
    return r ? r->BuildPrice : 0;
}

int GetStructAreaCategory(int kind, int index)
{
    const StructPriceRecord* r = FindStructPriceRecord(kind, index);
    return r && r->AreaCategory >= 0 && r->AreaCategory <= 20 ? r->AreaCategory : -1;
}
