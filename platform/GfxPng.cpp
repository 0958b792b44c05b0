/*
 * Converts between BGRA pixels in memory and PNG files, with zlib doing the compression. Writing
 * turns the pixels into unfiltered RGB rows, packs them into one stream, builds the whole file in
 * memory and saves it under a temporary name before renaming it. Reading goes the other way: it
 * joins the IDAT data, unpacks it in one call, undoes the row filters and restores the BGRA order.
 * Both directions share the signature and the big-endian number helpers, and no state is kept
 * between calls.
 */
#include "platform/GfxPng.h"

#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// PNG stores numbers most significant byte first. Shifting gives that order on any machine: 640 is
// 0x280 and becomes 00 00 02 80.
void PutU32(std::vector<uint8_t>* out, uint32_t v)
{
    out->push_back(static_cast<uint8_t>(v >> 24));
    out->push_back(static_cast<uint8_t>(v >> 16));
    out->push_back(static_cast<uint8_t>(v >> 8));
    out->push_back(static_cast<uint8_t>(v));
}

// The caller must have four bytes at p. Each high byte is widened before its shift, since a byte
// from 0x80 up would overflow an int at 24 bits.
uint32_t GetU32(const uint8_t* p)
{
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | p[3];
}

void PutChunk(std::vector<uint8_t>* out, const char* type, const std::vector<uint8_t>& data)
{
    PutU32(out, static_cast<uint32_t>(data.size()));
    // The checksum covers type and data but not the length, so the start is taken here. It is an
    // offset because the inserts can move the buffer.
    const size_t start = out->size();
    out->insert(out->end(), type, type + 4);
    out->insert(out->end(), data.begin(), data.end());
    const uLong crc = crc32(0L, out->data() + start, static_cast<uInt>(out->size() - start));
    PutU32(out, static_cast<uint32_t>(crc));
}

const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

} // namespace

bool GfxWritePng(const std::string& path, const uint8_t* bgra, uint32_t width, uint32_t height, uint32_t pitch)
{
    if (!bgra || width == 0 || height == 0)
        return false;
    std::vector<uint8_t> raw;
    // One filter byte plus three bytes a pixel: a 2 by 2 picture takes 2 * (2 * 3 + 1) = 14 bytes.
    raw.reserve(static_cast<size_t>(height) * (width * 3 + 1));
    for (uint32_t y = 0; y < height; ++y) {
        raw.push_back(0); // no filter
        const uint8_t* row = bgra + static_cast<size_t>(y) * pitch;
        for (uint32_t x = 0; x < width; ++x) {
            raw.push_back(row[x * 4 + 2]);
            raw.push_back(row[x * 4 + 1]);
            raw.push_back(row[x * 4 + 0]);
        }
    }
    // The worst-case size goes in; compress2 replaces it with the size really used, hence the
    // resize afterwards.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::vector<uint8_t> packed(packedSize);
    if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
        return false;
    packed.resize(packedSize);

    std::vector<uint8_t> file(kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    PutU32(&header, width);
    PutU32(&header, height);
    header.insert(header.end(), {8, 2, 0, 0, 0}); // 8 bits, RGB, deflate, no filter set, no interlace
    PutChunk(&file, "IHDR", header);
    PutChunk(&file, "IDAT", packed);
    PutChunk(&file, "IEND", {});

    const std::string temp = path + ".part";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f)
        return false;
    const bool written = std::fwrite(file.data(), 1, file.size(), f) == file.size();
    // Closing flushes buffered bytes, so a full disk may show up only here.
    const bool closed = std::fclose(f) == 0;
    // The rename runs only after a complete write and close, so a failed write leaves an existing
    // file at path untouched.
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

bool GfxReadPng(const std::string& path, std::vector<uint8_t>* bgra, uint32_t* width, uint32_t* height)
{
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::vector<uint8_t> file;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        file.insert(file.end(), buffer, buffer + n);
    std::fclose(f);
    if (file.size() < 8 || std::memcmp(file.data(), kSignature, 8) != 0)
        return false;
    uint32_t w = 0, h = 0, channels = 0;
    std::vector<uint8_t> packed;
    size_t pos = 8;
    // A chunk has 12 bytes besides its data: length, type and checksum. This condition also keeps
    // the subtraction in the length check from wrapping below zero.
    while (pos + 12 <= file.size()) {
        const uint32_t length = GetU32(&file[pos]);
        if (length > file.size() - pos - 12)
            return false;
        const char* type = reinterpret_cast<const char*>(&file[pos + 4]);
        const uint8_t* data = &file[pos + 8];
        if (std::memcmp(type, "IHDR", 4) == 0 && length == 13) {
            w = GetU32(data);
            h = GetU32(data + 4);
            // Accepts 8 bits a channel, colour type 2 (RGB) or 6 (RGBA), and no interlacing.
            if (data[8] != 8 || (data[9] != 2 && data[9] != 6) || data[12] != 0)
                return false;
            channels = data[9] == 2 ? 3 : 4;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The compressed stream may be split over several IDAT chunks, so the pieces are
            // joined in file order before unpacking.
            packed.insert(packed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        pos += 12 + length;
    }
    // The size limit keeps rawSize within 32 bits: at most (16384 * 4 + 1) * 16384 = 1073758208
    // bytes.
    if (w == 0 || h == 0 || channels == 0 || w > 16384 || h > 16384)
        return false;
    const size_t stride = static_cast<size_t>(w) * channels;
    uLongf rawSize = static_cast<uLongf>((stride + 1) * h);
    std::vector<uint8_t> raw(rawSize);
    // Output of any other length is refused, so the loops below can index raw without further
    // checks.
    if (uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return false;
    std::vector<uint8_t> previous(stride, 0), row(stride);
    bgra->assign(static_cast<size_t>(w) * h * 4, 0);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t filter = raw[y * (stride + 1)];
        const uint8_t* in = &raw[y * (stride + 1) + 1];
        for (size_t i = 0; i < stride; ++i) {
            // Neighbours are decoded bytes of the same channel: a to the left, b above, c above
            // left. Those outside the picture count as 0.
            const int a = i >= channels ? row[i - channels] : 0;
            const int b = previous[i];
            const int c = i >= channels ? previous[i - channels] : 0;
            int predicted = 0;
            switch (filter) {
            case 0:
                break;
            case 1:
                predicted = a;
                break;
            case 2:
                predicted = b;
                break;
            case 3:
                predicted = (a + b) / 2;
                break;
            case 4: {
                // Picks the neighbour closest to a + b - c, with ties going to a, then b. For a =
                // 10, b = 20, c = 12, p is 18 and the distances are 8, 2 and 6, so b wins.
                const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
                predicted = (pa <= pb && pa <= pc) ? a : (pb <= pc ? b : c);
                break;
            }
            default:
                return false;
            }
            // The sum wraps at 256: 200 + 100 is stored as 44.
            row[i] = static_cast<uint8_t>(in[i] + predicted);
        }
        for (uint32_t x = 0; x < w; ++x) {
            uint8_t* out = &(*bgra)[(static_cast<size_t>(y) * w + x) * 4];
            out[0] = row[x * channels + 2];
            out[1] = row[x * channels + 1];
            out[2] = row[x * channels + 0];
            out[3] = channels == 4 ? row[x * channels + 3] : 255;
        }
        previous = row;
    }
    *width = w;
    *height = h;
    return true;
}
