#pragma once
// What the picture targets share: the loaders a picture goes through, and
// the picture seeds the sample data lacks, made by the engine's own writers:
// BMP files of every bit count CDIB writes (Common/DIB), and packed 24-bit
// pictures as the splash window takes them (app/StartupPictures).
#include "fuzz/FuzzSupport.h"

#include "Common/CDirectGraphics.h"
#include "Common/DIB.h"
#include "app/StartupPictures.h"
#include "platform/GfxTextureLoader.h"
#include "render/TextureLoaders.h"

#include <string>

// The picture decoder and texture maker (platform/GfxTextureLoader) on the
// recording device, and the program's texture loader that follows the
// settings (render/TextureLoaders).
inline int FuzzPictureLoaders(const uint8_t* data, size_t size)
{
    FuzzSetUp();
    GfxDevice* device = FuzzRecordingDevice();

    std::vector<uint32_t> argb;
    GfxImageInfo info;
    if (!GfxDecodeImage(data, size, &argb, &info))
        return 0;

    // As the program asks: the picture's own size, format and levels.
    GfxTexture* texture = nullptr;
    GfxImageInfo made;
    if (GfxSucceeded(GfxCreateTextureFromFileInMemoryEx(device, data, size, 0, 0, kGfxDefault, 0, 0, kPoolManaged,
                                                        kGfxFilterNone, kGfxDefault, 0, &made, &texture)))
        texture->Release();
    // Scaled to another size with a colour key.
    texture = nullptr;
    if (GfxSucceeded(GfxCreateTextureFromFileInMemoryEx(device, data, size, 37, 19, 2, 0, kFmtA4R4G4B4, kPoolManaged,
                                                        kGfxFilterLinear, kGfxFilterPoint, 0xFF000000u, nullptr,
                                                        &texture)))
        texture->Release();

    // The program's loader reads the device from the graphics object.
    GfxDevice* const previous = g_pD3DDevice;
    g_pD3DDevice = device;
    texture = nullptr;
    if (LoadTextureFromMemory(0, &texture, data, static_cast<uint32_t>(size), nullptr))
        texture->Release();
    g_pD3DDevice = previous;
    return 0;
}

inline void AddBmpSeeds(std::vector<FuzzSeed>& seeds)
{
    FuzzSetUp();
    const struct {
        int Bits;
        int Width;
        int Height;
        const ColorMaskRecord* Mask;
    } kinds[] = {
        {1, 13, 5, nullptr},  {4, 7, -6, nullptr}, {8, 9, 4, nullptr},
        {16, 5, 3, FindColorMask(kColorMask565)}, {16, 6, 2, nullptr},
        {24, 4, 4, nullptr},  {32, 3, -3, FindColorMask(kColorMask888)},
    };
    for (const auto& kind : kinds) {
        CDIB dib;
        if (kind.Mask)
            dib.SetColorMask(*kind.Mask);
        if (!dib.Create(kind.Bits, kind.Width, kind.Height) || !dib.AllocBits(dib.GetHeader().SizeImage))
            continue;
        for (uint32_t i = 0; i < dib.GetBitsSize(); ++i)
            dib.GetBits()[i] = static_cast<uint8_t>(i * 37 + kind.Bits);
        const std::string name = "seed-" + std::to_string(kind.Bits) + "-" + std::to_string(kind.Width) + "x" +
                                 std::to_string(kind.Height) + (kind.Mask ? "-fields" : "") + ".bmp";
        const std::string path = FuzzWorkDir() + "/" + name;
        std::vector<uint8_t> bytes;
        if (dib.SaveFile(path.c_str()) && FuzzReadFile(path, bytes))
            AddSeed(name, std::move(bytes), seeds);
    }
}

inline void AddPackedDibSeeds(std::vector<FuzzSeed>& seeds)
{
    const std::vector<uint8_t> spinner = MakePackedDib24(DrawStartupSpinner(), false);
    AddSeed("spinner.dib", spinner, seeds);
    const std::vector<uint8_t> icon = MakePackedDib24(DrawProgramIcon(), true);
    AddSeed("icon-coverage.dib", icon, seeds);
}
