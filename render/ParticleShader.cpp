/*
 * Lists the three particle programs with their kinds and slots in one table, and passes that table
 * and m_Programs to the base shader's helpers for loading and release.
 */
#include "render/ParticleShader.h"

#include <iterator>

namespace {

constexpr ShaderProgramEntry kParticleLoadOrder[] = {
    {ShaderProgramKind::Vertex, "PointSpriteVS.bin", CParticleShader::kPointSpriteVS},
    {ShaderProgramKind::Vertex, "ParticleLineVS.bin", CParticleShader::kParticleLineVS},
    {ShaderProgramKind::Pixel, "ParticleLinePS.bin", CParticleShader::kParticleLinePS},
};
// A slot added to the enum without a line in the table stops the build here.
static_assert(std::size(kParticleLoadOrder) == CParticleShader::kProgramCount);

} // namespace

CParticleShader::~CParticleShader()
{
    Release();
}

const ShaderRuntimeClass* CParticleShader::GetRuntimeClass() const
{
    static const ShaderRuntimeClass runtimeClass{"CParticleShader"};
    return &runtimeClass;
}

int CParticleShader::Create(IShaderProgramSource* source)
{
    return CreatePrograms(source, kParticleLoadOrder, std::size(kParticleLoadOrder), m_Programs);
}

void CParticleShader::Release()
{
    ReleasePrograms(m_Programs, kProgramCount);
}
