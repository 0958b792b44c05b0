#pragma once
// The four shader sets of the graphics library, made at start-up in the
// order sky, structures, terrain, particles. The first set whose programs
// cannot all be made stops the start-up with its error code; the sets made
// so far stay until they are released.
#include "render/MapShader.h"
#include "render/ParticleShader.h"
#include "render/SkyShader.h"
#include "render/StructShader.h"

#include <cstdint>
#include <memory>

constexpr int32_t kSkyShaderErrorCode = 6;
constexpr int32_t kStructShaderErrorCode = 7;
constexpr int32_t kMapShaderErrorCode = 8;
constexpr int32_t kParticleShaderErrorCode = 9;

struct ShaderSets {
    std::unique_ptr<CSkyShader> Sky;
    std::unique_ptr<CStructShader> Struct;
    std::unique_ptr<CMapShader> Map;
    std::unique_ptr<CParticleShader> Particle;
};

// Makes, stores and creates the four sets in order from `source`. 1 when all
// four were made; 0 at the first that was not, with the program-wide error
// code set to 6 (sky), 7 (structures), 8 (terrain) or 9 (particles) and the
// remaining sets not made.
int CreateShaderSets(ShaderSets* sets, IShaderProgramSource* source);

// Releases and deletes the sets in the order sky, structures, terrain,
// particles; absent ones are skipped.
void ReleaseShaderSets(ShaderSets* sets);
