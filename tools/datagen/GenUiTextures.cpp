// The interface's pictures in the texture archive "Data\texture.bin"
// (package 1, files at its root, looked up by file name): the plates,
// frames, buttons and icons of "Media\Texture\MENU\", the full-screen
// pictures, title logo and captions of "Media\Texture\opening\" and the
// advisor faces of "Media\Texture\Secretary\". Each picture has the size of
// the interface parts that draw it, so it is drawn one to one at 1280 x 720
// and scaled smoothly at 1920 x 1080.
#include "DataGenStep.h"
#include "GenArchives.h"
#include "GenMenuIcons.h"
#include "GenUiTexturesPaint.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr const char* kUiTextureArchive = "Data\\texture.bin";

// The interface palette.
constexpr UiPaintColour kUiPaintPanelTop{62, 96, 138, 235};
constexpr UiPaintColour kUiPaintPanelBottom{22, 40, 66, 235};
// The rows of a 64-row window plate or panel title that the plate covers.
constexpr int kUiPaintTitleBarRows = 44;
constexpr UiPaintColour kUiPaintEdge{168, 204, 236, 255};
constexpr UiPaintColour kUiPaintText{232, 240, 255, 255};
constexpr UiPaintColour kUiPaintShadow{0, 0, 0, 110};

UiPaintColour UiPaintTone(int r, int g, int b, int a = 255)
{
    return {r, g, b, a};
}

UiPaintColour UiPaintLighter(const UiPaintColour& c, int amount)
{
    return {std::min(255, c.R + amount), std::min(255, c.G + amount), std::min(255, c.B + amount), c.A};
}

UiPaintColour UiPaintDarker(const UiPaintColour& c, int amount)
{
    return {std::max(0, c.R - amount), std::max(0, c.G - amount), std::max(0, c.B - amount), c.A};
}

// A plate: gradient body with a light rim.
GenImage UiPaintPlate(int w, int h, const UiPaintColour& top, const UiPaintColour& bottom, float radius)
{
    GenImage image(w, h, 0);
    const float W = static_cast<float>(w), H = static_cast<float>(h);
    UiRoundRect(image, 0.5f, 0.5f, W - 0.5f, H - 0.5f, radius, top, bottom);
    UiRoundFrame(image, 0.5f, 0.5f, W - 0.5f, H - 0.5f, radius, 1.0f, UiPaintLighter(top, 60));
    return image;
}

// A plate over the top `bodyHeight` rows of a w x h picture, the rows below
// left clear: the window plates are drawn from above a panel's first row
// (the title bar of a panel or a menu) and must leave that row uncovered.
GenImage UiPaintTopPlate(int w, int h, int bodyHeight, const UiPaintColour& top, const UiPaintColour& bottom,
                         float radius)
{
    GenImage image(w, h, 0);
    const float W = static_cast<float>(w), B = static_cast<float>(bodyHeight);
    UiRoundRect(image, 0.5f, 0.5f, W - 0.5f, B - 0.5f, radius, top, bottom);
    UiRoundFrame(image, 0.5f, 0.5f, W - 0.5f, B - 0.5f, radius, 1.0f, UiPaintLighter(top, 60));
    return image;
}

GenImage UiPaintCaptioned(GenImage image, const std::string& caption, int height, const UiPaintColour& colour = kUiPaintText)
{
    const float cx = static_cast<float>(image.Width()) * 0.5f, cy = static_cast<float>(image.Height()) * 0.5f;
    UiText(image, caption, cx + 1.0f, cy + 1.0f, height, 700, kUiPaintShadow);
    UiText(image, caption, cx, cy, height, 700, colour);
    return image;
}

// One piece of a three-slice bar: the left cap is round on the left, the
// right cap on the right, the middle straight.
GenImage UiPaintSlicePiece(int w, int piece, const UiPaintColour& top, const UiPaintColour& bottom)
{
    GenImage image(w, 17, 0);
    const float W = static_cast<float>(w);
    const float x0 = piece == 0 ? 0.5f : -10.0f;
    const float x1 = piece == 2 ? W - 0.5f : W + 10.0f;
    UiRoundRect(image, x0, 0.5f, x1, 16.5f, 7.0f, top, bottom);
    UiRoundFrame(image, x0, 0.5f, x1, 16.5f, 7.0f, 1.0f, UiPaintLighter(top, 60));
    return image;
}

GenImage UiPaintSwitch(bool on, bool large)
{
    GenImage image(23, 17, 0);
    const UiPaintColour body = on ? UiPaintTone(60, 170, 90) : UiPaintTone(70, 78, 92);
    UiRoundRect(image, 1.0f, 3.0f, 22.0f, 14.0f, 5.5f, UiPaintLighter(body, 30), UiPaintDarker(body, 20));
    UiRoundFrame(image, 1.0f, 3.0f, 22.0f, 14.0f, 5.5f, 1.0f, kUiPaintEdge);
    UiDisc(image, on ? 16.5f : 6.5f, 8.5f, large ? 5.0f : 4.0f, UiPaintTone(240, 244, 250));
    return image;
}

GenImage UiPaintSmallButton(const std::string& glyph, const UiPaintColour& colour)
{
    GenImage image = UiPaintPlate(16, 16, UiPaintLighter(colour, 30), UiPaintDarker(colour, 30), 4.0f);
    UiText(image, glyph, 8.0f, 8.0f, 10, 700, kUiPaintText);
    return image;
}

