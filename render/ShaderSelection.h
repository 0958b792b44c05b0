#pragma once
// A row of a program selector: the vertex program and the pixel programs with
// and without the cursor box, as slots of a set (kNoProgram: none, which
// leaves the pixel stage to fixed-function processing).
#include "render/ShaderDevice.h"

#include <cstdint>
#include <memory>

constexpr int8_t kNoProgram = -1;

struct ShaderSelection {
    int8_t Vertex;
    int8_t PixelCursor;
    int8_t Pixel;
};

// Sets the row's vertex program, then its pixel program for the cursor flag,
// on the current device.
void ApplyShaderSelection(const ShaderSelection& row, bool cursor, const std::unique_ptr<ShaderProgram>* slots);
