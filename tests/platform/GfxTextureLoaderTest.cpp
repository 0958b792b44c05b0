/*
 * Builds small TGA and BMP files byte by byte in memory and checks what the image decoder and the
 * texture creation calls make of them. The helpers write headers from little-endian fields, and
 * the tests add pixel bytes before decoding. Decoded pixels are compared as 0xAARRGGBB words, top
 * row first, whatever row order the file stores. The later tests hand such bytes to a recording
 * device as well, to check that damaged files are refused and that textures get the right format,
 * levels, size and colour key.
 */
#include "platform/GfxSystem.h"
#include "platform/GfxTextureLoader.h"

#include "support/SmallRecordingDevice.h"
#include "support/LargestAllocation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Low byte first, as both file formats store their numbers: 0x1234 is appended as 0x34, 0x12.
void Put16(std::vector<uint8_t>* b, uint16_t v)
{
    b->push_back(static_cast<uint8_t>(v));
    b->push_back(static_cast<uint8_t>(v >> 8));
}

// Low half first, so the whole word is little-endian: 0x80112233 becomes 33 22 11 80, which is
// also the blue, green, red, alpha order of a 32-bit pixel.
void Put32(std::vector<uint8_t>* b, uint32_t v)
{
    Put16(b, static_cast<uint16_t>(v));
    Put16(b, static_cast<uint16_t>(v >> 16));
}

// Makes the 18-byte header with an empty ID field; the defaults describe a file without a colour
// map. Callers append the map, if any, and then the pixels. In `descriptor`, 0x20 means top row
// first and the low four bits count the alpha bits, so 0x28 is top down with 8 bits of alpha.
std::vector<uint8_t> TgaHeader(uint8_t type, uint16_t w, uint16_t h, uint8_t bpp, uint8_t descriptor,
                               uint8_t mapType = 0, uint16_t mapLength = 0, uint8_t mapBits = 0)
{
    std::vector<uint8_t> b = {0, mapType, type};
    // The map starts at entry 0; its length and the bits of one entry follow.
    Put16(&b, 0);
    Put16(&b, mapLength);
    b.push_back(mapBits);
    Put16(&b, 0);
    Put16(&b, 0);
    Put16(&b, w);
    Put16(&b, h);
    b.push_back(bpp);
    b.push_back(descriptor);
    return b;
}