// A small button with a cross (cancel).
GenImage UiPaintCrossButton(const UiPaintColour& colour)
{
    GenImage image = UiPaintPlate(16, 16, UiPaintLighter(colour, 30), UiPaintDarker(colour, 30), 4.0f);
    UiLine(image, 4.5f, 4.5f, 11.5f, 11.5f, 2.0f, kUiPaintText);
    UiLine(image, 11.5f, 4.5f, 4.5f, 11.5f, 2.0f, kUiPaintText);
    return image;
}

// The switches' round buttons (16 x 16): a disc 11 pixels across on a clear
// surround, so that the plate a lit switch draws under its picture shows
// round the button as a light ring.
GenImage UiPaintRoundButtonBody(const UiPaintColour& colour)
{
    GenImage image(16, 16, 0);
    UiRoundRect(image, 2.5f, 2.5f, 13.5f, 13.5f, 5.5f, UiPaintLighter(colour, 30), UiPaintDarker(colour, 30));
    UiRoundFrame(image, 2.5f, 2.5f, 13.5f, 13.5f, 5.5f, 1.0f, UiPaintLighter(colour, 60));
    return image;
}

GenImage UiPaintRoundButton(const std::string& glyph, const UiPaintColour& colour)
{
    GenImage image = UiPaintRoundButtonBody(colour);
    UiText(image, glyph, 8.0f, 8.0f, 9, 700, kUiPaintText);
    return image;
}

// The round button with a check mark: the height cut's "on" switch, also
// the yes of the questions.
GenImage UiPaintRoundCheckButton(const UiPaintColour& colour)
{
    GenImage image = UiPaintRoundButtonBody(colour);
    UiLine(image, 5.0f, 8.5f, 7.0f, 10.5f, 1.6f, kUiPaintText);
    UiLine(image, 7.0f, 10.5f, 11.0f, 5.5f, 1.6f, kUiPaintText);
    return image;
}

GenImage UiPaintArrow(bool up)
{
    GenImage image = UiPaintPlate(16, 16, kUiPaintPanelTop, kUiPaintPanelBottom, 3.0f);
    const float tip = up ? 4.5f : 11.5f, base = up ? 10.5f : 5.5f;
    UiLine(image, 4.0f, base, 8.0f, tip, 2.0f, kUiPaintText);
    UiLine(image, 12.0f, base, 8.0f, tip, 2.0f, kUiPaintText);
    return image;
}

GenImage UiPaintStarPicture(int size, const UiPaintColour& colour)
{
    GenImage image(size, size, 0);
    const float c = static_cast<float>(size) * 0.5f;
    const float outer = c - 0.5f, inner = outer * 0.45f;
    float px[10], py[10];
    for (int i = 0; i < 10; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 5.0f - 3.14159265f / 2.0f;
        const float r = i % 2 ? inner : outer;
        px[i] = c + r * std::cos(a);
        py[i] = c + r * std::sin(a);
    }
    // Filled by the even-odd test of the star's outline.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            int cover = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) {
                    const float fx = static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4.0f;
                    const float fy = static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4.0f;
                    bool in = false;
                    for (int i = 0, j = 9; i < 10; j = i++)
                        if ((py[i] > fy) != (py[j] > fy) &&
                            fx < (px[j] - px[i]) * (fy - py[i]) / (py[j] - py[i]) + px[i])
                            in = !in;
                    cover += in;
                }
            UiBlend(image, x, y, colour, static_cast<float>(cover) / 16.0f);
        }
    return image;
}

GenImage UiPaintClockDial()
{
    GenImage image(40, 40, 0);
    UiDisc(image, 20.0f, 20.0f, 19.0f, UiPaintTone(14, 26, 46, 230));
    UiRing(image, 20.0f, 20.0f, 18.0f, 1.5f, kUiPaintEdge);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
        const float r0 = i % 3 == 0 ? 12.5f : 14.5f;
        UiLine(image, 20.0f + r0 * std::sin(a), 20.0f - r0 * std::cos(a), 20.0f + 16.0f * std::sin(a),
               20.0f - 16.0f * std::cos(a), i % 3 == 0 ? 1.6f : 1.0f, UiPaintTone(200, 220, 240));
    }
    UiDisc(image, 20.0f, 20.0f, 1.5f, kUiPaintText);
    return image;
}

// The camera grip's two rotating pictures share one frame: 166 x 86 with
// the turning centre at (83, 43), where the grip's centre falls when the
// picture is drawn at the grip's corner. The heading ring (about 60 across,
// its hit area) carries a north pointer; the tilt picture carries the
// handle left of the ring at (48, 44), which turns with the pitch.
constexpr int kUiGripWidth = 166;
constexpr int kUiGripHeight = 86;
constexpr float kUiGripCentreX = 83.0f;
constexpr float kUiGripCentreY = 43.0f;

