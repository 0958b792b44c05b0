#pragma once
// The shader sets' program source and shader device on the graphics layer:
// programs are made by the graphics device from the shader archive's
// entries, and are set and fed constants through the same device.
#include "platform/GfxResources.h"
#include "render/ShaderDevice.h"

// One program of the graphics device; destroying it releases the program.
class GfxShaderProgram : public ShaderProgram {
public:
    // Takes over the reference to `shader`.
    explicit GfxShaderProgram(GfxShader* shader) : m_Shader(shader) {}
    ~GfxShaderProgram() override;
    GfxShaderProgram(const GfxShaderProgram&) = delete;
    GfxShaderProgram& operator=(const GfxShaderProgram&) = delete;
    GfxShader* Get() const { return m_Shader; }

private:
    GfxShader* m_Shader;
};

// Programs from the entries of the loaded shader archive.
class ArchiveProgramSource : public IShaderProgramSource {
public:
    std::unique_ptr<ShaderProgram> CreateProgram(ShaderProgramKind kind, std::string_view name) override;
};

// The graphics device (g_pD3DDevice) as the shader device.
class GfxShaderDevice : public IShaderDevice {
public:
    void SetVertexProgram(ShaderProgram* program) override;
    void SetPixelProgram(ShaderProgram* program) override;
    void SetVertexConstants(uint32_t first, const float* values, uint32_t registers) override;
    void SetPixelConstants(uint32_t first, const float* values, uint32_t registers) override;
};

// Makes the process-wide GfxShaderDevice the shader device (start-up).
void InstallGfxShaderDevice();
