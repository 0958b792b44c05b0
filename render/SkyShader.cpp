/*
 * Loads the sky pass's vertex and pixel programs from a table into one slot array through the base
 * class helpers, and releases them together.
 */
#include "render/SkyShader.h"

#include <iterator>

namespace {

constexpr ShaderProgramEntry kSkyLoadOrder[] = {
    {ShaderProgramKind::Vertex, "SkyVS.bin", CSkyShader::kSkyVS},
    {ShaderProgramKind::Vertex, "StarVS.bin", CSkyShader::kStarVS},
    {ShaderProgramKind::Vertex, "SkySimpleVS.bin", CSkyShader::kSkySimpleVS},
    {ShaderProgramKind::Vertex, "StarSimpleVS.bin", CSkyShader::kStarSimpleVS},
    {ShaderProgramKind::Pixel, "SkyPS.bin", CSkyShader::kSkyPS},
    {ShaderProgramKind::Pixel, "StarPS.bin", CSkyShader::kStarPS},
};
// Catches a program added to the enum but not to the table, or the reverse; it compares counts,
// not the slot numbers.
static_assert(std::size(kSkyLoadOrder) == CSkyShader::kProgramCount);

} // namespace

CSkyShader::~CSkyShader()
{
    // Inside a destructor this call resolves to this class's own Release.
    Release();
}

const ShaderRuntimeClass* CSkyShader::GetRuntimeClass() const
{
    static const ShaderRuntimeClass runtimeClass{"CSkyShader"};
    return &runtimeClass;
}

int CSkyShader::Create(IShaderProgramSource* source)
{
    return CreatePrograms(source, kSkyLoadOrder, std::size(kSkyLoadOrder), m_Programs);
}

void CSkyShader::Release()
{
    ReleasePrograms(m_Programs, kProgramCount);
}
