/*
 * Answers questions about structure types from one static record table and holds the jittered
 * night-light times of each map column. Init builds an index from (category, index) to a record
 * number, and lookups turn that number into a pointer into the table, not a copy. Sizes and
 * footprints add fixed rules for the slope column and for placements that include a yard. The free
 * functions forward to g_pStructCatalog and give neutral defaults while it is null. Init has to
 * run before lookups or seeding take effect, and seeding draws from the shared PlatRand sequence,
 * so the order of seeding calls matters.
 */
#include "world/StructCatalog.h"

#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "world/StructMap.h"

#include <algorithm>

namespace {

constexpr int32_t kCatalogMinutesPerDay = 1440;

bool IsCatalogColumn(int32_t x, int32_t y)
{
    return x >= 0 && y >= 0 && x < 256 && y < 256;
}

size_t CatalogColumnIndex(int32_t x, int32_t y)
{
    return static_cast<size_t>(y) * 256 + static_cast<size_t>(x);
}

int32_t FindCatalogList(const std::map<uint32_t, StructPointList>& lists, int32_t category, int32_t index,
                        const Vector3** outPoints, const uint8_t** outPhases)
{
    const StructPointList* found = nullptr;
    // Keeps both halves of the key to 16 bits. Without the limit, category 1 with index 65536
    // would give the key of category 1, index 0.
    if (category >= 0 && index >= 0 && category < 65536 && index < 65536) {
        auto it = lists.find(StructListKey(category, index));
        if (it != lists.end())
            found = &it->second;
    }
    if (outPoints)
        *outPoints = found ? found->points : nullptr;
    if (outPhases)
        *outPhases = found ? found->phases : nullptr;
    return found ? found->count : 0;
}

const StructTypeRecord* GlobalCatalogRecord(int32_t category, int32_t index)
{
    return g_pStructCatalog ? g_pStructCatalog->FindRecord(category, index) : nullptr;
}

// The slope column of the construction tools: 1 x 4 cells, 2 levels.
bool IsSlopeSupportColumn(int32_t category, int32_t index)
{
    return category == kKindGradientParts && index == 0;
}

} // namespace

// Can run again: the schedule is replaced, the index and counts are reset and the maps refilled.
// References handed out by LightSchedule before that no longer hold.
void CStructCatalog::Init()
{
    Records = g_StructTypeTable;
    RecordCount = kStructTypeCount;
    Schedule = std::make_unique<LightScheduleCell[]>(kLightScheduleCellCount);
    for (int32_t c = 0; c < kStructKindCount; ++c) {
        // Must precede the record loop. A zero left here would name record 0 instead of no record.
        std::fill(std::begin(TypeIndex[c]), std::end(TypeIndex[c]), kStructNoRecord);
        CategoryCounts[c] = 0;
    }
    for (int32_t r = 0; r < RecordCount; ++r) {
        const StructTypeRecord& rec = Records[r];
        // Category and index come unchecked from the static table, so each category there must lie
        // below kStructKindCount. If two records shared a pair, the later one would win the index
        // while both would be counted.
        TypeIndex[rec.category][rec.index] = static_cast<uint16_t>(r);
        ++CategoryCounts[rec.category];
    }
    // make_unique zeroes the cells, but an unlit cell has 255 in its second byte, so the array
    // still needs this fill.
    ClearAllLightSchedules();
    PointLists.clear();
    LightLists.clear();
    // Copies the list descriptors only; the points and phases stay in the arrays that the built-in
    // tables point to.
    for (const StructListEntry& e : g_StructCranePointLists)
        PointLists[StructListKey(e.category, e.index)] = e.list;
    for (const StructListEntry& e : g_StructWarningLightLists)
        LightLists[StructListKey(e.category, e.index)] = e.list;
}

const StructTypeRecord* CStructCatalog::FindRecord(int32_t category, int32_t index) const
{
    return RecordAt(FindRecordNumber(category, index));
}

int32_t CStructCatalog::FindRecordNumber(int32_t category, int32_t index) const
{
    if (category < 0 || category >= kStructKindCount || index < 0 || index >= kStructIndexCount)
        return -1;
    const uint16_t number = TypeIndex[category][index];
    // The RecordCount test also covers the time before Init: the index is then all zeros and would
    // name record 0, but the count is 0.
    return number == kStructNoRecord || number >= RecordCount ? -1 : number;
}

const StructTypeRecord* CStructCatalog::RecordAt(int32_t number) const
{
    if (!Records || number < 0 || number >= RecordCount)
        return nullptr;
    return &Records[number];
}

uint32_t CStructCatalog::CategoryCount(int32_t category) const
{
    return category >= 0 && category < kStructKindCount ? CategoryCounts[category] : 0;
}

int32_t CStructCatalog::FindPointList(int32_t category, int32_t index, const Vector3** outPoints) const
{
    return FindCatalogList(PointLists, category, index, outPoints, nullptr);
}

int32_t CStructCatalog::FindLightList(int32_t category, int32_t index, const Vector3** outPoints,
                                      const uint8_t** outPhases) const
{
    return FindCatalogList(LightLists, category, index, outPoints, outPhases);
}

