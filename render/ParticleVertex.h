#pragma once
// The vertex of both particle systems: a world position and a colour
// 0xAARRGGBB (bytes B, G, R, A in memory). Stream 0, stride 16.
#include <cstdint>

struct ParticleVertex {
    float X, Y, Z;
    uint32_t Colour;
};
static_assert(sizeof(ParticleVertex) == 16);
