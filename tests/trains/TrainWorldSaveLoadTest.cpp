// What the trains' part of the world gives the program's save and load of a
// game, with the generated benchmark map read and set up as the program
// does (its train world made by CreateTrainWorld, the set-up after a load by
// OnGameLoaded), a game saved into a slot of a scratch folder as the save
// command saves it, and that slot loaded into a fresh world:
//
//   - the save carries the cell of every train, which the slot's preview
//     shows;
//   - the load finds the trains that stand at a station both of whose
//     platform ends lead nowhere, so that a one-hour stop there leaves as
//     soon as one end leads on again instead of waiting out its hour.
#include "tests/support/GeneratedMapWorld.h"
#include "tests/support/SimClockSnapshot.h"
#include "tests/support/TempDir.h"
#include "tools/datagen/GenCityLayout.h"

#include "core/GameClockState.h"
#include "ui/GameSetup.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "core/WorldPointers.h"
#include "trains/StationStops.h"
#include "trains/StationTimetable.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "trains/TrainPostLoad.h"
#include "trains/TrainRunning.h"
#include "trains/TrainWorld.h"
#include "world/StationTable.h"
#include "world/StructMap.h"
#include "tests/support/KeptSavedState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <memory>
#include <vector>

namespace {

constexpr int kLineTrain = 3; // the ground line's train, at the city terminus

// The generated map's world with its trains, as the world load makes it.
class TrainWorldScope {
public:
    TrainWorldScope() : m_World(std::make_unique<GeneratedMapWorld>())
    {
        m_Catalogue = CreateTrainCatalogue() == 1;
        CreateTrainWorld();
    }
    ~TrainWorldScope()
    {
        FreeTrainWorld();
        ClearTrainTimeGlobals();
        ReleaseTrainCatalogue();
        m_World.reset();
    }
    TrainWorldScope(const TrainWorldScope&) = delete;
    TrainWorldScope& operator=(const TrainWorldScope&) = delete;

    // The benchmark map, set up after its load.
    bool LoadBenchmarkMap()
    {
        if (!m_Catalogue || !m_World->Load())
            return false;
        OnGameLoaded();
        return true;
    }
    // Slot kFirstSavedGameSlot of the folder `dir`, set up after its load.
    bool LoadSavedSlot(const std::string& dir)
    {
        if (!m_Catalogue)
            return false;
        const std::filesystem::path run = std::filesystem::current_path();
        std::filesystem::current_path(dir);
        g_CurrentSlot = kFirstSavedGameSlot;
        g_CurrentSlotKind = kSavedGameSlotKind;
        const bool loaded = LoadSlotFile(kSavedGameSlotKind);
        std::filesystem::current_path(run);
        if (loaded)
            OnGameLoaded();
        return loaded;
    }

private:
    std::unique_ptr<GeneratedMapWorld> m_World;
    bool m_Catalogue = false;
};

// Saves the current game into slot kFirstSavedGameSlot of `dir` as the save command
// does, and reads the slot's preview back.
bool SaveIntoSlot(const std::string& dir)
{
    const std::filesystem::path run = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    std::filesystem::create_directories("savedata");
    g_CurrentSlot = kFirstSavedGameSlot;
    g_CurrentSlotKind = kSavedGameSlotKind;
    PrepareSaveState();
    const bool saved =
        SaveSlotFile(kSavedGameSlotKind) && ReadSlotPreviewByNumber(kFirstSavedGameSlot, kSavedGameSlotKind);
    std::filesystem::current_path(run);
    return saved;
}

class TrainWorldSaveLoadTest : public ::testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    void SetUp() override
    {
        m_Clock.Take();
        m_Slot = g_CurrentSlot;
        m_SlotKind = g_CurrentSlotKind;
    }
    void TearDown() override
    {
        m_Clock.Restore();
        g_CurrentSlot = m_Slot;
        g_CurrentSlotKind = m_SlotKind;
    }

    TempDir Scratch;

private:
    SimClockSnapshot m_Clock;
    int32_t m_Slot = 0;
    int32_t m_SlotKind = 0;
};

