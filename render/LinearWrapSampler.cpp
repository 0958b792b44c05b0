/*
 * Sets six states of sampler 0 one by one without saving the earlier values, so a caller that
 * needs those must set them again.
 */
#include "render/LinearWrapSampler.h"

#include "platform/GfxDevice.h"

void SetLinearWrapSampler(GfxDevice& device)
{
    device.SetSamplerState(0, kSampMinFilter, kFilterLinear);
    device.SetSamplerState(0, kSampMagFilter, kFilterLinear);
    device.SetSamplerState(0, kSampMipFilter, kFilterLinear);
    device.SetSamplerState(0, kSampAddressU, kAddressWrap);
    device.SetSamplerState(0, kSampAddressV, kAddressWrap);
    device.SetSamplerState(0, kSampAddressW, kAddressWrap);
}
