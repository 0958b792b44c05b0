#pragma once
// Whether a structure belongs to the player's company: its owner's kind has
// property class 1 (kinds 13..36, 38, 40..42) and the company bit of the
// owner column's flag byte is set. The development never touches such a
// structure.
struct StructCell;

// The owner of the structure on a cell: its cell and place.
struct DevelopOwner {
    const StructCell* Cell; // the empty cell when there is no owner
    int Level;              // -1 when there is no owner
    int X;
    int Y;
};

// The owner of the structure on (level, x, y): a continuation cell (and a
// yard cell) is followed to its owner cell. No owner for an empty cell, an
// owner off the map, a place off the grid or without a grid.
DevelopOwner FindDevelopOwner(int level, int x, int y);

// For the structure on (level, x, y) (a continuation cell is followed to its
// owner); false for an empty cell, a cell off the map or without a grid.
bool IsPlayerOwned(int level, int x, int y);
// For a known owner kind whose owner cell is (ownerX, ownerY).
bool IsPlayerOwnedKind(int kind, int ownerX, int ownerY);
