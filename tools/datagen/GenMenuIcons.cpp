// The menu bar's icons: each a light pictogram with a soft shadow over a
// faint disc, shapes thick enough to read at the half size the bar draws
// them (24 x 24 at 1280 x 720).
#include "GenMenuIcons.h"

#include "GenUiTexturesPaint.h"

#include <cmath>
#include <numbers>

namespace {

constexpr UiPaintColour kMenuIconInk{236, 242, 255, 255};
constexpr UiPaintColour kMenuIconShadow{0, 0, 0, 120};
constexpr UiPaintColour kMenuIconDark{30, 44, 70, 255};
constexpr UiPaintColour kMenuIconRed{215, 60, 50, 255};
constexpr UiPaintColour kMenuIconHalo{255, 255, 255, 40};

// Draws the shapes of one pictogram shifted by (dx, dy) in one colour: once
// as the shadow, once in ink.
class MenuIconPen {
public:
    MenuIconPen(GenImage& image, float dx, float dy, const UiPaintColour& colour)
        : m_Image(image), m_Dx(dx), m_Dy(dy), m_Colour(colour)
    {
    }
    void Line(float x0, float y0, float x1, float y1, float width) const
    {
        UiLine(m_Image, x0 + m_Dx, y0 + m_Dy, x1 + m_Dx, y1 + m_Dy, width, m_Colour);
    }
    void Box(float x0, float y0, float x1, float y1, float radius) const
    {
        UiRoundRect(m_Image, x0 + m_Dx, y0 + m_Dy, x1 + m_Dx, y1 + m_Dy, radius, m_Colour, m_Colour);
    }
    void Disc(float cx, float cy, float radius) const { UiDisc(m_Image, cx + m_Dx, cy + m_Dy, radius, m_Colour); }
    void Ring(float cx, float cy, float radius, float width) const
    {
        UiRing(m_Image, cx + m_Dx, cy + m_Dy, radius, width, m_Colour);
    }
    // Spokes from radius r0 to r1 at `count` even angles from `first`.
    void Spokes(float cx, float cy, float r0, float r1, int count, float first, float width) const
    {
        for (int i = 0; i < count; ++i) {
            const float a = first + 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(count);
            Line(cx + r0 * std::cos(a), cy + r0 * std::sin(a), cx + r1 * std::cos(a), cy + r1 * std::sin(a), width);
        }
    }

private:
    GenImage& m_Image;
    float m_Dx, m_Dy;
    UiPaintColour m_Colour;
};

// The silhouette of menu k: what carries the shadow.
void DrawMenuPictogram(int k, const MenuIconPen& pen)
{
    switch (k) {
    case 0: // file: a folder
        pen.Box(9.0f, 11.0f, 23.0f, 19.0f, 2.5f);
        pen.Box(8.0f, 16.0f, 40.0f, 37.0f, 3.0f);
        break;
    case 1: // reports: a bar chart
        pen.Box(11.0f, 26.0f, 18.0f, 37.0f, 1.0f);
        pen.Box(21.0f, 18.0f, 28.0f, 37.0f, 1.0f);
        pen.Box(31.0f, 10.0f, 38.0f, 37.0f, 1.0f);
        pen.Line(8.0f, 39.5f, 41.0f, 39.5f, 2.5f);
        break;
    case 2: // trains: a train from the front on its rails
        pen.Box(13.0f, 7.0f, 35.0f, 36.0f, 6.0f);
        pen.Line(17.0f, 37.0f, 12.0f, 43.0f, 3.0f);
        pen.Line(31.0f, 37.0f, 36.0f, 43.0f, 3.0f);
        break;
    case 3: // timetables: a clock
        pen.Ring(24.0f, 24.0f, 14.5f, 3.5f);
        pen.Line(24.0f, 24.0f, 24.0f, 13.5f, 3.0f);
        pen.Line(24.0f, 24.0f, 31.5f, 28.5f, 3.0f);
        pen.Disc(24.0f, 24.0f, 2.5f);
        break;
    case 4: // rails: a track running away, rails on sleepers
        for (float y : {11.0f, 19.0f, 27.0f, 35.0f}) {
            const float half = 8.0f + (y - 8.0f) * 0.22f;
            pen.Line(24.0f - half, y, 24.0f + half, y, 3.0f);
        }
        pen.Line(19.0f, 7.0f, 13.0f, 41.0f, 3.0f);
        pen.Line(29.0f, 7.0f, 35.0f, 41.0f, 3.0f);
        break;
    case 5: // stations: a platform under its roof
        pen.Line(8.0f, 16.0f, 24.0f, 8.0f, 3.5f);
        pen.Line(24.0f, 8.0f, 40.0f, 16.0f, 3.5f);
        pen.Line(8.0f, 16.0f, 40.0f, 16.0f, 3.5f);
        pen.Line(13.0f, 16.0f, 13.0f, 33.0f, 3.0f);
        pen.Line(35.0f, 16.0f, 35.0f, 33.0f, 3.0f);
        pen.Box(6.0f, 33.0f, 42.0f, 39.0f, 1.5f);
        break;
    case 6: // construction: a crane lifting a load
        pen.Line(16.0f, 41.0f, 16.0f, 8.0f, 3.5f);
        pen.Line(9.0f, 10.0f, 41.0f, 10.0f, 3.0f);
        pen.Line(16.0f, 17.0f, 25.0f, 10.0f, 2.0f);
        pen.Line(35.0f, 10.0f, 35.0f, 24.0f, 1.5f);
        pen.Box(30.0f, 24.0f, 40.0f, 31.0f, 1.0f);
        pen.Line(9.0f, 41.0f, 25.0f, 41.0f, 3.5f);
        break;
    case 7: // terrain editing: two hills
        pen.Line(6.0f, 38.0f, 18.0f, 15.0f, 3.5f);
        pen.Line(18.0f, 15.0f, 26.0f, 29.0f, 3.5f);
        pen.Line(23.0f, 24.0f, 31.0f, 12.0f, 3.5f);
        pen.Line(31.0f, 12.0f, 42.0f, 38.0f, 3.5f);
        pen.Line(6.0f, 38.5f, 42.0f, 38.5f, 3.0f);
        break;
    case 8: // projects: a flag on its pole
        pen.Line(14.0f, 7.0f, 14.0f, 41.0f, 3.0f);
        pen.Box(15.0f, 8.0f, 37.0f, 23.0f, 1.5f);
        pen.Line(9.0f, 41.0f, 21.0f, 41.0f, 3.0f);
        break;
    case 9: // market: prices going up
        pen.Line(8.0f, 41.0f, 41.0f, 41.0f, 2.0f);
        pen.Line(8.0f, 41.0f, 8.0f, 9.0f, 2.0f);
        pen.Line(11.0f, 35.0f, 19.0f, 25.0f, 3.5f);
        pen.Line(19.0f, 25.0f, 26.0f, 30.0f, 3.5f);
        pen.Line(26.0f, 30.0f, 38.0f, 14.0f, 3.5f);
        pen.Line(38.0f, 14.0f, 30.0f, 14.0f, 3.5f);
        pen.Line(38.0f, 14.0f, 38.0f, 22.0f, 3.5f);
        break;
    case 10: // options: a cog
        pen.Ring(24.0f, 24.0f, 10.0f, 7.0f);
        pen.Spokes(24.0f, 24.0f, 11.0f, 17.0f, 8, 0.0f, 5.0f);
        break;
    default: // help: a life buoy
        pen.Ring(24.0f, 24.0f, 12.0f, 8.0f);
        break;
    }
}

// What the ink pass draws over the pictogram in other colours.
void DrawMenuPictogramDetail(int k, GenImage& image)
{
    const MenuIconPen dark(image, 0.0f, 0.0f, kMenuIconDark);
    switch (k) {
    case 0:
        dark.Line(8.5f, 21.5f, 39.5f, 21.5f, 1.5f);
        break;
    case 2:
        dark.Box(16.5f, 11.0f, 31.5f, 21.0f, 2.0f);
        dark.Disc(18.5f, 29.0f, 2.3f);
        dark.Disc(29.5f, 29.0f, 2.3f);
        break;
    case 8:
        dark.Disc(26.0f, 15.5f, 3.5f);
        break;
    case 11: {
        const MenuIconPen red(image, 0.0f, 0.0f, kMenuIconRed);
        red.Spokes(24.0f, 24.0f, 8.5f, 15.5f, 4, std::numbers::pi_v<float> / 4.0f, 5.5f);
        break;
    }
    default:
        break;
    }
}

// The silhouette of tool button k.
void DrawToolPictogram(int k, const MenuIconPen& pen)
{
    switch (k) {
    case 0: // satellite map: a globe
        pen.Ring(24.0f, 24.0f, 13.0f, 3.0f);
        pen.Line(11.0f, 24.0f, 37.0f, 24.0f, 2.5f);
        pen.Line(24.0f, 11.0f, 24.0f, 37.0f, 2.5f);
        pen.Ring(24.0f, 24.0f, 6.5f, 2.0f);
        break;
    case 1: // camera grip: a camera
        pen.Box(9.0f, 16.0f, 39.0f, 36.0f, 3.0f);
        pen.Box(15.0f, 11.0f, 25.0f, 17.0f, 1.5f);
        break;
    case 2: // grid
        for (float v : {11.0f, 20.0f, 28.0f, 37.0f}) {
            pen.Line(v, 9.0f, v, 39.0f, 2.5f);
            pen.Line(9.0f, v, 39.0f, v, 2.5f);
        }
        break;
    case 3: // target panel: cross hairs
        pen.Ring(24.0f, 24.0f, 9.0f, 3.0f);
        pen.Line(24.0f, 7.0f, 24.0f, 17.0f, 3.0f);
        pen.Line(24.0f, 31.0f, 24.0f, 41.0f, 3.0f);
        pen.Line(7.0f, 24.0f, 17.0f, 24.0f, 3.0f);
        pen.Line(31.0f, 24.0f, 41.0f, 24.0f, 3.0f);
        break;
    case 4: // north up: an arrow and an N
        pen.Line(17.0f, 40.0f, 17.0f, 10.0f, 3.5f);
        pen.Line(17.0f, 9.0f, 10.0f, 18.0f, 3.5f);
        pen.Line(17.0f, 9.0f, 24.0f, 18.0f, 3.5f);
        pen.Line(29.0f, 40.0f, 29.0f, 26.0f, 3.0f);
        pen.Line(29.0f, 26.0f, 38.0f, 40.0f, 3.0f);
        pen.Line(38.0f, 40.0f, 38.0f, 26.0f, 3.0f);
        break;
    case 5: // hide the interface: an eye struck through
        pen.Ring(24.0f, 24.0f, 10.0f, 3.0f);
        pen.Disc(24.0f, 24.0f, 4.0f);
        pen.Line(10.0f, 38.0f, 38.0f, 10.0f, 3.5f);
        break;
    case 6: // height cut: storeys under a cutting line
        pen.Box(10.0f, 33.0f, 38.0f, 38.0f, 1.0f);
        pen.Box(13.0f, 25.0f, 35.0f, 30.0f, 1.0f);
        pen.Box(16.0f, 17.0f, 32.0f, 22.0f, 1.0f);
        break;
    case 7: // train tracking: a train from the front
        pen.Box(14.0f, 8.0f, 34.0f, 35.0f, 5.0f);
        pen.Line(18.0f, 36.0f, 13.0f, 42.0f, 3.0f);
        pen.Line(30.0f, 36.0f, 35.0f, 42.0f, 3.0f);
        break;
    default: // timer: a stopwatch
        pen.Ring(24.0f, 27.0f, 12.0f, 3.5f);
        pen.Box(20.0f, 8.0f, 28.0f, 13.0f, 1.5f);
        pen.Line(24.0f, 27.0f, 24.0f, 18.0f, 3.0f);
        pen.Disc(24.0f, 27.0f, 2.5f);
        break;
    }
}

void DrawToolPictogramDetail(int k, GenImage& image)
{
    const MenuIconPen dark(image, 0.0f, 0.0f, kMenuIconDark);
    switch (k) {
    case 1:
        dark.Disc(24.0f, 26.0f, 6.5f);
        break;
    case 6: {
        const MenuIconPen red(image, 0.0f, 0.0f, kMenuIconRed);
        red.Line(6.0f, 23.5f, 42.0f, 23.5f, 2.5f);
        break;
    }
    case 7:
        dark.Box(17.0f, 12.0f, 31.0f, 20.0f, 2.0f);
        dark.Disc(19.0f, 28.0f, 2.0f);
        dark.Disc(29.0f, 28.0f, 2.0f);
        break;
    default:
        break;
    }
}

} // namespace

void UiPaintToolPictogram(GenImage& image, int k)
{
    DrawToolPictogram(k, MenuIconPen(image, 1.5f, 1.5f, kMenuIconShadow));
    DrawToolPictogram(k, MenuIconPen(image, 0.0f, 0.0f, kMenuIconInk));
    DrawToolPictogramDetail(k, image);
}

GenImage UiPaintMenuIcon(int k)
{
    GenImage image(48, 48, 0);
    UiDisc(image, 24.0f, 24.0f, 20.0f, kMenuIconHalo);
    DrawMenuPictogram(k, MenuIconPen(image, 1.5f, 1.5f, kMenuIconShadow));
    DrawMenuPictogram(k, MenuIconPen(image, 0.0f, 0.0f, kMenuIconInk));
    DrawMenuPictogramDetail(k, image);
    return image;
}
