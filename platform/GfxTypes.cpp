/*
 * Answers questions about raw format, primitive and vertex format numbers by plain switches and
 * sums, keeping no state. Unknown formats and primitive types give 0 rather than an error.
 */
#include "platform/GfxTypes.h"

uint32_t GfxBytesPerPixel(int32_t format)
{
    switch (format) {
    case kFmtA8R8G8B8:
    case kFmtX8R8G8B8:
        return 4;
    case kFmtR5G6B5:
    case kFmtX1R5G5B5:
    case kFmtA1R5G5B5:
    case kFmtA4R4G4B4:
        return 2;
    case kFmtA8:
        return 1;
    default:
        return 0;
    }
}

bool GfxIsDepthFormat(int32_t format)
{
    return format == kFmtD32 || format == kFmtD24S8 || format == kFmtD24X8 || format == kFmtD16;
}

bool GfxIsColourFormat(int32_t format)
{
    // A format counts as colour exactly when it has a pixel size, so a case added to
    // GfxBytesPerPixel is accepted here too.
    return GfxBytesPerPixel(format) != 0;
}

uint32_t GfxVertexCount(uint32_t type, uint32_t count)
{
    switch (type) {
    case kPrimPointList:
        return count;
    case kPrimLineList:
        return count * 2;
    case kPrimLineStrip:
        return count == 0 ? 0 : count + 1;
    case kPrimTriangleList:
        return count * 3;
    case kPrimTriangleStrip:
    case kPrimTriangleFan:
        // Each triangle after the first adds one vertex: 4 triangles take 6. No primitives take
        // none, not 2.
        return count == 0 ? 0 : count + 2;
    default:
        return 0;
    }
}

uint32_t GfxFvfVertexSize(uint32_t fvf)
{
    uint32_t size = 0;
    switch (fvf & kFvfPositionMask) {
    case kFvfXyz:
        size += 12;
        break;
    case kFvfXyzRhw:
        size += 16;
        break;
    case 0x006: // position and one blend weight
        size += 16;
        break;
    default:
        break;
    }
    if (fvf & kFvfNormal)
        size += 12;
    if (fvf & kFvfPSize)
        size += 4;
    if (fvf & kFvfDiffuse)
        size += 4;
    if (fvf & kFvfSpecular)
        size += 4;
    // Two floats a set: 0x142 gives 12 + 4 + 8 = 24 bytes.
    size += ((fvf & kFvfTexCountMask) >> kFvfTexCountShift) * 8;
    return size;
}
