/*
 * Answers display questions by passing them to one IDisplayAdapters object, and makes devices for
 * the chosen back end. Create builds a system only when it has adapters, so the other methods use
 * m_Adapters without a null test. CreateDevice checks its arguments, the multisample type and the
 * optional filter, in that order, before it asks GfxDevice for the device.
 */
#include "platform/GfxSystem.h"

std::unique_ptr<GfxSystem> GfxSystem::Create(GfxBackendKind kind)
{
    std::unique_ptr<IDisplayAdapters> adapters = CreateDisplayAdapters();
    if (!adapters)
        return nullptr;
    // The constructor is private, which rules out std::make_unique here.
    std::unique_ptr<GfxSystem> system(new GfxSystem);
    system->m_Kind = kind;
    system->m_Adapters = std::move(adapters);
    return system;
}

uint32_t GfxSystem::GetAdapterCount()
{
    return m_Adapters->GetAdapterCount();
}

bool GfxSystem::GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode)
{
    return m_Adapters->GetAdapterDisplayMode(adapter, mode);
}

uint32_t GfxSystem::GetAdapterModeCount(uint32_t adapter, int32_t format)
{
    return m_Adapters->GetAdapterModeCount(adapter, format);
}

bool GfxSystem::EnumAdapterModes(uint32_t adapter, int32_t format, uint32_t index, DisplayMode* mode)
{
    return m_Adapters->EnumAdapterModes(adapter, format, index, mode);
}

bool GfxSystem::CheckDepthFormat(uint32_t adapter, int32_t adapterFormat, int32_t depthFormat)
{
    return m_Adapters->CheckDepthStencilFormat(adapter, adapterFormat, depthFormat);
}

bool GfxSystem::CheckDepthStencilMatch(uint32_t adapter, int32_t adapterFormat, int32_t renderTargetFormat,
                                       int32_t depthFormat)
{
    return m_Adapters->CheckDepthStencilMatch(adapter, adapterFormat, renderTargetFormat, depthFormat);
}

bool GfxSystem::CheckDeviceMultiSampleType(uint32_t adapter, int32_t surfaceFormat, bool windowed, int32_t type,
                                           uint32_t* qualityLevels)
{
    // Zero levels stands for an unsupported type, so one query gives both the count and the
    // answer.
    const uint32_t levels = m_Adapters->GetMultiSampleQualityLevels(adapter, surfaceFormat, windowed, type);
    if (qualityLevels)
        *qualityLevels = levels;
    return levels != 0;
}

bool GfxSystem::GetDeviceCaps(uint32_t adapter, DisplayAdapterCaps* caps)
{
    return m_Adapters->GetDeviceCaps(adapter, caps);
}

GfxResult GfxSystem::CreateDevice(uint32_t adapter, SDL_Window* window, uint32_t behaviourFlags,
                                  GfxPresentParameters* params, std::unique_ptr<GfxDevice>* device)
{
    if (!params || !device)
        return kGfxErrInvalidCall;
    // A device the caller still holds here is destroyed before the checks that follow, so those
    // failures leave the pointer null.
    device->reset();
    if (adapter >= m_Adapters->GetAdapterCount())
        return kGfxErrInvalidCall;
    if (params->MultiSampleType != 0 &&
        !m_Adapters->CheckDeviceMultiSampleType(adapter, params->BackBufferFormat, params->Windowed,
                                                params->MultiSampleType))
        return kGfxErrInvalidCall;
    if (m_Filter && !m_Filter(adapter, *params))
        return kGfxErrNotAvailable;
    GfxResult r = GfxDevice::Create(m_Kind, m_Adapters, adapter, window, behaviourFlags, *params, device);
    // The filter reaches the device only after GfxDevice::Create has returned, so it has no say in
    // what that call makes.
    if (GfxSucceeded(r) && m_SurfaceFilter)
        (*device)->SetSurfaceFilter(m_SurfaceFilter);
    return r;
}
