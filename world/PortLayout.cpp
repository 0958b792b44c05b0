/*
 * Looks up the port and yard rectangles by direction in constant tables; in direction 0 the yard
 * covers x -4 to 0 on row -2 from the owner cell.
 */
#include "world/PortLayout.h"

int GetPortLayout(int direction, PortBlockLayout& out)
{
    static constexpr PortBlockLayout kLayouts[4] = {{5, 3, 0, 0}, {3, 5, 0, 0}, {5, 3, 0, -1}, {3, 5, -1, 0}};
    if (direction < 0 || direction > 3)
        return 0;
    out = kLayouts[direction];
    return 1;
}

int GetPortYardLayout(int direction, PortBlockLayout& out)
{
    static constexpr PortBlockLayout kYards[4] = {{5, 1, -4, -2}, {1, 5, -2, -4}, {5, 1, -4, 1}, {1, 5, 1, -4}};
    if (direction < 0 || direction > 3)
        return 0;
    out = kYards[direction];
    return 1;
}
