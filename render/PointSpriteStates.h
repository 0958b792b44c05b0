#pragma once
// What the particle passes set around their point sprites. The point-sprite
// program sizes each point itself, shrinking it with the distance from the
// eye; these give it the size to start from and let sizes above the
// device's default largest point through. Depth testing is not touched: the
// passes that follow find it as it was.
#include <cstdint>

class GfxDevice;

// The vertex register that holds the size (x) for the point-sprite program.
constexpr uint32_t kPointSpriteSizeRegister = 6;

// Before a point-sprite draw: `pointSize` is the size in pixels, on a 1280 x
// 720 screen, of a point one unit in front of the eye; it is scaled to the
// height of the current viewport and loaded into vertex c6 (x), and the
// device's largest point size is raised so that the program's own limit
// (vertex c5, x) is the one that counts.
void BeginPointSpriteSize(float pointSize);

// After it: the device's largest point size as it was before.
void EndPointSpriteSize();

// Before the points of a particle pass: depth tested but not written,
// additive blending, no alpha test, linear filtering and clamped addressing
// on sampler 0.
void BeginParticleStates(GfxDevice* d);

// After it: no texture 0, ordinary blending, alpha test and depth writes on.
void EndParticleStates(GfxDevice* d);