// A BMP of `bpp` bits with the rows given bottom row first as raw bytes.
std::vector<uint8_t> Bmp(int32_t w, int32_t h, uint16_t bpp, const std::vector<uint8_t>& pixels,
                         const std::vector<uint32_t>& palette = {}, uint32_t compression = 0,
                         const std::vector<uint32_t>& masks = {}, uint32_t colourCount = 0)
{
    std::vector<uint8_t> b = {'B', 'M'};
    // The pixels start after the 14-byte file header, the 40-byte info header, the masks and the
    // palette. Two palette entries alone give 14 + 40 + 8 = 62.
    const uint32_t offset = 14 + 40 + static_cast<uint32_t>(masks.size() * 4 + palette.size() * 4);
    Put32(&b, offset + static_cast<uint32_t>(pixels.size()));
    Put32(&b, 0);
    Put32(&b, offset);
    Put32(&b, 40);
    Put32(&b, static_cast<uint32_t>(w));
    // A negative height keeps its two's complement bits, which is how a BMP marks rows stored top
    // down: -2 is written as 0xFFFFFFFE.
    Put32(&b, static_cast<uint32_t>(h));
    Put16(&b, 1);
    Put16(&b, bpp);
    Put32(&b, compression);
    Put32(&b, static_cast<uint32_t>(pixels.size()));
    Put32(&b, 2835);
    Put32(&b, 2835);
    // A nonzero `colourCount` lets a caller claim a palette length that differs from the entries
    // really written.
    Put32(&b, colourCount ? colourCount : static_cast<uint32_t>(palette.size()));
    Put32(&b, 0);
    for (uint32_t m : masks)
        Put32(&b, m);
    for (uint32_t c : palette)
        Put32(&b, c);
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

TEST(GfxTextureLoaderTest, TgaKindsDecodeTopRowFirst)
{
    std::vector<uint32_t> argb;
    GfxImageInfo info;

    // 24 bits, rows from the bottom: blue green / red white.
    std::vector<uint8_t> plain = TgaHeader(2, 2, 2, 24, 0);
    // Each pixel is blue, green, red, so 0, 0, 255 is red. No alpha is stored, and the decoded
    // pixels come out opaque.
    for (uint8_t v : {0, 0, 255, 255, 255, 255, 255, 0, 0, 0, 255, 0})
        plain.push_back(v);
    ASSERT_TRUE(GfxDecodeImage(plain.data(), plain.size(), &argb, &info));
    EXPECT_EQ(info.Width, 2u);
    EXPECT_EQ(info.Format, kFmtX8R8G8B8);
    EXPECT_EQ(info.FileFormat, kGfxImageTga);
    // The first stored row (red, white) is the bottom one.
    EXPECT_EQ(argb, (std::vector<uint32_t>{0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFFFFFFFF}));

    // 32 bits run-length coded, top down: a run of 3 and one raw pixel.
    std::vector<uint8_t> rle = TgaHeader(10, 2, 2, 32, 0x28);
    // 0x82 has the high bit set, so it is a run of 2 + 1 pixels, all 10 20 30 40, read as
    // 0x40302010. 0x00 introduces one raw pixel. The picture is two pixels wide, so the run must
    // carry over from the first row into the second.
    for (uint8_t v : {0x82, 0x10, 0x20, 0x30, 0x40, 0x00, 0x01, 0x02, 0x03, 0x84})
        rle.push_back(v);
    ASSERT_TRUE(GfxDecodeImage(rle.data(), rle.size(), &argb, &info));
    EXPECT_EQ(info.Format, kFmtA8R8G8B8);
    EXPECT_EQ(argb, (std::vector<uint32_t>{0x40302010, 0x40302010, 0x40302010, 0x84030201}));

    // Colour-mapped and grey.
    std::vector<uint8_t> mapped = TgaHeader(1, 2, 1, 8, 0x20, 1, 2, 24);
    // The first six bytes are the map, red and then green; the last two are the pixels, indices 1
    // and 0, which gives green before red.
    for (uint8_t v : {0, 0, 255, 0, 255, 0, 1, 0})
        mapped.push_back(v);
    ASSERT_TRUE(GfxDecodeImage(mapped.data(), mapped.size(), &argb, &info));
    EXPECT_EQ(argb, (std::vector<uint32_t>{0xFF00FF00, 0xFFFF0000}));
    std::vector<uint8_t> grey = TgaHeader(11, 3, 1, 8, 0x20);
    // One run packet of three pixels; the single grey byte 0x80 goes into red, green and blue
    // alike.
    for (uint8_t v : {0x82, 0x80})
        grey.push_back(v);
    ASSERT_TRUE(GfxDecodeImage(grey.data(), grey.size(), &argb, &info));
    EXPECT_EQ(argb, (std::vector<uint32_t>{0xFF808080, 0xFF808080, 0xFF808080}));

    // Every cut-off length of a good file, and runs past the picture, fail.
    for (size_t n = 0; n < rle.size(); ++n)
        EXPECT_FALSE(GfxDecodeImage(rle.data(), n, &argb, &info)) << n;
    // The packet asks for four pixels where the picture has room for two.
    std::vector<uint8_t> overrun = TgaHeader(10, 2, 1, 32, 0x20);
    for (uint8_t v : {0x83, 1, 2, 3, 4})
        overrun.push_back(v);
    EXPECT_FALSE(GfxDecodeImage(overrun.data(), overrun.size(), &argb, &info));
    // The 16 added bytes are just the 2 x 2 pixels of 4 bytes the header calls for, so the length
    // is right and only the type can be the reason for the refusal.
    std::vector<uint8_t> badType = TgaHeader(7, 2, 2, 32, 0);
    badType.resize(badType.size() + 16);
    EXPECT_FALSE(GfxDecodeImage(badType.data(), badType.size(), &argb, &info));
    // The width is 0 here: a picture without any pixels is refused too.
    std::vector<uint8_t> huge = TgaHeader(2, 0, 2, 32, 0);
    EXPECT_FALSE(GfxDecodeImage(huge.data(), huge.size(), &argb, &info));
}

TEST(GfxTextureLoaderTest, BmpKindsDecodeTopRowFirst)
{
    std::vector<uint32_t> argb;
    GfxImageInfo info;
    // 24 bits, 3 x 2, rows padded to 12 bytes, bottom row first.
    std::vector<uint8_t> rows = {1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0, 10, 11, 12, 13, 14, 15, 16, 17, 18, 0, 0, 0};
    std::vector<uint8_t> bmp = Bmp(3, 2, 24, rows);
    ASSERT_TRUE(GfxDecodeImage(bmp.data(), bmp.size(), &argb, &info));
    EXPECT_EQ(info.FileFormat, kGfxImageBmp);
    EXPECT_EQ(info.Format, kFmtX8R8G8B8);
    // The last stored row, 10 to 18, comes out first, and bytes 10, 11, 12 read as blue, green,
    // red give 0xFF0C0B0A. The three padding bytes of each row must not show up as pixels.
    EXPECT_EQ(argb, (std::vector<uint32_t>{0xFF0C0B0A, 0xFF0F0E0D, 0xFF121110, 0xFF030201, 0xFF060504, 0xFF090807}));

    // Top-down 8 bits with a palette.
    bmp = Bmp(2, -2, 8, {0, 1, 0, 0, 1, 0, 0, 0}, {0x00112233, 0x00445566});
    ASSERT_TRUE(GfxDecodeImage(bmp.data(), bmp.size(), &argb, &info));
    EXPECT_EQ(argb, (std::vector<uint32_t>{0xFF112233, 0xFF445566, 0xFF445566, 0xFF112233}));
    // More colours than 8 bits can name: refused.
    bmp = Bmp(2, 1, 8, {0, 1, 0, 0}, {0, 0}, 0, {}, 300);
    EXPECT_FALSE(GfxDecodeImage(bmp.data(), bmp.size(), &argb, &info));

    // 16 bits 5-6-5 by bit fields, and 32 bits with an alpha mask (the four
    // masks of alpha bit fields).
    bmp = Bmp(2, 1, 16, {0x00, 0xF8, 0x1F, 0x00}, {}, 3, {0xF800, 0x07E0, 0x001F});
    ASSERT_TRUE(GfxDecodeImage(bmp.data(), bmp.size(), &argb, &info));
    EXPECT_EQ(info.Format, kFmtR5G6B5);
    EXPECT_EQ(argb, (std::vector<uint32_t>{0xFFFF0000, 0xFF0000FF}));
    // Compression 6 brings a fourth mask for alpha. The pixel is the word 0x80112233, so its top
    // byte has to survive as alpha.
    bmp = Bmp(1, 1, 32, {0x33, 0x22, 0x11, 0x80}, {}, 6, {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000});
    ASSERT_TRUE(GfxDecodeImage(bmp.data(), bmp.size(), &argb, &info));
    EXPECT_EQ(info.Format, kFmtA8R8G8B8);
    EXPECT_EQ(argb[0], 0x80112233u);

    // Cut-off files and run-length compression fail.
    bmp = Bmp(3, 2, 24, rows);
    // This covers cuts inside the headers as well as in the rows. The last three bytes are only
    // padding, and a file lacking just those is refused as well.
    for (size_t n = 0; n < bmp.size(); ++n)
        EXPECT_FALSE(GfxDecodeImage(bmp.data(), n, &argb, &info)) << n;
    bmp = Bmp(2, 1, 8, {0, 1, 0, 0}, {0, 0}, 1);
    EXPECT_FALSE(GfxDecodeImage(bmp.data(), bmp.size(), &argb, &info));
}

// Damaged pictures: each is refused, and before anything is allocated for
// the size its header claims (seen where the sanitizer's hook is there).
TEST(GfxTextureLoaderTest, DamagedPicturesAreRefusedBeforeTheirPixelsAreAllocated)
{
    struct Case {
        const char* What;
        std::vector<uint8_t> Bytes;
    };
    std::vector<Case> cases = {
        // 256 MB of pixels claimed by 18 bytes.
        {"TGA header of 8192 x 8192 pixels without pixels", TgaHeader(2, 8192, 8192, 32, 0)},
        {"grey TGA of 16384 x 4096 pixels with one row", TgaHeader(3, 16384, 4096, 8, 0)},
        {"run-length TGA of 8192 x 8192 pixels with one packet", TgaHeader(10, 8192, 8192, 32, 0)},
        {"colour-mapped TGA of 8192 x 8192 pixels with only its map", TgaHeader(1, 8192, 8192, 8, 0, 1, 256, 24)},
        {"BMP of 8192 x 8192 pixels without rows", Bmp(8192, 8192, 24, {})},
        {"top-down BMP of 8192 x 8192 bit-field pixels without rows",
         Bmp(8192, -8192, 32, {}, {}, 3, {0xFF0000, 0xFF00, 0xFF})},
    };
    // One row of 16384 grey bytes, where the header claims 4096 rows.
    cases[1].Bytes.resize(cases[1].Bytes.size() + 16384, 0x80);
    // 0xFF is a run of 128 pixels, far short of the 67,108,864 claimed.
    for (uint8_t v : {0xFF, 1, 2, 3, 4})
        cases[2].Bytes.push_back(v);
    // The map is complete, 256 entries of 3 bytes, but not one pixel index follows it.
    cases[3].Bytes.resize(cases[3].Bytes.size() + 256 * 3, 0x40);

    SmallRecordingDevice device;
    ASSERT_NE(device.get(), nullptr);

    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<uint32_t> argb;
        GfxImageInfo info;
        // Made anew for each case and ahead of both calls, so that the decoder and the texture
        // creation are measured together.
        LargestAllocationProbe probe;
        EXPECT_FALSE(GfxDecodeImage(c.Bytes.data(), c.Bytes.size(), &argb, &info));
        GfxTexture* texture = nullptr;
        EXPECT_TRUE(GfxFailed(GfxCreateTextureFromFileInMemoryEx(device.get(), c.Bytes.data(), c.Bytes.size(), 0, 0,
                                                                  kGfxDefault, 0, 0, kPoolManaged, kGfxFilterNone,
                                                                  kGfxDefault, 0, nullptr, &texture)));
        EXPECT_EQ(texture, nullptr);
        if (LargestAllocationProbe::Available()) {
            // The limit is 1 MB. The largest input is about 16 KB, while 8192 x 8192 pixels of 4
            // bytes would need 256 MB, so an allocation for the claimed size stands out clearly.
            EXPECT_LT(probe.Bytes(), 1u << 20);
        }
    }
}

