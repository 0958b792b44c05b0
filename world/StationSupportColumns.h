#pragma once
// The supports under an elevated station as columns of the structure grid:
// one pillar column under a corner of the station's track area, and the
// two-cell understructure under one end. Where a column may stand, which
// levels it fills, and its placing in the grid (the station's build). The
// station preview draws the same columns as ghosts (render/StationSupports.h).

// A support column: its cell, the terrain level under it and the first level
// it fills (it fills up to the level below the station). For the
// understructure, also the step from its cell to its second cell.
struct StationSupportColumn {
    int X = 0;
    int Y = 0;
    int Ground = 0;
    int Start = 0;
    int StepX = 0;
    int StepY = 0;
};

// The pillar column under corner `corner` (0..3) of the track area of a
// station with owner cell (x0, y0), platform length `length` and `tracks`
// track rows, at station level `level` facing `direction`. False when none
// stands: the grid or the terrain is missing, the level lies outside the
// grid, the column off the map, or a cell of the column between the terrain
// and the station holds a station, track or road or may not carry rail.
bool FindStationPillarColumn(int corner, int x0, int y0, int length, int tracks, int level, int direction,
                             StationSupportColumn* column);

// The understructure under the end of a station with owner cell (x0, y0),
// platform length `length` and `tracks` track rows. False when none stands:
// the grid or the terrain is missing, the level lies outside the grid, one
// of its two cells lies off the map, or a cell of the column holds track or
// road or may not carry rail. A station cell in the column is built upon:
// the column then starts above it. With `viewTurned` (the preview) the
// cells checked, and the step to the second cell, are those of the layout
// turned with the view.
bool FindStationUnderstructureColumn(bool viewTurned, int length, int x0, int y0, int tracks, int level,
                                     int direction, StationSupportColumn* column);

// The station part of the understructure at level `lv` of `column`: the low
// part on the terrain, the high part above it.
int GetStationUnderstructurePart(const StationSupportColumn& column, int lv);

// Places the pillar column, or the understructure (turned a quarter further
// than the station), in g_pStructMap; nothing where none stands.
void PlaceStationPillars(int corner, int x0, int y0, int length, int tracks, int level, int direction);
void PlaceStationUnderstructure(int length, int x0, int y0, int tracks, int level, int direction);
