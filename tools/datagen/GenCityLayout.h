#pragma once
// The fixed geometry of the benchmark city that the landscape and the city
// plan share: where the railways run, where the harbour and the tunnel hill
// lie, and the road grid. Cell coordinates unless a name says vertex.
//
//   - The flat city area: cells x 60..175, y 106..209 at level 2.
//   - Roads: north-south roads on the columns 62 + 8k, east-west roads on the
//     rows 108 + 8k, so every block between them is 7 x 7 cells.
//   - The elevated loop at level 5: rows 169 (westbound) and 184 (eastbound)
//     between the columns 98 and 146; its stations hold the cells where the
//     benchmark run lays its trains, (125, 184) and (121, 169); station A
//     (the south one) has a passing loop on row 183.
//   - The ground line on column 108: a terminus in the city, level crossings
//     with the east-west roads, a slope up to level 3, a bridge over the river,
//     a tunnel through a hill north of it and a terminus in a village beyond.
//   - The harbour: a basin east of a straight quay at vertex x 160 in the
//     north-east of the city, with the port, a marina and breakwaters.
//   - The plaza in the heart of the centre, around cell (123, 132): nothing
//     on it taller than one level, and an open square in its middle, so that
//     the title screen's camera there looks out over the city.

namespace CityLayout {

// The flat city area (cells).
constexpr int kCityX0 = 60, kCityX1 = 175, kCityY0 = 106, kCityY1 = 209;
// The ground level of the city.
constexpr int kGroundLevel = 2;

// Road grid.
constexpr int kRoadColumn0 = 62;
constexpr int kRoadRow0 = 108;
constexpr int kRoadSpacing = 8;
constexpr bool IsRoadColumn(int x) { return x >= kRoadColumn0 && (x - kRoadColumn0) % kRoadSpacing == 0; }
constexpr bool IsRoadRow(int y) { return y >= kRoadRow0 && (y - kRoadRow0) % kRoadSpacing == 0; }

// The elevated loop.
constexpr int kLoopLevel = 5;
constexpr int kLoopNorthRow = 169;
constexpr int kLoopSouthRow = 184;
constexpr int kLoopWestColumn = 98;
constexpr int kLoopEastColumn = 146;
// The cells where the benchmark run lays trains 0 and 1.
constexpr int kTrain0X = 125, kTrain0Y = 184;
constexpr int kTrain1X = 121, kTrain1Y = 169;
// The loop's stations: seven-cell platforms, the platform on the outside of
// the loop beside the loop's track (station A has a second track, below). Station A (south row) has direction 0 with its owner
// on the platform row; station B (north row) direction 2 with its owner on
// the track row.
constexpr int kPlatformLength = 7;
constexpr int kStationAOwnerX = kTrain0X, kStationAOwnerY = kLoopSouthRow + 1, kStationADirection = 0;
constexpr int kStationBOwnerX = kTrain1X, kStationBOwnerY = kLoopNorthRow, kStationBDirection = 2;
// The passing loop through station A: the station has two tracks, the
// through track on the loop's row (track 1, beside the platform) and a
// second track on the row inside the loop (track 2). A turnout west of the
// station leaves the through track for the second track and one east of it
// joins it back. Each turnout is one four-cell piece that swings the track
// over by one row: its head cell lies on the second track's row next to the
// station, its join cell (the points proper) on the through row two cells
// farther out.
constexpr int kStationATracks = 2;
constexpr int kPassingRow = kLoopSouthRow - 1;
constexpr int kPassingWestPiece = 187;   // heads east on the second track, joins at 190 (heading +x)
constexpr int kPassingWestJoin = 190;
constexpr int kPassingEastPiece = 203;   // leaves the second track eastwards, joins at 206 (heading -x)
constexpr int kPassingEastJoin = 206;
constexpr int kPassingWestHeadX = kStationAOwnerX - kPlatformLength;
constexpr int kPassingEastHeadX = kStationAOwnerX + 1;
constexpr int kPassingWestJoinX = kPassingWestHeadX - 2;
constexpr int kPassingEastJoinX = kPassingEastHeadX + 2;

// The ground line.
constexpr int kLineColumn = 108;
constexpr int kLineSouthStationY = 155;   // owner row of the city terminus (rows 149..155)
constexpr int kLineSlopeOwnerY = 112;     // the slope covers rows 109..112, rising northwards
constexpr int kLineUpperLevel = 3;        // the level north of the slope
constexpr int kLineBridgeNorthY = 94;     // the river crossing: rows 94..101 are water or shore
constexpr int kLineBridgeSouthY = 101;
constexpr int kLineTunnelSouthPortalY = 89;
constexpr int kLineTunnelNorthPortalY = 79;
constexpr int kLineNorthStationY = 76;    // owner row of the village terminus (rows 70..76)

// The bench north of the river the line runs on (vertices, height 12 =
// level 3), and the tunnel hill over it: 24 (level 6) on its top, falling by
// one level a vertex around it.
constexpr int kBenchVx0 = 103, kBenchVx1 = 114, kBenchVy0 = 69, kBenchVy1 = 93;
constexpr int kBenchHeight = 12;
constexpr int kHillVx0 = 102, kHillVx1 = 115, kHillVy0 = 82, kHillVy1 = 87;
constexpr int kHillTopHeight = 24;

// The plaza: every block of the road grid with a cell within kPlazaReach
// cells (along x and along y) of the cell (kPlazaX, kPlazaY). The cells
// within kSquareRadius cells of that cell stay an open square, roads aside.
constexpr int kPlazaX = 123, kPlazaY = 132;
constexpr int kPlazaReach = 8;
constexpr int kSquareRadius = 7;

// The harbour: quay land (vertices x 140..160) and the basin (vertices x
// 161..176), both over the vertex rows 103..115.
constexpr int kHarbourVy0 = 103, kHarbourVy1 = 115;
constexpr int kQuayVx0 = 140, kQuayVx = 160, kBasinVx1 = 176;
constexpr int kBasinHeight = 4;

} // namespace CityLayout