GenImage UiPaintHeadingRing()
{
    GenImage image(kUiGripWidth, kUiGripHeight, 0);
    const float cx = kUiGripCentreX, cy = kUiGripCentreY;
    UiDisc(image, cx, cy, 29.0f, UiPaintTone(20, 36, 60, 200));
    UiRing(image, cx, cy, 28.0f, 2.0f, kUiPaintEdge);
    UiRing(image, cx, cy, 19.0f, 1.0f, UiPaintTone(168, 204, 236, 120));
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) * 3.14159265f / 6.0f;
        const float r0 = i % 3 == 0 ? 20.5f : 23.0f;
        UiLine(image, cx + r0 * std::sin(a), cy - r0 * std::cos(a), cx + 26.0f * std::sin(a),
               cy - 26.0f * std::cos(a), i % 3 == 0 ? 1.6f : 1.0f, UiPaintTone(200, 220, 240));
    }
    // The north pointer, pointing out of the top of the ring.
    const UiPaintColour pointer = UiPaintTone(250, 210, 90);
    for (float t = 0.0f; t <= 1.0f; t += 0.125f) {
        const float half = 5.0f * (1.0f - t);
        UiLine(image, cx - half, cy - 17.0f - 12.0f * t, cx + half, cy - 17.0f - 12.0f * t, 1.6f, pointer);
    }
    UiDisc(image, cx, cy, 2.0f, kUiPaintText);
    return image;
}

GenImage UiPaintTiltHandle()
{
    GenImage image(kUiGripWidth, kUiGripHeight, 0);
    const float hx = 48.0f, hy = 44.0f;
    UiLine(image, hx, hy, kUiGripCentreX - 27.0f, kUiGripCentreY, 3.0f, UiPaintTone(250, 210, 90, 220));
    UiDisc(image, hx + 0.5f, hy + 1.0f, 8.5f, kUiPaintShadow);
    UiDisc(image, hx, hy, 8.0f, UiPaintTone(230, 180, 70));
    UiDisc(image, hx - 1.5f, hy - 1.5f, 4.5f, UiPaintTone(252, 226, 140));
    UiRing(image, hx, hy, 8.0f, 1.2f, UiPaintTone(120, 80, 20));
    return image;
}

// The grip's distance knob: a small plate with grooves, 22 x 21.
GenImage UiPaintDistanceKnob()
{
    const UiPaintColour body = UiPaintTone(90, 120, 160);
    GenImage image = UiPaintPlate(22, 21, UiPaintLighter(body, 40), UiPaintDarker(body, 30), 5.0f);
    for (int i = 0; i < 3; ++i) {
        const float y = 6.5f + 4.0f * static_cast<float>(i);
        UiLine(image, 6.0f, y, 16.0f, y, 1.4f, UiPaintTone(232, 240, 255, 200));
    }
    return image;
}

// The satellite map's four turning buttons (28 x 26): a disc with an arrow
// pointing away from the map; the window turns the picture to each side.
GenImage UiPaintTurnButton()
{
    GenImage image(28, 26, 0);
    const float cx = 14.0f, cy = 13.0f;
    UiDisc(image, cx, cy + 1.0f, 11.5f, kUiPaintShadow);
    UiDisc(image, cx, cy, 11.0f, UiPaintTone(70, 110, 170));
    UiDisc(image, cx, cy - 2.0f, 8.0f, UiPaintTone(110, 150, 210, 160));
    UiRing(image, cx, cy, 11.0f, 1.5f, kUiPaintEdge);
    for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
        const float half = 5.5f * (1.0f - t);
        UiLine(image, cx - half, cy + 3.5f - 9.0f * t, cx + half, cy + 3.5f - 9.0f * t, 1.4f, kUiPaintText);
    }
    return image;
}

// One quarter of the satellite map's compass ring, 320 x 320 about (159,
// 159); the window draws it four times, a quarter turn apart and turned a
// further 30 degrees, so the quarter spans 15 to 105 degrees clockwise from
// the top (the joints fall between the turning buttons, which sit on the
// band at radius 137). Ticks every 10 degrees, longer every 30 degrees, land
// on the same bearings in all four copies.
GenImage UiPaintCompassQuarter()
{
    static constexpr float kCentre = 159.0f, kInner = 130.0f, kOuter = 145.0f;
    static constexpr float kFirst = 17.0f, kLast = 103.0f; // the band, with a small gap at the joints
    static constexpr float kDegree = 3.14159265f / 180.0f;
    GenImage image(320, 320, 0);
    const UiPaintColour band = UiPaintTone(14, 26, 46, 170);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const float dx = static_cast<float>(x) + 0.5f - kCentre, dy = static_cast<float>(y) + 0.5f - kCentre;
            const float r = std::hypot(dx, dy);
            if (r < kInner - 1.0f || r > kOuter + 1.0f)
                continue;
            float bearing = std::atan2(dx, -dy) / kDegree;
            if (bearing < 0.0f)
                bearing += 360.0f;
            const float side = std::min(bearing - kFirst, kLast - bearing) * kDegree * r;
            const float radial = std::min(r - kInner, kOuter - r);
            const float cover = std::clamp(std::min(side, radial) + 0.5f, 0.0f, 1.0f);
            UiBlend(image, x, y, band, cover);
        }
    // The rims, cut at the same joints.
    auto arc = [&image](float radius, const UiPaintColour& colour) {
        for (float b = kFirst; b < kLast; b += 0.5f) {
            const float a0 = b * kDegree, a1 = std::min(b + 0.5f, kLast) * kDegree;
            UiLine(image, kCentre + radius * std::sin(a0), kCentre - radius * std::cos(a0),
                   kCentre + radius * std::sin(a1), kCentre - radius * std::cos(a1), 1.2f, colour);
        }
    };
    arc(kInner + 0.5f, UiPaintTone(168, 204, 236, 200));
    arc(kOuter - 0.5f, kUiPaintEdge);
    for (int bearing = 20; bearing <= 100; bearing += 10) {
        const float a = static_cast<float>(bearing) * kDegree;
        const bool major = bearing % 30 == 0;
        const float r0 = kInner + 2.0f, r1 = major ? kOuter - 3.0f : kInner + 7.0f;
        UiLine(image, kCentre + r0 * std::sin(a), kCentre - r0 * std::cos(a), kCentre + r1 * std::sin(a),
               kCentre - r1 * std::cos(a), major ? 1.6f : 1.0f, UiPaintTone(200, 220, 240));
    }
    return image;
}

