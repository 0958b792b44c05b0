/*
 * Checks that CDib hands out cleared 32-bit top-down pictures, turns 24-bit bottom-up sources into
 * them, and turns down sizes or data it cannot use. Packed24 writes each pixel's position into its
 * bytes, so a single byte tells which source row or column reached a place. The last test checks
 * lookups in the pixel format table and the row that ends it.
 */
#include "Common/Dib32.h"
#include "Common/PixelFormat.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A packed 24-bit picture: the 40-byte header, then bottom-up rows of
// width x 3 bytes; pixel (x, row from the bottom) = (x, row, 200).
std::vector<uint8_t> Packed24(int32_t width, int32_t height, uint16_t bitCount = 24)
{
    // Rows are laid end to end with no padding to 4 bytes; widths 512 and 32 need none, as 512 x 3
    // = 1,536 and 32 x 3 = 96.
    std::vector<uint8_t> data(40 + size_t(width) * 3 * size_t(height));
    const auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i)
            data[at + i] = static_cast<uint8_t>(v >> (8 * i));
    };
    put32(0, 40);
    put32(4, static_cast<uint32_t>(width));
    put32(8, static_cast<uint32_t>(height));
    data[12] = 1;
    data[14] = static_cast<uint8_t>(bitCount);
    for (int32_t row = 0; row < height; ++row) {
        for (int32_t x = 0; x < width; ++x) {
            uint8_t* p = &data[40 + (size_t(row) * width + x) * 3];
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(row);
            p[2] = 200;
        }
    }
    return data;
}

TEST(DibTest, CreateMakesAClearedTopDown32BitPicture)
{
    CDib dib;
    EXPECT_EQ(dib.GetFormat(), -1);
    ASSERT_TRUE(dib.Create(512, 137));
    EXPECT_EQ(dib.GetFormat(), 22);
    EXPECT_EQ(dib.GetPitch(), 2048u);
    EXPECT_EQ(dib.GetImageSize(), 2048u * 137);
    EXPECT_EQ(dib.GetRow(1), dib.GetBits() + 2048);
    EXPECT_EQ(dib.GetRow(137), nullptr);
    ASSERT_NE(dib.GetFormatRecord(), nullptr);
    EXPECT_EQ(dib.GetFormatRecord()->RedMask, 0xFF0000u);
    bool allZero = true;
    for (uint32_t i = 0; i < dib.GetImageSize(); ++i)
        allZero = allZero && dib.GetBits()[i] == 0;
    EXPECT_TRUE(allZero);

    // A refused size also drops the picture made before, so the format falls back to -1.
    EXPECT_FALSE(dib.Create(0, 10));
    EXPECT_EQ(dib.GetFormat(), -1);
    EXPECT_FALSE(dib.Create(10, -1));
    // 100,000 x 100,000 x 4 bytes is 40,000,000,000, more than a 32-bit image size can hold.
    EXPECT_FALSE(dib.Create(100000, 100000));
    dib.Release();
    EXPECT_EQ(dib.GetBits(), nullptr);
}

TEST(DibTest, CopyFrom24TurnsTheRowsAndLeavesTheFourthByteZero)
{
    const auto source = Packed24(512, 137);
    CDib dib;
    ASSERT_TRUE(dib.CopyFrom24(source.data(), source.size()));
    EXPECT_EQ(dib.GetWidth(), 512);
    EXPECT_EQ(dib.GetHeight(), 137);
    // Top row = the source's last row.
    const uint8_t* top = dib.GetRow(0);
    EXPECT_EQ(top[4 * 5 + 0], 5);
    EXPECT_EQ(top[4 * 5 + 1], 136);
    EXPECT_EQ(top[4 * 5 + 2], 200);
    // The bottom row came from source row 0, hence 0 here and 136 at the top.
    EXPECT_EQ(dib.GetRow(136)[4 * 7 + 1], 0);
    bool alphaZero = true;
    for (int32_t y = 0; y < 137; ++y)
        for (int32_t x = 0; x < 512; ++x)
            alphaZero = alphaZero && dib.GetRow(y)[4 * x + 3] == 0;
    EXPECT_TRUE(alphaZero);
}

TEST(DibTest, CopyFrom24LeavesOtherSourcesAloneAndRefusesShortOnes)
{
    CDib dib;
    const auto eight = Packed24(4, 4, 8);
    // Another bit depth counts as success yet makes no picture, so the result alone does not tell
    // whether there are bits to use.
    EXPECT_TRUE(dib.CopyFrom24(eight.data(), eight.size()));
    EXPECT_EQ(dib.GetFormat(), -1);
    EXPECT_EQ(dib.GetBits(), nullptr);

    auto cut = Packed24(32, 32);
    cut.pop_back();
    EXPECT_FALSE(dib.CopyFrom24(cut.data(), cut.size()));
    EXPECT_FALSE(dib.CopyFrom24(cut.data(), 39));
    EXPECT_FALSE(dib.CopyFrom24(nullptr, 0));
    auto huge = Packed24(1, 1);
    // The width becomes 0x7FFFFFFF with only 43 bytes of data; three times that width no longer
    // fits 32 bits.
    huge[4] = huge[5] = huge[6] = 0xFF;
    huge[7] = 0x7F;
    EXPECT_FALSE(dib.CopyFrom24(huge.data(), huge.size()));
}

TEST(PixelFormatTest, TableHasSixFormatsEndedByMinusOne)
{
    const PixelFormatRecord* r565 = FindPixelFormat(23);
    ASSERT_NE(r565, nullptr);
    EXPECT_EQ(r565->BitCount, 16u);
    EXPECT_EQ(r565->GreenMask, 0x7E0u);
    EXPECT_STREQ(r565->Name, "D3DFMT_R5G6B5");
    EXPECT_EQ(FindPixelFormat(26)->AlphaMask, 0xF000u);
    EXPECT_EQ(FindPixelFormat(21)->AlphaMask, 0xFF000000u);
    EXPECT_EQ(FindPixelFormat(41), nullptr);
    // The ending row itself carries id -1, yet a search for -1 must not return it.
    EXPECT_EQ(FindPixelFormat(-1), nullptr);
    EXPECT_EQ(g_PixelFormatTable[6].Id, -1);
}

} // namespace
