/*
 * Draws the turned satellite map with its marks, camera marker, compass ring and turning handles.
 * One frame fixes the window's place at the upper right, derives the turning centre from it, and
 * stores centre and angle in g_SatelliteMapPose. The map, marks, marker, ring and handles then all
 * turn about that one centre by the negated view yaw. Clickable areas are registered along the
 * way, and the sampler filter is switched to linear for the ring and handles and to point again
 * before the panel frame.
 */
#include "math/ScalarMath.h"
#include "ui/windows/game/SatelliteMap.h"

#include "Common/CDirectGraphics.h"
#include "core/GameOptions.h"
#include "math/MapView.h"
#include "render/GLib.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/UiFrames.h"
#include "ui/UiInput.h"
#include "ui/UiMapViews.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/game/MenuBar.h"
#include "core/GameWindowIds.h"

#include <cmath>

namespace {

constexpr int kSatDefaultWidth = 258;
constexpr uint32_t kSatMarkerColour = 0xCCFFFF;
constexpr uint32_t kSatShadowColour = 0x000000;
constexpr float kSatHalfPi = kPi / 2.0f;
// The view's width at the target is worked out for a 16:9 screen.
constexpr float kSatViewWidthFactor = 1.2f;
constexpr float kSatWideAspect = 1.7777778f;

void SatSetFilter(uint32_t filter)
{
    // Without a device there is nothing to set and the call does nothing.
    if (g_pD3DDevice) {
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, filter);
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, filter);
    }
}

// A float truncated toward zero; 0 for no number or one beyond the int range.
int SatTrunc(float v)
{
    // Converting a float outside the int range is undefined in C++, so such values are caught
    // first. The limit of 2.0e9 lies a little below the largest int.
    if (!std::isfinite(v) || std::fabs(v) >= 2.0e9f)
        return 0;
    return static_cast<int>(v);
}

void DrawCameraMarker(int x, int y, int w, int cx, int cy, float angle, int ringAlpha)
{
    // The marker is drawn at four fifths of its opacity until the pointer is over the map.
    const int l = g_UiParts[kSatelliteMapPart].Hovered ? ringAlpha : ringAlpha * 8 / 10;
    int tx = 0, ty = 0, level = 0;
    GetTargetCell(&tx, &ty, &level);
    const SatelliteMarker m = ComputeSatelliteMarker(tx, ty, x + 1, y + 1, cx, cy, angle, g_SequenceCamera.Distance,
                                                     g_SequenceCamera.Pitch, g_UiScreenWidth, g_UiScreenHeight);
    const int TX = m.TX, TY = m.TY, A2 = m.A2, B = m.B;
    // Cross-hair, open around the view.
    const int hair = l * 9 / 10;
    // The four arms stop short of the view: 3 pixels above the target, 4 below the camera point
    // and at the two ends of the view's width.
    DrawUiLine(TX, y - 22, TX, TY - 3, hair, kSatMarkerColour);
    DrawUiLine(TX, TY + B + 4, TX, y + w + 20, hair, kSatMarkerColour);
    DrawUiLine(x - 20, TY, TX - A2, TY, hair, kSatMarkerColour);
    DrawUiLine(TX + A2 + 1, TY, x + w + 22, TY, hair, kSatMarkerColour);
    // The view: from the ends of the gap down to the camera.
    const int half = l * 5 / 10;
    // Each side of the view is three lines: a dark one a pixel lower, a faint coloured one beside
    // it and the full line last, so that it stays on top.
    DrawUiLine(TX - A2, TY + 1, TX, TY + B + 1, half, kSatShadowColour);
    DrawUiLine(TX - A2 + 1, TY, TX + 1, TY + B, half, kSatMarkerColour);
    DrawUiLine(TX - A2, TY, TX, TY + B, l, kSatMarkerColour);
    DrawUiLine(TX + A2 + 1, TY + 1, TX, TY + B + 1, half, kSatShadowColour);
    DrawUiLine(TX + A2, TY, TX - 1, TY + B, half, kSatMarkerColour);
    DrawUiLine(TX + A2 + 1, TY, TX, TY + B, l, kSatMarkerColour);
}

void DrawTurningHandles(int x, int y, int w, float cx, float cy, float angle, int alpha)
{
    // For a width of 258 this is 160, which puts the unturned handle at x + 130, straight above
    // the map's centre.
    const int mid = (w + 62) / 2;
    for (int k = 0; k < 4; ++k) {
        const int part = kSatelliteFirstTurnPart + k;
        // Handle k stands k quarter turns back from the first one.
        const float turn = angle - static_cast<float>(k) * kSatHalfPi;
        const int a = g_UiParts[part].Hovered ? alpha : alpha * 8 / 10;
        DrawWindowPartRotated(part, a, static_cast<float>(x - 30 + mid) - 13.5f, static_cast<float>(y - 23), cx, cy,
                              1.0f, 1.0f, turn);
        float bx = 0.0f, by = 0.0f;
        // The registered rectangle cannot be turned, so the handle's middle is turned by the same
        // angle as its picture and an upright 24 pixel square is laid around it.
        RotatePoint2D(cx, cy, turn, static_cast<float>(x - 30 + mid), static_cast<float>(y - 10), &bx, &by);
        RegisterPartRect(SatTrunc(bx) - 12, part, kSatelliteWindow, SatTrunc(by) - 12, 24, 24);
    }
}

} // namespace