// The shadow under the satellite map: 158 x 158, drawn twice its size about
// its centre (79, 79), which falls on the map's centre. Its solid middle
// (128 across) lies under the 256-pixel map and its soft edge makes a
// shade 28 pixels wide round the map.
GenImage UiPaintMapShadow()
{
    constexpr float kCentre = 79.0f, kCore = 56.0f, kFade = 14.0f, kCorner = 8.0f;
    GenImage image(158, 158, 0);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const float dx = std::max(std::fabs(static_cast<float>(x) + 0.5f - kCentre) - kCore, 0.0f);
            const float dy = std::max(std::fabs(static_cast<float>(y) + 0.5f - kCentre) - kCore, 0.0f);
            const float d = (std::hypot(dx, dy) - kCorner) / kFade;
            const float t = std::clamp(1.0f - d, 0.0f, 1.0f);
            UiBlend(image, x, y, UiPaintTone(0, 8, 20, 170), t * t);
        }
    return image;
}

// The thumb of the game-speed slider (15 x 13): a small plate with a point
// that rests on the slider's top edge at its middle column.
GenImage UiPaintSpeedThumb()
{
    GenImage image(15, 13, 0);
    const UiPaintColour body = UiPaintTone(240, 200, 90);
    UiRoundRect(image, 1.0f, 0.5f, 14.0f, 8.5f, 2.5f, UiPaintLighter(body, 15), body);
    for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
        const float half = 6.0f * (1.0f - t);
        UiLine(image, 7.5f - half, 8.0f + 4.0f * t, 7.5f + half, 8.0f + 4.0f * t, 1.2f, UiPaintDarker(body, 10));
    }
    UiRoundFrame(image, 1.0f, 0.5f, 14.0f, 8.5f, 2.5f, 1.0f, UiPaintTone(120, 80, 20));
    UiLine(image, 7.5f, 2.5f, 7.5f, 6.5f, 1.2f, UiPaintTone(120, 80, 20));
    return image;
}

// The pad that points right (19 x 20): the level selectors' handle and,
// mirrored on the left, the calendar header's arrows.
GenImage UiPaintRightPad()
{
    GenImage image = UiPaintPlate(19, 20, UiPaintTone(220, 226, 236, 230), UiPaintTone(150, 160, 176, 230), 4.0f);
    for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
        const float half = 5.0f * (1.0f - t);
        UiLine(image, 6.5f + 7.0f * t, 10.0f - half, 6.5f + 7.0f * t, 10.0f + half, 1.3f, UiPaintTone(30, 56, 100));
    }
    return image;
}

// The menu colours, one per menu (file, information, train, diagram, rail,
// station, construction, edit, project, market, option, help).
const UiPaintColour kUiPaintMenuColours[12] = {
    {70, 110, 170, 255}, {60, 140, 160, 255}, {170, 90, 60, 255}, {130, 90, 170, 255},
    {110, 110, 120, 255}, {60, 150, 100, 255}, {180, 140, 50, 255}, {90, 130, 70, 255},
    {170, 70, 100, 255}, {60, 120, 140, 255}, {100, 110, 140, 255}, {80, 150, 190, 255},
};
const char* const kUiPaintMenuTitles[12] = {"File",    "Information",  "Train", "Diagram", "Rail",   "Station",
                                     "Construction", "Edit",   "Project", "Market", "Option", "Help"};

GenImage UiPaintMenuButton(int k)
{
    const UiPaintColour c = kUiPaintMenuColours[k];
    GenImage image = UiPaintPlate(64, 64, UiPaintLighter(c, 40), UiPaintDarker(c, 30), 10.0f);
    UiRoundFrame(image, 3.0f, 3.0f, 61.0f, 61.0f, 8.0f, 1.0f, UiPaintTone(255, 255, 255, 90));
    return image;
}

GenImage UiPaintToolIcon(int k)
{
    GenImage image = UiPaintPlate(48, 48, UiPaintTone(70, 100, 140, 230), UiPaintTone(30, 48, 78, 230), 8.0f);
    UiPaintToolPictogram(image, k);
    return image;
}

// The title logo: the name set large over a rail with sleepers. The two
// strips are drawn over the logo's lower part (from row 149 down), so the
// name and the rail stay above it; the strip carries the caption.
GenImage UiPaintTitleLogo()
{
    GenImage image(1024, 256, 0);
    UiRoundRect(image, 112.0f, 132.0f, 912.0f, 138.0f, 3.0f, UiPaintTone(200, 214, 230, 230), UiPaintTone(140, 156, 176, 230));
    for (int i = 0; i < 26; ++i) {
        const float x = 124.0f + static_cast<float>(i) * 30.5f;
        UiRoundRect(image, x, 139.0f, x + 14.0f, 146.0f, 2.0f, UiPaintTone(120, 90, 60, 220), UiPaintTone(90, 64, 40, 220));
    }
    UiText(image, "Dovrin", 518.0f, 78.0f, 120, 800, UiPaintTone(0, 0, 0, 120));
    UiText(image, "Dovrin", 512.0f, 72.0f, 120, 800, UiPaintTone(246, 250, 255));
    return image;
}

