/*
 * Stores the construction state as one save section and reads it back: two header words, a stage
 * byte per column, a site count, then the site records. The handler passed to SetSectionHandler
 * wraps the size, save and load functions, and all of them work on g_pConstructionManager. A load
 * validates the whole section before it changes the manager, so a refused section leaves the
 * current state as it was. Installing the services also hooks construction progress and animations
 * into the simulation tick.
 */
#include "world/ConstructionManager.h"

#include "Common/LittleEndian.h"
#include "core/SaveSections.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "core/SimTickSlots.h"
#include "world/ConstructionAnimation.h"

#include <cstring>
#include <vector>

namespace {

constexpr int kSectionSitesMapCells = 256;
constexpr uint8_t kSectionStageMask = 15;
constexpr size_t kSectionStagesOffset = 8;
constexpr size_t kSectionCountOffset = kSectionStagesOffset + kConstructionColumns;
// The stages start after the two 4-byte header words, and the 4-byte site count sits between them
// and the first record.
constexpr size_t kSectionFirstSiteOffset = kSectionCountOffset + 4;

size_t SectionColumn(int x, int y)
{
    // Row by row: (3, 2) gives 2 * 256 + 3 = 515. Saving, the duplicate check and loading share
    // this index.
    return static_cast<size_t>(y) * kSectionSitesMapCells + static_cast<size_t>(x);
}

SectionHandler ConstructionSectionHandler()
{
    return SectionHandler{
        []() -> uint64_t {
            uint64_t size = 0;
            GetConstructionSectionSize(&size);
            return size;
        },
        [](uint8_t* dest, uint64_t* size) {
            uint64_t capacity = 0;
            // The capacity is computed afresh, so dest must have room for the size reported at
            // this moment, with no site added since it was allocated.
            GetConstructionSectionSize(&capacity);
            return SaveConstructionSection(dest, capacity, size) == 1;
        },
        [](const uint8_t* bytes, uint64_t size) { return LoadConstructionSection(bytes, size) == 1; },
    };
}

} // namespace

int GetConstructionSectionSize(uint64_t* size)
{
    // Without a manager the answer is the bare base size, although a save then returns 0.
    uint64_t sites = 0;
    if (g_pConstructionManager)
        sites = g_pConstructionManager->CountSiteRecords();
    *size = kConstructionSectionBaseSize + kConstructionSectionSiteSize * sites;
    return 1;
}

int SaveConstructionSection(uint8_t* destination, uint64_t capacity, uint64_t* written)
{
    *written = 0;
    const CConstructionManager* manager = g_pConstructionManager;
    if (!manager)
        return 0;
    // The buffer check rests on this count, so it has to equal the number of occupied m_Sites
    // slots that the loop below writes.
    const auto count = static_cast<uint32_t>(manager->CountSiteRecords());
    const uint64_t size = kConstructionSectionBaseSize + kConstructionSectionSiteSize * count;
    if (capacity < size)
        return 0;
    LeWrite32(destination, static_cast<uint32_t>(manager->HeaderWords[0]));
    LeWrite32(destination + 4, static_cast<uint32_t>(manager->HeaderWords[1]));
    std::memcpy(destination + kSectionStagesOffset, manager->Stages, kConstructionColumns);
    LeWrite32(destination + kSectionCountOffset, count);
    uint8_t* out = destination + kSectionFirstSiteOffset;
    for (int y = 0; y < kSectionSitesMapCells; ++y) {
        for (int x = 0; x < kSectionSitesMapCells; ++x) {
            const ConstructionSite* site = manager->m_Sites[SectionColumn(x, y)].get();
            if (!site)
                continue;
            LeWrite32(out, static_cast<uint32_t>(x));
            LeWrite32(out + 4, static_cast<uint32_t>(y));
            // The request's 32 bytes follow the two coordinates, which makes 40 bytes written per
            // site.
            WriteMaterialRequest(*site, out + 8);
            out += kConstructionSectionSiteSize;
        }
    }
    *written = size;
    return 1;
}

int LoadConstructionSection(const uint8_t* source, uint64_t size)
{
    CConstructionManager* manager = g_pConstructionManager;
    if (!manager || size < kConstructionSectionBaseSize)
        return 0;
    // Held in 64 bits so that a huge stored count cannot wrap the size product below and pass the
    // exact match.
    const uint64_t count = LeRead32(source + kSectionCountOffset);
    if (size != kConstructionSectionBaseSize + kConstructionSectionSiteSize * count)
        return 0;
    // Every site is checked before anything changes.
    std::vector<uint8_t> seen(kConstructionColumns, 0);
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* in = source + kSectionFirstSiteOffset + i * kConstructionSectionSiteSize;
        const uint32_t x = LeRead32(in);
        const uint32_t y = LeRead32(in + 4);
        // The coordinates are still unsigned here, so a stored -1 reads as 4294967295 and is
        // refused too.
        if (x >= kSectionSitesMapCells || y >= kSectionSitesMapCells)
            return 0;
        uint8_t& mark = seen[SectionColumn(static_cast<int>(x), static_cast<int>(y))];
        // Two records for one cell would replace the site but list its position twice in
        // m_SiteList, so the section is refused.
        if (mark)
            return 0;
        mark = 1;
    }
    manager->Clear();
    manager->Reset();
    manager->HeaderWords[0] = static_cast<int32_t>(LeRead32(source));
    manager->HeaderWords[1] = static_cast<int32_t>(LeRead32(source + 4));
    for (size_t i = 0; i < static_cast<size_t>(kConstructionColumns); ++i)
        manager->Stages[i] = source[kSectionStagesOffset + i] & kSectionStageMask;
    manager->m_SiteList.reserve(static_cast<size_t>(count));
    for (uint64_t i = 0; i < count; ++i) {
        const uint8_t* in = source + kSectionFirstSiteOffset + i * kConstructionSectionSiteSize;
        const int x = static_cast<int>(LeRead32(in));
        const int y = static_cast<int>(LeRead32(in + 4));
        auto site = std::make_unique<ConstructionSite>();
        ReadMaterialRequest(in + 8, *site);
        manager->m_Sites[SectionColumn(x, y)] = std::move(site);
        // The pointer slot and the position list are filled together, and the list takes the order
        // of the records.
        manager->m_SiteList.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
    }
    return 1;
}

void InstallConstructionServices()
{
    SetSectionHandler(kConstructionSection, ConstructionSectionHandler());
    ResetConstructionAnimations();
    g_SimTickSlots.RunConstructionProgress = RunConstructionProgress;
    g_SimTickSlots.UpdateConstructionAnimations = UpdateConstructionAnimations;
}

void RemoveConstructionServices()
{
    // Takes back the section handler and both tick hooks; the animations are not reset here.
    RestoreSectionHandler(kConstructionSection);
    ReleaseHook(g_SimTickSlots.RunConstructionProgress, RunConstructionProgress);
    ReleaseHook(g_SimTickSlots.UpdateConstructionAnimations, UpdateConstructionAnimations);
}
