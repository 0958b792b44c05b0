#pragma once
#include "platform/DisplayAdapters.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

// A display hardware description for tests: adapters with a desktop mode, mode
// lists per format and the multisample types they support. Install() makes it
// the provider of CreateDisplayAdapters() until the guard goes away.
struct FakeDisplayHardware {
    struct Adapter {
        std::string Description = "Fake adapter";
        DisplayMode Desktop{1920, 1080, 60, 22};
        bool DesktopReadable = true;
        std::map<int32_t, std::vector<DisplayMode>> Modes; // by format
        // (format, windowed, type) triples that are supported; type 0 always is.
        std::set<std::tuple<int32_t, bool, int32_t>> MultiSample;
        // Quality levels of a supported multisample type (1 when not listed).
        std::map<int32_t, uint32_t> MultiSampleQuality;
        // Depth-stencil formats that can be made, whatever the display format.
        std::set<int32_t> DepthFormats{kDepthFormatD32, kDepthFormatD24X8, kDepthFormatD16};
        DisplayAdapterCaps Caps{MakeVertexProgramVersion(3, 0), MakePixelProgramVersion(3, 0), 0xFFFFFF, 4096,
                                4096, 256, 64.0f};
    };
    std::vector<Adapter> Adapters;
    int Created = 0; // enumeration objects made

    static FakeDisplayHardware OneAdapter()
    {
        FakeDisplayHardware hw;
        hw.Adapters.emplace_back();
        return hw;
    }

    // Adds modes of `format` to an adapter, all at `refresh` Hz.
    void AddModes(size_t adapter, int32_t format, std::vector<std::pair<uint32_t, uint32_t>> sizes,
                  uint32_t refresh = 60)
    {
        for (auto [w, h] : sizes)
            Adapters[adapter].Modes[format].push_back(DisplayMode{w, h, refresh, format});
    }
    void AllowMultiSample(size_t adapter, int32_t format, bool windowed, int32_t type)
    {
        Adapters[adapter].MultiSample.insert({format, windowed, type});
    }

    class Enumeration : public IDisplayAdapters {
    public:
        explicit Enumeration(FakeDisplayHardware* hw) : m_Hw(hw) {}
        uint32_t GetAdapterCount() override { return static_cast<uint32_t>(m_Hw->Adapters.size()); }
        std::string GetAdapterDescription(uint32_t a) override
        {
            return a < m_Hw->Adapters.size() ? m_Hw->Adapters[a].Description : std::string();
        }
        bool GetAdapterDisplayMode(uint32_t a, DisplayMode* mode) override
        {
            if (a >= m_Hw->Adapters.size() || !m_Hw->Adapters[a].DesktopReadable)
                return false;
            *mode = m_Hw->Adapters[a].Desktop;
            return true;
        }
        uint32_t GetAdapterModeCount(uint32_t a, int32_t format) override
        {
            if (a >= m_Hw->Adapters.size())
                return 0;
            auto it = m_Hw->Adapters[a].Modes.find(format);
            return it == m_Hw->Adapters[a].Modes.end() ? 0 : static_cast<uint32_t>(it->second.size());
        }
        bool EnumAdapterModes(uint32_t a, int32_t format, uint32_t index, DisplayMode* mode) override
        {
            if (index >= GetAdapterModeCount(a, format))
                return false;
            *mode = m_Hw->Adapters[a].Modes[format][index];
            return true;
        }
        bool CheckDeviceMultiSampleType(uint32_t a, int32_t format, bool windowed, int32_t type) override
        {
            if (a >= m_Hw->Adapters.size())
                return false;
            if (type == 0)
                return true;
            return m_Hw->Adapters[a].MultiSample.count({format, windowed, type}) != 0;
        }
        uint32_t GetMultiSampleQualityLevels(uint32_t a, int32_t format, bool windowed, int32_t type) override
        {
            if (!CheckDeviceMultiSampleType(a, format, windowed, type))
                return 0;
            auto it = m_Hw->Adapters[a].MultiSampleQuality.find(type);
            return it == m_Hw->Adapters[a].MultiSampleQuality.end() ? 1u : it->second;
        }
        bool CheckDepthStencilFormat(uint32_t a, int32_t, int32_t depthFormat) override
        {
            return a < m_Hw->Adapters.size() && m_Hw->Adapters[a].DepthFormats.count(depthFormat) != 0;
        }
        bool GetDeviceCaps(uint32_t a, DisplayAdapterCaps* caps) override
        {
            if (a >= m_Hw->Adapters.size())
                return false;
            *caps = m_Hw->Adapters[a].Caps;
            return true;
        }

    private:
        FakeDisplayHardware* m_Hw;
    };

    // Keeps this hardware installed as the provider for the guard's life.
    class Installed {
    public:
        explicit Installed(FakeDisplayHardware* hw)
        {
            m_Previous = SetDisplayAdaptersFactory([hw]() -> std::unique_ptr<IDisplayAdapters> {
                ++hw->Created;
                return std::make_unique<Enumeration>(hw);
            });
        }
        ~Installed() { SetDisplayAdaptersFactory(m_Previous); }
        Installed(const Installed&) = delete;
        Installed& operator=(const Installed&) = delete;

    private:
        DisplayAdaptersFactory m_Previous;
    };
    Installed Install() { return Installed(this); }
};

// No display hardware at all: CreateDisplayAdapters() gives null.
class NoDisplayHardware {
public:
    NoDisplayHardware() { m_Previous = SetDisplayAdaptersFactory(nullptr); }
    ~NoDisplayHardware() { SetDisplayAdaptersFactory(m_Previous); }

private:
    DisplayAdaptersFactory m_Previous;
};
