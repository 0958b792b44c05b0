/*
 * Interface parts are looked up in g_UiParts, their textures are loaded on demand, and the
 * pictures go to g_pGLib. Placement helpers and bars add window and layout positions and lead into
 * DrawUiPart, which can also register the hit rectangle and advances the hover zoom stored in the
 * part. Turned sprites, among them the title logo, take a separate path through DrawPartTextureAt
 * that registers no hits. The pulse alpha is computed from the game clock and a phase kept in this
 * file, which input restarts.
 */
#include "ui/UiPartTable.h"
#include "ui/UiSprites.h"

#include "Common/CDirectGraphics.h"
#include "core/GameClockState.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiPrimitives.h"
#include "ui/UiTextures.h"
#include "core/GameWindowIds.h"

#include <cstdlib>

namespace {

constexpr uint32_t kSpriteWhite = 0xFFFFFF;
constexpr float kHoverZoomMax = 0.12f;
constexpr int kCommandPlatePart = 631;
constexpr int kSliceBarFirstPart = 632;
constexpr int kTitleLogoPart = 638;
constexpr int kPulsePeriodMs = 800;

// Added to the clock in GetPulseAlpha to shift the wave; it keeps its value between calls until an
// input or ResetPulsePhase changes it.
int64_t s_PulsePhase = 0;

bool IsUiPartId(int part)
{
    return part >= 0 && part < kUiPartCount;
}

bool IsUiWindowId(int window)
{
    return window >= 0 && window < kGameWindowCount;
}

void SetSpriteClampAddressing()
{
    // Clamping keeps filtering at a sprite's edge from blending in texels of the opposite edge.
    // The setting stays in force after the draw.
    if (g_pD3DDevice) {
        g_pD3DDevice->SetSamplerState(0, kSampAddressU, kAddressClamp);
        g_pD3DDevice->SetSamplerState(0, kSampAddressV, kAddressClamp);
    }
}

void SetSpriteFilter(uint32_t filter)
{
    if (g_pD3DDevice) {
        g_pD3DDevice->SetSamplerState(0, kSampMinFilter, filter);
        g_pD3DDevice->SetSamplerState(0, kSampMagFilter, filter);
    }
}

// Draws the whole texture of a part at (x, y) scaled and turned about the
// pivot, in alpha over white; screen coordinates.
void DrawPartTextureAt(int part, int alpha, float x, float y, float pivotX, float pivotY, float scaleX, float scaleY,
                       float angle)
{
    if (!IsUiPartId(part))
        return;
    const int texture = g_UiParts[part].Texture;
    // The load has to come before GetUiTexture and before the width and height are read from
    // g_UiTextures below.
    LoadUiTexture(texture);
    GfxTexture* picture = GetUiTexture(texture);
    SetSpriteClampAddressing();
    if (!picture || !g_pGLib)
        return;
    g_pGLib->DrawRotatedSpriteMirrored(static_cast<int32_t>(x), static_cast<int32_t>(y), g_UiTextures[texture].Width,
                                       g_UiTextures[texture].Height, static_cast<int32_t>(pivotX),
                                       static_cast<int32_t>(pivotY), angle, scaleX, scaleY, 0, picture,
                                       MakeUiColour(kSpriteWhite, alpha), 0);
}

} // namespace