SatelliteAlphas ComputeSatelliteAlphas(int alpha, bool transparent)
{
    // Alpha 255 gives 255, 229 and 255 when opaque, and 178, 137 and 204 when see-through. Each
    // step drops its fraction, so the order of the divisions matters.
    if (!transparent)
        return {alpha, alpha * 9 / 10, alpha};
    return {alpha * 7 / 10, (alpha * 9 / 10) * 6 / 10, alpha * 8 / 10};
}

SatelliteMarker ComputeSatelliteMarker(int targetX, int targetY, int mapX, int mapY, int centreX, int centreY,
                                       float angle, float distance, float pitch, int screenWidth, int screenHeight)
{
    SatelliteMarker m;
    // The cell is turned in place through these two fields, so they have to be filled before the
    // call.
    m.TX = targetX;
    m.TY = targetY;
    RotatePointAbout(&m.TX, &m.TY, mapX, mapY, centreX, centreY, angle);
    // A distance of 1010 gives 50.5 cells. With pitch 0, B is 50; on a 16:9 screen the view is
    // 60.6 cells wide, cut to 60, so A2 is 30. A screen height of 0 makes the aspect and A2 zero
    // instead of dividing by it.
    const float cells = distance / 20.0f;
    m.B = SatTrunc(cells * std::cos(pitch));
    const float aspect = screenHeight > 0 ? static_cast<float>(screenWidth) / static_cast<float>(screenHeight) : 0.0f;
    m.A2 = SatTrunc(cells * (aspect * kSatViewWidthFactor / kSatWideAspect)) / 2;
    return m;
}

void DrawSatelliteMapWindow(int /*x*/, int /*y*/, int alpha)
{
    // A blocked window is dimmed to six tenths, and everything below takes its opacity from this
    // value.
    const int a = IsWindowBlocked(kSatelliteWindow) ? alpha * 6 / 10 : alpha;
    GameWindowRecord& rec = g_GameWindows[kSatelliteWindow];
    const int x = g_UiScreenWidth - g_UiOriginX - 275;
    const int y = g_UiOriginY + 75;
    rec.x = x;
    rec.y = y;
    // A record without a width falls back to 258, so the centre can still be worked out.
    const int w = rec.width > 0 ? rec.width : kSatDefaultWidth;

    const float cx = static_cast<float>(x - 31) + static_cast<float>(w + 62) / 2.0f;
    const float cy = static_cast<float>(y - 33) + static_cast<float>(w + 62) / 2.0f;
    g_SatelliteMapPose.CenterX = cx;
    g_SatelliteMapPose.CenterY = cy;
    // The pose keeps the view yaw itself, while the drawing uses its negative; code that reads the
    // pose has to allow for the sign.
    g_SatelliteMapPose.Angle = g_UiViewYaw;
    const float theta = -g_UiViewYaw;
    const int icx = SatTrunc(cx), icy = SatTrunc(cy);

    const SatelliteAlphas alphas = ComputeSatelliteAlphas(a, GetOptionFlag(kOptionSatelliteSeeThrough) != 0);

    DrawWindowPartRotated(kSatelliteMapPart, alphas.Map * 8 / 10, static_cast<float>(x + 50),
                          static_cast<float>(y + 48), cx, cy, 2.0f, 2.0f, theta);
    // At width 258 the handles sit 137 pixels from the centre, inside this 370 pixel square, and
    // are registered after it.
    RegisterPartRect(icx - 185, kSatelliteMapPart, kSatelliteWindow, icy - 185, 370, 370);

    // The map picture sets its own smooth filtering and puts the point
    // filter back.
    DrawMapPicture(x + 1 + g_UiDrawOffsetX, y + 1 + g_UiDrawOffsetY, icx + g_UiDrawOffsetX, icy + g_UiDrawOffsetY,
                   theta, 0.99f, alphas.Map);
    DrawSatelliteMap(x + 1, y + 1, icx, icy, theta, alphas.Marks, 1.0f);
    DrawCameraMarker(x, y, w, icx, icy, theta, alphas.Ring);

    SatSetFilter(kFilterLinear);
    // The ring is one quarter picture drawn four times, a right angle apart, starting 30 degrees
    // on from the map's own turn.
    for (int k = 0; k < 4; ++k)
        DrawWindowPartRotated(kSatelliteRingPart, alphas.Ring * 7 / 10, static_cast<float>(x - 30),
                              static_cast<float>(y - 32), cx, cy, 1.0f, 1.0f,
                              kPi / 6.0f + theta + static_cast<float>(k) * kSatHalfPi);
    DrawTurningHandles(x, y, w, cx, cy, theta, a);
    // The filter is a device setting that outlasts this window, so it is put back before anything
    // else is drawn.
    SatSetFilter(kFilterPoint);
    DrawPanelFrame(kSatelliteWindow, 257, 0, 256, a);
}
