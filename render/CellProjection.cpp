/*
 * Turns a grid cell into a world point and projects it; cell (3, 2) at level 1 becomes (60, 20.3,
 * -40).
 */
#include "render/CellProjection.h"

#include "render/GLib.h"

Vector4* ProjectCellToScreen(int x, int y, int level, Vector4* out)
{
    const Vector4 point{20.0f * static_cast<float>(x), 20.0f * static_cast<float>(level) + 0.3f,
                        -20.0f * static_cast<float>(y), 1.0f};
    Vector4 screen;
    if (g_pGLib)
        g_pGLib->WorldToScreen(&screen, Matrix4::Identity(), point);
    *out = screen;
    return out;
}