TEST_F(TrainWorldSaveLoadTest, SaveCarriesEveryTrainsCellIntoTheSlotPreview)
{
    TrainWorldScope world;
    ASSERT_TRUE(world.LoadBenchmarkMap());
    // The cells where the trains' middles stand.
    int cellX[kTrainCount], cellY[kTrainCount];
    int placed = 0;
    for (int i = 0; i < kTrainCount; ++i) {
        TrainCameraPose pose;
        cellX[i] = -1;
        cellY[i] = -1;
        if (g_pTrainOperation->IsTrainSlotUsed(i) && g_pTrainOperation->placed[i] != 0 &&
            GetTrainCenterPose(i, &pose)) {
            cellX[i] = static_cast<int>(pose.X / 20.0f);
            cellY[i] = static_cast<int>(pose.Y / 20.0f);
            ++placed;
        }
    }
    ASSERT_GT(placed, 0);
    ASSERT_TRUE(SaveIntoSlot(Scratch.Path()));

    const SlotPreviewRecord& preview = g_SlotPreviews[kFirstSavedGameSlot];
    ASSERT_EQ(preview.Present, 1);
    ASSERT_EQ(preview.Damaged, 0);
    for (int i = 0; i < 40; ++i) { // the train list's 40 rows
        EXPECT_EQ(preview.TrainBlockX[i], cellX[i]) << "train " << i;
        if (cellX[i] >= 0) {
            EXPECT_EQ(preview.TrainBlockY[i], cellY[i]) << "train " << i;
            // Inside the map, where the city's railways run.
            EXPECT_GE(cellX[i], CityLayout::kCityX0 - 10) << "train " << i;
            EXPECT_LE(cellY[i], CityLayout::kCityY1) << "train " << i;
        }
    }
}

TEST_F(TrainWorldSaveLoadTest, LoadedStopWithBothEndsBlockedLeavesWhenAnEndFrees)
{
    StructCell exitCell{};
    int exitX = -1, exitY = -1;
    int64_t arrival = 0;
    {
        TrainWorldScope world;
        ASSERT_TRUE(world.LoadBenchmarkMap());
        CTrainOperation& t = *g_pTrainOperation;
        // A one-hour stop at the city terminus, where the train stands, that
        // began now.
        const int station = g_pStationTable->FindStationIndexAt(CityLayout::kLineColumn,
                                                                CityLayout::kLineSouthStationY, CityLayout::kGroundLevel);
        ASSERT_GE(station, 0);
        int platform = 0;
        ASSERT_EQ(FindTrainStation(t, kLineTrain, &platform), station);
        SetStopOneHour(platform, g_pStationTimetables[station], kLineTrain);
        t.SetTrainState(kLineTrain, kTrainDwelling);
        t.SetRunMode(kLineTrain, kRunDwelling);
        t.stepTimeMs[kLineTrain] = 0;
        arrival = g_GameClock.Time;
        t.stopRecords[kLineTrain].arrivalTimeMs = arrival;
        // Both ends of its platform blocked: the track the line leaves by is
        // taken up (the terminus's other end leads nowhere).
        const StationRecord& record = g_pStationTable->Records[station];
        for (const int side : {0, 1, 2, 3}) {
            int x = CityLayout::kLineColumn, y = CityLayout::kLineSouthStationY;
            g_pStationTable->GetPlatformExitCell(record, side, &x, &y);
            if (IsStructMapCell(x, y) && g_pStructMap->Cell(CityLayout::kGroundLevel, x, y).Kind == kKindTrack) {
                exitX = x;
                exitY = y;
            }
        }
        ASSERT_GE(exitX, 0);
        exitCell = g_pStructMap->Cell(CityLayout::kGroundLevel, exitX, exitY);
        g_pStructMap->Cell(CityLayout::kGroundLevel, exitX, exitY) = kEmptyStructCell;
        ASSERT_EQ(CanDepartFromStation(kLineTrain), 0);
        ASSERT_TRUE(SaveIntoSlot(Scratch.Path()));
    }

    TrainWorldScope world;
    ASSERT_TRUE(world.LoadSavedSlot(Scratch.Path()));
    CTrainOperation& t = *g_pTrainOperation;
    ASSERT_EQ(t.state[kLineTrain], kTrainDwelling);
    ASSERT_EQ(t.stopRecords[kLineTrain].arrivalTimeMs, arrival);
    // The set-up after the load found the blocked stop; the other trains
    // stand where they may leave.
    EXPECT_EQ(t.stationFlag[kLineTrain], 1);
    for (int i = 0; i < kTrainCount; ++i)
        if (i != kLineTrain) {
            EXPECT_EQ(t.stationFlag[i], 0) << "train " << i;
        }

    // The track is laid again: the train leaves within minutes, long before
    // its hour is up.
    g_pStructMap->Cell(CityLayout::kGroundLevel, exitX, exitY) = exitCell;
    std::fill(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags), 0);
    const int64_t delta = 16 * 1800;
    for (int frame = 0; frame < 20 && t.state[kLineTrain] == kTrainDwelling; ++frame) {
        g_GameClock.Time += delta;
        g_GameClock.FrameDelta = delta;
        UpdateTrains();
    }
    EXPECT_NE(t.state[kLineTrain], kTrainDwelling);
    EXPECT_LT(g_GameClock.Time, arrival + 3'600'000);
    EXPECT_EQ(t.stationFlag[kLineTrain], 0);
}

} // namespace
