/*
 * Rectangles, outlines and lines all end here in calls to g_pGLib, which are skipped while that
 * pointer is null. The window-coordinate routines add g_UiDrawOffsetX and g_UiDrawOffsetY and pass
 * screen coordinates on, so a caller that added the offset as well would shift its shape twice.
 * The clock hands and the framed box are composed from these routines, and the hands take their
 * directions from a table of 60 unit vectors built on first use.
 */
#include "ui/UiPrimitives.h"

#include "core/GameClockState.h"
#include "render/GLib.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiSprites.h"
#include "ui/windows/game/StatusBar.h"
#include "ui/MenuBarCommands.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace {

constexpr uint32_t kUiWhite = 0xFFFFFF;

// Unit vectors of the 60 minute marks, clockwise from twelve, y down.
struct ClockDirections {
    std::array<float, 60> X{};
    std::array<float, 60> Y{};
    ClockDirections()
    {
        for (int i = 0; i < 60; ++i) {
            const double angle = static_cast<double>(i) * 6.0 * std::numbers::pi / 180.0;
            X[static_cast<size_t>(i)] = static_cast<float>(std::sin(angle));
            // The minus sign puts mark 0 at the top, because screen y grows downward: mark 0 is
            // (0, -1) and mark 15 is (1, 0).
            Y[static_cast<size_t>(i)] = static_cast<float>(-std::cos(angle));
        }
    }
};

const ClockDirections& UiClockDirections()
{
    static const ClockDirections directions;
    return directions;
}

int ClockMark(int i)
{
    // A C++ remainder keeps the sign of the dividend, so 60 is added and the remainder taken
    // again. -1 gives 59 and 60 gives 0, which keeps the table index in 0..59.
    return ((i % 60) + 60) % 60;
}

// One hand from its tail (3 pixels behind the centre) to its tip, with a
// one-pixel shadow.
void DrawClockHand(int x, int y, int mark, int length, int alpha)
{
    const float sx = GetClockDirectionX(mark), sy = GetClockDirectionY(mark);
    // The cast drops the fraction before the subtraction, so a hand rounds alike on both sides of
    // the centre. Mark 15 with length 12 puts the tip at x + 12 and the tail at x - 3.
    const int tipX = x - static_cast<int>(-static_cast<float>(length) * sx);
    const int tipY = y - static_cast<int>(-static_cast<float>(length) * sy);
    const int tailX = x - static_cast<int>(3.0f * sx);
    const int tailY = y - static_cast<int>(3.0f * sy);
    // The shadow starts one pixel right and down but ends at the same tip, so it narrows along the
    // hand. It goes first so that the brighter line lies over it.
    DrawUiLine(tailX + 1, tailY + 1, tipX, tipY, alpha * 92 / 255, kUiWhite);
    DrawUiLine(tailX, tailY, tipX, tipY, alpha * 192 / 255, kUiWhite);
}

} // namespace

uint32_t MakeUiColour(uint32_t rgb, int alpha)
{
    // Without the clamp an alpha of 300 would lose its high bit in the shift and come out as 44.
    return (static_cast<uint32_t>(std::clamp(alpha, 0, 255)) << 24) | (rgb & 0xFFFFFFu);
}

void FillScreenRect(float x1, float y1, float x2, float y2, int alpha, uint32_t colour)
{
    int left = static_cast<int>(x1), top = static_cast<int>(y1);
    int right = static_cast<int>(x2), bottom = static_cast<int>(y2);
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    // Both corners belong to the rectangle, hence the + 1: 10 to 14 is 5 pixels wide, and equal
    // corners fill one pixel.
    if (g_pGLib)
        g_pGLib->FillRect(left, top, right - left + 1, bottom - top + 1, MakeUiColour(colour, alpha));
}

void FillUiRect(float x1, float y1, float x2, float y2, uint32_t colour, int alpha)
{
    const float ox = static_cast<float>(g_UiDrawOffsetX), oy = static_cast<float>(g_UiDrawOffsetY);
    // FillScreenRect takes alpha before colour, the reverse of this function. Both are integers,
    // so swapped arguments would still compile.
    FillScreenRect(x1 + ox, y1 + oy, x2 + ox, y2 + oy, alpha, colour);
}

void FillUiRectInt(int x1, int y1, int x2, int y2, uint32_t colour, int alpha)
{
    FillUiRect(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2), static_cast<float>(y2), colour,
               alpha);
}

void DrawUiFrameRect(int x1, int y1, int x2, int y2, int alpha, uint32_t colour)
{
    x1 += g_UiDrawOffsetX;
    x2 += g_UiDrawOffsetX;
    y1 += g_UiDrawOffsetY;
    y2 += g_UiDrawOffsetY;
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (g_pGLib)
        g_pGLib->FrameRect(x1, y1, x2 - x1 + 1, y2 - y1 + 1, MakeUiColour(colour, alpha));
}

