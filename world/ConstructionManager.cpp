/*
 * Raises tall buildings level by level as material reaches them. Every map column has a stage
 * byte; a column under construction also has a request record and an entry in the site list, and
 * opening or dropping a site changes both together. An update walks the list, lets each open site
 * draw at most one unit through TransportMaterials and raises the stage when the request is
 * satisfied, then re-arms or finishes the site. The free functions apply these steps to the global
 * manager for placement, removal and the stage command.
 */
#include "world/ConstructionManager.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "world/CursorInfo.h"
#include "world/MapData.h"
#include "world/SceneState.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "world/TerrainQueries.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kSitesMapCells = 256;
constexpr int kSitesMaxLevel = 15;
constexpr uint8_t kSitesStageMask = 15;

bool SitesOnMap(int x, int y)
{
    return x >= 0 && y >= 0 && x < kSitesMapCells && y < kSitesMapCells;
}

size_t SitesColumn(int x, int y)
{
    return static_cast<size_t>(y) * kSitesMapCells + static_cast<size_t>(x);
}

// The terrain level of column (x, y); false without a terrain map.
bool SitesGroundLevel(int x, int y, int* level)
{
    if (!g_pMapData || !g_pMapData->Grid.Allocated() || !SitesOnMap(x, y))
        return false;
    *level = GetTerrainLevel(x, y);
    return true;
}

// Kind and index of the structure owning (level, x, y) in g_pStructMap;
// 0, 0 without a grid or off the grid.
void SitesOwnerType(int x, int y, int level, int* kind, int* index)
{
    *kind = 0;
    *index = 0;
    if (!g_pStructMap || !g_pStructMap->Allocated() || !SitesOnMap(x, y) || level < 0 || level > kSitesMaxLevel)
        return;
    *kind = GetCellKind(level, x, g_pStructMap, y);
    *index = GetCellIndex(level, x, g_pStructMap, y);
}

// The height in levels of the structure owning (level, x, y): the
// catalogue's rule (1 for a pair without record).
int SitesOwnerHeight(int x, int y, int level)
{
    int kind = 0;
    int index = 0;
    SitesOwnerType(x, y, level, &kind, &index);
    return GetStructHeightLevels(kind, index);
}

void SitesRaiseStructureRedraw()
{
    if (g_pSceneState)
        g_pSceneState->ModelSceneFlag = 1;
}

// A fresh request of a site at (x, y, level) for the owner type there.
void SitesArm(ConstructionSite& site, int x, int y, int level)
{
    int kind = 0;
    int index = 0;
    SitesOwnerType(x, y, level, &kind, &index);
    // A need of 0, the value without the hook, still costs one unit per stage, because
    // TransportMaterials tests for satisfaction only after a transfer.
    const int need = g_GameHooks.GetStageMaterialNeed ? g_GameHooks.GetStageMaterialNeed(kind, index) : 0;
    site.State = kMaterialRequestIdle;
    site.Direction = kMaterialLoad;
    site.Amount = static_cast<uint8_t>(need); // a byte of the economy's row
    site.Moved = 0;
    site.Source = kMaterialSourceMaterialYards;
    site.MovedThisCall = 0;
    site.Interval = kConstructionSiteInterval;
    site.Elapsed = 0;
    site.X = static_cast<int16_t>(x);
    site.Y = static_cast<int16_t>(y);
    site.Level = static_cast<int16_t>(level);
    site.Reserved = 0;
}

} // namespace

CConstructionManager::CConstructionManager() = default;

CConstructionManager::~CConstructionManager() = default;

void CConstructionManager::Reset()
{
    // Nothing is kept: a record still hanging on a column is freed with it.
    Clear();
}

void CConstructionManager::Clear()
{
    for (auto& site : m_Sites)
        site.reset();
    std::memset(Stages, 0, sizeof(Stages));
    HeaderWords[0] = 0;
    HeaderWords[1] = 0;
    m_SiteList.clear();
}

void CConstructionManager::FreeAllSites()
{
    m_SiteList.clear();
    for (auto& site : m_Sites)
        site.reset();
}

