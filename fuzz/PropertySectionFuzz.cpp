// Save section 7, the property records, land prices and area pools
// (sim/PropertySection): the section read, then the appraisal and the
// real-estate accessors over its records, a draw from the pools and a row
// of the property pass, and the section written back.
#include "fuzz/FuzzSupport.h"

#include "core/GameSections.h"
#include "sim/PropertySection.h"
#include "sim/AreaStats.h"
#include "sim/LandPrice.h"
#include "sim/NearbyPropertyList.h"
#include "sim/PropertyTable.h"

#include <vector>

namespace {

std::vector<uint8_t> SavePropertyFuzzState()
{
    std::vector<uint8_t> bytes(kPropertySectionSize);
    SavePropertySection(bytes.data());
    return bytes;
}

} // namespace

DOVRIN_FUZZ_TARGET(PropertySection)
{
    FuzzSetUp();
    const std::vector<uint8_t> saved = SavePropertyFuzzState();
    if (LoadPropertySection(data, size)) {
        int64_t sum = 0;
        for (int i = 0; i < kPropertyCellCount; i += 61) {
            const int x = i / 256, y = i % 256;
            sum += CalcPropertyPrice(x, y) + GetPropertyProfit(x, y) + GetLandPrice(x, y);
        }
        for (int i = 0; i < kNearbyPropertyCapacity; ++i)
            g_NearbyPropertyList.Entries[i] = NearbyPropertyEntry{1, static_cast<uint8_t>(i * 5), 3, 2};
        for (int i = -1; i <= kNearbyPropertyCapacity; ++i)
            sum += GetNearbyPropertyOfferPrice(i) + GetNearbyPropertyKind(i);
        sum += CollectAreaAmount(128, 128, 1, 1'000);
        SmoothAreaPools();
        // A row short of the pass's end: the end would publish into the
        // accounts and the night show.
        if (g_PropertyPass.CursorY < 255)
            UpdatePropertyStats();
        std::vector<uint8_t> bytes = SavePropertyFuzzState();
        (void)sum;
    }
    g_NearbyPropertyList = NearbyPropertyListState{};
    LoadPropertySection(saved.data(), saved.size());
    return 0;
}

DOVRIN_FUZZ_SEEDS(PropertySection)
{
    (void)context;
    // Written by the section's own writer: an empty world, and a few
    // records, prices and pools set by hand.
    const std::vector<uint8_t> saved = SavePropertyFuzzState();
    AddSeed("empty.bin", saved, seeds);
    SetPropertyRecord(10, 20, 13, 0, 1, 2, 50'000'000);
    SetPropertyRecord(30, 40, 40, 14, 0, 3, 1'000'000);
    g_PropertyTable[PropertyCellIndex(10, 20)].Profit = -5'000;
    g_PropertyTable[PropertyCellIndex(10, 20)].YearsHeld = 10;
    g_LandPriceTable[10 * 256 + 20] = 900;
    g_AreaStats.Pools[136] = 4'000;
    g_PropertyPass.CursorY = 200;
    AddSeed("records.bin", SavePropertyFuzzState(), seeds);
    LoadPropertySection(saved.data(), saved.size());
}