TEST(GfxTextureLoaderTest, TexturesTakeFormatLevelsSizeAndColourKey)
{
    SmallRecordingDevice device;
    ASSERT_NE(device.get(), nullptr);

    // 4 x 2, 32 bits top down: the left half white, the right half black.
    std::vector<uint8_t> tga = TgaHeader(2, 4, 2, 32, 0x28);
    for (int y = 0; y < 2; ++y)
        for (uint32_t c : {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF000000u})
            Put32(&tga, c);

    GfxTexture* t = nullptr;
    GfxImageInfo info;
    ASSERT_EQ(GfxCreateTextureFromFileInMemoryEx(device.get(), tga.data(), tga.size(), kGfxDefault, kGfxDefault,
                                                 kGfxDefault, 0, 0, kPoolManaged, kGfxFilterNone, kGfxDefault, 0,
                                                 &info, &t),
              kGfxOk);
    // Format 0 takes over the format of the file, and the default level count asks for the full
    // chain: 4 x 2, 2 x 1 and 1 x 1.
    EXPECT_EQ(t->GetFormat(), kFmtA8R8G8B8);
    EXPECT_EQ(t->GetLevelCount(), 3u);
    EXPECT_EQ(info.MipLevels, 3u);
    uint32_t texel;
    // Level 1 is 2 x 1, and its first texel covers only the white half.
    std::memcpy(&texel, t->LevelData(1).data(), 4);
    EXPECT_EQ(texel, 0xFFFFFFFFu);
    // Half of 255 is 127.5, which rounds up to 0x80. Both halves are opaque, so alpha stays 0xFF.
    std::memcpy(&texel, t->LevelData(2).data(), 4);
    EXPECT_EQ(texel, 0xFF808080u); // the box average of white and black
    // `t` is used again for the next texture, so each one has to be released before the pointer is
    // overwritten.
    t->Release();

    // One level, converted to 4-4-4-4, black keyed out.
    ASSERT_EQ(GfxCreateTextureFromFileInMemoryEx(device.get(), tga.data(), tga.size(), 0, 0, 1, 0, kFmtA4R4G4B4,
                                                 kPoolManaged, kGfxFilterNone, kGfxFilterNone, 0xFF000000, nullptr, &t),
              kGfxOk);
    EXPECT_EQ(t->GetLevelCount(), 1u);
    uint16_t v[4];
    std::memcpy(v, t->LevelData(0).data(), 8);
    // The key 0xFF000000 matches the opaque black pixels. They must become 0x0000, as an unkeyed
    // black would be 0xF000 in this format.
    EXPECT_EQ(v[0], 0xFFFF);
    EXPECT_EQ(v[3], 0x0000);
    t->Release();

    // A larger size without a filter: the picture at the top left.
    ASSERT_EQ(GfxCreateTextureFromFileInMemoryEx(device.get(), tga.data(), tga.size(), 8, 4, kGfxFromFile, 0,
                                                 kFmtR5G6B5, kPoolManaged, kGfxFilterNone, kGfxFilterNone, 0, nullptr,
                                                 &t),
              kGfxOk);
    EXPECT_EQ(t->GetWidth(), 8u);
    std::memcpy(v, t->LevelData(0).data(), 2);
    EXPECT_EQ(v[0], 0xFFFF);
    // A row is 8 texels of 2 bytes, so row 3 starts at byte 48. The picture fills only rows 0 and
    // 1.
    std::memcpy(v, t->LevelData(0).data() + 3 * 16, 2); // row 3: outside the picture
    EXPECT_EQ(v[0], 0x0000);
    t->Release();

    const uint8_t junk[5] = {1, 2, 3, 4, 5};
    EXPECT_NE(GfxCreateTextureFromFileInMemoryEx(device.get(), junk, sizeof junk, 0, 0, 0, 0, 0, kPoolManaged,
                                                 kGfxDefault, kGfxDefault, 0, nullptr, &t),
              kGfxOk);
    // `t` still held the address of the released texture, so null here shows that a failed call
    // clears the output.
    EXPECT_EQ(t, nullptr);
    EXPECT_NE(GfxCreateTextureFromFileEx(device.get(), "no\\such\\file.tga", 0, 0, 0, 0, 0, kPoolManaged, kGfxDefault,
                                         kGfxDefault, 0, nullptr, &t),
              kGfxOk);
}

} // namespace