GenImage UiPaintStrip(const UiPaintColour& colour, const std::string& caption)
{
    GenImage image(1024, 64, 0);
    UiRoundRect(image, 0.0f, 8.0f, 1024.0f, 56.0f, 0.0f, UiPaintLighter(colour, 40), UiPaintDarker(colour, 40));
    UiRoundRect(image, 0.0f, 8.0f, 1024.0f, 10.0f, 0.0f, UiPaintTone(255, 255, 255, 120), UiPaintTone(255, 255, 255, 60));
    if (!caption.empty()) {
        UiText(image, caption, 513.0f, 33.0f, 24, 700, kUiPaintShadow);
        UiText(image, caption, 512.0f, 32.0f, 24, 700, kUiPaintText);
    }
    return image;
}

GenImage UiPaintEventPicture(const std::string& caption, const UiPaintColour& colour)
{
    GenImage image = UiPaintPlate(256, 128, UiPaintLighter(colour, 30), UiPaintDarker(colour, 50), 12.0f);
    UiRoundFrame(image, 5.0f, 5.0f, 251.0f, 123.0f, 9.0f, 1.5f, UiPaintTone(255, 255, 255, 120));
    return UiPaintCaptioned(std::move(image), caption, 20);
}

GenImage UiPaintRunCaption(const std::string& word)
{
    GenImage image(512, 128, 0);
    UiText(image, word, 259.0f, 67.0f, 72, 800, UiPaintTone(0, 0, 0, 140));
    UiText(image, word, 256.0f, 64.0f, 72, 800, UiPaintTone(246, 250, 255));
    return image;
}

// An advisor's portrait: a simple figure in a frame; the expression changes
// the eyes and the mouth (a smile, b calm, c surprised, d thinking).
GenImage UiPaintAdvisorFace(int advisor, int expression)
{
    GenImage image(101, 115, 0);
    GenRandom random(static_cast<uint32_t>(advisor * 31 + 7));
    const UiPaintColour backdrop = UiPaintTone(60 + random.Below(60), 80 + random.Below(60), 120 + random.Below(60), 255);
    UiRoundRect(image, 0.5f, 0.5f, 100.5f, 114.5f, 8.0f, UiPaintLighter(backdrop, 30), UiPaintDarker(backdrop, 30));
    const UiPaintColour skin = UiPaintTone(236 - random.Below(40), 200 - random.Below(40), 170 - random.Below(40));
    const UiPaintColour hair = UiPaintTone(30 + random.Below(90), 20 + random.Below(60), 10 + random.Below(40));
    const UiPaintColour suit = UiPaintTone(30 + random.Below(50), 40 + random.Below(50), 60 + random.Below(60));
    UiRoundRect(image, 14.0f, 88.0f, 87.0f, 130.0f, 22.0f, UiPaintLighter(suit, 20), suit);
    UiRoundRect(image, 44.0f, 80.0f, 57.0f, 94.0f, 4.0f, skin, skin);
    UiDisc(image, 50.5f, 54.0f, 26.0f, hair);
    UiDisc(image, 50.5f, 60.0f, 23.0f, skin);
    UiRoundRect(image, 26.0f, 30.0f, 75.0f, 46.0f, 8.0f, hair, hair);
    const UiPaintColour eye = UiPaintTone(30, 30, 40);
    if (expression == 2) {
        UiRing(image, 41.0f, 58.0f, 3.0f, 1.5f, eye);
        UiRing(image, 60.0f, 58.0f, 3.0f, 1.5f, eye);
        UiRing(image, 50.5f, 73.0f, 3.5f, 1.5f, UiPaintTone(150, 60, 60));
    } else {
        UiDisc(image, 41.0f, 58.0f, 2.2f, eye);
        if (expression == 3)
            UiLine(image, 57.0f, 58.0f, 63.0f, 58.0f, 1.6f, eye);
        else
            UiDisc(image, 60.0f, 58.0f, 2.2f, eye);
        if (expression == 0) {
            UiLine(image, 43.0f, 70.0f, 50.5f, 74.0f, 1.6f, UiPaintTone(150, 60, 60));
            UiLine(image, 50.5f, 74.0f, 58.0f, 70.0f, 1.6f, UiPaintTone(150, 60, 60));
        } else {
            UiLine(image, 45.0f, 72.0f, 56.0f, 72.0f, 1.6f, UiPaintTone(150, 60, 60));
        }
    }
    UiRoundFrame(image, 0.5f, 0.5f, 100.5f, 114.5f, 8.0f, 1.5f, kUiPaintEdge);
    return image;
}

struct UiPicture {
    std::string Name;
    GenImage Image;
};

