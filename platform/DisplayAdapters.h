#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// Display formats, as the raw numbers the settings file stores.
constexpr int32_t kDisplayFormatX8R8G8B8 = 22;
constexpr int32_t kDisplayFormatR5G6B5 = 23;
constexpr int32_t kDisplayFormatP8 = 41;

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
};

// Makes the enumeration object, or null when the display hardware cannot be
// reached. Until a provider is installed there is none.
std::unique_ptr<IDisplayAdapters> CreateDisplayAdapters();

using DisplayAdaptersFactory = std::function<std::unique_ptr<IDisplayAdapters>()>;
// Installs the provider (the graphics layer at start-up, a fake in tests).
// Returns the previous one.
DisplayAdaptersFactory SetDisplayAdaptersFactory(DisplayAdaptersFactory factory);
