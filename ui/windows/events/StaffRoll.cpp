/*
 * StaffRollAt turns a sequence time and a screen size into a place without touching any state, and
 * DrawStaffRoll draws the parts relative to it. The names, the picture, the logo and the closing
 * line therefore move as one.
 */
#include "ui/windows/events/StaffRoll.h"

#include "render/GLib.h"
#include "ui/UiSprites.h"

#include <algorithm>

namespace {

constexpr int kRollNamesPart = 667;
constexpr int kRollPicturePart = 668;
constexpr int kRollClosingPart = 669;
constexpr float kRollBaseLength = 2824.0f;
constexpr float kRollNamesLeft = 472.0f;  // from the screen centre
constexpr float kRollPictureTop = 1755.0f; // below the top of the names
constexpr float kRollLogoScale = 0.8f;

} // namespace

StaffRollPlace StaffRollAt(int64_t t, int screenWidth, int screenHeight)
{
    StaffRollPlace place;
    place.Scale = screenWidth > 1280 ? static_cast<float>(screenWidth) / 1280.0f : 1.0f;
    place.Length = kRollBaseLength * place.Scale;
    place.X = static_cast<float>(screenWidth / 2) - kRollNamesLeft * place.Scale;
    const float h = static_cast<float>(screenHeight);
    if (t < kStaffRollStartMs || t >= kStaffRollEndMs) {
        place.Y = h;
        return place;
    }
    const float p =
        std::min(static_cast<float>(t - kStaffRollStartMs) / static_cast<float>(kStaffRollPassMs), 1.0f);
    // Moves the top from h to -Length. At 1,920 x 1,080, Scale is 1.5 and Length 4,236, so halfway
    // Y is 1,080 - 2,658 = -1,578.
    place.Y = h - p * (place.Length + h);
    place.Shown = place.Y > -place.Length - h && place.Y < h;
    return place;
}

void DrawStaffRoll(int64_t t, int alpha)
{
    const int w = g_UiScreenWidth, h = g_UiScreenHeight;
    const StaffRollPlace roll = StaffRollAt(t, w, h);
    if (!roll.Shown)
        return;
    const float f = roll.Scale;
    DrawScreenPartSmooth(kRollNamesPart, alpha, roll.X, roll.Y, roll.X, roll.Y, f, f, 0.0f);
    DrawScreenPartSmooth(kRollPicturePart, alpha, roll.X, roll.Y + kRollPictureTop, roll.X, roll.Y, f, f, 0.0f);
    // After the pass this is 0, so the logo and the closing line rest at 52 and 92 percent of the
    // screen height until the roll's end time.
    const float end = roll.Y + roll.Length;
    DrawTitleLogo(static_cast<float>(w / 2), static_cast<float>(h * 52 / 100) + end, kRollLogoScale, 0.0f, 1.0f,
                  0.0f, alpha);
    const float closingX = static_cast<float>(w / 2 - 512);
    const float closingY = static_cast<float>(h * 92 / 100) + end;
    DrawScreenPartSmooth(kRollClosingPart, alpha, closingX, closingY, closingX, closingY, 1.0f, 1.0f, 0.0f);
}
