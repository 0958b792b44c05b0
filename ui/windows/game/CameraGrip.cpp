/*
 * Draws the camera grip at the top of the screen: three small read-outs and three controls for
 * heading, tilt and distance. DrawCameraGrip sets the window's place between the two ends of the
 * menu bar, then has the read-outs drawn first and the controls after them. The pictures follow
 * the view angles and the camera distance, and the controls' hit rectangles are registered from
 * the same values. The code here only shows the camera and does not move it.
 */
#include "ui/windows/game/CameraGrip.h"

#include "Common/CDirectGraphics.h"
#include "core/GameOptions.h"
#include "math/MapView.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameWindows.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiSprites.h"
#include "ui/UiText.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/game/MenuBar.h"
#include "core/GameWindowIds.h"

#include <cmath>
#include <cstdio>
#include <limits>

// The pivot of the controls in screen pixels, 63 right of and below the window's corner.
// DrawGripControls rewrites both values each frame, so they are 0 until the grip is first drawn.
float g_GripCentreX = 0.0f;
float g_GripCentreY = 0.0f;

namespace {

constexpr double kGripTwoPi = 6.283185307179586;

std::u16string GripWiden(const char* text)
{
    std::u16string out;
    // The cast to unsigned char keeps a byte above 127 from turning into a large code by sign
    // extension. One byte becomes one character, which suits the plain ASCII the formatters
    // produce.
    for (const char* c = text; *c; ++c)
        out.push_back(static_cast<char16_t>(static_cast<unsigned char>(*c)));
    return out;
}

// Whole degrees of an angle, truncated toward zero; an angle that is no
// number or beyond the int range reads as 0.
int GripDegrees(double radians, double add)
{
    const double degrees = radians * 360.0 / kGripTwoPi + add;
    // Converting a double outside the int range is undefined, so the test must come before the
    // cast. An angle of 0.5 radians is 28.6 degrees and gives 28.
    if (!std::isfinite(degrees) || std::fabs(degrees) >= static_cast<double>(std::numeric_limits<int>::max()))
        return 0;
    return static_cast<int>(degrees);
}

void GripSetFilter(uint32_t filter)
{
    if (g_pD3DDevice) {
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, filter);
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, filter);
    }
}

int GripPartAlpha(int part, int alpha)
{
    return g_UiParts[part].Hovered ? alpha : alpha * 8 / 10;
}

void DrawGripReadout(int x, int y, GripReadout which, bool wide, int alpha, const std::u16string& first,
                     const char16_t* second)
{
    const GripReadoutLayout l = GetGripReadoutLayout(which, wide);
    DrawThreeSliceBar(kGripWindow, l.BarX, l.BarY, l.Left, l.Middle, l.Right, 11, 0, alpha * 66 / 100);
    SetClipRect(x + l.ClipX, y + l.ClipY, l.ClipWidth, l.ClipHeight);
    // The clip is on only for the texts and is ended after the loop, so that later drawing is not
    // cut to this bar. The bar itself is drawn before it.
    PushClip(1);
    const int textAlpha = alpha * 64 / 100;
    // The second text may be null: the layouts of the one-text read-outs have a TextCount of 1, so
    // that entry is not read.
    const char16_t* texts[2] = {first.c_str(), second};
    for (int i = 0; i < l.TextCount; ++i) {
        const GripReadoutText& t = l.Texts[i];
        DrawWindowTextScaled(x + t.X, y + t.Y, kGripReadoutTextSize, textAlpha, 1.0f, t.ScaleY, kTextLightColour,
                             t.Alignment, texts[i]);
    }
    PushClip(0);
}

void DrawGripReadouts(int x, int y, int alpha, bool wide)
{
    DrawGripReadout(x, y, GripReadout::Pitch, wide, alpha, FormatGripPitch(g_UiViewPitch), nullptr);
    // Frame rate and heading share one spot beside the grip, so the option swaps one for the
    // other.
    if (GetOptionFlag(kOptionGripFrameRate))
        DrawGripReadout(x, y, GripReadout::Rate, wide, alpha, FormatGripFrameRate(g_LiveFrameRate), u"fps");
    else
        DrawGripReadout(x, y, GripReadout::Heading, wide, alpha, FormatGripHeading(g_UiViewYaw), nullptr);
    int bx = 0, by = 0, level = 0;
    GetCursorBlock(&bx, &by, &level);
    DrawGripReadout(x, y, GripReadout::Cursor, wide, alpha, FormatGripCursorBlock(bx, by, level), nullptr);
}

