#pragma once
#include <cstdint>

// The pixel formats the 32- and 16-bit bitmaps use, by the raw format number
// the settings and the graphics device store, with their bit masks.
struct PixelFormatRecord {
    int32_t Id;
    uint32_t BitCount;
    uint32_t AlphaMask;
    uint32_t RedMask;
    uint32_t GreenMask;
    uint32_t BlueMask;
    const char* Name;
};

// Six formats, then an end record with id -1.
extern const PixelFormatRecord g_PixelFormatTable[7];

// The record of a format number, or null.
const PixelFormatRecord* FindPixelFormat(int32_t id);
