#pragma once
// Textures from picture files, found by their content: BMP (1, 4, 8, 16, 24
// and 32 bits, plain or with bit fields) and TGA (colour-mapped, true-colour
// and grey, plain or run-length coded, 8 to 32 bits). The options follow the
// texture loader the engine was written against.
#include "platform/GfxDevice.h"

#include <string>
#include <vector>

// "Take it from the picture" for sizes, levels and format.
constexpr uint32_t kGfxDefault = 0xFFFFFFFFu;
constexpr uint32_t kGfxDefaultNonPow2 = 0xFFFFFFFEu;
constexpr uint32_t kGfxFromFile = 0xFFFFFFFDu;

// Filters for a size change and for the smaller mipmap levels.
enum GfxImageFilter : uint32_t {
    kGfxFilterNone = 1,     // no scaling: the picture at the top left, the rest transparent black
    kGfxFilterPoint = 2,    // nearest pixel
    kGfxFilterLinear = 3,   // (and the other smoothing filters) averaging
    kGfxFilterTriangle = 4,
    kGfxFilterBox = 5,
};

enum GfxImageFileFormat : uint32_t { kGfxImageBmp = 0, kGfxImageTga = 2 };

struct GfxImageInfo {
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t Depth = 1;
    uint32_t MipLevels = 1;
    int32_t Format = 0; // the texture format the picture maps to
    uint32_t FileFormat = 0;
};

// Decodes a picture into 0xAARRGGBB values, top row first. False, with
// nothing written, for anything that is not a well-formed BMP or TGA.
bool GfxDecodeImage(const void* data, size_t size, std::vector<uint32_t>* argb, GfxImageInfo* info);

// Makes a texture from a picture in memory. Width and height 0 or
// kGfxDefault* take the picture's size (sizes need not be powers of two);
// levels 0 or kGfxDefault make the whole mipmap chain, kGfxFromFile one
// level; format 0 or kGfxFromFile takes the picture's own; pixels equal to
// a non-zero colour key become transparent black.
GfxResult GfxCreateTextureFromFileInMemoryEx(GfxDevice* device, const void* data, size_t size, uint32_t width,
                                             uint32_t height, uint32_t mipLevels, uint32_t usage, int32_t format,
                                             uint32_t pool, uint32_t filter, uint32_t mipFilter, uint32_t colourKey,
                                             GfxImageInfo* info, GfxTexture** texture);
// The same from a file (a Windows-style name is resolved as the programs do).
GfxResult GfxCreateTextureFromFileEx(GfxDevice* device, const std::string& path, uint32_t width, uint32_t height,
                                     uint32_t mipLevels, uint32_t usage, int32_t format, uint32_t pool,
                                     uint32_t filter, uint32_t mipFilter, uint32_t colourKey, GfxImageInfo* info,
                                     GfxTexture** texture);