void DrawGripControls(int x, int y, int alpha)
{
    const float gx = static_cast<float>(x + 63), gy = static_cast<float>(y + 63);
    g_GripCentreX = gx;
    g_GripCentreY = gy;
    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
    // Rotated pictures need smoothing. The sampler state stays on the device, so the point filter
    // must be set again at the end or later drawing would be smoothed too.
    GripSetFilter(kFilterLinear);

    DrawWindowPartRotated(kGripHeadingPart, GripPartAlpha(kGripHeadingPart, alpha), fx - 20.0f, fy + 20.0f, gx, gy,
                          1.0f, 1.0f, -g_UiViewYaw);
    // The heading part turns about the centre, so a fixed square of 60 pixels around the pivot
    // serves at any yaw.
    RegisterPartRect(static_cast<int>(gx) - 30, kGripHeadingPart, kGripWindow, static_cast<int>(gy) - 30, 60, 60);

    DrawWindowPartRotated(kGripTiltPart, GripPartAlpha(kGripTiltPart, alpha), fx - 20.0f, fy + 20.0f, gx, gy, 1.0f,
                          1.0f, g_UiViewPitch);
    float px = 0.0f, py = 0.0f;
    // The tilt handle travels with the pitch, so its rectangle is rotated by the same angle as the
    // picture. At pitch 0 the point is 35 pixels left of the pivot, and the rectangle starts at gx
    // - 46, gy - 11.
    RotatePoint2D(gx, gy, g_UiViewPitch, gx - 35.0f, gy + 1.0f, &px, &py);
    RegisterPartRect(static_cast<int>(px) - 11, kGripTiltPart, kGripWindow, static_cast<int>(py) - 12, 22, 24);

    // The knob moves down a pixel for every 8 units of camera distance.
    const float knobX = fx + 53.0f;
    const float knobY = fy + 50.0f + g_SequenceCamera.Distance * 0.125f;
    DrawWindowPartRotated(kGripDistancePart, GripPartAlpha(kGripDistancePart, alpha), knobX, knobY, gx, gy, 1.0f,
                          1.0f, 0.0f);
    // A distance that is no number or is huge must not reach the cast to int. The rectangle is
    // then left out for this frame.
    if (std::isfinite(knobY) && std::fabs(knobY) < 1.0e6f)
        RegisterPartRect(static_cast<int>(knobX), kGripDistancePart, kGripWindow, static_cast<int>(knobY), 22, 21);

    GripSetFilter(kFilterPoint);
}

} // namespace

std::u16string FormatGripPitch(float pitch)
{
    char text[32];
    // The remainder keeps the sign of the angle, so a pitch of -0.5 radians reads E=-28.
    std::snprintf(text, sizeof text, "E=%02d", GripDegrees(pitch, 0.0) % 360);
    return GripWiden(text);
}

std::u16string FormatGripHeading(float yaw)
{
    char text[32];
    // Two full turns are added so that a negative yaw down to -720 degrees still reads 0 to 359. A
    // yaw of -1 radian is -57.3 degrees, becomes 662 and reads 302.
    std::snprintf(text, sizeof text, " %03d ", GripDegrees(yaw, 720.0) % 360);
    return GripWiden(text);
}

std::u16string FormatGripFrameRate(float rate)
{
    char text[64];
    // The rate is rounded here, not truncated as the angles are. Even the largest finite float
    // prints 39 digits, which fits the buffer.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(rate));
    return GripWiden(text);
}

std::u16string FormatGripCursorBlock(int x, int y, int level)
{
    char text[64];
    // The widths are minimums: larger or negative coordinates lengthen the text, and three full
    // ints still fit in 64 bytes.
    std::snprintf(text, sizeof text, "X=%03d Y=%03d Z=%02d", x, y, level);
    return GripWiden(text);
}

GripReadoutLayout GetGripReadoutLayout(GripReadout which, bool wide)
{
    // Each read-out moves by (dx, dy) with the wide margins; its text is
    // clipped to the bar from a pixel under the bar's top.
    GripReadoutLayout l;
    int dx = 0, dy = 0;
    switch (which) {
    case GripReadout::Pitch:
        dx = wide ? -4 : 0;
        dy = wide ? -1 : 0;
        l = {dx - 37, dy + 78, 32, 16, 30, 80, 9, {{dx + 8, dy + 78, 1, 1.0f}}, 1};
        break;
    case GripReadout::Rate:
        // The unit stands a pixel higher than the figure's top plus two,
        // so that the descender of its "p" stays inside the band.
        dx = wide ? -14 : 0;
        dy = wide ? -6 : 0;
        l = {dx + 75, dy + 29, 16, 28, 16, 60, 10, {{dx + 103, dy + 29, 2, 1.0f}, {dx + 105, dy + 30, 0, 0.8f}}, 2};
        break;
    case GripReadout::Heading:
        dx = wide ? -10 : 0;
        dy = wide ? -6 : 0;
        l = {dx + 75, dy + 29, 16, 24, 16, 58, 9, {{dx + 104, dy + 29, 1, 1.0f}}, 1};
        break;
    case GripReadout::Cursor:
        dx = wide ? 8 : 0;
        dy = wide ? -13 : 0;
        l = {dx + 78, dy + 78, 31, 99, 30, 170, 9, {{dx + 163, dy + 78, 1, 1.0f}}, 1};
        break;
    }
    // The clip's corner is taken from the finished bar place, so it follows the wide-margin shift
    // without being repeated in each case. For the pitch read-out with wide margins the bar is at
    // -41, 77 and the clip starts at 78.
    l.ClipX = l.BarX;
    l.ClipY = l.BarY + 1;
    return l;
}

void DrawCameraGrip(int /*x*/, int /*y*/, int alpha)
{
    const bool wide = GetOptionFlag(kOptionWideMargin) != 0;
    const int a = IsWindowBlocked(kGripWindow) ? alpha * 6 / 10 : alpha;
    GameWindowRecord& w = g_GameWindows[kGripWindow];
    // The grip is centred between the menu bar's ends: with ends at 200 and 800 it starts at 200 +
    // 300 - 60 = 440.
    const int x = g_MenuBarLeftEnd + (g_MenuBarRightStart - g_MenuBarLeftEnd) / 2 - 60;
    const int y = g_UiOriginY - (wide ? 25 : 33);
    // The record is updated before the parts are drawn, because the bars are given window-relative
    // places.
    w.x = x;
    w.y = y;

    // The strip from the top of the screen down to the grip's lower edge
    // keeps clicks off the map.
    RegisterPartRectAlways(kGripAreaPart, x + 12, 0, 90, y + 93);
    DrawGripReadouts(x, y, a, wide);
    DrawGripControls(x, y, a);
}
