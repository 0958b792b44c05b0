/*
 * Finds a format's bit count and channel masks by scanning a constant table up to its end record.
 */
#include "Common/PixelFormat.h"

// In R5G6B5 the masks 0xF800, 0x7E0 and 0x1F cover 5, 6 and 5 bits; an alpha mask of 0 means no
// alpha bits.
const PixelFormatRecord g_PixelFormatTable[7] = {
    {22, 32, 0, 0xFF0000, 0xFF00, 0xFF, "D3DFMT_X8R8G8B8"},
    {21, 32, 0xFF000000, 0xFF0000, 0xFF00, 0xFF, "D3DFMT_A8R8G8B8"},
    {24, 16, 0, 0x7C00, 0x3E0, 0x1F, "D3DFMT_X1R5G5B5"},
    {23, 16, 0, 0xF800, 0x7E0, 0x1F, "D3DFMT_R5G6B5"},
    {25, 16, 0x8000, 0x7C00, 0x3E0, 0x1F, "D3DFMT_A1R5G5B5"},
    {26, 16, 0xF000, 0xF00, 0xF0, 0xF, "D3DFMT_A4R4G4B4"},
    {-1, 0, 0, 0, 0, 0, ""},
};

const PixelFormatRecord* FindPixelFormat(int32_t id)
{
    if (id == -1)
        return nullptr;
    for (const PixelFormatRecord* record = g_PixelFormatTable; record->Id != -1; ++record) {
        if (record->Id == id)
            return record;
    }
    return nullptr;
}
