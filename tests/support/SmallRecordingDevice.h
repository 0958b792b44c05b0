#pragma once
// A bare device of the graphics layer: windowed X8R8G8B8 (64 x 64 unless
// asked) on the recording back end of one fake adapter, for the tests of the
// graphics layer's own objects. The adapter stays installed while the device
// lives.
#include "platform/GfxDevice.h"
#include "platform/GfxSystem.h"

#include "support/FakeDisplayAdapters.h"

#include <cstdint>
#include <memory>

class SmallRecordingDevice {
public:
    explicit SmallRecordingDevice(uint32_t width = 64, uint32_t height = 64)
        : m_Installed(&m_Hw), m_System(GfxSystem::Create(GfxBackendKind::Recording))
    {
        GfxPresentParameters pp;
        pp.BackBufferWidth = width;
        pp.BackBufferHeight = height;
        pp.BackBufferFormat = kFmtX8R8G8B8;
        pp.Windowed = true;
        if (m_System)
            m_System->CreateDevice(0, nullptr, 0, &pp, &m_Device);
    }
    SmallRecordingDevice(const SmallRecordingDevice&) = delete;
    SmallRecordingDevice& operator=(const SmallRecordingDevice&) = delete;

    // Null when the device could not be made.
    GfxDevice* get() const { return m_Device.get(); }
    GfxDevice* operator->() const { return m_Device.get(); }

private:
    FakeDisplayHardware m_Hw = FakeDisplayHardware::OneAdapter();
    FakeDisplayHardware::Installed m_Installed;
    std::unique_ptr<GfxSystem> m_System;
    std::unique_ptr<GfxDevice> m_Device;
};
