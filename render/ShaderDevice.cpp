/*
 * Keeps one current shader device for the renderer and forwards single-register loads to it.
 * Callers need no null test, because a do-nothing device stands in while none is installed.
 */
#include "render/ShaderDevice.h"

namespace {

class NullShaderDevice : public IShaderDevice {
public:
    void SetVertexProgram(ShaderProgram*) override {}
    void SetPixelProgram(ShaderProgram*) override {}
    void SetVertexConstants(uint32_t, const float*, uint32_t) override {}
    void SetPixelConstants(uint32_t, const float*, uint32_t) override {}
};

NullShaderDevice g_NullShaderDevice;
IShaderDevice* g_pShaderDevice = nullptr;

} // namespace

void SetShaderDevice(IShaderDevice* device)
{
    // Only the pointer is kept, so the owner must keep the device alive until another one, or
    // null, is installed.
    g_pShaderDevice = device;
}

IShaderDevice& GetShaderDevice()
{
    return g_pShaderDevice != nullptr ? *g_pShaderDevice : g_NullShaderDevice;
}

void SetVertexShaderConstant4(uint32_t reg, const float* values)
{
    GetShaderDevice().SetVertexConstants(reg, values, 1);
}

void SetPixelShaderConstant4(uint32_t reg, const float* values)
{
    GetShaderDevice().SetPixelConstants(reg, values, 1);
}
