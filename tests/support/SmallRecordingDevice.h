#pragma once
// A bare device of the graphics layer: 64 x 64 on the recording back end of
// one fake adapter, for the tests of what makes textures and buffers. The
// adapter stays installed while the device lives.
#include "platform/GfxDevice.h"
#include "platform/GfxSystem.h"

#include "support/FakeDisplayAdapters.h"

#include <memory>

class SmallRecordingDevice {
public:
    SmallRecordingDevice() : m_Installed(&m_Hw), m_System(GfxSystem::Create(GfxBackendKind::Recording))
    {
        GfxPresentParameters pp;
        pp.BackBufferWidth = 64;
        pp.BackBufferHeight = 64;
        pp.BackBufferFormat = kFmtX8R8G8B8;
        pp.Windowed = true;
        if (m_System)
            m_System->CreateDevice(0, nullptr, 0, &pp, &m_Device);
    }
    SmallRecordingDevice(const SmallRecordingDevice&) = delete;
    SmallRecordingDevice& operator=(const SmallRecordingDevice&) = delete;

    // Null when the device could not be made.
    GfxDevice* get() const { return m_Device.get(); }

private:
    FakeDisplayHardware m_Hw = FakeDisplayHardware::OneAdapter();
    FakeDisplayHardware::Installed m_Installed;
    std::unique_ptr<GfxSystem> m_System;
    std::unique_ptr<GfxDevice> m_Device;
};
