#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Display formats, as the raw numbers the settings file stores.
constexpr int32_t kDisplayFormatX8R8G8B8 = 22;
constexpr int32_t kDisplayFormatR5G6B5 = 23;
constexpr int32_t kDisplayFormatP8 = 41;

// Depth-stencil formats, raw numbers as well.
constexpr int32_t kDepthFormatD32 = 71;
constexpr int32_t kDepthFormatD24S8 = 75;
constexpr int32_t kDepthFormatD24X8 = 77;
constexpr int32_t kDepthFormatD16 = 80;

// Program model numbers as the device reports them: the low 16 bits are
// major << 8 | minor, as in 0x0200 for version 2.0.
constexpr uint32_t kVertexProgramVersionTag = 0xFFFE0000u;
constexpr uint32_t kPixelProgramVersionTag = 0xFFFF0000u;
constexpr uint32_t MakeVertexProgramVersion(uint32_t major, uint32_t minor)
{
    return kVertexProgramVersionTag | (major << 8) | minor;
}
constexpr uint32_t MakePixelProgramVersion(uint32_t major, uint32_t minor)
{
    return kPixelProgramVersionTag | (major << 8) | minor;
}
// True when a reported version is at least major.minor.
constexpr bool ProgramVersionAtLeast(uint32_t version, uint32_t major, uint32_t minor)
{
    return (version & 0xFFFFu) >= ((major << 8) | minor);
}

// What a device made on an adapter can do, as far as the programs ask.
struct DisplayAdapterCaps {
    uint32_t VertexShaderVersion = 0;
    uint32_t PixelShaderVersion = 0;
    uint32_t MaxVertexIndex = 0;
    uint32_t MaxTextureWidth = 0;
    uint32_t MaxTextureHeight = 0;
    uint32_t MaxVertexShaderConst = 0;
    float MaxPointSize = 1.0f;
};

struct DisplayMode {
    uint32_t Width = 0;
    uint32_t Height = 0;
    uint32_t RefreshRate = 0;
    int32_t Format = 0;
};

// The questions the programs ask of the display hardware before a device
// exists: which adapters there are, their current (desktop) mode, the modes
// they offer in a format, and whether a multisample type can be used. One
// object stands for one enumeration of the hardware; the settings code makes
// a fresh one for each question and drops it afterwards.
class IDisplayAdapters {
public:
    virtual ~IDisplayAdapters() = default;
    virtual uint32_t GetAdapterCount() = 0;
    virtual std::string GetAdapterDescription(uint32_t adapter) = 0;
    virtual bool GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) = 0;
    virtual uint32_t GetAdapterModeCount(uint32_t adapter, int32_t format) = 0;
    virtual bool EnumAdapterModes(uint32_t adapter, int32_t format, uint32_t index, DisplayMode* mode) = 0;
    // `type` is the raw multisample number: 0 none, 2 to 16 samples.
    virtual bool CheckDeviceMultiSampleType(uint32_t adapter, int32_t surfaceFormat, bool windowed,
                                            int32_t type) = 0;

    // The questions of device creation. The defaults answer as hardware that
    // offers nothing; real providers and fakes override them.

    // Number of quality levels of a multisample type (0 when unsupported).
    virtual uint32_t GetMultiSampleQualityLevels(uint32_t adapter, int32_t surfaceFormat, bool windowed,
                                                 int32_t type)
    {
        return CheckDeviceMultiSampleType(adapter, surfaceFormat, windowed, type) ? 1u : 0u;
    }
    // True when `depthFormat` can be made as a depth-stencil surface on a
    // display of `adapterFormat`.
    virtual bool CheckDepthStencilFormat(uint32_t adapter, int32_t adapterFormat, int32_t depthFormat)
    {
        (void)adapter;
        (void)adapterFormat;
        (void)depthFormat;
        return false;
    }
    // True when a depth-stencil surface of `depthFormat` can be used with a
    // render target of `renderTargetFormat`.
    virtual bool CheckDepthStencilMatch(uint32_t adapter, int32_t adapterFormat, int32_t renderTargetFormat,
                                        int32_t depthFormat)
    {
        (void)renderTargetFormat;
        return CheckDepthStencilFormat(adapter, adapterFormat, depthFormat);
    }
    // Fills the capabilities of a device on the adapter; false when unknown.
    virtual bool GetDeviceCaps(uint32_t adapter, DisplayAdapterCaps* caps)
    {
        (void)adapter;
        (void)caps;
        return false;
    }
};

// Makes the enumeration object, or null when the display hardware cannot be
// reached. Until a provider is installed there is none.
std::unique_ptr<IDisplayAdapters> CreateDisplayAdapters();

using DisplayAdaptersFactory = std::function<std::unique_ptr<IDisplayAdapters>()>;
// Installs the provider (the graphics layer at start-up, a fake in tests).
// Returns the previous one.
DisplayAdaptersFactory SetDisplayAdaptersFactory(DisplayAdaptersFactory factory);
