// The benchmark map "Data\mapdata\DVExtra01.dqx" (slot 111), written through
// the engine's own container writer: every section of a fresh world, with the
// game header naming the benchmark map and a spring morning as its start, the
// landscape of GenLandscape.h as its terrain (section 9, with its map picture
// in section 1) and the city of GenCityPlan.h built on it through the
// engine's own placement (sections 10, 11, 15 and 17), with the trains of
// GenTrains.h laid on its railways by the engine's own train placement
// (sections 12 and 13). The map is then loaded
// back the way the programs load it and must come back the same.
// Nothing depends on the machine or the time of day, so the bytes are the same
// on every run.
#include "DataGenStep.h"
#include "GenCity.h"
#include "GenCityLayout.h"
#include "GenHeaderNames.h"
#include "GenLandscape.h"
#include "GenRealTimes.h"
#include "GenTimetables.h"
#include "GenTrains.h"

#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameSections.h"
#include "core/SaveSections.h"
#include "core/SectionFile.h"
#include "core/SlotFiles.h"
#include "core/WorldPointers.h"
#include "platform/PlatRand.h"
#include "sim/StructPriceTable.h"
#include "world/ConstructionManager.h"
#include "world/MapData.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "world/StructureServices.h"
#include "world/TerrainColours.h"
#include "world/TerrainServices.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr GameDateRecord kStartDate = {2008, 4, 1, 9, 0, 0, 2, 0}; // Tuesday, 1 April 2008, 09:00

void FillBenchmarkGame()
{
    ResetSectionHandlers();
    g_GameHeader = GameHeader{};
    g_ScenarioId = kBenchmarkSlot;
    g_NewGameFileFlag = 1;
    g_SaveCompleteMark = 1;
    g_DiagramWizardActive = 0;

    GameHeader& h = g_GameHeader;
    SetHeaderName(h.GameName, u"Dovrin Benchmark");
    SetHeaderName(h.CityName, u"Dovrin");
    SetHeaderName(h.CompanyName, u"Dovrin Railway");
    SetHeaderName(h.Description, u"The city of the graphics benchmark.");
    h.StartDate = HeaderGameDate{kStartDate.Year, kStartDate.Month, kStartDate.Day, kStartDate.Hour, kStartDate.Minute};
    h.SaveDate = h.StartDate;
    h.RealStart = kGenMapsMadeAt;
    h.RealSave = kGenMapsMadeAt;
    h.StartingFunds = 10'000'000'000;
    h.SavedCash = h.StartingFunds;

    GameDate = kStartDate;
    const int64_t clock = GameClockFromDayTime(kStartDate.Day, kStartDate.Hour, kStartDate.Minute, kStartDate.Second);
    g_GameClock = GameClockState{clock, clock, 0};
    g_TimeSpeed.SpeedSetting = kDefaultSpeedSetting;
    g_TimeSpeed.SpeedFactor = kDefaultSpeedFactor;
}

// The terrain of the map, through the terrain map's own section writer.
void FillBenchmarkTerrain(CMapData& map)
{
    map.Register();
    PaintBenchmarkLandscape(map.Grid);
    CMapData::RecalcAllCells(map.Grid);
    RedrawWholeTerrain(map);
    g_pMapData = &map;
    BuildTerrainColorIndexMap();
    InstallTerrainServices();
}

// The seed of the process-wide random sequence while the city is built (the
// night-light times of the lit buildings draw from it).
constexpr uint32_t kCityRandSeed = 1;

// The structure objects and the train table of a fresh world with their
// section handlers.
bool CreateCityWorld()
{
    if (!CreateStructureWorld()) {
        std::fprintf(stderr, "datagen: cannot make the structure world\n");
        return false;
    }
    InstallStructureServices();
    // The towers' construction sites ask the economy what each stage needs.
    g_GameHooks.GetStageMaterialNeed = ::GetStageMaterialNeed;
    // The timetables first: every station the city builds initialises its
    // record.
    CreateGenTimetableWorld();
    return CreateGenTrainWorld();
}

void FreeCityWorld()
{
    ReleaseHook(g_GameHooks.GetStageMaterialNeed, ::GetStageMaterialNeed);
    FreeGenTrainWorld();
    FreeGenTimetableWorld();
    RemoveStructureServices();
    FreeStructureWorld();
}

void PrintCityCounts(const CityBuildCounts& counts, double planSeconds)
{
    std::printf("datagen: city: %d structures of %d types, %d stations, %d towers under construction; "
                "%d of %d plan items placed, %d refused; planned in %.2f s, built in %.2f s\n",
                counts.Structures, counts.Types, counts.Stations, counts.TowerSites, counts.Placed, counts.PlanItems,
                counts.Refused, planSeconds, counts.Seconds);
    for (size_t g = 0; g < counts.PlacedByGroup.size(); ++g)
        std::printf("datagen: city:   %-9s %5d placed, %d refused\n", PlanGroupName(static_cast<PlanGroup>(g)),
                    counts.PlacedByGroup[g], counts.RefusedByGroup[g]);
}

