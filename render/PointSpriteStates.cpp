/*
 * Brackets a point-sprite draw with device state. The size pair saves the device's largest point
 * size in file-level variables and puts it back, so each begin needs its end; the particle pair
 * writes fixed values and remembers nothing.
 */
#include "render/PointSpriteStates.h"

#include "Common/CDirectGraphics.h"
#include "render/ShaderDevice.h"

#include <cstring>

namespace {

// The reference screen's height the sizes are given for.
constexpr float kReferenceHeight = 720.0f;
// As large as any point the program may ask for.
constexpr float kLargestPoint = 8192.0f;

uint32_t g_SavedPointSizeMax = 0;
bool g_Saved = false;

uint32_t FloatBits(float value)
{
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    return bits;
}

} // namespace

void BeginPointSpriteSize(float pointSize)
{
    float height = kReferenceHeight;
    if (GfxDevice* device = g_pD3DDevice) {
        GfxViewport viewport;
        if (GfxSucceeded(device->GetViewport(&viewport)) && viewport.Height > 0)
            height = static_cast<float>(viewport.Height);
        // A second begin before the end must not save again, or it would store the raised limit as
        // the one to restore.
        if (!g_Saved) {
            device->GetRenderState(kRsPointSizeMax, &g_SavedPointSizeMax);
            g_Saved = true;
        }
        device->SetRenderState(kRsPointSizeMax, FloatBits(kLargestPoint));
    }
    // A size of 10 on a 1080-high viewport loads 15; without a device or a usable viewport the
    // height stays 720 and the size is unscaled.
    const float size[4] = {pointSize * height / kReferenceHeight, 0.0f, 0.0f, 0.0f};
    SetVertexShaderConstant4(kPointSpriteSizeRegister, size);
}

void EndPointSpriteSize()
{
    if (GfxDevice* device = g_pD3DDevice; device && g_Saved)
        device->SetRenderState(kRsPointSizeMax, g_SavedPointSizeMax);
    // Cleared even without a device, so the next begin reads the limit afresh.
    g_Saved = false;
}

void BeginParticleStates(GfxDevice* d)
{
    d->SetRenderState(kRsZEnable, 1);
    d->SetRenderState(kRsZWriteEnable, 0);
    d->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    // Adding gives the same sum in any draw order, so the points need no sorting.
    d->SetRenderState(kRsDestBlend, kBlendOne);
    d->SetRenderState(kRsAlphaTestEnable, 0);
    d->SetSamplerState(0, kSampMinFilter, kFilterLinear);
    d->SetSamplerState(0, kSampMagFilter, kFilterLinear);
    d->SetSamplerState(0, kSampMipFilter, kFilterLinear);
    d->SetSamplerState(0, kSampAddressU, kAddressClamp);
    d->SetSamplerState(0, kSampAddressV, kAddressClamp);
}

void EndParticleStates(GfxDevice* d)
{
    d->SetTexture(0, nullptr);
    // Fixed values, not those found before the pass; sampler 0 keeps its linear filtering and
    // clamping.
    d->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    d->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    d->SetRenderState(kRsAlphaTestEnable, 1);
    d->SetRenderState(kRsZEnable, 1);
    d->SetRenderState(kRsZWriteEnable, 1);
}
