/*
 * Loads a pixel constant through the current shader device, so it has an effect only once a device
 * is installed.
 */
#include "render/ShaderConstantDefaults.h"

#include "render/ShaderDevice.h"

void SetDefaultShaderConstants()
{
    const float opaque[4] = {1.0f, 0.0f, 0.0f, 0.0f};
    SetPixelShaderConstant4(23, opaque);
}
