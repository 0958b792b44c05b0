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
//   - the city's lines have no points, so the point schedule pool stays
//     empty.
#include "GenCityLayout.h"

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

// Creates the world's timetable block and point schedule pool with their
// section handlers (before the city is built, so that every station built
// gets its record initialised); the release frees them.
void CreateGenTimetableWorld();
void FreeGenTimetableWorld();
// Writes the departures above into the timetables of the built city's
// stations; false with a message when a station is missing.
bool WriteGenTimetables();
// Whether the loaded timetables and point schedules are exactly those that
// WriteGenTimetables wrote.
bool CheckGenTimetables();
