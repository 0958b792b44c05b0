#pragma once
// The two texture loaders the whole program uses: from a picture file (the
// loading screen) and from a picture in memory (texture tables and packed
// archives). Both follow the settings: TEXTURE_LEVEL 0 makes every texture
// A4R4G4B4, MIPMAP 0 makes every texture one level. A picture that cannot be
// made in the asked format is tried once more in its own.
#include "platform/GfxResources.h"
#include "platform/GfxTextureLoader.h"

#include <cstdint>
#include <string>

// `mipLevels` 0 asks for the whole chain. True when the texture was made.
bool LoadTextureFromFile(int32_t format, uint32_t mipLevels, GfxTexture** texture, const std::string& fileName,
                         GfxImageInfo* info, uint32_t pool);
// Always in the managed pool.
bool LoadTextureFromMemory(uint32_t mipLevels, GfxTexture** texture, const void* bytes, uint32_t size,
                           GfxImageInfo* info);
