#pragma once
// The station records as the development reaches them.
struct StationRecord;

// The record of station `index`, or null outside 0..99 or without a station
// table; in use or not.
StationRecord* DevelopStationRecord(int index);

// The station any of whose cells is (x, y, level), or -1 (none, off the map,
// or without a station table).
int DevelopStationIndexAt(int x, int y, int level);