// The bytes of the four structure sections and the two train sections as
// the world holds them now.
struct StructureSectionBytes {
    std::vector<uint8_t> Sections[6];
    bool operator==(const StructureSectionBytes& other) const
    {
        for (int i = 0; i < 6; ++i)
            if (Sections[i] != other.Sections[i])
                return false;
        return true;
    }
};

StructureSectionBytes SerializeStructureSections()
{
    StructureSectionBytes bytes;
    const int numbers[6] = {10, 11, 12, 13, 15, kConstructionSection};
    for (int i = 0; i < 6; ++i) {
        std::vector<uint8_t>& out = bytes.Sections[i];
        out.resize(static_cast<size_t>(GetSectionSize(numbers[i]) * 2));
        uint64_t size = 0;
        if (!SerializeSection(numbers[i], out.data(), &size))
            size = 0;
        out.resize(static_cast<size_t>(size));
    }
    return bytes;
}

// What the benchmark run relies on: stations under the cells where it lays
// its trains.
bool CheckTrainCells()
{
    using namespace CityLayout;
    const bool ok = g_pStationTable->FindStationIndexAt(kTrain0X, kTrain0Y, kLoopLevel) >= 0 &&
                    g_pStationTable->FindStationIndexAt(kTrain1X, kTrain1Y, kLoopLevel) >= 0;
    if (!ok)
        std::fprintf(stderr, "datagen: the benchmark's train cells lie on no station\n");
    return ok;
}

bool GenerateBenchmarkMap()
{
    InitSaveSystem();
    FillBenchmarkGame();
    CMapData map;
    FillBenchmarkTerrain(map);
    if (!CreateCityWorld()) {
        RemoveTerrainServices();
        g_pMapData = nullptr;
        ReleaseSaveSystem();
        ResetSectionHandlers();
        return false;
    }
    PlatSrand(kCityRandSeed);
    const auto planStart = std::chrono::steady_clock::now();
    const CityPlan plan = MakeCityPlan(map.Grid);
    const double planSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - planStart).count();
    const CityBuildCounts counts = BuildCity(plan);
    PrintCityCounts(counts, planSeconds);
    // The map picture shows the city.
    RedrawWholeTerrain(map);
    BuildTerrainColorIndexMap();
    bool ok = CheckTrainCells() && PlaceGenBenchmarkTrains();
    // The stations' timetables and the point schedules (sections 16 and 14).
    ok = ok && WriteGenTimetables();

    const TerrainGrid written = map.Grid;
    const StructureSectionBytes writtenStructures = SerializeStructureSections();
    g_CurrentSlot = kBenchmarkSlot;
    g_CurrentSlotKind = kExtraSlotKind;
    const std::string name = GetSlotFileName(kBenchmarkSlot, kExtraSlotKind);
    if (ok && !(ok = SaveSlotFile(kExtraSlotKind)))
        std::fprintf(stderr, "datagen: cannot write %s\n", name.c_str());

    // The map must load the way the benchmark loads it, into a fresh world,
    // and give back the same terrain and structures.
    if (ok) {
        FreeCityWorld();
        ok = CreateCityWorld();
        g_ScenarioId = 0;
        map.ResetToFlat(2);
        ok = ok && LoadSlotFile(kExtraSlotKind) && g_ScenarioId == kBenchmarkSlot &&
             map.Grid.Heights == written.Heights && SerializeStructureSections() == writtenStructures;
        ok = ok && CheckGenTimetables();
        if (ok && !CheckGenBenchmarkTrains()) {
            std::fprintf(stderr, "datagen: %s loads back with other trains\n", name.c_str());
            ok = false;
        }
        if (!ok)
            std::fprintf(stderr, "datagen: %s does not load back\n", name.c_str());
        int structures = 0, types = 0;
        if (ok)
            CountStructures(*g_pStructMap, &structures, &types);
        if (ok && (structures != counts.Structures || types != counts.Types || !CheckTrainCells())) {
            std::fprintf(stderr, "datagen: %s loads back with %d structures of %d types\n", name.c_str(),
                         structures, types);
            ok = false;
        }
    }
    FreeCityWorld();
    RemoveTerrainServices();
    g_pMapData = nullptr;
    ReleaseSaveSystem();
    ResetSectionHandlers();
    return ok;
}

} // namespace

// After the train data (240), whose types the trains are checked against.
DOVRIN_DATAGEN_STEP(250, "benchmark map", GenerateBenchmarkMap);
