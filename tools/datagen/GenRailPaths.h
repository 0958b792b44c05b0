#pragma once
// The shape of a track piece model: the cells the piece covers and the
// centre lines its rails follow, taken from the track piece table, so that
// the rails drawn are the paths the trains run.
//
// A track piece is drawn as one model on its head cell (the cell whose
// catalogue type names the model row); the model reaches over every cell of
// the piece. Model coordinates: the head cell's reference point is the
// origin, x grows with the grid x and z falls with the grid y, 20 units a
// cell; a path point (X, Y) of cell (dx, dy) lies at
// (20 dx + 0.625 X - 10, -20 dy + 10 - 0.625 Y).
#include <array>
#include <vector>

// (x, z) points along a track in model units.
using TrackCentreLine = std::vector<std::array<float, 2>>;

// The sides of a cell in model coordinates.
enum TrackCellEdge { kEdgeMinusX = 0, kEdgePlusX = 1, kEdgePlusZ = 2, kEdgeMinusZ = 3 };

struct TrackPieceCellShape {
    int Dx = 0;  // grid offset from the head cell
    int Dy = 0;
    // Per TrackCellEdge: a path of the piece runs through that side.
    std::array<bool, 4> Crossed{};
    // Per TrackCellEdge: the side is shared with another cell of the piece.
    std::array<bool, 4> Inner{};
};

struct TrackPieceShape {
    int HeadId = -1;
    std::vector<TrackPieceCellShape> Cells;
    std::vector<TrackCentreLine> Lines;
};

// The plain rail row (0..60) of a track piece name such as "st_00"; -1 for
// a name that is no track piece.
int TrackPieceModelRow(const char* piece);

// The shapes of the 61 plain track piece rows, indexed by row. False (with a
// message) when a row has no catalogue type that draws it or its piece has
// no path.
bool BuildTrackPieceShapes(std::vector<TrackPieceShape>& shapes);