int CConstructionManager::GetStage(int x, int y) const
{
    return SitesOnMap(x, y) ? Stages[SitesColumn(x, y)] & kSitesStageMask : 0;
}

ConstructionSite* CConstructionManager::GetSite(int x, int y) const
{
    return SitesOnMap(x, y) ? m_Sites[SitesColumn(x, y)].get() : nullptr;
}

size_t CConstructionManager::CountSiteRecords() const
{
    return static_cast<size_t>(
        std::count_if(std::begin(m_Sites), std::end(m_Sites), [](const auto& site) { return site != nullptr; }));
}

void CConstructionManager::OpenSite(int x, int y, int level, int stage)
{
    if (!SitesOnMap(x, y))
        return;
    // A site still open on the column goes with its list entry, so that the
    // column is listed once.
    DropSite(x, y);
    const size_t column = SitesColumn(x, y);
    // A negative stage keeps the column's byte, which lets StepConstructionAt reopen a finished
    // building without losing its levels.
    if (stage >= 0)
        Stages[column] = static_cast<uint8_t>(stage & kSitesStageMask);
    auto site = std::make_unique<ConstructionSite>();
    SitesArm(*site, x, y, level);
    m_Sites[column] = std::move(site);
    m_SiteList.push_back({static_cast<int16_t>(x), static_cast<int16_t>(y)});
}

void CConstructionManager::DropSite(int x, int y)
{
    if (!SitesOnMap(x, y))
        return;
    const size_t column = SitesColumn(x, y);
    if (!m_Sites[column])
        return;
    m_Sites[column].reset();
    // Erasing keeps the order of the other entries. That order matters: sites earlier in the list
    // draw from shared yards first.
    const auto entry = std::find_if(m_SiteList.begin(), m_SiteList.end(),
                                    [x, y](const ConstructionSiteEntry& e) { return e.X == x && e.Y == y; });
    if (entry != m_SiteList.end())
        m_SiteList.erase(entry);
}

// The column is not checked here, so callers must pass a cell on the map. The new stage must
// already be stored, since the choice between re-arming and dropping reads it.
void CConstructionManager::SettleSite(int x, int y, int height)
{
    const size_t column = SitesColumn(x, y);
    if (Stages[column] < height) {
        if (m_Sites[column])
            ResetMaterialRequest(*m_Sites[column]);
    } else {
        DropSite(x, y);
    }
}

void CConstructionManager::Update()
{
    // A frame in which no game time passed moves no material, even though the gate set below would
    // skip the interval wait.
    if (g_GameClock.FrameDelta == 0)
        return;
    m_Updating = true;
    size_t i = 0;
    while (i < m_SiteList.size()) {
        const int x = m_SiteList[i].X;
        const int y = m_SiteList[i].Y;
        int ground = 0;
        if (!SitesOnMap(x, y) || !SitesGroundLevel(x, y, &ground)) {
            ++i;
            continue;
        }
        const size_t column = SitesColumn(x, y);
        // The height is looked up anew from the structure at terrain level, so the finish line
        // follows whatever type owns that cell now.
        const int height = SitesOwnerHeight(x, y, ground);
        ConstructionSite* site = m_Sites[column].get();
        // Such an entry is passed over but stays listed; only a satisfied request or an explicit
        // drop removes it.
        if (Stages[column] >= height || !site) {
            ++i;
            continue;
        }
        // The gate makes the call skip the interval wait and take a single unit.
        // TransportMaterials clears it, so it must be set again before each site. With a need of
        // 3, a site gains a level on its third successful update.
        g_MaterialTransportGate = 1;
        if (TransportMaterials(*site) != kMaterialRequestSatisfied) {
            ++i;
            continue;
        }
        Stages[column] = static_cast<uint8_t>((Stages[column] + 1) & kSitesStageMask);
        // For height 4, a stage going from 2 to 3 re-arms the request with nothing moved; the next
        // satisfied request makes it 4 and frees the site.
        if (Stages[column] < height) {
            ResetMaterialRequest(*site);
            ++i;
        } else {
            // Finished: the entry that moves into its place is next.
            m_Sites[column].reset();
            m_SiteList.erase(m_SiteList.begin() + static_cast<std::ptrdiff_t>(i));
        }
        // Reached only when a stage rose; a unit drawn without completing the request leaves the
        // building's look unchanged.
        SitesRaiseStructureRedraw();
    }
    m_Updating = false;
}

