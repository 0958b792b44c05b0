/*
 * Connects the shader sets to the graphics device: programs are made from archive entries by name,
 * then set and given constants through g_pD3DDevice. InstallGfxShaderDevice must run before shader
 * calls can reach this device. While the device pointer is null, the setters do nothing.
 */
#include "render/ArchiveShaderPrograms.h"

#include "Common/CDirectGraphics.h"
#include "render/ShaderArchive.h"

#include <string>

GfxShaderProgram::~GfxShaderProgram()
{
    GfxSafeRelease(m_Shader);
}

std::unique_ptr<ShaderProgram> ArchiveProgramSource::CreateProgram(ShaderProgramKind kind, std::string_view name)
{
    // The view need not end in a zero, so a string is made for the C-style calls.
    const std::string entry(name);
    GfxShader* shader = nullptr;
    const int made = kind == ShaderProgramKind::Pixel ? CreatePixelShaderFromArchive(entry.c_str(), &shader)
                                                      : CreateVertexShaderFromArchive(entry.c_str(), &shader);
    if (!made || !shader)
        return nullptr;
    return std::make_unique<GfxShaderProgram>(shader);
}

namespace {
GfxShader* ShaderOf(ShaderProgram* program)
{
    // A null program, or one of another class, gives null, and the device is then set to no
    // shader.
    auto* p = dynamic_cast<GfxShaderProgram*>(program);
    return p ? p->Get() : nullptr;
}
} // namespace

void GfxShaderDevice::SetVertexProgram(ShaderProgram* program)
{
    if (g_pD3DDevice)
        g_pD3DDevice->SetVertexShader(ShaderOf(program));
}

void GfxShaderDevice::SetPixelProgram(ShaderProgram* program)
{
    if (g_pD3DDevice)
        g_pD3DDevice->SetPixelShader(ShaderOf(program));
}

void GfxShaderDevice::SetVertexConstants(uint32_t first, const float* values, uint32_t registers)
{
    if (g_pD3DDevice)
        g_pD3DDevice->SetVertexShaderConstantF(first, values, registers);
}

void GfxShaderDevice::SetPixelConstants(uint32_t first, const float* values, uint32_t registers)
{
    if (g_pD3DDevice)
        g_pD3DDevice->SetPixelShaderConstantF(first, values, registers);
}

void InstallGfxShaderDevice()
{
    // Static because SetShaderDevice is given its address.
    static GfxShaderDevice device;
    SetShaderDevice(&device);
}
