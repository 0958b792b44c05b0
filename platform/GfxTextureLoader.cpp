/*
 * Turns BMP or TGA data into a texture. The file variant reads everything into memory and calls
 * the in-memory one, which decodes, applies the colour key, resizes, creates the texture and fills
 * its levels. Both decoders deliver unpadded rows of 0xAARRGGBB values from the top down, so the
 * later steps depend on the file's format only through the texture format suggested in
 * GfxImageInfo. The decoders compare the sizes a header claims with the data present before they
 * make room for pixels.
 */
#include "platform/GfxTextureLoader.h"

#include "platform/PlatPath.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr uint32_t kMaxSide = 16384;
// Both limits matter: 16384 x 4096 is exactly this many pixels and passes, while 16384 x 16384 has
// sides in range but four times the pixels allowed.
constexpr uint64_t kMaxPixels = 64ull * 1024 * 1024;

// Builds the value byte by byte, so it needs no alignment and does not depend on the machine's
// byte order. The caller checks the bounds.
uint16_t U16(const uint8_t* p)
{
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t U32(const uint8_t* p)
{
    // The casts come before the shifts because a byte of 128 or more shifted by 24 does not fit a
    // signed int.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

// Repeats the top three bits at the bottom so that the full range is reached: 31 gives 248 | 7 =
// 255, and 16 gives 128 | 4 = 132.
uint32_t Expand5(uint32_t v)
{
    return (v << 3) | (v >> 2);
}

// With `alpha` false the top bit is ignored and the pixel comes out opaque.
uint32_t Argb1555(uint16_t v, bool alpha)
{
    const uint32_t a = alpha ? ((v & 0x8000) ? 0xFFu : 0u) : 0xFFu;
    return (a << 24) | (Expand5((v >> 10) & 31) << 16) | (Expand5((v >> 5) & 31) << 8) | Expand5(v & 31);
}

// A channel of a bit-field pixel scaled to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask)
{
    // An empty mask has no lowest set bit for the loop below to stop at.
    if (!mask)
        return 0;
    int shift = 0;
    while (!((mask >> shift) & 1))
        ++shift;
    const uint32_t max = mask >> shift;
    // Rounds to the nearest value: 16 under the mask 0x7C00 has max 31 and gives (16 * 255 + 15) /
    // 31 = 132. The product is 64-bit because a wide mask would overflow 32 bits.
    return static_cast<uint32_t>((static_cast<uint64_t>((pixel & mask) >> shift) * 255 + max / 2) / max);
}

bool SizeOk(uint64_t w, uint64_t h)
{
    // The sides are tested before the product, which therefore cannot overflow.
    return w > 0 && h > 0 && w <= kMaxSide && h <= kMaxSide && w * h <= kMaxPixels;
}

// Reads plain and bit-field bitmaps. `out` and `info` are written only after the palette, masks
// and rows have been found to fit in `size`.
bool DecodeBmp(const uint8_t* d, size_t size, std::vector<uint32_t>* out, GfxImageInfo* info)
{
    // 26 bytes are the 14-byte file header plus the smallest info header of 12, which covers the
    // fields read before the longer header is known to be there.
    if (size < 26 || d[0] != 'B' || d[1] != 'M')
        return false;
    const uint32_t bitsOffset = U32(d + 10);
    const uint32_t headerSize = U32(d + 14);
    if (headerSize < 12 || headerSize > size - 14)
        return false;
    int64_t width, height;
    uint32_t bpp, compression = 0, colourCount = 0;
    size_t paletteEntry = 4;
    // The 12-byte header stores 16-bit sizes and three-byte palette entries; the longer ones have
    // 32-bit sizes and four-byte entries.
    if (headerSize == 12) {
        width = U16(d + 18);
        height = static_cast<int16_t>(U16(d + 20));
        bpp = U16(d + 24);
        paletteEntry = 3;
    } else {
        if (headerSize < 40)
            return false;
        width = static_cast<int32_t>(U32(d + 18));
        height = static_cast<int32_t>(U32(d + 22));
        bpp = U16(d + 28);
        compression = U32(d + 30);
        colourCount = U32(d + 46);
    }
    // A negative height marks rows stored from the top. It is held in 64 bits, so negating the
    // smallest 32-bit number does not overflow.
    const bool topDown = height < 0;
    if (topDown)
        height = -height;
    // A width below zero becomes 0, which SizeOk refuses, instead of wrapping to a huge unsigned
    // number.
    if (!SizeOk(static_cast<uint64_t>(width > 0 ? width : 0), static_cast<uint64_t>(height)))
        return false;
    uint32_t masks[4] = {0, 0, 0, 0};
    bool hasMasks = false;
    if (compression == 3 || compression == 6) {
        if (bpp != 16 && bpp != 32)
            return false;
        // Headers of 52 bytes or more contain the masks, at offset 54. After a 40-byte header they
        // follow it, which is 14 + 40 = 54 as well.
        const size_t maskAt = headerSize >= 52 ? 54 : 14 + headerSize;
        const size_t maskCount = compression == 6 || headerSize >= 56 ? 4 : 3;
        if (maskAt + maskCount * 4 > size)
            return false;
        for (size_t i = 0; i < maskCount; ++i)
            masks[i] = U32(d + maskAt + i * 4);
        hasMasks = true;
    } else if (compression != 0) {
        return false; // run-length coded bitmaps are not read
    }
    std::vector<uint32_t> palette;
    if (bpp <= 8) {
        if (bpp != 1 && bpp != 4 && bpp != 8)
            return false;
        const uint32_t table = 1u << bpp;
        if (colourCount == 0)
            colourCount = table;
        if (colourCount > table)
            return false; // more colours than the pixels can name
        const size_t paletteAt = 14 + headerSize + (hasMasks && headerSize == 40 ? 12 : 0);
        if (paletteAt + colourCount * paletteEntry > size)
            return false;
        // The table gets its full size in opaque black, so an index past the stored colours stays
        // inside it: with 4 bits and 10 colours, indices 10 to 15 read black.
        palette.assign(table, 0xFF000000u);
        for (uint32_t i = 0; i < colourCount; ++i) {
            const uint8_t* e = d + paletteAt + i * paletteEntry;
            palette[i] = 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
        }
    } else if (bpp != 16 && bpp != 24 && bpp != 32) {
        return false;
    }
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, which round up to 4 words
    // or 16 bytes.
    const uint64_t stride = ((static_cast<uint64_t>(width) * bpp + 31) / 32) * 4;
    // Testing the offset first keeps the subtraction from wrapping below zero.
    if (bitsOffset > size || stride * static_cast<uint64_t>(height) > size - bitsOffset)
        return false;
    const uint32_t w = static_cast<uint32_t>(width), h = static_cast<uint32_t>(height);
    // Without masks, 16-bit pixels are 5-5-5. masks[3] stays 0, which makes them opaque below.
    if (!hasMasks && bpp == 16) {
        masks[0] = 0x7C00;
        masks[1] = 0x03E0;
        masks[2] = 0x001F;
    }
    out->assign(static_cast<size_t>(w) * h, 0);
    for (uint32_t y = 0; y < h; ++y) {
        // The output starts at the top, so a bottom-up file of 3 rows is read in the order 2, 1,
        // 0.
        const uint8_t* row = d + bitsOffset + stride * (topDown ? y : h - 1 - y);
        uint32_t* target = out->data() + static_cast<size_t>(y) * w;
        for (uint32_t x = 0; x < w; ++x) {
            uint32_t c;
            switch (bpp) {
            case 1:
                // The leftmost pixel sits in the highest bits: pixel 0 is shifted by 7 and pixel 7
                // by 0. In the 4-bit case the even pixel is the high half of the byte.
                c = palette[(row[x / 8] >> (7 - x % 8)) & 1];
                break;
            case 4:
                c = palette[(row[x / 2] >> (x % 2 ? 0 : 4)) & 15];
                break;
            case 8:
                c = palette[row[x]];
                break;
            case 16: {
                const uint32_t p = U16(row + x * 2);
                c = (masks[3] ? Channel(p, masks[3]) << 24 : 0xFF000000u) | (Channel(p, masks[0]) << 16) |
                    (Channel(p, masks[1]) << 8) | Channel(p, masks[2]);
                break;
            }
            case 24:
                c = 0xFF000000u | (uint32_t(row[x * 3 + 2]) << 16) | (uint32_t(row[x * 3 + 1]) << 8) | row[x * 3];
                break;
            default: {
                const uint32_t p = U32(row + x * 4);
                if (hasMasks)
                    c = (masks[3] ? Channel(p, masks[3]) << 24 : 0xFF000000u) | (Channel(p, masks[0]) << 16) |
                        (Channel(p, masks[1]) << 8) | Channel(p, masks[2]);
                else
                    c = 0xFF000000u | (p & 0xFFFFFF);
                break;
            }
            }
            target[x] = c;
        }
    }
    info->Width = w;
    info->Height = h;
    info->FileFormat = kGfxImageBmp;
    // This becomes the texture's format when the caller names none. A green mask of 0x07E0 has six
    // bits, which tells 5-6-5 from 5-5-5.
    if (bpp == 16)
        info->Format = masks[1] == 0x07E0 ? kFmtR5G6B5 : (masks[3] ? kFmtA1R5G5B5 : kFmtX1R5G5B5);
    else if (bpp == 32 && masks[3])
        info->Format = kFmtA8R8G8B8;
    else
        info->Format = kFmtX8R8G8B8;
    return true;
}

// No signature is looked for, so the header fields alone decide whether the data is taken as a
// TGA. `out` and `info` stay untouched on failure.
bool DecodeTga(const uint8_t* d, size_t size, std::vector<uint32_t>* out, GfxImageInfo* info)
{
    if (size < 18)
        return false;
    const uint32_t idLength = d[0], mapType = d[1], type = d[2];
    const uint32_t mapFirst = U16(d + 3), mapLength = U16(d + 5), mapBits = d[7];
    const uint32_t w = U16(d + 12), h = U16(d + 14), bpp = d[16], descriptor = d[17];
    if (mapType > 1 || !SizeOk(w, h))
        return false;
    // Types 9 to 11 are the run-length forms of 1 to 3: type 10 becomes kind 2 with rle set.
    const bool rle = type >= 9;
    const uint32_t kind = rle ? type - 8 : type; // 1 colour-mapped, 2 true colour, 3 grey
    if (kind < 1 || kind > 3 || (rle && type > 11))
        return false;
    if (kind == 1 && (mapType != 1 || bpp != 8))
        return false;
    if (kind == 2 && bpp != 15 && bpp != 16 && bpp != 24 && bpp != 32)
        return false;
    if (kind == 3 && bpp != 8)
        return false;
    const uint32_t alphaBits = descriptor & 15;
    size_t pos = 18 + idLength;
    std::vector<uint32_t> palette;
    // A map is stepped over even when the picture does not use it, since the pixels come after it.
    if (mapType == 1) {
        if (mapBits != 15 && mapBits != 16 && mapBits != 24 && mapBits != 32)
            return false;
        const uint32_t entry = (mapBits + 7) / 8;
        if (pos > size || static_cast<uint64_t>(mapLength) * entry > size - pos)
            return false;
        // Pixels are 8-bit indices: entries past 255 are never looked up.
        palette.assign(std::min<uint32_t>(mapFirst + mapLength, 256), 0xFF000000u);
        // Stored entries start at index mapFirst: with 16, the first one goes to palette[16] and
        // those below stay opaque black.
        for (uint32_t i = 0; i < mapLength && mapFirst + i < palette.size(); ++i) {
            const uint8_t* e = d + pos + i * entry;
            uint32_t c;
            if (entry == 2)
                c = Argb1555(U16(e), false);
            else if (entry == 3)
                c = 0xFF000000u | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
            else
                c = (uint32_t(e[3]) << 24) | (uint32_t(e[2]) << 16) | (uint32_t(e[1]) << 8) | e[0];
            palette[mapFirst + i] = c;
        }
        pos += static_cast<size_t>(mapLength) * entry;
    }
    const uint32_t bytes = (bpp + 7) / 8;
    auto pixel = [&](const uint8_t* p) -> uint32_t {
        switch (kind) {
        case 1:
            // The map may hold fewer than 256 entries, so an index beyond it gives opaque black.
            return p[0] < palette.size() ? palette[p[0]] : 0xFF000000u;
        case 3:
            return 0xFF000000u | (uint32_t(p[0]) * 0x010101u);
        default:
            if (bytes == 2)
                return Argb1555(U16(p), alphaBits > 0);
            if (bytes == 3)
                return 0xFF000000u | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
            return (uint32_t(p[3]) << 24) | (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
        }
    };
    // What the file holds must be able to fill the picture before room is
    // made for it: a plain picture takes `bytes` a pixel; a run-length packet
    // stands for at most 128 pixels and takes its header byte and at least
    // one pixel value.
    const size_t count = static_cast<size_t>(w) * h;
    if (pos > size)
        return false;
    // For 300 pixels of 24 bits, a plain picture needs 900 bytes, while run-length data needs at
    // least 3 packets of 4 bytes, or 12.
    const uint64_t leastBytes = rle ? (static_cast<uint64_t>(count) + 127) / 128 * (1 + bytes)
                                    : static_cast<uint64_t>(count) * bytes;
    if (leastBytes > size - pos)
        return false;
    std::vector<uint32_t> pixels(count);
    if (!rle) {
        for (size_t i = 0; i < count; ++i)
            pixels[i] = pixel(d + pos + i * bytes);
    } else {
        size_t i = 0;
        while (i < count) {
            if (pos >= size)
                return false;
            const uint8_t packet = d[pos++];
            // The low seven bits hold the count less one and the top bit marks a run: 0x85 repeats
            // one value 6 times, 0x05 is followed by 6 separate values.
            const size_t n = (packet & 0x7F) + 1u;
            // A packet may cross into the next row but not pass the last pixel, which would write
            // outside `pixels`.
            if (n > count - i)
                return false;
            if (packet & 0x80) {
                if (bytes > size - pos)
                    return false;
                const uint32_t c = pixel(d + pos);
                pos += bytes;
                std::fill_n(pixels.begin() + static_cast<std::ptrdiff_t>(i), n, c);
            } else {
                if (n * bytes > size - pos)
                    return false;
                for (size_t k = 0; k < n; ++k)
                    pixels[i + k] = pixel(d + pos + k * bytes);
                pos += n * bytes;
            }
            i += n;
        }
    }
    // Rows are stored from the bottom unless the descriptor says otherwise.
    const bool topDown = (descriptor & 0x20) != 0;
    // Both flips wait for this second pass because packets have to be unpacked in file order.
    const bool rightToLeft = (descriptor & 0x10) != 0;
    out->assign(count, 0);
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t* source = pixels.data() + static_cast<size_t>(topDown ? y : h - 1 - y) * w;
        uint32_t* target = out->data() + static_cast<size_t>(y) * w;
        for (uint32_t x = 0; x < w; ++x)
            target[x] = source[rightToLeft ? w - 1 - x : x];
    }
    info->Width = w;
    info->Height = h;
    info->FileFormat = kGfxImageTga;
    if (kind == 2 && bytes == 4)
        info->Format = kFmtA8R8G8B8;
    else if (kind == 2 && bytes == 2)
        info->Format = alphaBits > 0 ? kFmtA1R5G5B5 : kFmtX1R5G5B5;
    else if (kind == 1 && mapBits == 32)
        info->Format = kFmtA8R8G8B8;
    else
        info->Format = kFmtX8R8G8B8;
    return true;
}

// One texel of a format from 0xAARRGGBB.
void Store(uint8_t* p, int32_t format, uint32_t c)
{
    const uint32_t a = c >> 24, r = (c >> 16) & 255, g = (c >> 8) & 255, b = c & 255;
    uint16_t v;
    switch (format) {
    case kFmtA8R8G8B8:
    case kFmtX8R8G8B8:
        std::memcpy(p, &c, 4);
        return;
    case kFmtR5G6B5:
        // Low bits are cut off, not rounded: 0xFFFF8040 gives 31, 32 and 8, packed as 0xFC08.
        v = static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
        break;
    case kFmtA1R5G5B5:
        // The single alpha bit is set from 128 upwards.
        v = static_cast<uint16_t>(((a >= 128 ? 1u : 0u) << 15) | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        break;
    case kFmtX1R5G5B5:
        v = static_cast<uint16_t>(0x8000u | ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3));
        break;
    case kFmtA4R4G4B4:
        v = static_cast<uint16_t>(((a >> 4) << 12) | ((r >> 4) << 8) | ((g >> 4) << 4) | (b >> 4));
        break;
    case kFmtA8:
        *p = static_cast<uint8_t>(a);
        return;
    default:
        return;
    }
    // Only the 16-bit formats get here; the other cases have returned.
    std::memcpy(p, &v, 2);
}

// With kGfxFilterNone the picture keeps its scale at the top-left corner: it is cut off where the
// target is smaller and surrounded by transparent black where it is larger. Otherwise each target
// texel takes the source texel under its centre.
std::vector<uint32_t> Resize(const std::vector<uint32_t>& src, uint32_t sw, uint32_t sh, uint32_t dw, uint32_t dh,
                             uint32_t filter)
{
    std::vector<uint32_t> dst(static_cast<size_t>(dw) * dh, 0);
    for (uint32_t y = 0; y < dh; ++y) {
        for (uint32_t x = 0; x < dw; ++x) {
            if (filter == kGfxFilterNone) {
                if (x < sw && y < sh)
                    dst[static_cast<size_t>(y) * dw + x] = src[static_cast<size_t>(y) * sw + x];
                continue;
            }
            // Doubling keeps the half-texel centre in whole numbers: from 4 to 2 texels, x = 0 and
            // 1 read 1 and 3. The result stays below sw because 2x + 1 is less than 2dw.
            const uint32_t sx = static_cast<uint32_t>((static_cast<uint64_t>(x) * 2 + 1) * sw / (2ull * dw));
            const uint32_t sy = static_cast<uint32_t>((static_cast<uint64_t>(y) * 2 + 1) * sh / (2ull * dh));
            dst[static_cast<size_t>(y) * dw + x] = src[static_cast<size_t>(sy) * sw + sx];
        }
    }
    return dst;
}

// The next smaller mipmap level.
std::vector<uint32_t> HalfSize(const std::vector<uint32_t>& src, uint32_t sw, uint32_t sh, uint32_t filter)
{
    const uint32_t dw = std::max(1u, sw / 2), dh = std::max(1u, sh / 2);
    // None is turned into point here, because Resize would otherwise crop the level instead of
    // shrinking it.
    if (filter == kGfxFilterNone || filter == kGfxFilterPoint)
        return Resize(src, sw, sh, dw, dh, kGfxFilterPoint);
    std::vector<uint32_t> dst(static_cast<size_t>(dw) * dh);
    for (uint32_t y = 0; y < dh; ++y) {
        for (uint32_t x = 0; x < dw; ++x) {
            uint32_t sum[4] = {0, 0, 0, 0};
            uint32_t n = 0;
            for (uint32_t j = 0; j < 2; ++j) {
                for (uint32_t i = 0; i < 2; ++i) {
                    // The clamp matters when a side is already 1: the same texel is then counted
                    // twice and the average stays right. With an odd side such as 5, the last
                    // column is not used.
                    const uint32_t sx = std::min(sw - 1, x * 2 + i), sy = std::min(sh - 1, y * 2 + j);
                    const uint32_t c = src[static_cast<size_t>(sy) * sw + sx];
                    for (int k = 0; k < 4; ++k)
                        sum[k] += (c >> (8 * k)) & 255;
                    ++n;
                }
            }
            uint32_t c = 0;
            // Each channel is averaged separately, with n / 2 added for rounding: 255, 255, 0, 0
            // give (510 + 2) / 4 = 128.
            for (int k = 0; k < 4; ++k)
                c |= ((sum[k] + n / 2) / n) << (8 * k);
            dst[static_cast<size_t>(y) * dw + x] = c;
        }
    }
    return dst;
}

// Any of these values means the picture's own size; none of them rounds it to a power of two.
bool IsDefault(uint32_t v)
{
    return v == 0 || v == kGfxDefault || v == kGfxDefaultNonPow2 || v == kGfxFromFile;
}

} // namespace

// Decodes into local objects first, so the caller's `argb` and `info` keep their contents when the
// data is refused.
bool GfxDecodeImage(const void* data, size_t size, std::vector<uint32_t>* argb, GfxImageInfo* info)
{
    if (!data || !argb || !info)
        return false;
    const uint8_t* d = static_cast<const uint8_t*>(data);
    std::vector<uint32_t> pixels;
    GfxImageInfo found;
    // Data starting with BM is not tried as TGA afterwards. Nothing is lost by that, since its
    // second byte would be a map type of 77, which DecodeTga refuses.
    const bool ok = (size >= 2 && d[0] == 'B' && d[1] == 'M') ? DecodeBmp(d, size, &pixels, &found)
                                                              : DecodeTga(d, size, &pixels, &found);
    if (!ok)
        return false;
    *argb = std::move(pixels);
    *info = found;
    return true;
}

// On success the caller owns the reference in `texture`; on failure it is null once the first
// check has passed.
GfxResult GfxCreateTextureFromFileInMemoryEx(GfxDevice* device, const void* data, size_t size, uint32_t width,
                                             uint32_t height, uint32_t mipLevels, uint32_t usage, int32_t format,
                                             uint32_t pool, uint32_t filter, uint32_t mipFilter, uint32_t colourKey,
                                             GfxImageInfo* info, GfxTexture** texture)
{
    if (!device || !texture)
        return kGfxErrInvalidCall;
    *texture = nullptr;
    std::vector<uint32_t> pixels;
    GfxImageInfo image;
    if (!GfxDecodeImage(data, size, &pixels, &image))
        return kGfxErrInvalidCall;
    // Filled before the texture is made, so a later failure still leaves the picture's description
    // here. MipLevels follows only at the end.
    if (info)
        *info = image;
    // The whole value is compared, alpha included, so black in an opaque picture needs the key
    // 0xFF000000. This runs before the mipmaps are made, because averaging would change the
    // colours being compared.
    if (colourKey != 0)
        for (uint32_t& c : pixels)
            if (c == colourKey)
                c = 0;
    const uint32_t w = IsDefault(width) ? image.Width : width;
    const uint32_t h = IsDefault(height) ? image.Height : height;
    if (w != image.Width || h != image.Height) {
        // The decoder has already checked the picture's own size, so only a size the caller chose
        // needs this.
        if (!SizeOk(w, h))
            return kGfxErrInvalidCall;
        pixels = Resize(pixels, image.Width, image.Height, w, h, filter == kGfxDefault ? kGfxFilterLinear : filter);
    }
    const int32_t target = (format == 0 || static_cast<uint32_t>(format) == kGfxFromFile) ? image.Format : format;
    // A level count of 0 leaves the number to the device, which is why the loop below asks the
    // texture for its count.
    uint32_t levels = mipLevels == kGfxFromFile ? 1 : (mipLevels == kGfxDefault ? 0 : mipLevels);
    GfxTexture* t = nullptr;
    GfxResult r = device->CreateTexture(w, h, levels, usage, target, pool, &t);
    if (GfxFailed(r))
        return r;
    uint32_t lw = w, lh = h;
    for (uint32_t level = 0; level < t->GetLevelCount(); ++level) {
        if (level > 0) {
            // Each level is made from the one before. HalfSize needs the old lw and lh, so it runs
            // before they are halved by the same rule: 8 x 2 becomes 4 x 1, then 2 x 1 and 1 x 1.
            pixels = HalfSize(pixels, lw, lh, mipFilter == kGfxDefault ? kGfxFilterBox : mipFilter);
            lw = std::max(1u, lw / 2);
            lh = std::max(1u, lh / 2);
        }
        GfxLockedRect locked;
        // The texture is released here because the caller has not been given it yet.
        if (GfxFailed(t->LockRect(level, &locked, nullptr, 0))) {
            t->Release();
            return kGfxErrInvalidCall;
        }
        const uint32_t bpp = GfxBytesPerPixel(target);
        // Rows are placed by Pitch, which can be larger than lw * bpp.
        for (uint32_t y = 0; y < lh; ++y)
            for (uint32_t x = 0; x < lw; ++x)
                Store(static_cast<uint8_t*>(locked.Bits) + static_cast<size_t>(y) * locked.Pitch + x * bpp, target,
                      pixels[static_cast<size_t>(y) * lw + x]);
        t->UnlockRect(level);
    }
    if (info)
        info->MipLevels = t->GetLevelCount();
    *texture = t;
    return kGfxOk;
}

GfxResult GfxCreateTextureFromFileEx(GfxDevice* device, const std::string& path, uint32_t width, uint32_t height,
                                     uint32_t mipLevels, uint32_t usage, int32_t format, uint32_t pool,
                                     uint32_t filter, uint32_t mipFilter, uint32_t colourKey, GfxImageInfo* info,
                                     GfxTexture** texture)
{
    // Cleared before the file is opened, so the caller also finds null when that fails.
    if (texture)
        *texture = nullptr;
    FILE* f = PlatFOpen(path, "rb");
    if (!f)
        return kGfxErrNotAvailable;
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    size_t n;
    // The loop ends at the end of the file or at a read error. Short or empty data is left for the
    // decoder to refuse, which gives kGfxErrInvalidCall, while a file that cannot be opened gives
    // kGfxErrNotAvailable.
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    return GfxCreateTextureFromFileInMemoryEx(device, bytes.data(), bytes.size(), width, height, mipLevels, usage,
                                              format, pool, filter, mipFilter, colourKey, info, texture);
}
