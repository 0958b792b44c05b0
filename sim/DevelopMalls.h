#pragma once
// The underground malls of underground stations: two lines of mall segments
// run beside the station, one segment a day, up to 8 per line.
struct StationRecord;

// Segments per line at which a mall stops growing.
constexpr int kDevelopMallLineLimit = 8;

// The first cell of mall line 0 of the station; false when it lies off the
// map.
bool GetMallStart(const StationRecord& station, int* x, int* y);

// Walks from (x, y) in mall steps of `direction` over mall segments (kind 10,
// index 0 or 1) at `level`: answers the number of segments and puts the
// first other cell in (endX, endY). The walk ends at the map edge too; the
// end then lies off the map.
int FindMallEnd(int x, int y, int direction, int level, int* endX, int* endY);
