#pragma once
// The station records as the development reaches them.
struct StationRecord;

// The record of station `index` when it is in use; null for a free record,
// an index outside 0..99 or without a station table.
StationRecord* DevelopStationRecord(int index);

// The station any of whose cells is (x, y, level), or -1 (none, off the map,
// or without a station table).
int DevelopStationIndexAt(int x, int y, int level);
