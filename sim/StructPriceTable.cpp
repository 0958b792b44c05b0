#include "sim/StructPriceTable.h"
#include "world/StructMap.h"

#include <array>
#include <cstddef>

namespace {

using PriceTable = std::array<StructPriceRecord, kItemKindCount * kItemSubCount>;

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
    {32, 900, 18, 3'000'000'000},  {33, 300, 11, 500'000'000},         {34, 7'000, 20, 500'000},
    {35, 2'000, 9, 5'000'000'000}, {36, 120, 2, 1'000'000'000},        {37, 30, 8, 50'000'000},
    {38, 800, 3, 1'500'000'000},   {39, 200, 12, 0},                   {40, 0, kNoAreaCategory, 3'125'000},
    {41, 1'000, 7, 30'000'000'000}, {42, 100, kNoAreaCategory, 0},     {44, 20, 9, 20'000'000},
};

// Build prices by index where a kind's types differ in price: trees from
// 121,000 to 459,000, fields from 240,000 to 750,000, road pieces from 1.6
// to 2.5 million, the elevated city-station parts, the detached houses at
// 85 million (the apartments dearer), hotels up to 18.94 billion; the
// airport at 141.5 billion (its halves at half, its own woods and grass at
// the kind's price), the parks down to the nature reserve at 100,000, and
// the material yards by their size from 12.5 million for the smallest.
struct PriceBuildRow {
    int Kind;
    int Index;
    int64_t BuildPrice;
};

constexpr PriceBuildRow kPriceBuildRows[] = {
    {1, 0, 121'000},          {1, 1, 169'000},         {1, 2, 217'000},           {1, 3, 266'000},
    {1, 4, 314'000},          {1, 5, 362'000},         {1, 6, 411'000},           {1, 7, 459'000},
    {2, 0, 620'000},          {2, 1, 880'000},         {3, 0, 1'200'000},
    {4, 0, 240'000},          {4, 1, 300'000},         {4, 2, 410'000},           {4, 3, 750'000},
    {4, 4, 280'000},          {4, 5, 480'000},         {4, 6, 520'000},
    {5, 17, 400'000'000},     {5, 18, 400'000'000},    {5, 19, 200'000'000},
    {9, 0, 1'600'000},        {9, 1, 1'900'000},       {9, 2, 2'200'000},         {9, 3, 2'500'000},
    {11, 0, 85'000'000},      {11, 1, 160'000'000},    {11, 2, 240'000'000},      {11, 3, 85'000'000},
    {11, 4, 85'000'000},      {11, 5, 85'000'000},
    {12, 0, 120'000'000},     {12, 1, 150'000'000},
    {15, 0, 6'200'000'000},   {15, 1, 9'600'000'000},  {15, 2, 3'400'000'000},    {15, 3, 18'940'000'000},
    {34, 0, 141'500'000'000}, {34, 1, 70'750'000'000}, {34, 2, 70'750'000'000},
    {37, 1, 150'000'000},     {37, 2, 100'000},
    {39, 0, 1'200'000'000},
    {40, 13, 12'500'000},     {40, 14, 28'125'000},    {40, 15, 50'000'000},
};

// The night-light colour (0..7 of the night colour table) of each kind's
// types, taken in turn by index: homes and inns warm, offices and stations
// paler, shops and leisure yellow. The tower kinds keep one colour per
// building family, its pieces with it (see below).
struct PriceNightColorRow {
    int Kind;
    int Count;
    int8_t Colors[6];
};

constexpr PriceNightColorRow kPriceNightColorRows[] = {
    {5, 1, {5}},          {10, 1, {7}},          {11, 6, {0, 2, 1, 3, 0, 2}}, {12, 1, {1}},
    {13, 3, {3, 4, 1}},   {14, 2, {0, 2}},       {15, 4, {4, 7, 1, 7}},       {16, 2, {2, 0}},
    {17, 3, {5, 6, 7}},   {18, 2, {5, 6}},       {21, 2, {7, 4}},             {22, 1, {4}},
    {23, 1, {4}},         {24, 1, {4}},          {25, 1, {5}},                {26, 1, {6}},
    {27, 1, {4}},         {28, 1, {5}},          {29, 1, {6}},                {30, 1, {7}},
    {33, 1, {0}},         {34, 1, {5}},          {35, 2, {7, 4}},             {36, 1, {6}},
    {37, 1, {4}},         {38, 1, {5}},          {39, 1, {6}},                {41, 3, {5, 6, 7}},
};

// The four building families of the high-rise and super-high-rise kinds:
// the bases 0..11 three to a family, the construction pieces 12..31 five to
// a family.
constexpr int kTowerBaseTypes = 12;
constexpr int kTowerBasesPerFamily = 3;
constexpr int kTowerPiecesPerFamily = 5;
constexpr int8_t kHighRiseFamilyColors[4] = {5, 6, 7, 5};
constexpr int8_t kSuperHighRiseFamilyColors[4] = {6, 5, 6, 7};

int TowerFamily(int index)
{
    return index < kTowerBaseTypes ? index / kTowerBasesPerFamily
                                   : (index - kTowerBaseTypes) / kTowerPiecesPerFamily;
}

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
    {34, 3, 500, 20, 141'500'000'000}, {35, 3, 900, 13, 2'000'000'000},   {35, 4, 900, 13, 2'500'000'000},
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
    {36, 0, {0, 230, 0, 0, 0, 1, 0}},       {36, 1, {0, 300, 0, 0, 0, 1, 0}},
    {36, 2, {0, 400, 0, 0, 0, 1, 0}},       {41, 4, {0, 1'000, 600, 300, 0, 0, 0}},
};

// What the station-area development reads of the types it builds: the seven
// activity tallies (its category weights) and the construction material a
// new one takes. High-rise and super-high-rise buildings keep their material
// count in the low byte of the further field instead. Rows cover the indexes
// first..last; rows further down override earlier ones.
struct PriceDevelopRow {
    int Kind;
    int First;
    int Last;
    int32_t Tallies[kStructPriceTallies];
    int32_t Material;
};

constexpr PriceDevelopRow kPriceDevelopRows[] = {
    {10, 0, 1, {0, 0, 60, 0, 10, 20, 0}, 20},
    {11, 0, 0, {0, 0, 0, 0, 0, 1, 8}, 2},           {11, 1, 1, {0, 0, 0, 0, 0, 2, 20}, 5},
    {11, 2, 2, {0, 0, 0, 0, 0, 3, 32}, 8},          {11, 3, 3, {0, 0, 0, 0, 0, 1, 12}, 3},
    {11, 4, 4, {0, 0, 0, 0, 0, 1, 8}, 2},           {11, 5, 5, {0, 0, 0, 0, 0, 1, 12}, 3},
    {13, 0, 0, {0, 0, 0, 0, 0, 15, 265}, 80},       {13, 1, 1, {0, 0, 0, 0, 0, 30, 520}, 120},
    {13, 2, 2, {0, 0, 0, 0, 0, 10, 180}, 60},
    {15, 0, 0, {0, 0, 12, 45, 24, 6, 2}, 65},       {15, 1, 1, {0, 0, 15, 50, 30, 8, 2}, 75},
    {15, 2, 2, {0, 0, 8, 30, 20, 5, 1}, 50},        {15, 3, 3, {0, 0, 25, 90, 45, 12, 3}, 120},
    {16, 0, 0, {0, 0, 4, 2, 30, 4, 1}, 30},         {16, 1, 1, {0, 0, 5, 2, 38, 5, 1}, 40},
    {17, 0, 11, {0, 0, 20, 40, 2, 5, 0}, 20},       {18, 0, 3, {0, 0, 30, 90, 5, 12, 0}, 30},
    {19, 0, 0, {0, 0, 10, 240, 10, 40, 0}, 35},     {19, 1, 5, {0, 0, 12, 280, 12, 45, 0}, 40},
    {19, 6, 11, {0, 0, 15, 340, 15, 55, 0}, 45},
    {20, 0, 0, {0, 0, 30, 804, 30, 60, 0}, 50},     {20, 1, 5, {0, 0, 40, 1'050, 40, 80, 0}, 60},
    {20, 6, 11, {0, 0, 50, 1'300, 50, 100, 0}, 70},
    {21, 0, 0, {0, 0, 80, 10, 3, 5, 0}, 10},        {21, 1, 1, {0, 0, 45, 6, 2, 3, 0}, 6},
    {22, 0, 0, {0, 0, 60, 10, 20, 6, 0}, 15},
    {23, 0, 0, {0, 0, 240, 120, 14, 65, 0}, 52},    {23, 1, 1, {0, 0, 140, 70, 8, 40, 0}, 35},
    {23, 2, 2, {0, 0, 380, 190, 20, 100, 0}, 80},   {23, 3, 3, {0, 0, 300, 150, 18, 80, 0}, 65},
    {23, 4, 4, {0, 0, 70, 15, 5, 12, 0}, 20},
    {24, 0, 0, {0, 0, 0, 0, 40, 10, 0}, 20},        {24, 1, 1, {0, 0, 0, 0, 20, 5, 0}, 5},
    {24, 2, 2, {0, 0, 0, 0, 60, 30, 0}, 35},
    {26, 0, 0, {0, 0, 10, 0, 80, 60, 0}, 60},       {29, 0, 0, {0, 0, 40, 80, 60, 200, 0}, 150},
    {31, 0, 1, {0, 0, 0, 0, 90, 10, 0}, 20},        {33, 0, 2, {0, 0, 0, 0, 10, 60, 0}, 25},
    {35, 0, 4, {0, 0, 20, 0, 120, 40, 0}, 60},      {39, 0, 0, {0, 0, 0, 0, 0, 80, 0}, 40},
    {41, 4, 4, {0, 1'000, 600, 300, 0, 0, 0}, 30},
};
// Parks take material but draw no activity of their own.
constexpr int32_t kPriceParkMaterial = 5;

// The telling rows' area values where they differ from the kind's default.
constexpr PriceIndexRow kPriceDevelopAreaRows[] = {
    {19, 0, 213, 5, 3'000'000'000},
    {21, 0, 280, 4, 60'000'000},
};

constexpr int kSkyscraperTypes = 12;
constexpr int32_t kSkyscraperAreaStep = 173; // 1,218 .. 3,121 over the 12 types

// Track pieces by group (kinds 45..55), each piece as the rail tool lays it:
// a straight of one cell 4 million, the pieces of several cells and the
// points and crossings by their size. Of the straights, the diagonal ones
// (two half cells) cost a little more; of the crossings, the right-angle
// one of a single cell a little less.
constexpr int kTrackPriceGroups = 11;
constexpr int64_t kTrackGroupPrices[kTrackPriceGroups] = {
    4'000'000,   // straights
    12'000'000,  // curves, three cells
    30'000'000,  // points turning left
    30'000'000,  // points turning right
    14'000'000,  // crossings of the diagonals
    45'000'000,  // single slips
    60'000'000,  // single crossovers, left
    60'000'000,  // single crossovers, right
    120'000'000, // double crossovers
    30'000'000,  // crossover halves
    30'000'000,  // crossover halves, other hand
};
constexpr int64_t kDiagonalStraightPrice = 5'600'000;
constexpr int64_t kRightAngleCrossingPrice = 10'000'000;

bool IsAxisStraightVariant(int variant) { return variant % 3 == 0; }

// The parts of track that belong to no group, by structure class (kind 56):
// the gradient rail first, then the piers, the bridges with their frames,
// the level crossings and the tunnel. A part above or below the ground is
// priced up by its height when laid.
constexpr int kSupportPriceClasses = 16;
constexpr int64_t kSupportClassPrices[kSupportPriceClasses] = {
    80'000'000,                                                // gradient rail
    8'000'000,  8'000'000,  8'000'000,                         // pier, pier top, second pier
    20'000'000, 10'000'000, 16'000'000, 10'000'000,            // bridge end, frame, middle, frame
    6'000'000,  6'000'000,  6'000'000, 6'000'000, 6'000'000, 6'000'000, // level crossings
    12'000'000, 40'000'000,                                    // tunnel, tunnel mouth
};

// The station types (kind 57): the rural station, the elevated and the
// underground station (priced up by their height), the rail yard. A one-track
// station with short platforms costs its price; each further track adds a
// quarter, long platforms half as much again.
constexpr int kStationPriceTypes = 4;
constexpr int64_t kStationPrices[kStationPriceTypes] = {1'448'000'000, 300'000'000, 120'000'000, 484'000'000};

StructPriceRecord& At(PriceTable& table, int kind, int index)
{
    return table[static_cast<size_t>(kind * kItemSubCount + index)];
}

PriceTable MakePriceTable()
{
    PriceTable table{};
    for (StructPriceRecord& r : table)
        r.AreaCategory = kNoAreaCategory;
    for (const PriceKindDefault& d : kPriceKindDefaults)
        for (int i = 0; i < kItemSubCount; ++i) {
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
        StructPriceRecord& r = At(table, kKindSuperHighRise, i);
        r.AreaValue = 1'218 + i * kSkyscraperAreaStep;
        r.BuildPrice = 8'000'000'000 + int64_t{i} * 1'000'000'000;
    }
    for (const PriceTallyRow& row : kPriceTallyRows)
        for (int t = 0; t < kStructPriceTallies; ++t)
            At(table, row.Kind, row.Index).Tallies[t] = row.Tallies[t];
    for (const PriceDevelopRow& row : kPriceDevelopRows)
        for (int i = row.First; i <= row.Last; ++i) {
            StructPriceRecord& r = At(table, row.Kind, i);
            for (int t = 0; t < kStructPriceTallies; ++t)
                r.Tallies[t] = row.Tallies[t];
            if (row.Kind == kKindHighRise || row.Kind == kKindSuperHighRise)
                r.FurtherField = row.Material;
            else
                r.MaterialCount = row.Material;
        }
    for (int i = 0; i < kItemSubCount; ++i)
        At(table, kKindPark, i).MaterialCount = kPriceParkMaterial;
    for (const PriceIndexRow& row : kPriceDevelopAreaRows) {
        StructPriceRecord& r = At(table, row.Kind, row.Index);
        r.AreaValue = row.AreaValue;
        r.AreaCategory = row.Category;
        r.BuildPrice = row.BuildPrice;
    }
    for (const PriceBuildRow& row : kPriceBuildRows)
        At(table, row.Kind, row.Index).BuildPrice = row.BuildPrice;
    for (const PriceNightColorRow& row : kPriceNightColorRows)
        for (int i = 0; i < kItemSubCount; ++i)
            At(table, row.Kind, i).NightColorIndex = row.Colors[i % row.Count];
    for (int i = 0; i < kItemSubCount; ++i) {
        At(table, kKindHighRise, i).NightColorIndex = kHighRiseFamilyColors[TowerFamily(i)];
        At(table, kKindSuperHighRise, i).NightColorIndex = kSuperHighRiseFamilyColors[TowerFamily(i)];
    }
    // What a structure earns a year grows with what it draws.
    for (StructPriceRecord& r : table)
        if (r.AreaValue > 0)
            r.RevenueBase = r.AreaValue / 10 + 10;
    for (int g = 0; g < kTrackPriceGroups; ++g)
        for (int v = 0; v < kItemSubCount; ++v)
            At(table, kKindFirstTrackGroup + g, v).BuildPrice = kTrackGroupPrices[g];
    for (int v = 0; v < kItemSubCount; ++v)
        if (!IsAxisStraightVariant(v))
            At(table, kKindFirstTrackGroup, v).BuildPrice = kDiagonalStraightPrice;
    At(table, kKindFirstTrackGroup + 4, 0).BuildPrice = kRightAngleCrossingPrice;
    for (int c = 0; c < kSupportPriceClasses; ++c)
        At(table, kKindGradientParts, c).BuildPrice = kSupportClassPrices[c];
    for (int k = 0; k < kStationPriceTypes; ++k)
        At(table, kKindStationItems, k).BuildPrice = kStationPrices[k];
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
    if (kind < 0 || kind >= kItemKindCount || index < 0 || index >= kItemSubCount)
        return nullptr;
    return &Table()[static_cast<size_t>(kind * kItemSubCount + index)];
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

int GetStructMaterialCount(int kind, int index)
{
    const StructPriceRecord* r = FindStructPriceRecord(kind, index);
    if (!r)
        return 0;
    if (kind == kKindHighRise || kind == kKindSuperHighRise)
        return r->FurtherField & 0xFF;
    return r->MaterialCount;
}

int GetStageMaterialNeed(int kind, int index)
{
    return GetStructMaterialCount(kind, index) & 0xFF;
}

int GetStructNightColorIndex(int kind, int index)
{
    const StructPriceRecord* r = FindStructPriceRecord(kind, index);
    return r ? r->NightColorIndex & 7 : 0;
}
