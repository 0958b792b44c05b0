/*
 * Turns a row of slot numbers into the current vertex and pixel programs, choosing the pixel slot
 * by the cursor flag.
 */
#include "render/ShaderSelection.h"

namespace {

ShaderProgram* SlotProgram(const std::unique_ptr<ShaderProgram>* slots, int8_t slot)
{
    // Only kNoProgram is tested; another value indexes the array directly and must lie within the
    // set. An empty slot also gives null.
    return slot == kNoProgram ? nullptr : slots[slot].get();
}

} // namespace

void ApplyShaderSelection(const ShaderSelection& row, bool cursor, const std::unique_ptr<ShaderProgram>* slots)
{
    IShaderDevice& device = GetShaderDevice();
    device.SetVertexProgram(SlotProgram(slots, row.Vertex));
    device.SetPixelProgram(SlotProgram(slots, cursor ? row.PixelCursor : row.Pixel));
}