void RunConstructionProgress()
{
    if (g_pConstructionManager)
        g_pConstructionManager->Update();
}

void StartConstructionSite(int x, int y, int level)
{
    if (g_pConstructionManager)
        g_pConstructionManager->OpenSite(x, y, level, kConstructionStartStage);
}

void CancelConstructionSite(int x, int y, int level)
{
    CConstructionManager* manager = g_pConstructionManager;
    int ground = 0;
    if (!manager || !SitesGroundLevel(x, y, &ground) || level != ground)
        return;
    // The type is read from the grid, so this has to run while the building's cells are still
    // there.
    int kind = 0;
    int index = 0;
    SitesOwnerType(x, y, level, &kind, &index);
    if ((GetStructFlags(kind, index) & kStructFlagConstructionSite) == 0)
        return;
    manager->Stages[SitesColumn(x, y)] = 0;
    manager->DropSite(x, y);
}

int IsBuildStageComplete(const CConstructionManager& manager, int x, int y, int level)
{
    if (!SitesOnMap(x, y))
        return 0;
    return manager.Stages[SitesColumn(x, y)] >= SitesOwnerHeight(x, y, level) ? 1 : 0;
}

void StepConstructionAt(int raise, int x, int y, int level)
{
    CConstructionManager* manager = g_pConstructionManager;
    if (!manager || !g_pStructMap || !g_pStructMap->Allocated() || !SitesOnMap(x, y) || level < 0 ||
        level > kSitesMaxLevel)
        return;
    // The owner lookup rewrites all three coordinates, so the bounds are tested again before they
    // index the stage array.
    ResolveOwnerCell(g_pStructMap, &level, &x, &y);
    if (!SitesOnMap(x, y) || level < 0 || level > kSitesMaxLevel)
        return;
    const size_t column = SitesColumn(x, y);
    const int height = SitesOwnerHeight(x, y, level);
    if (IsBuildStageComplete(*manager, x, y, level)) {
        if (raise != 0)
            return;
        // A finished building has no site, so stepping back opens one with the stage kept and then
        // lowers it. From a stage of 6 at height 6 this leaves 5, which the next updates can build
        // up again.
        manager->OpenSite(x, y, level, -1);
        if (manager->Stages[column] > 0)
            --manager->Stages[column];
        SitesRaiseStructureRedraw();
        return;
    }
    const auto& list = manager->GetSiteList();
    const bool listed = std::any_of(list.begin(), list.end(),
                                    [x, y](const ConstructionSiteEntry& e) { return e.X == x && e.Y == y; });
    int ground = 0;
    // An unfinished building can be stepped only while its column is listed and its owner cell
    // stands at terrain level.
    if (!listed || !SitesGroundLevel(x, y, &ground) || ground != level)
        return;
    int stage = manager->Stages[column];
    // Stepping back stops at the opening stage: 3 becomes 2, and 2 stays 2. Stepping forward stops
    // at the height.
    if (raise == 0)
        stage = std::max(stage - 1, static_cast<int>(kConstructionStartStage));
    else
        stage = std::min(stage + 1, height);
    manager->Stages[column] = static_cast<uint8_t>(stage & kSitesStageMask);
    // Either direction discards units already drawn for the current stage, because the request is
    // re-armed; reaching the height drops the site.
    manager->SettleSite(x, y, height);
    SitesRaiseStructureRedraw();
}

void StepConstructionAtCursor(int raise)
{
    StepConstructionAt(raise, g_CursorInfo.CellX, g_CursorInfo.CellY, g_CursorInfo.Level);
}