void DrawUiPart(int part, float x, float y, int dx, int dy, int alpha, float scaleX, float scaleY, uint32_t tint,
                int registerHit)
{
    if (!IsUiPartId(part))
        return;
    UiPart& p = g_UiParts[part];
    // X and Y leave out the draw offset. The hit rectangle is registered from them as they are,
    // and the offset is added only for the sprite call at the end.
    const float X = x + static_cast<float>(dx);
    const float Y = y + static_cast<float>(dy);
    LoadUiTexture(p.Texture);
    GfxTexture* picture = GetUiTexture(p.Texture);

    int mirrorX = 0, mirrorY = 0;
    // The sign of a scale becomes a mirror flag and the scale turns positive, so a mirrored part
    // still registers a hit rectangle of positive size.
    if (scaleX < 0.0f) {
        mirrorX = 1;
        scaleX = -scaleX;
    }
    if (scaleY < 0.0f) {
        mirrorY = 1;
        scaleY = -scaleY;
    }
    // Registration comes before the hover zoom and before the early return below. The hit area
    // therefore does not grow with the zoom, and a part without a picture can still be hit.
    if (registerHit)
        RegisterPartRect(static_cast<int>(X), part, p.OwnerWindow, static_cast<int>(Y),
                         static_cast<int>(static_cast<float>(p.Width) * scaleX),
                         static_cast<int>(static_cast<float>(p.Height) * scaleY));
    SetSpriteClampAddressing();

    float cornerX = X, cornerY = Y, pivotX = X, pivotY = Y;
    uint32_t colour = MakeUiColour(tint, alpha);
    // The zoom advances one step per call at full alpha. At any other alpha the stored amount is
    // left alone and the part is drawn at its plain scale.
    if (p.HoverZoom == 1 && alpha == 255) {
        const float target = p.HoverZoomState == 1 ? kHoverZoomMax : 0.0f;
        p.HoverZoomAmount = EaseTowards(p.HoverZoomAmount, target, 1.01f, 0.0002f);
        // State 1 grows towards 0.12 and state 2 shrinks back. A part that stays hovered starts
        // again once the amount is back at 0, so it pulses; one that loses the hover while growing
        // still reaches the maximum before it shrinks.
        if (p.Hovered == 1 && p.HoverZoomAmount <= 0.0f) {
            p.HoverZoomAmount = 0.0f;
            p.HoverZoomState = 1;
        } else if (p.HoverZoomAmount >= kHoverZoomMax) {
            p.HoverZoomAmount = kHoverZoomMax;
            p.HoverZoomState = 2;
        }
        scaleX *= 1.0f + p.HoverZoomAmount;
        scaleY *= 1.0f + p.HoverZoomAmount;
        const float width = static_cast<float>(p.Width), height = static_cast<float>(p.Height);
        // The corner moves out as the scale grows, and the pivot stays a quarter of the width and
        // height inside it. For width 64 at scale 0.5 they are X - 8 and X + 8; at full zoom the
        // scale is 0.56 and they are X - 8.96 and X + 7.04.
        cornerX = X - width * scaleX / 4.0f;
        cornerY = Y - height * scaleY / 4.0f;
        pivotX = cornerX + width / 4.0f;
        pivotY = cornerY + height / 4.0f;
        colour = MakeUiColour(tint, 255);
    }
    // A clickable part without a picture is only a hit area; a picture the
    // package does not hold draws nothing.
    if ((p.Kind % 2 == 0 && (p.Texture == 0 || p.Texture == 1)) || !picture || !g_pGLib)
        return;
    const float ox = static_cast<float>(g_UiDrawOffsetX), oy = static_cast<float>(g_UiDrawOffsetY);
    // The two mirror flags are not adjacent: mirrorY stands before the picture and mirrorX comes
    // last.
    g_pGLib->DrawRotatedSpriteMirrored(static_cast<int32_t>(cornerX + ox), static_cast<int32_t>(cornerY + oy),
                                       g_UiTextures[p.Texture].Width, g_UiTextures[p.Texture].Height,
                                       static_cast<int32_t>(pivotX + ox), static_cast<int32_t>(pivotY + oy), 0.0f,
                                       scaleX, scaleY, mirrorY, picture, colour, mirrorX);
}

void DrawWindowPartHit(int part, int window, int dx, int dy, int alpha, float scaleX, float scaleY, int registerHit)
{
    if (!IsUiPartId(part) || !IsUiWindowId(window))
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    // The position is the sum of the window's corner, the part's layout offset and the caller's dx
    // and dy, so a part follows its window when that moves.
    DrawUiPart(part, static_cast<float>(w.x), static_cast<float>(w.y), g_UiParts[part].LayoutX + dx,
               g_UiParts[part].LayoutY + dy, alpha, scaleX, scaleY, kSpriteWhite, registerHit);
}

void DrawWindowPart(int part, int window, int dx, int dy, int alpha, float scaleX, float scaleY)
{
    DrawWindowPartHit(part, window, dx, dy, alpha, scaleX, scaleY, 1);
}

void DrawBoxFramePart(int window, int dx, int dy, int alpha, float scaleX, float scaleY, uint32_t tint)
{
    if (!IsUiWindowId(window))
        return;
    const GameWindowRecord& w = g_GameWindows[window];
    const UiPart& frame = g_UiParts[kPartBoxFrame];
    // This goes to DrawUiPart directly because DrawWindowPart has no tint and would draw the frame
    // in white.
    DrawUiPart(kPartBoxFrame, static_cast<float>(w.x), static_cast<float>(w.y), frame.LayoutX + dx, frame.LayoutY + dy,
               alpha, scaleX, scaleY, tint, 1);
}

void DrawWindowPartRotated(int part, int alpha, float x, float y, float pivotX, float pivotY, float scaleX,
                           float scaleY, float angle)
{
    const float ox = static_cast<float>(g_UiDrawOffsetX), oy = static_cast<float>(g_UiDrawOffsetY);
    // The pivot needs the same offset as the position, or the part would turn about a point
    // displaced from it. No window position is added here.
    DrawPartTextureAt(part, alpha, x + ox, y + oy, pivotX + ox, pivotY + oy, scaleX, scaleY, angle);
}

