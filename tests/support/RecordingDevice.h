#pragma once
// The graphics device most tests look at: the recording back end on one fake
// adapter with a 1024 x 768 mode, made through the device wrapper. Adjust Hw
// (depth formats, capabilities) before Create; it stays installed until
// Release.
#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"

#include "support/FakeDisplayAdapters.h"

#include <memory>

class RecordingDevice {
public:
    RecordingDevice() : Hw(FakeDisplayHardware::OneAdapter()) { Hw.AddModes(0, kDisplayFormatX8R8G8B8, {{1024, 768}}); }

    // Installs the adapter, makes the graphics system and the device; true
    // when the device exists.
    bool Create()
    {
        m_Installed = std::make_unique<FakeDisplayHardware::Installed>(&Hw);
        if (!CreateGraphicsSystem(GfxBackendKind::Recording))
            return false;
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, 1024, 768, kDisplayFormatX8R8G8B8, 0, 0, false);
        return g_pD3DDevice != nullptr;
    }
    // Releases the device, then the adapter.
    void Release()
    {
        CDirectGraphics::GetInstance()->Release();
        m_Installed.reset();
    }

    FakeDisplayHardware Hw;

private:
    std::unique_ptr<FakeDisplayHardware::Installed> m_Installed;
};