const LightScheduleCell& CStructCatalog::LightSchedule(int32_t x, int32_t y) const
{
    if (!Schedule || !IsCatalogColumn(x, y))
        return kUnlitLightScheduleCell;
    return Schedule[CatalogColumnIndex(x, y)];
}

void CStructCatalog::SeedLightSchedule(int32_t x, int32_t y, uint16_t onMinute, uint8_t onFade,
                                       uint16_t offMinute, uint8_t offFade)
{
    if (!Schedule || !IsCatalogColumn(x, y))
        return;
    LightScheduleCell& cell = Schedule[CatalogColumnIndex(x, y)];
    // The four draws in this order keep the shared random sequence the same
    // as every other run that places or loads the same structures.
    cell.onMinute = static_cast<int16_t>((onMinute + PlatRand() % 60) % kCatalogMinutesPerDay);
    // The cast keeps the low eight bits, so a base fade up to 226 fits with the largest draw, 226
    // + 29 = 255.
    cell.onFade = static_cast<uint8_t>(onFade + PlatRand() % 30);
    // Wraps past midnight: base 1400 with a draw of 100 gives 1500 % 1440 = 60, one in the
    // morning.
    cell.offMinute = static_cast<int16_t>((offMinute + PlatRand() % 120) % kCatalogMinutesPerDay);
    cell.offFade = static_cast<uint8_t>(offFade + PlatRand() % 30);
    cell.reserved0 = 0;
    cell.reserved1 = 255;
    cell.reserved2 = 0;
}

int CStructCatalog::SeedTypeLightSchedule(int32_t x, int32_t y, int32_t category, int32_t index)
{
    const StructTypeRecord* rec = FindRecord(category, index);
    // Repeats the guards of SeedLightSchedule so that 1 means the cell was written, and a refusal
    // leaves the random sequence where it was.
    if (!rec || (rec->flags & kStructFlagLit) == 0 || !Schedule || !IsCatalogColumn(x, y))
        return 0;
    SeedLightSchedule(x, y, rec->lightOnMinute, rec->lightOnFade, rec->lightOffMinute, rec->lightOffFade);
    return 1;
}

void CStructCatalog::ClearLightSchedule(int32_t x, int32_t y)
{
    if (Schedule && IsCatalogColumn(x, y))
        Schedule[CatalogColumnIndex(x, y)] = kUnlitLightScheduleCell;
}

void CStructCatalog::ClearAllLightSchedules()
{
    if (Schedule)
        std::fill(Schedule.get(), Schedule.get() + kLightScheduleCellCount, kUnlitLightScheduleCell);
}

void InitStructCatalog()
{
    if (g_pStructCatalog)
        g_pStructCatalog->Init();
}

int32_t GetStructBaseSizeX(int32_t category, int32_t index)
{
    const StructTypeRecord* rec = GlobalCatalogRecord(category, index);
    return rec ? rec->sizeX : 1;
}

int32_t GetStructBaseSizeY(int32_t category, int32_t index)
{
    // Tested first because this kind lies above the table's categories; the lookup would find no
    // record and answer 1.
    if (IsSlopeSupportColumn(category, index))
        return 4;
    const StructTypeRecord* rec = GlobalCatalogRecord(category, index);
    return rec ? rec->sizeY : 1;
}

int32_t GetStructSizeX(int32_t category, int32_t index, int32_t direction)
{
    // Bit 0 of the direction picks the axis, so 1 and 3 exchange the sides. The slope column, 1 x
    // 4 in direction 0, gives 4 here for direction 1.
    return (direction & 1) ? GetStructBaseSizeY(category, index) : GetStructBaseSizeX(category, index);
}

int32_t GetStructSizeY(int32_t category, int32_t index, int32_t direction)
{
    return (direction & 1) ? GetStructBaseSizeX(category, index) : GetStructBaseSizeY(category, index);
}

int32_t GetStructHeightLevels(int32_t category, int32_t index)
{
    if (IsSlopeSupportColumn(category, index))
        return 2;
    const StructTypeRecord* rec = GlobalCatalogRecord(category, index);
    return rec ? rec->heightLevels : 1;
}

uint16_t GetStructFlags(int32_t category, int32_t index)
{
    const StructTypeRecord* rec = GlobalCatalogRecord(category, index);
    return rec ? rec->flags : 0;
}

int32_t GetStructRecordNumber(int32_t category, int32_t index)
{
    return g_pStructCatalog ? g_pStructCatalog->FindRecordNumber(category, index) : -1;
}

const StructTypeRecord* GetStructRecord(int32_t category, int32_t index)
{
    return GlobalCatalogRecord(category, index);
}

int32_t GetStructModelIndex(int32_t record, int32_t level, int32_t category)
{
    const StructTypeRecord* rec = g_pStructCatalog ? g_pStructCatalog->RecordAt(record) : nullptr;
    if (!rec)
        return -1;
    // Uses the caller's category, not the record's. A flagged part with modelIndex 10 gives 71 at
    // level 1 and 10 at level 0.
    if (category == 6 && level >= 1 && (rec->flags & kStructFlagElevatedModel) != 0)
        return rec->modelIndex + kElevatedModelOffset;
    return rec->modelIndex;
}

