#pragma once
// The small track world with running trains: the timetable block, the clock
// and the pause flags put back afterwards, and frames of game time driven by
// hand (the clock's time and frame delta set directly).
#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "trains/StationStops.h"
#include "trains/StationTimetable.h"
#include "trains/TrackFollowingFixture.h"
#include "trains/TrainPlacement.h"
#include "trains/TrainRunning.h"

#include <algorithm>
#include <memory>
#include <vector>

class TrainRunningWorld : public TrackWorldTest {
protected:
    TrainRunningWorld()
        : m_Clock(g_GameClock), m_Date(GameDate), m_Speed(g_TimeSpeed), m_Timetables(g_pStationTimetables),
          m_Shared(g_StopEntriesShared)
    {
        Timetables = std::make_unique<StationTimetableRecord[]>(kTimetableStationCount);
        g_pStationTimetables = Timetables.get();
        InitStationTimetables();
        ClearTrainTimeGlobals();
        std::fill(std::begin(g_TimeSpeed.PauseFlags), std::end(g_TimeSpeed.PauseFlags), 0);
        g_TimeSpeed.UserStop = 0;
        g_GameClock.Time = 25'200'000;
        g_GameClock.FrameDelta = 0;
        EnableStationStops();
    }
    ~TrainRunningWorld() override
    {
        DisableStationStops();
        ClearTrainTimeGlobals();
        g_pStationTimetables = m_Timetables;
        g_StopEntriesShared = m_Shared;
        g_GameClock = m_Clock;
        GameDate = m_Date;
        g_TimeSpeed = m_Speed;
    }

    // One running frame of `delta` game ms.
    void Frame(int64_t delta)
    {
        g_GameClock.Time += delta;
        g_GameClock.FrameDelta = delta;
        UpdateTrains();
    }
    // Frames of a 16 ms frame at the default speed until `done` or `limit`
    // frames; answers the frames run.
    template <class Done>
    int RunUntil(Done done, int limit = 2000, int64_t delta = 16 * 1800)
    {
        int n = 0;
        while (n < limit && !done()) {
            Frame(delta);
            ++n;
        }
        return n;
    }

    // A created and laid train of `cars` cars; `reverse` turns it round.
    void Lay(int i, int cars, int x, int y, int level, bool reverse = false)
    {
        ASSERT_TRUE(CreateTrainOfType(i, 3, cars));
        ASSERT_EQ(PlaceTrainOnTrack(i, x, y, level), kTrainPlacementFits);
        if (reverse)
            ReverseTrain(i, 0);
    }
    // Every profile entry and the cruise step of train i set to `ms`.
    void FlatProfiles(int i, int ms)
    {
        std::fill(std::begin(Trains->accelProfile[i]), std::end(Trains->accelProfile[i]), ms);
        std::fill(std::begin(Trains->brakeProfile[i]), std::end(Trains->brakeProfile[i]), ms);
        Trains->cruiseStepMs[i] = ms;
    }
    float HeadX(int i)
    {
        float x = 0, y = 0, z = 0;
        Trains->GetTrainHeadPosition(i, &x, &y, &z);
        return x;
    }
    float HeadY(int i)
    {
        float x = 0, y = 0, z = 0;
        Trains->GetTrainHeadPosition(i, &x, &y, &z);
        return y;
    }
    // An empty grid, station table and timetables again (between the cases
    // of a table).
    void ClearWorld()
    {
        std::fill(World.Grid->Cells.get(), World.Grid->Cells.get() + kStructCellCount, kEmptyStructCell);
        World.Stations->InitStationTable();
        InitStationTimetables();
        ClearTrainTimeGlobals();
    }
    // The stop entry of train t at station s (platform index 0, shared).
    uint16_t& Entry(int s, int t) { return Timetables[s].Flags[t][0]; }

    std::unique_ptr<StationTimetableRecord[]> Timetables;

private:
    GameClockState m_Clock;
    GameDateRecord m_Date;
    TimeSpeedState m_Speed;
    StationTimetableRecord* m_Timetables;
    int32_t m_Shared;
};
