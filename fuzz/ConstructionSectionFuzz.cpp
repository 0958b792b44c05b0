// Save section 17, the construction sites (world/ConstructionManager): the
// section read into a construction manager over a flat terrain and a grid
// with two towers and a material yard, then the sites advanced once as the
// hourly step advances them, the stages asked as the scene asks them and the
// section written back.
#include "fuzz/FuzzSupport.h"

#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "world/ConstructionManager.h"
#include "world/MapData.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <memory>
#include <vector>

namespace {

constexpr int kFuzzSitesGround = 2;

struct FuzzSitesWorld {
    CMapData Map;
    CStructCatalog Catalog;
    std::unique_ptr<CStructMap> Grid;
    CConstructionManager Manager;
};

void FuzzSitesPut(CStructMap& grid, int x, int y, int kind, int index)
{
    StructCell& c = grid.Cell(kFuzzSitesGround, x, y);
    c = kEmptyStructCell;
    c.Kind = static_cast<uint8_t>(kind);
    c.Index = static_cast<uint8_t>(index);
    UpdateColumnLevelRange(&grid, x, y);
}

// One world for the whole process, installed as the program's own for each
// input with its yard cells filled again, so that every input finds the
// same world.
FuzzSitesWorld& FuzzSitesInstall()
{
    static const std::unique_ptr<FuzzSitesWorld> world = [] {
        auto made = std::make_unique<FuzzSitesWorld>();
        made->Map.Register();
        g_pStructCatalog = &made->Catalog;
        InitStructCatalog();
        made->Grid = std::make_unique<CStructMap>();
        AllocateStructMap(made->Grid.get());
        return made;
    }();
    g_pMapData = &world->Map;
    g_pStructCatalog = &world->Catalog;
    g_pStructMap = world->Grid.get();
    g_pConstructionManager = &world->Manager;
    FuzzSitesPut(*world->Grid, 50, 50, 20, 2); // an 11-level tower
    FuzzSitesPut(*world->Grid, 70, 40, 19, 0); // a 6-level tower
    for (int x = 55; x <= 60; ++x)
        FuzzSitesPut(*world->Grid, x, 45, 40, 8);
    return *world;
}

std::vector<uint8_t> FuzzSitesSave()
{
    uint64_t size = 0;
    GetConstructionSectionSize(&size);
    std::vector<uint8_t> bytes(size);
    uint64_t written = 0;
    SaveConstructionSection(bytes.data(), bytes.size(), &written);
    return bytes;
}

} // namespace

DOVRIN_FUZZ_TARGET(ConstructionSection)
{
    FuzzSetUp();
    FuzzSitesWorld& world = FuzzSitesInstall();
    world.Manager.Clear();
    if (LoadConstructionSection(data, size) == 1) {
        const int64_t delta = g_GameClock.FrameDelta;
        g_GameClock.FrameDelta = 1000;
        world.Manager.Update();
        g_GameClock.FrameDelta = delta;
        int sum = 0;
        for (int y = 0; y < 256; y += 5)
            for (int x = 0; x < 256; x += 3)
                sum += world.Manager.GetStage(x, y) + IsBuildStageComplete(world.Manager, x, y, kFuzzSitesGround);
        sum += static_cast<int>(FuzzSitesSave().size());
        (void)sum;
    }
    world.Manager.Clear();
    return 0;
}

DOVRIN_FUZZ_SEEDS(ConstructionSection)
{
    (void)context;
    // Written by the manager's own writer: no sites, and sites on both
    // towers with stages of finished towers elsewhere.
    CConstructionManager* previous = g_pConstructionManager;
    FuzzSitesWorld& world = FuzzSitesInstall();
    world.Manager.Clear();
    AddSeed("empty.bin", FuzzSitesSave(), seeds);
    world.Manager.OpenSite(50, 50, kFuzzSitesGround, 2);
    world.Manager.OpenSite(70, 40, kFuzzSitesGround, 4);
    world.Manager.GetSite(70, 40)->Amount = 3;
    world.Manager.GetSite(70, 40)->Moved = 2;
    world.Manager.Stages[StructColumnOffset(10, 200)] = 11;
    world.Manager.HeaderWords[0] = 1;
    AddSeed("two-sites.bin", FuzzSitesSave(), seeds);
    world.Manager.Clear();
    g_pConstructionManager = previous;
}