std::vector<UiPicture> PaintUiMenuPictures()
{
    std::vector<UiPicture> out;
    auto add = [&out](const std::string& name, GenImage image) { out.push_back({name, std::move(image)}); };
    add("ck_am.tga", UiPaintCaptioned(UiPaintPlate(16, 16, UiPaintTone(80, 120, 170), UiPaintTone(40, 70, 110), 4.0f), "AM", 7));
    add("ck_pm.tga", UiPaintCaptioned(UiPaintPlate(16, 16, UiPaintTone(170, 110, 70), UiPaintTone(110, 60, 40), 4.0f), "PM", 7));
    add("TimeMark.tga", UiPaintSpeedThumb());
    const UiPaintColour signs[3] = {UiPaintTone(70, 200, 100), UiPaintTone(240, 200, 60), UiPaintTone(230, 70, 60)};
    for (int i = 0; i < 3; ++i) {
        GenImage sign(16, 16, 0);
        UiDisc(sign, 8.0f, 8.0f, 7.0f, signs[i]);
        UiRing(sign, 8.0f, 8.0f, 7.0f, 1.0f, UiPaintDarker(signs[i], 80));
        add("sign0" + std::to_string(i + 1) + ".tga", std::move(sign));
    }
    // The band behind the text boxes' dark text: light, fading a little
    // downwards.
    GenImage shade(16, 128, 0);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 16; ++x)
            UiBlend(shade, x, y, UiPaintTone(236, 240, 246, 236 - y * 40 / 128), 1.0f);
    add("gra04a.tga", std::move(shade));
    GenImage check(16, 16, 0);
    UiRoundRect(check, 1.0f, 1.0f, 15.0f, 15.0f, 3.0f, UiPaintTone(240, 244, 250), UiPaintTone(200, 210, 224));
    UiLine(check, 4.0f, 8.0f, 7.0f, 11.5f, 2.0f, UiPaintTone(30, 120, 60));
    UiLine(check, 7.0f, 11.5f, 12.5f, 4.0f, 2.0f, UiPaintTone(30, 120, 60));
    add("check01.tga", std::move(check));
    GenImage frame(256, 32, 0);
    UiRoundRect(frame, 0.5f, 0.5f, 255.5f, 31.5f, 6.0f, UiPaintTone(10, 22, 40, 200), UiPaintTone(6, 14, 28, 200));
    UiRoundFrame(frame, 0.5f, 0.5f, 255.5f, 31.5f, 6.0f, 1.5f, kUiPaintEdge);
    add("dialog.tga", std::move(frame));
    for (int i = 0; i < 3; ++i)
        add("datad" + std::to_string(i) + ".tga", UiPaintPlate(64, 32, UiPaintTone(30 + 10 * i, 44 + 10 * i, 70 + 10 * i, 220),
                                                         UiPaintTone(12, 20, 36, 220), 5.0f));
    // The lists' header plate, stretched under their dark column captions.
    add("datad3.tga", UiPaintPlate(256, 17, UiPaintTone(184, 200, 216), UiPaintTone(136, 156, 178), 3.0f));
    add("datab1.tga", UiPaintPlate(256, 17, UiPaintTone(60, 100, 160), UiPaintTone(30, 56, 100), 4.0f));
    add("datab2.tga", UiPaintPlate(256, 17, UiPaintTone(80, 130, 190), UiPaintTone(40, 76, 130), 4.0f));
    add("datag1.tga", UiPaintPlate(256, 17, UiPaintTone(60, 150, 100), UiPaintTone(30, 90, 60), 4.0f));
    add("datag2.tga", UiPaintPlate(256, 17, UiPaintTone(50, 70, 100), UiPaintTone(26, 38, 60), 2.0f));
    add("datar1.tga", UiPaintPlate(256, 17, UiPaintTone(170, 80, 70), UiPaintTone(110, 40, 36), 4.0f));
    add("datar2.tga", UiPaintPlate(256, 17, UiPaintTone(200, 110, 90), UiPaintTone(130, 60, 50), 4.0f));
    // The banner plate: 128 pixels wide (the banner stretches it by its
    // line length / 128) and as high as the space between its two lines.
    add("dataw2.tga", UiPaintPlate(128, 24, UiPaintTone(236, 240, 246, 230), UiPaintTone(196, 206, 220, 230), 8.0f));
    add("cmd1.tga", UiPaintPlate(256, 17, kUiPaintPanelTop, kUiPaintPanelBottom, 6.0f));
    add("cmd2.tga", UiPaintPlate(256, 17, UiPaintTone(230, 190, 80), UiPaintTone(170, 120, 30), 6.0f));
    const char* const sliceNames[2][3] = {{"cmd_2l.tga", "cmd_2c.tga", "cmd_2r.tga"},
                                          {"cmd_3l.tga", "cmd_3c.tga", "cmd_3r.tga"}};
    for (int style = 0; style < 2; ++style)
        for (int piece = 0; piece < 3; ++piece)
            add(sliceNames[style][piece],
                UiPaintSlicePiece(piece == 1 ? 16 : 64, piece, style ? UiPaintTone(90, 140, 200) : kUiPaintPanelTop,
                           style ? UiPaintTone(40, 80, 140) : kUiPaintPanelBottom));
    add("clock.tga", UiPaintClockDial());
    GenImage light(40, 40, 0);
    UiRing(light, 20.0f, 20.0f, 17.5f, 4.0f, UiPaintTone(255, 240, 180, 200));
    add("clock_light.tga", std::move(light));
    add("camera.tga", UiPaintHeadingRing());
    add("camera_ele.tga", UiPaintTiltHandle());
    add("SatScale.tga", UiPaintCompassQuarter());
    add("SatShadow.tga", UiPaintMapShadow());
    add("panel_sat.tga", UiPaintPlate(90, 256, kUiPaintPanelTop, kUiPaintPanelBottom, 8.0f));
    add("panel_hcut.tga", UiPaintPlate(256, 256, kUiPaintPanelTop, kUiPaintPanelBottom, 10.0f));
    add("panel_track.tga", UiPaintPlate(310, 48, kUiPaintPanelTop, kUiPaintPanelBottom, 8.0f));
    add("panel_target.tga", UiPaintPlate(64, 32, kUiPaintPanelTop, kUiPaintPanelBottom, 6.0f));
    // The target panel's row plate, stretched across the panel.
    add("panel_bar.tga", UiPaintPlate(256, 16, kUiPaintPanelTop, kUiPaintPanelBottom, 5.0f));
    add("pad_R.tga", UiPaintRightPad());
    add("pad_D.tga", UiPaintPlate(13, 32, UiPaintTone(220, 226, 236), UiPaintTone(150, 160, 176), 4.0f));
    add("btn_on100.tga", UiPaintSwitch(true, false));
    add("btn_on200.tga", UiPaintSwitch(true, true));
    add("btn_off100.tga", UiPaintSwitch(false, false));
    add("btn_off200.tga", UiPaintSwitch(false, true));
    add("btn_x00.tga", UiPaintSmallButton("x", UiPaintTone(190, 70, 60)));
    add("btn_dis00.tga", UiPaintDistanceKnob());
    add("btn_pan00.tga", UiPaintTurnButton());
    // The answer buttons are small marks: their labels are drawn beside them.
    add("btn_can00.tga", UiPaintCrossButton(UiPaintTone(120, 130, 150)));
    add("btn_del00.tga", UiPaintSmallButton("D", UiPaintTone(190, 70, 60)));
    add("btn_ok00.tga", UiPaintRoundCheckButton(UiPaintTone(70, 150, 220)));
    add("btn_rot00.tga", UiPaintSmallButton("R", UiPaintTone(70, 110, 170)));
    add("btn_box00.tga", UiPaintSmallButton("", UiPaintTone(200, 206, 216)));
    add("btn_srt00.tga", UiPaintSmallButton("S", UiPaintTone(70, 110, 170)));
    add("btn_cpy00.tga", UiPaintSmallButton("C", UiPaintTone(70, 110, 170)));
    add("btn_cpyt00.tga", UiPaintSmallButton("c", UiPaintTone(70, 110, 170)));
    add("btn_jmp00.tga", UiPaintSmallButton("J", UiPaintTone(70, 110, 170)));
    add("btn_rev00.tga", UiPaintSmallButton("<", UiPaintTone(70, 110, 170)));
    add("btn_up00.tga", UiPaintArrow(true));
    add("btn_dw00.tga", UiPaintArrow(false));
    add("btn_stop00.tga", UiPaintRoundButton("=", UiPaintTone(190, 120, 50)));
    add("btn_cha00.tga", UiPaintRoundButton("~", UiPaintTone(70, 110, 170)));
    add("btn_win00.tga", UiPaintRoundButton("W", UiPaintTone(70, 110, 170)));
    add("btn_yellow00.tga", UiPaintSmallButton("", UiPaintTone(230, 190, 60)));
    add("btn_blue00.tga", UiPaintSmallButton("", UiPaintTone(60, 120, 210)));
    add("btn_plate00.tga", UiPaintPlate(256, 17, UiPaintTone(255, 255, 255, 120), UiPaintTone(255, 255, 255, 40), 6.0f));
    add("Star.tga", UiPaintStarPicture(16, UiPaintTone(250, 210, 70)));
    const UiPaintColour plates[4] = {UiPaintTone(50, 90, 170), UiPaintTone(170, 60, 60), UiPaintTone(50, 140, 80), UiPaintTone(200, 160, 40)};
    const char* const plateLetters = "brgy";
    for (int i = 0; i < 4; ++i)
        add(std::string("menu_") + plateLetters[i] + "00.tga",
            UiPaintPlate(64, 64, UiPaintLighter(plates[i], 30), UiPaintDarker(plates[i], 30), 10.0f));
    const char* const menuNames[12] = {"00f", "01r", "02t", "03d", "04r", "05s",
                                       "06c", "07e", "08p", "09m", "10o", "11h"};
    for (int k = 0; k < 12; ++k)
        add(std::string("menu") + menuNames[k] + "00.tga", UiPaintMenuButton(k));
    const char* const iconNames[12] = {"file",    "information", "train",   "diagram", "rail",   "station",
                                       "constraction", "edit",   "project", "market",  "option", "help"};
    for (int k = 0; k < 12; ++k)
        add(std::string("mi_") + iconNames[k] + ".tga", UiPaintMenuIcon(k));
    // Tool button k draws picture si_0<toolOrder[k]>.
    const int toolOrder[9] = {5, 6, 3, 8, 7, 9, 4, 2, 1};
    for (int k = 0; k < 9; ++k)
        add("si_0" + std::to_string(toolOrder[k]) + ".tga", UiPaintToolIcon(k));
    // The window plates are drawn at half their size or less: the wide ones
    // (512 x 64) along the width of a menu window or a wide side panel, the
    // tall ones (64 x 512) down the length of a tall side panel. A wide plate
    // is the title bar above the window's rows: its lower third is clear, so
    // that a panel's plate, drawn 16 px above its first row at half size,
    // ends where the row begins, and a menu's (at 0.4) just above its buttons.
    for (int i = 0; i < 4; ++i)
        add(std::string("menu_") + plateLetters[i] + "200.tga",
            UiPaintTopPlate(512, 64, kUiPaintTitleBarRows,
                            UiPaintTone(plates[i].R / 2 + 20, plates[i].G / 2 + 20, plates[i].B / 2 + 30, 225),
                            UiPaintTone(10, 18, 32, 225), 10.0f));
    add("menu_b2h00.tga", UiPaintPlate(64, 512, UiPaintTone(70, 116, 196, 235), UiPaintTone(20, 40, 80, 235), 10.0f));
    add("menu_r2h00.tga", UiPaintPlate(64, 512, UiPaintTone(200, 90, 80, 235), UiPaintTone(90, 30, 30, 235), 10.0f));
    const char* const sideNames[5] = {"00s", "01h", "02t", "03t", "04t"};
    for (int i = 0; i < 5; ++i)
        add(std::string("side") + sideNames[i] + "00.tga",
            UiPaintTopPlate(64, 64, kUiPaintTitleBarRows, UiPaintTone(50 + 12 * i, 80, 120, 220),
                            UiPaintTone(20, 34, 56, 220), 6.0f));
    const char* const winNames[12] = {"00f", "01r", "02t", "03d", "04r", "05s",
                                      "06c", "07e", "08p", "09m", "10o", "11h"};
    for (int k = 0; k < 12; ++k)
        add(std::string("win") + winNames[k] + "00.tga",
            UiPaintCaptioned(UiPaintPlate(128, 32, UiPaintLighter(kUiPaintMenuColours[k], 20), UiPaintDarker(kUiPaintMenuColours[k], 40), 8.0f),
                      kUiPaintMenuTitles[k], 14));
    return out;
}

