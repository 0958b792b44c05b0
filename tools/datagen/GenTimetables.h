#pragma once
// The timetables and point schedules of the benchmark map (sections 14 and
// 16), written into the engine's own blocks and saved by their own section
// writers:
//
//   - every train leaves each station of the elevated loop and the ground
//     line every few minutes, all day, every day of the year: its stop entry
//     there keeps only the minute rule (no one-hour stop, no waiting), every
//     weekday and month, and a minute map with a departure every `Interval`
//     minutes from `FirstMinute` on;
//   - the other station records keep the state a fresh world gives them;
//   - the points of the passing loop through the loop's station A have a
//     point schedule record each, at their join cells, as laying them
//     gives: at the west points, which the loop's trains meet facing, the
//     trains with odd numbers take the branch to the station's second track
//     all day and the others keep to the through track; the east points
//     are met trailing by every train of the loop, so their rows stay
//     clear. The stop entries are shared by all platforms of a station
//     (g_StopEntriesShared), so the second track keeps the station's
//     departures.
#include "GenCityLayout.h"

#include <cstdint>

struct GenStationDepartures {
    int X, Y, Level;  // a cell of the station
    int FirstMinute;  // minute of the day of the first departure
    int Interval;     // minutes between departures
};

inline constexpr GenStationDepartures kGenStationDepartures[] = {
    // The loop's two stations: departures every three minutes, staggered.
    {CityLayout::kStationAOwnerX, CityLayout::kStationAOwnerY, CityLayout::kLoopLevel, 0, 3},
    {CityLayout::kStationBOwnerX, CityLayout::kStationBOwnerY, CityLayout::kLoopLevel, 1, 3},
    // The ground line's termini: every five minutes.
    {CityLayout::kLineColumn, CityLayout::kLineSouthStationY, CityLayout::kGroundLevel, 0, 5},
    {CityLayout::kLineColumn, CityLayout::kLineNorthStationY, CityLayout::kLineUpperLevel, 2, 5},
};

struct GenPointSchedule {
    int X, Y, Level;      // the join cell of the points
    uint16_t Piece;       // its track piece id
    int FirstBranchTrain; // the first train row that takes the branch, -1 for none
    int TrainStep;        // and every this many trains after it
};

inline constexpr GenPointSchedule kGenPointSchedules[] = {
    {CityLayout::kPassingWestJoinX, CityLayout::kLoopSouthRow, CityLayout::kLoopLevel, CityLayout::kPassingWestJoin,
     1, 2},
    {CityLayout::kPassingEastJoinX, CityLayout::kLoopSouthRow, CityLayout::kLoopLevel, CityLayout::kPassingEastJoin,
     -1, 1},
};

// Creates the world's timetable block and point schedule pool with their
// section handlers (before the city is built, so that every station built
// gets its record initialised); the release frees them.
void CreateGenTimetableWorld();
void FreeGenTimetableWorld();
// Writes the departures above into the timetables of the built city's
// stations and the point schedules into the pool; false with a message when
// a station or a point is missing or the pool is full.
bool WriteGenTimetables();
// Whether the loaded timetables and point schedules are exactly those that
// WriteGenTimetables wrote.
bool CheckGenTimetables();
