// The benchmark map "Data\mapdata\DVExtra01.dqx" (slot 111), written through
// the engine's own container writer: every section of a fresh world, with the
// game header naming the benchmark map and a spring morning as its start, and
// the landscape of GenLandscape.h as its terrain (section 9, with its map
// picture in section 1).
// Nothing depends on the machine or the time of day, so the bytes are the same
// on every run.
#include "DataGenStep.h"
#include "GenLandscape.h"

#include "app/GameClockState.h"
#include "app/GameSections.h"
#include "app/SaveSections.h"
#include "app/SectionFile.h"
#include "app/SlotFiles.h"
#include "world/MapData.h"
#include "world/TerrainColours.h"
#include "world/TerrainServices.h"

#include <cstdio>
#include <string>

namespace {

constexpr GameDateRecord kStartDate = {2008, 4, 1, 9, 0, 0, 2, 0}; // Tuesday, 1 April 2008, 09:00

template <size_t N>
void SetName(char16_t (&dest)[N], const char16_t* text)
{
    size_t i = 0;
    for (; text[i] != 0 && i + 1 < N; ++i)
        dest[i] = text[i];
    for (; i < N; ++i)
        dest[i] = 0;
}

void FillBenchmarkGame()
{
    ResetSectionHandlers();
    g_GameHeader = GameHeader{};
    g_ScenarioId = kBenchmarkSlot;
    g_NewGameFileFlag = 1;
    g_SaveCompleteMark = 1;
    g_DiagramWizardActive = 0;

    GameHeader& h = g_GameHeader;
    SetName(h.GameName, u"Dovrin Benchmark");
    SetName(h.CityName, u"Dovrin");
    SetName(h.CompanyName, u"Dovrin Railway");
    SetName(h.Description, u"The city of the graphics benchmark.");
    h.StartDate = HeaderGameDate{kStartDate.Year, kStartDate.Month, kStartDate.Day, kStartDate.Hour, kStartDate.Minute};
    h.SaveDate = h.StartDate;
    h.RealStart = HeaderLocalTime{2008, 4, 1, 0, 0, 0};
    h.RealSave = h.RealStart;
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

bool GenerateBenchmarkMap()
{
    InitSaveSystem();
    FillBenchmarkGame();
    CMapData map;
    FillBenchmarkTerrain(map);
    const TerrainGrid written = map.Grid;
    g_CurrentSlot = kBenchmarkSlot;
    g_CurrentSlotKind = kExtraSlotKind;
    const std::string name = GetSlotFileName(kBenchmarkSlot, kExtraSlotKind);
    bool ok = SaveSlotFile(kExtraSlotKind);
    if (!ok)
        std::fprintf(stderr, "datagen: cannot write %s\n", name.c_str());

    // The map must load the way the benchmark loads it.
    if (ok) {
        g_ScenarioId = 0;
        map.ResetToFlat(2);
        ok = LoadSlotFile(kExtraSlotKind) && g_ScenarioId == kBenchmarkSlot && map.Grid.Heights == written.Heights;
        if (!ok)
            std::fprintf(stderr, "datagen: %s does not load back\n", name.c_str());
    }
    RemoveTerrainServices();
    g_pMapData = nullptr;
    ReleaseSaveSystem();
    ResetSectionHandlers();
    return ok;
}

} // namespace

DOVRIN_DATAGEN_STEP(200, "benchmark map", GenerateBenchmarkMap);
