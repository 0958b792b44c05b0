#pragma once
// The interface's pictures: 160 named textures of the texture package
// (window frames, buttons, menu plates, event pictures, the title logo),
// the 32 advisor faces of the message window, four small caches of train
// icons for the lists and the slot thumbnails. Entries are resolved to the
// package's textures lazily; the package owns those textures.
#include "core/SlotPreviews.h"

#include <cstdint>

class GfxTexture;

constexpr int kUiTextureCount = 160;
constexpr int kAdvisorFaceCount = 32;

// Train icon caches: A for the map and train lists, B, C and D for the
// purchase list in the small, medium and large icon sizes.
constexpr int kTrainIconCacheSlots = 60;
constexpr int kTypeIconCacheSlots = 28;

struct UiTextureEntry {
    int32_t Width = 0;  // 0 while not loaded
    int32_t Height = 0;
    const char* Path = nullptr; // under "Media\Texture\MENU\" or "Media\Texture\opening\"
};

struct AdvisorFaceEntry {
    int32_t Present = 0; // 1 when the entry has a picture
    int32_t Width = 0;
    int32_t Height = 0;
    const char* Path = nullptr; // under "Media\Texture\Secretary\"
};

extern UiTextureEntry g_UiTextures[kUiTextureCount];
extern GfxTexture* g_UiTexturePointers[kUiTextureCount];
extern AdvisorFaceEntry g_AdvisorFaces[kAdvisorFaceCount];
extern GfxTexture* g_AdvisorFaceTextures[kAdvisorFaceCount];
extern GfxTexture* g_SlotThumbnails[kSlotCount];

// One train icon cache: the type id of each slot (-1 empty) and its icon.
struct TrainIconCache {
    int32_t* TypeIds;
    GfxTexture** Textures;
    int32_t Slots;
    int32_t IconSize; // 0 small, 1 medium, 2 large
};
// Caches A to D.
TrainIconCache& GetTrainIconCache(int cache);

// The world load's step (also the new-game set-up's): every size cleared,
// the entries loaded in their start order, the caches, the message queue and
// the slot thumbnails emptied, the advisor faces loaded.
void LoadUiTextures();
// The world release's step: sizes cleared, cached icons and thumbnails
// released. The advisor faces stay.
void ReleaseUiTextures();
// Makes sure entry n is loaded; nothing for an index outside 0..159, a
// loaded entry or an entry whose texture the package does not hold (its
// width stays 0 and it draws nothing).
void LoadUiTexture(int n);
// The texture of entry n, or null (not loaded, missing, or a bad index).
GfxTexture* GetUiTexture(int n);
// Where entries find their pictures: by file name in the interface's
// texture package (the default, restored by null) or, for tests, elsewhere.
using UiTextureLookup = GfxTexture* (*)(const char* fileName);
void SetUiTextureLookup(UiTextureLookup lookup);
// Entries 147 and 148 (the ending pictures).
void LoadEndingTextures();
// Face entry k (0..31), loaded the same way.
void LoadAdvisorFace(int k);

// Icon cache look-ups: the slot of the type; `loadedNow` becomes 0 on a hit
// and 1 on a miss.
int GetCachedTrainIcon(int typeId, int* loadedNow);
int GetCachedTypeIcon(int typeId, int* loadedNow);
int GetCachedTypeIconMedium(int typeId, int* loadedNow);
int GetCachedTypeIconLarge(int typeId);
// Empties cache B (and the listed train types), C and D.
void ClearTypeIconCache();
void ClearTypeIconCacheMedium();
void ClearTypeIconCacheLarge();