int32_t FindStructPointList(int32_t category, int32_t index, const Vector3** outPoints)
{
    if (!g_pStructCatalog) {
        // Same contract as a lookup that misses: null pointers and count 0, so callers need no
        // test for the catalogue.
        if (outPoints)
            *outPoints = nullptr;
        return 0;
    }
    return g_pStructCatalog->FindPointList(category, index, outPoints);
}

int32_t FindStructLightList(int32_t category, int32_t index, const Vector3** outPoints, const uint8_t** outPhases)
{
    if (!g_pStructCatalog) {
        if (outPoints)
            *outPoints = nullptr;
        if (outPhases)
            *outPhases = nullptr;
        return 0;
    }
    return g_pStructCatalog->FindLightList(category, index, outPoints, outPhases);
}

// Extents come either from the type record, through GetStructSizeX and GetStructSizeY, or from
// fixed numbers for direction 0. The swap flag marks the fixed ones; setting it for the others
// would turn them twice.
void GetStructureFootprint(int32_t kind, int32_t index, int32_t direction, int32_t* outWidth, int32_t* outDepth)
{
    int32_t width = 1;
    int32_t depth = 1;
    bool swap = false;
    if (kind == kKindContinuation) {
        // 1 x 1
    } else if (kind == kKindGradientParts) {
        // This kind must be handled before the kStructKindCount test below, which would otherwise
        // leave the slope column at 1 x 1.
        if (index == 0) {
            depth = 4;
            swap = true;
        }
    } else if (kind >= kStructKindCount) {
        // 1 x 1
    } else if (kind == kKindTrack) {
        // The upper parts of a slope stand for the slope part they belong to.
        const int32_t part = IsSlopeUpperPart(index) ? kSlopeTrackPart : index;
        width = GetStructSizeX(kKindTrack, part, direction);
        depth = GetStructSizeY(kKindTrack, part, direction);
    } else if (kind == kKindFactory) {
        // A factory with its yard.
        static constexpr int32_t kFactoryWidth[3] = {2, 5, 4};
        static constexpr int32_t kFactoryDepth[3] = {2, 2, 4};
        // Index 1 is 5 x 2 and becomes 2 x 5 in direction 1. An index outside 0..2 stays 1 x 1.
        if (index >= 0 && index < 3) {
            width = kFactoryWidth[index];
            depth = kFactoryDepth[index];
        }
        swap = true;
    } else if (kind == kKindMaterialYard) {
        // Indices 13, 14 and 15 give squares of 2, 3 and 4 cells. A square needs no swap; other
        // indices stay 1 x 1.
        if (index >= 13 && index <= 15)
            width = depth = index - 11;
    } else if (kind == kKindPort) {
        // The port with its yard.
        width = 5;
        depth = 3;
        swap = true;
    } else {
        width = GetStructSizeX(kind, index, direction);
        depth = GetStructSizeY(kind, index, direction);
    }
    if (swap && (direction & 1))
        std::swap(width, depth);
    if (outWidth)
        *outWidth = width;
    if (outDepth)
        *outDepth = depth;
}

int32_t GetStructureClass(int32_t trackPart)
{
    // The classes don't follow the part numbers: parts 52..54 get classes 8, 10 and 12, and parts
    // 55..57 get 9, 11 and 13 between them.
    switch (trackPart) {
    case 3: return 1;    // pier
    case 63: return 2;   // pier top
    case 120: return 3;  // second pier
    case 4: return 4;    // bridge end
    case 5: return 5;    // steel frame
    case 6: return 6;    // bridge middle
    case 7: return 7;    // steel frame
    case 52: return 8;   // level crossings
    case 55: return 9;
    case 53: return 10;
    case 56: return 11;
    case 54: return 12;
    case 57: return 13;
    case 121: return 14; // tunnel
    case 122: return 15; // tunnel mouth
    default: return 0;   // the slope part and everything else
    }
}

const LightScheduleCell& GetLightScheduleCell(int32_t x, int32_t y)
{
    return g_pStructCatalog ? g_pStructCatalog->LightSchedule(x, y) : kUnlitLightScheduleCell;
}

void SeedLightScheduleCell(int32_t x, int32_t y, uint16_t onMinute, uint8_t onFade, uint16_t offMinute,
                           uint8_t offFade)
{
    // Without a catalogue nothing is drawn from PlatRand either.
    if (g_pStructCatalog)
        g_pStructCatalog->SeedLightSchedule(x, y, onMinute, onFade, offMinute, offFade);
}

int SeedStructLightSchedule(int32_t x, int32_t y, int32_t category, int32_t index)
{
    return g_pStructCatalog ? g_pStructCatalog->SeedTypeLightSchedule(x, y, category, index) : 0;
}

void ClearLightScheduleCell(int32_t x, int32_t y)
{
    if (g_pStructCatalog)
        g_pStructCatalog->ClearLightSchedule(x, y);
}

void ClearAllLightScheduleCells()
{
    if (g_pStructCatalog)
        g_pStructCatalog->ClearAllLightSchedules();
}