void DrawScreenPartSmooth(int part, int alpha, float x, float y, float pivotX, float pivotY, float scaleX,
                          float scaleY, float angle)
{
    SetSpriteFilter(kFilterLinear);
    DrawPartTextureAt(part, alpha, x, y, pivotX, pivotY, scaleX, scaleY, angle);
    // The filter is set to point whatever it was before, so a caller that wants linear filtering
    // must set it again.
    SetSpriteFilter(kFilterPoint);
}

void DrawCommandPlate(int x, int y, int alpha, float scaleX, float scaleY)
{
    DrawWindowPart(kCommandPlatePart, kWaitMessageWindow, g_GameWindows[kWaitMessageWindow].x + x,
                   g_GameWindows[kWaitMessageWindow].y + y, alpha, scaleX, scaleY);
}

void DrawPartScaledByValue(int window, int dx, int dy, int value, int signedAlpha, int part)
{
    // A value of 128 draws the part at half width, and a negative value mirrors it. Only the size
    // of signedAlpha counts: -200 draws like 200.
    DrawWindowPart(part, window, dx, dy, std::abs(signedAlpha), static_cast<float>(value) / 256.0f, 1.0f);
}

void DrawThreeSliceBar(int window, int x, int y, int leftWidth, int middleWidth, int rightWidth, int height,
                       int style, int alpha)
{
    if (style != 0 && style != 1)
        return;
    const float scaleY = static_cast<float>(height == 0 ? 17 : height) / 17.0f;
    // Each style owns three consecutive parts, left, middle and right: 632..634 for style 0 and
    // 635..637 for style 1.
    const int first = kSliceBarFirstPart + 3 * style;
    // Widths become scales over 64, 16 and 64, so a left width of 32 gives 0.5. A slice of width 0
    // or less is skipped. The right slice is stretched by 2 more than asked: 30 gives 32 / 64.
    if (leftWidth > 0)
        DrawWindowPart(first, window, x, y, alpha, static_cast<float>(leftWidth) / 64.0f, scaleY);
    if (middleWidth > 0)
        DrawWindowPart(first + 1, window, x + leftWidth, y, alpha, static_cast<float>(middleWidth) / 16.0f, scaleY);
    if (rightWidth > 0)
        DrawWindowPart(first + 2, window, x + leftWidth + middleWidth, y, alpha,
                       static_cast<float>(rightWidth + 2) / 64.0f, scaleY);
}

void DrawThreeSliceBarPlain(int window, int x, int y, int leftWidth, int middleWidth, int rightWidth, int height,
                            int alpha)
{
    DrawThreeSliceBar(window, x, y, leftWidth, middleWidth, rightWidth, height, 0, alpha);
}

void DrawPartStretched17(int window, int dx, int dy, int part, int width, int height, int alpha)
{
    // Width 128 and height 34 give the scales 0.5 and 2. Height 0 means the plain 17.
    DrawWindowPart(part, window, dx, dy, alpha, static_cast<float>(width) / 256.0f,
                   static_cast<float>(height == 0 ? 17 : height) / 17.0f);
}

void DrawTitleLogo(float centreX, float centreY, float scale, float angle, float stretch, float slide, int alpha)
{
    // Only the scale follows wide screens, 1.5 at a width of 1920; the offsets from the centre
    // below stay fixed in pixels.
    if (g_UiScreenWidth > 1280)
        scale *= static_cast<float>(g_UiScreenWidth) / 1280.0f;
    const float pivotX = centreX, pivotY = centreY - 20.0f;
    const bool construction = g_MapConstructionMode == 1;
    // Slide and stretch act on this layer alone, and all three layers share one pivot so that they
    // turn together.
    DrawScreenPartSmooth(construction ? 640 : 639, alpha, centreX - 512.0f + slide, centreY + 21.0f, pivotX, pivotY,
                         scale * stretch, scale, angle);
    DrawScreenPartSmooth(kTitleLogoPart, alpha, centreX - 512.0f, centreY - 128.0f, pivotX, pivotY, scale, scale,
                         angle);
    DrawScreenPartSmooth(construction ? 642 : 641, alpha, centreX - 513.0f, centreY + 28.0f, pivotX, pivotY, scale,
                         scale, angle);
}

int GetPulseAlpha()
{
    const int64_t now = g_GameClock.RealTimeMs;
    // This phase makes the sum below a multiple of 800, the peak of the wave. At 1234 ms it is 800
    // - 434 = 366, and 1234 + 366 = 1600.
    if (g_UiCommand != 0 || g_WheelCode != 0)
        s_PulsePhase = kPulsePeriodMs - now % kPulsePeriodMs;
    // The wave runs from 400 down to 0 and back. 200 ms after an input it is 200, so alpha is 230;
    // at 400 ms it is 30. The cap at 255 holds the brightness flat around each peak.
    const int64_t wave = std::llabs((now + s_PulsePhase) % kPulsePeriodMs - 400);
    return static_cast<int>(std::min<int64_t>(30 + wave, 255));
}

void ResetPulsePhase()
{
    s_PulsePhase = 0;
}