void DrawUiLine(int x1, int y1, int x2, int y2, int alpha, uint32_t colour)
{
    if (g_pGLib)
        g_pGLib->DrawLine(x1 + g_UiDrawOffsetX, y1 + g_UiDrawOffsetY, x2 + g_UiDrawOffsetX, y2 + g_UiDrawOffsetY,
                          MakeUiColour(colour, alpha));
}

void RotatePoint2D(float centreX, float centreY, float angle, float x, float y, float* outX, float* outY)
{
    const float dx = x - centreX, dy = y - centreY;
    const float c = std::cos(angle), s = std::sin(angle);
    // Either output may be null and is then skipped. With y down a positive angle turns clockwise
    // on the screen: (10, 0) about the origin by pi / 2 becomes (0, 10).
    if (outX)
        *outX = centreX + c * dx - s * dy;
    if (outY)
        *outY = centreY + s * dx + c * dy;
}

float GetDirectionAngle2D(float x1, float y1, float x2, float y2)
{
    const float dx = x2 - x1, dy = y2 - y1;
    // Two equal points have no direction; they count as the direction pi
    // (a zero slope with dx = 0) instead of the quotient's NaN.
    if (dx == 0.0f && dy == 0.0f)
        return std::numbers::pi_v<float>;
    // The result points from the second point back to the first: a second point straight to the
    // right gives pi, one straight to the left gives 0. With dx = 0 the quotient is infinite and
    // atan yields plus or minus pi / 2, so results run from -pi / 2 to 3 pi / 2.
    float angle = std::atan(dy / dx);
    if (dx >= 0.0f)
        angle += std::numbers::pi_v<float>;
    return angle;
}

float GetClockDirectionX(int i)
{
    return UiClockDirections().X[static_cast<size_t>(ClockMark(i))];
}

float GetClockDirectionY(int i)
{
    return UiClockDirections().Y[static_cast<size_t>(ClockMark(i))];
}

void DrawClockPanel(int x, int y, int hour, int minute, int clickable, int alpha)
{
    // While this pause flag is set the caller's alpha is replaced by the pulse, held at 64 or
    // more, for the dial, the hands and the hover light alike.
    if (g_TimeSpeed.PauseFlags[kPauseFlagWindows] != 0)
        alpha = std::max(GetPulseAlpha(), 64);
    DrawUiPart(kCmdStopTime, static_cast<float>(x - 20), static_cast<float>(y - 20), 0, 0, alpha, 1.0f, 1.0f, kUiWhite,
               1);
    g_UiParts[kCmdStopTime].HitEnabled = static_cast<uint8_t>(clickable);
    const int h = ((hour % 12) + 12) % 12;
    const int m = ClockMark(minute);
    // The hour hand moves one mark per 12 minutes: 7:30 gives 7 * 5 + 30 / 12 = mark 37.
    DrawClockHand(x, y, h * 5 + m / 12, 12, alpha);
    DrawClockHand(x, y, m, 15, alpha);
    if (g_UiParts[kCmdStopTime].Hovered == 1)
        DrawUiPart(kStatusClockLightPart, static_cast<float>(x - 20), static_cast<float>(y - 20), 0, 0, alpha / 5, 1.0f,
                   1.0f, kUiWhite, 0);
}

void DrawFramedBox(int x, int y, int width, int height, int fillAlpha, int alpha, uint32_t colour, int flags,
                   int crossOffset)
{
    const int right = x + width - 1, bottom = y + height - 1;
    // Bits of flags pick the pieces: 1 the fill, 2 the three nested outlines, 4 the vertical and 8
    // the horizontal arms of the crosshair.
    if (flags & 1)
        FillUiRectInt(x, y, right, bottom, 0x000818, fillAlpha);
    if (flags & 2) {
        DrawUiFrameRect(x, y, right, bottom, alpha, 0x000000);
        DrawUiFrameRect(x + 1, y + 1, right - 1, bottom - 1, alpha * 8 / 10, colour);
        DrawUiFrameRect(x + 4, y + 4, right - 4, bottom - 4, alpha * 5 / 10, colour);
    }
    // The arms stop 10 pixels short of this centre, which leaves a gap in the middle. crossOffset
    // moves the centre down without moving the box.
    const int cx = x + width / 2;
    const int cy = y + height / 2 + crossOffset;
    if (flags & 4) {
        DrawUiLine(cx, y - 8, cx, cy - 10, alpha * 5 / 10, colour);
        DrawUiLine(cx, cy + 10, cx, y + height + 7, alpha * 5 / 10, colour);
    }
    if (flags & 8) {
        DrawUiLine(x - 15, cy, cx - 10, cy, alpha * 5 / 10, colour);
        DrawUiLine(cx + 10, cy, x + width + 15, cy, alpha * 5 / 10, colour);
    }
    // This highlight depends on the hovered part alone, so it appears even when flags is 0.
    if (g_UiHoverPart == 241 || g_UiHoverPart == 261)
        DrawUiFrameRect(x + 1, y + 1, right - 1, bottom - 1, alpha, 0xFFDD44);
}
