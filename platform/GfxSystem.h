#pragma once
// The graphics system object: the adapters and the device factory in one,
// made once by start-up. It answers the display questions through the
// installed display adapters (CreateDisplayAdapters) and makes devices on
// the OpenGL back end, or on the recording one when asked.
#include "platform/DisplayAdapters.h"
#include "platform/GfxDevice.h"

#include <functional>
#include <memory>

class GfxSystem {
public:
    // Null when the display hardware cannot be reached (no adapters).
    static std::unique_ptr<GfxSystem> Create(GfxBackendKind kind = GfxBackendKind::OpenGL);

    GfxBackendKind Kind() const { return m_Kind; }
    uint32_t GetAdapterCount();
    bool GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode);
    uint32_t GetAdapterModeCount(uint32_t adapter, int32_t format);
    bool EnumAdapterModes(uint32_t adapter, int32_t format, uint32_t index, DisplayMode* mode);
    // Whether a depth-stencil format can be made on a display of a format.
    bool CheckDepthFormat(uint32_t adapter, int32_t adapterFormat, int32_t depthFormat);
    bool CheckDepthStencilMatch(uint32_t adapter, int32_t adapterFormat, int32_t renderTargetFormat,
                                int32_t depthFormat);
    // Whether a multisample type works for a surface format; `qualityLevels`
    // (when given) receives how many quality levels it has.
    bool CheckDeviceMultiSampleType(uint32_t adapter, int32_t surfaceFormat, bool windowed, int32_t type,
                                    uint32_t* qualityLevels);
    bool GetDeviceCaps(uint32_t adapter, DisplayAdapterCaps* caps);

    // Makes a device on an adapter for a window with the parameters.
    GfxResult CreateDevice(uint32_t adapter, SDL_Window* window, uint32_t behaviourFlags,
                           GfxPresentParameters* params, std::unique_ptr<GfxDevice>* device);

    // Tests: decides whether a device of these parameters can be made (on
    // top of what the back end itself allows).
    using DeviceFilter = std::function<bool(uint32_t adapter, const GfxPresentParameters& params)>;
    void SetDeviceFilter(DeviceFilter filter) { m_Filter = std::move(filter); }
    // Tests: decides whether the devices made from now on can make a render
    // target or depth-stencil surface of a description.
    void SetSurfaceFilter(GfxSurfaceFilter filter) { m_SurfaceFilter = std::move(filter); }

    IDisplayAdapters* Adapters() const { return m_Adapters.get(); }

private:
    GfxSystem() = default;
    GfxBackendKind m_Kind = GfxBackendKind::OpenGL;
    std::shared_ptr<IDisplayAdapters> m_Adapters;
    DeviceFilter m_Filter;
    GfxSurfaceFilter m_SurfaceFilter;
};
