/*
 * Draws train type icons and advisor faces as clipped sprites at the current draw offset. The four
 * train functions differ in their IconLook and clip size and share DrawTrainIcon, which checks the
 * type, obtains a cache slot and draws that slot's texture. Faces follow the same pattern with
 * their own table, loading the face before its texture is read. Both paths set the clip rectangle
 * before PushClip(1) and finish with PushClip(0), so an early return belongs ahead of that pair.
 */
#include "ui/UiIcons.h"

#include "Common/CDirectGraphics.h"
#include "render/GLib.h"
#include "trains/TrainCatalogue.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiPrimitives.h"
#include "ui/UiTextures.h"

namespace {

enum class IconFilter { Linear, Unchanged };

// Cache selects both the loader and the texture table its slot indexes, so the two must agree.
// Width and Height are the sprite size before scaling.
struct IconLook {
    int Cache;
    int Width, Height;
    IconFilter Filter;
};
constexpr IconLook kIconSmall{0, 32, 32, IconFilter::Linear};
constexpr IconLook kIconSmallAlt{1, 32, 32, IconFilter::Unchanged};
constexpr IconLook kIconMedium{2, 256, 32, IconFilter::Unchanged};
constexpr IconLook kIconLarge{3, 256, 256, IconFilter::Linear};

void SetIconFilter(uint32_t filter)
{
    if (!g_pD3DDevice)
        return;
    g_pD3DDevice->SetSamplerState(0, kSampMinFilter, filter);
    g_pD3DDevice->SetSamplerState(0, kSampMagFilter, filter);
}

int DrawTrainIcon(const IconLook& look, int typeId, float x, float y, int clipX, int clipY, int clipWidth,
                  int clipHeight, float scale, int alpha)
{
    const TrainTypeRecord* type = FindTrainType(typeId);
    if (!type || type->enabled == 0)
        return 0;
    SetClipRect(clipX, clipY, clipWidth, clipHeight);
    PushClip(1);
    // Stays 0 for the large cache, whose loader reports no fresh load.
    int loadedNow = 0;
    int slot = -1;
    switch (look.Cache) {
    case 0: slot = GetCachedTrainIcon(typeId, &loadedNow); break;
    case 1: slot = GetCachedTypeIcon(typeId, &loadedNow); break;
    case 2: slot = GetCachedTypeIconMedium(typeId, &loadedNow); break;
    default: slot = GetCachedTypeIconLarge(typeId); break;
    }
    const TrainIconCache& cache = GetTrainIconCache(look.Cache);
    if (look.Filter == IconFilter::Linear)
        SetIconFilter(kFilterLinear);
    // Without a usable slot the sprite is skipped, while the filter and clip steps below still
    // run.
    if (g_pGLib && slot >= 0 && slot < cache.Slots) {
        // Coordinates are cut to whole pixels and then shifted; the clip rectangle above is passed
        // without the offset.
        const int px = static_cast<int>(x) + g_UiDrawOffsetX;
        const int py = static_cast<int>(y) + g_UiDrawOffsetY;
        g_pGLib->DrawRotatedSprite(px, py, look.Width, look.Height, px, py, 0.0f, scale, cache.Textures[slot],
                                   MakeUiColour(0xFFFFFF, alpha));
    }
    // Linear looks leave the sampler on point filtering, not on whatever was set before.
    if (look.Filter == IconFilter::Linear)
        SetIconFilter(kFilterPoint);
    PushClip(0);
    return loadedNow;
}

} // namespace

int DrawTrainIconSmall(int typeId, float x, float y, int clipX, int clipY, int clipWidth, int clipHeight,
                       float scale, int alpha)
{
    return DrawTrainIcon(kIconSmall, typeId, x, y, clipX, clipY, clipWidth, clipHeight, scale, alpha);
}

int DrawTrainIconSmallAlt(int typeId, float x, float y, int clipX, int clipY, float scale, int alpha)
{
    return DrawTrainIcon(kIconSmallAlt, typeId, x, y, clipX, clipY, 30, 30, scale, alpha);
}

int DrawTrainIconMedium(int typeId, float x, float y, int clipX, int clipY, float scale, int alpha)
{
    return DrawTrainIcon(kIconMedium, typeId, x, y, clipX, clipY, 200, 30, scale, alpha);
}

void DrawTrainIconLarge(int typeId, float x, float y, int clipX, int clipY, int clipWidth, int clipHeight,
                        float scale, int alpha)
{
    DrawTrainIcon(kIconLarge, typeId, x, y, clipX, clipY, clipWidth, clipHeight, scale, alpha);
}

void DrawAdvisorFace(int advisor, int expression, float x, float y, int alpha)
{
    // Message entries without a face carry -1: nothing outside the table.
    if (expression < 0 || advisor < 0 || advisor >= kAdvisorFaceCount / 4)
        return;
    // The four expressions of an advisor lie together: advisor 2 with expression 5 counts as
    // expression 3 and gives entry 11.
    const int k = advisor * 4 + (expression > 3 ? 3 : expression);
    const AdvisorFaceEntry& entry = g_AdvisorFaces[k];
    if (entry.Present == 0)
        return;
    LoadAdvisorFace(k);
    const int fx = static_cast<int>(x);
    const int fy = static_cast<int>(y);
    SetClipRect(fx, fy, 101, 115);
    PushClip(1);
    if (g_pGLib && g_AdvisorFaceTextures[k]) {
        const int px = fx + g_UiDrawOffsetX;
        const int py = fy + g_UiDrawOffsetY;
        g_pGLib->DrawRotatedSprite(px, py, entry.Width, entry.Height, px, py, 0.0f, 1.0f, g_AdvisorFaceTextures[k],
                                   MakeUiColour(0xFFFFFF, alpha));
    }
    PushClip(0);
}
