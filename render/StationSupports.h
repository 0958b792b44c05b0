#pragma once
// The supports under an elevated station: one pillar column under a corner
// of the station's track area, and the two-cell understructure under one
// end. Both either place their cells in the structure grid (mode 1) or list
// them as affected cells and draw their ghosts into draw bucket 0 (mode 0,
// the station preview).
#include <cstdint>

constexpr int kStationSupportPreview = 0;
constexpr int kStationSupportPlace = 1;

// The pillar column under corner `corner` (0..3) of the track area of a
// station with owner cell (x0, y0), platform length `length` and `tracks`
// track rows, at station level `level` facing `direction`. Nothing for a
// column off the map, or when a cell of the column between the terrain and
// the station holds a station, track or road or may not carry rail.
void BuildStationPillars(int mode, int corner, int x0, int y0, int length, int tracks, int level, int direction,
                         uint32_t tint);

// The understructure under the end of a station with owner cell (x0, y0),
// platform length `length` and `tracks` track rows. Nothing when one of its
// two cells lies off the map, or when a cell of the column holds track or
// road or may not carry rail; a station cell in the column is built upon.
void BuildStationUnderstructure(int mode, int length, int x0, int y0, int tracks, int level, int direction,
                                uint32_t tint);
