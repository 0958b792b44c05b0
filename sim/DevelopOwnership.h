#pragma once
// Whether a structure belongs to the player's company: its owner's kind has
// property class 1 (kinds 13..36, 38, 40..42) and the company bit of the
// owner column's flag byte is set. The development never touches such a
// structure.

// For the structure on (level, x, y) (a continuation cell is followed to its
// owner); false for an empty cell, a cell off the map or without a grid.
bool IsPlayerOwned(int level, int x, int y);
// For a known owner kind whose owner cell is (ownerX, ownerY).
bool IsPlayerOwnedKind(int kind, int ownerX, int ownerY);
