/*
 * Applies the profile's texture settings to a request and passes it to the platform's picture
 * loaders, by file name or by memory block. Both ways share one choice of mip count and format and
 * return false, without calling the platform, when the device or a needed pointer is null.
 */
#include "render/TextureLoaders.h"

#include "Common/CDirectGraphics.h"
#include "settings/AppProfile.h"

namespace {

struct LoadChoice {
    uint32_t MipLevels;
    int32_t Format;
};

LoadChoice Choose(uint32_t mipLevels, int32_t requestedFormat)
{
    const CDVNAppProfile& profile = GetAppProfile();
    LoadChoice choice;
    // Mipmap 0 also overrides a request of 0, so the whole chain becomes one level.
    choice.MipLevels = profile.Mipmap != 0 ? mipLevels : 1;
    choice.Format = profile.TextureLevel == 0 ? static_cast<int32_t>(kFmtA4R4G4B4) : requestedFormat;
    return choice;
}

} // namespace

bool LoadTextureFromFile(int32_t format, uint32_t mipLevels, GfxTexture** texture, const std::string& fileName,
                         GfxImageInfo* info, uint32_t pool)
{
    if (!g_pD3DDevice || !texture)
        return false;
    const LoadChoice choice = Choose(mipLevels, format);
    auto load = [&](int32_t fmt) {
        return GfxCreateTextureFromFileEx(g_pD3DDevice, fileName, 0, 0, choice.MipLevels, 0, fmt, pool,
                                          kGfxFilterNone, kGfxDefault, 0, info, texture) == kGfxOk;
    };
    // The second try changes only the format; the chosen mip count stays.
    return load(choice.Format) || load(kFmtUnknown);
}

bool LoadTextureFromMemory(uint32_t mipLevels, GfxTexture** texture, const void* bytes, uint32_t size,
                           GfxImageInfo* info)
{
    if (!g_pD3DDevice || !texture || !bytes)
        return false;
    // With no format parameter, the first try differs from the second only when TextureLevel is 0.
    const LoadChoice choice = Choose(mipLevels, kFmtUnknown);
    auto load = [&](int32_t fmt) {
        return GfxCreateTextureFromFileInMemoryEx(g_pD3DDevice, bytes, size, 0, 0, choice.MipLevels, 0, fmt,
                                                  kPoolManaged, kGfxFilterNone, kGfxDefault, 0, info,
                                                  texture) == kGfxOk;
    };
    return load(choice.Format) || load(kFmtUnknown);
}
