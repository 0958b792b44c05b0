#pragma once
// Construction sites: tall buildings (catalogue flag bit 7) rise one level
// per satisfied material request until their stage reaches the type's
// height in levels. The manager keeps a stage byte per map column, a site
// record per column under construction and the list of open sites in the
// order they were opened; it is saved as save section 17.
//
// Section 17, little-endian, 65,548 + 40 x N bytes:
//   4        header word 0
//   4        header word 1
//   65,536   the stage bytes, index y x 256 + x
//   4        N, the number of sites
//   40 x N   per site, columns y outer, x inner: x (u32), y (u32) and the
//            32-byte site record
#include "world/ConstructionMaterials.h"
#include "core/SectionFile.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A site's material request: amount = the units per stage, source 2
// (material yards only), interval 3 game hours, position = the building's
// owner cell.
struct ConstructionSite : MaterialRequest {};
static_assert(sizeof(ConstructionSite) == 32, "stored as 32 bytes");
static_assert(std::is_trivially_copyable_v<ConstructionSite>, "copied as bytes");

// An open site's column, in the order the sites were opened (or, after a
// load, in the section's order).
struct ConstructionSiteEntry {
    int16_t X;
    int16_t Y;
};

constexpr int kConstructionColumns = 256 * 256;
constexpr uint64_t kConstructionSectionBaseSize = 65548;
constexpr uint64_t kConstructionSectionSiteSize = 40;
// A site's stage when it opens.
constexpr uint8_t kConstructionStartStage = 2;
// Game milliseconds between a site's transfers (3 game hours).
constexpr int32_t kConstructionSiteInterval = 10800000;

class CConstructionManager {
public:
    // Stages and sites cleared.
    CConstructionManager();
    ~CConstructionManager();
    CConstructionManager(const CConstructionManager&) = delete;
    CConstructionManager& operator=(const CConstructionManager&) = delete;

    // The world load's start: stages and sites cleared, header words 0,
    // site list emptied. A site record still open is freed with it.
    void Reset();
    // Every site record freed, stages cleared, header words 0, site list
    // emptied.
    void Clear();
    // The world release: site list emptied and every site record freed; the
    // stages are kept.
    void FreeAllSites();
    // One step of every open site (the hourly step at 12:00 and 16:00 on
    // workdays): a site takes at most one unit; a satisfied request raises
    // the stage by one and re-arms the site, or finishes it at the type's
    // height. Nothing while g_GameClock's frame delta is 0.
    void Update();

    // The stage of column (x, y) (0..15); 0 off the map.
    int GetStage(int x, int y) const;
    // The site record of column (x, y), or null (also off the map).
    ConstructionSite* GetSite(int x, int y) const;
    const std::vector<ConstructionSiteEntry>& GetSiteList() const { return m_SiteList; }
    // The columns that hold a site record (as many as the list has entries).
    size_t CountSiteRecords() const;
    // Set while Update runs.
    bool IsUpdating() const { return m_Updating; }

    // Opens a site on column (x, y) for the structure owning (level, x, y);
    // a site already open there is replaced. `stage` is the stage to give
    // the column (2 for a new building), or -1 to keep it.
    void OpenSite(int x, int y, int level, int stage);
    // Frees the site record of column (x, y) and drops its list entry (the
    // first with that x and y); the stage is left alone.
    void DropSite(int x, int y);
    // After the stage of column (x, y) moved: below `height` the site is
    // re-armed for the next stage, else it is finished (freed with its list
    // entry).
    void SettleSite(int x, int y, int height);

    // The saved header words, kept as they were read; nothing reads them.
    int32_t HeaderWords[2] = {0, 0};
    // Per column (y x 256 + x) the number of levels built, 0..15.
    uint8_t Stages[kConstructionColumns] = {};

private:
    friend int LoadConstructionSection(const uint8_t* source, uint64_t size);
    friend int SaveConstructionSection(uint8_t* destination, uint64_t capacity, uint64_t* written);
    std::unique_ptr<ConstructionSite> m_Sites[kConstructionColumns];
    std::vector<ConstructionSiteEntry> m_SiteList;
    bool m_Updating = false;
};

// Opens a site for the tall building just placed with its owner at
// (x, y, level) on g_pConstructionManager: stage 2, amount from the
// economy's per-stage need of the type (g_GameHooks.GetStageMaterialNeed;
// 0 without an economy).
void StartConstructionSite(int x, int y, int level);
// Drops the site of the building removed at (x, y, level): when the level is
// the column's terrain level and the owning type has flag bit 7, the stage
// becomes 0 and the site is freed.
void CancelConstructionSite(int x, int y, int level);
// 1 when the stage of column (x, y) has reached the height in levels of the
// structure owning (level, x, y) in g_pStructMap; 0 otherwise (also off the
// map).
int IsBuildStageComplete(const CConstructionManager& manager, int x, int y, int level);
// The construction-stage command: the site of the structure at the cursor
// information block's cell and level (g_CursorInfo) one stage forward
// (raise 1) or back (raise 0).
void StepConstructionAtCursor(int raise);
// The same for the structure at (x, y, level) (moved to its owner cell).
void StepConstructionAt(int raise, int x, int y, int level);

// Section 17 of g_pConstructionManager.
// The size the section has now; returns 1.
int GetConstructionSectionSize(uint64_t* size);
// Writes the section into `destination` (room for `capacity` bytes) and
// stores its length in `written`. 1 on success, 0 without a manager or
// when it does not fit.
int SaveConstructionSection(uint8_t* destination, uint64_t capacity, uint64_t* written);
// Reads the section back. The section is refused (0, the manager
// unchanged) unless its size is 65,548 + 40 x N, every site's x and y lie in
// 0..255 and no column has two sites; stage bytes are kept to their low four
// bits.
int LoadConstructionSection(const uint8_t* source, uint64_t size);

// The hourly step's construction progress (12:00 and 16:00 on working
// days): Update of g_pConstructionManager, nothing without one.
void RunConstructionProgress();

// The section 17 reader and writer and the periodic steps' construction
// progress and crane animation (g_SimTickSlots), installed by the world load
// once g_pConstructionManager exists and removed by the world release.
void InstallConstructionServices();
void RemoveConstructionServices();
