#pragma once
// The layout of the port (catalogue type 28/0) with its quay and its yard
// row, by direction: what the placement, the removal and the previews of a
// port lay out around its position.

// A rectangle of cells and an offset.
struct PortBlockLayout {
    int Width = 0; // along x
    int Depth = 0; // along y
    int Dx = 0;
    int Dy = 0;
};

// The port with its quay: 5 x 3 cells (3 x 5 for an odd direction) and the
// offset from the placement position to the port's owner cell. 1, or 0 (out
// untouched) for a direction outside 0..3.
int GetPortLayout(int direction, PortBlockLayout& out);
// The port's yard row: 5 x 1 cells (1 x 5 for an odd direction) and the
// offset of its lowest corner from the port's owner cell. 1, or 0 (out
// untouched) for a direction outside 0..3.
int GetPortYardLayout(int direction, PortBlockLayout& out);