std::vector<UiPicture> PaintUiOpeningPictures()
{
    std::vector<UiPicture> out;
    auto add = [&out](const std::string& name, GenImage image) { out.push_back({name, std::move(image)}); };
    add("Congratulations.tga", UiPaintEventPicture("Congratulations!", UiPaintTone(200, 150, 50)));
    add("GameOver.tga", UiPaintEventPicture("Game Over", UiPaintTone(110, 40, 40)));
    add("EVENT_SHINKANSEN.tga", UiPaintEventPicture("High-speed line open", UiPaintTone(60, 110, 190)));
    add("EVENT_LINEAR.tga", UiPaintEventPicture("Maglev line open", UiPaintTone(110, 80, 180)));
    for (const char* km : {"500", "1000", "2000", "3000", "4000", "5000", "10000"})
        add(std::string("EVENT_RAIL_") + km + ".tga", UiPaintEventPicture(std::string("Track ") + km, UiPaintTone(70, 120, 90)));
    for (const char* rank : {"10", "20", "50", "100"})
        add(std::string("EVENT_CITY_") + rank + ".tga", UiPaintEventPicture(std::string("City ") + rank, UiPaintTone(60, 130, 150)));
    for (const char* fund : {"1000", "2000", "5000", "0", "10000"})
        add(std::string("EVENT_FUND_") + fund + ".tga",
            UiPaintEventPicture(std::string("Funds ") + fund, UiPaintTone(160, 130, 50)));
    add("staff.tga", UiPaintEventPicture("Staff", UiPaintTone(50, 70, 100)));
    add("railway.tga", UiPaintEventPicture("Railway", UiPaintTone(50, 70, 100)));
    add("copyright.tga", UiPaintEventPicture("Dovrin Benchmark", UiPaintTone(50, 70, 100)));
    add("DK_TTL.tga", UiPaintTitleLogo());
    add("DK_BAR_B.tga", UiPaintStrip(UiPaintTone(40, 90, 170, 220), ""));
    add("DK_BAR_R.tga", UiPaintStrip(UiPaintTone(170, 50, 50, 220), ""));
    add("DK_SIM.tga", UiPaintStrip(UiPaintTone(14, 28, 52, 200), "RAILWAY SIMULATION"));
    add("DK_MAP.tga", UiPaintStrip(UiPaintTone(14, 28, 52, 200), "MAP CONSTRUCTION"));
    add("velquor.tga", UiPaintRunCaption("Velquor"));
    add("simulation.tga", UiPaintRunCaption("Simulation"));
    add("railroad.tga", UiPaintRunCaption("Railroad"));
    add("urban.tga", UiPaintRunCaption("Urban"));
    return out;
}

std::vector<UiPicture> PaintUiAdvisorFaces()
{
    const int expressions[8] = {4, 3, 3, 2, 2, 2, 2, 3};
    std::vector<UiPicture> out;
    for (int advisor = 0; advisor < 8; ++advisor)
        for (int e = 0; e < expressions[advisor]; ++e) {
            char name[32];
            std::snprintf(name, sizeof name, "face%02d%c.tga", advisor + 1, 'a' + e);
            out.push_back({name, UiPaintAdvisorFace(advisor, e)});
        }
    return out;
}

bool GenerateUiTextures()
{
    CPackFileWriter& archive = DataGenArchive(kUiTextureArchive);
    for (auto paint : {PaintUiMenuPictures, PaintUiOpeningPictures, PaintUiAdvisorFaces})
        for (const UiPicture& picture : paint())
            if (!archive.AddFile(picture.Name, picture.Image.EncodeTga())) {
                std::fprintf(stderr, "datagen: cannot add %s to %s\n", picture.Name.c_str(), kUiTextureArchive);
                return false;
            }
    return true;
}

} // namespace

DOVRIN_DATAGEN_STEP(521, "interface textures", GenerateUiTextures);
