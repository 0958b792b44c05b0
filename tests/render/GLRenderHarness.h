#pragma once
// For the tests that draw with our programs: a device of the asked size (on
// OpenGL, or on the recording back end over fake display hardware) in a
// temporary folder that holds a copy of the generated shader archive,
// loaded.
#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "platform/GfxPng.h"
#include "platform/PlatPath.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/ShaderArchive.h"

#include "support/FakeDisplayAdapters.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class GLRenderHarness {
public:
    GLRenderHarness() : m_Dir(true) {}
    ~GLRenderHarness()
    {
        FreeShaderArchive();
        CDirectGraphics::GetInstance()->Release();
        m_FakeInstalled.reset();
        if (m_Installed)
            SetDisplayAdaptersFactory(m_Previous);
        *GetAppErrorCode() = 0;
    }
    GLRenderHarness(const GLRenderHarness&) = delete;
    GLRenderHarness& operator=(const GLRenderHarness&) = delete;

    // Makes the device (windowed, X8R8G8B8) and loads the archive copy.
    // Checked with ASSERT_NO_FATAL_FAILURE.
    void Start(uint32_t width, uint32_t height, GfxBackendKind kind = GfxBackendKind::OpenGL)
    {
        *GetAppErrorCode() = 0;
        FreeShaderArchive();
        m_Previous = SetDisplayAdaptersFactory(nullptr);
        m_Installed = true;
        if (kind == GfxBackendKind::OpenGL) {
            InstallSdlDisplayAdapters();
        } else {
            m_Fake = FakeDisplayHardware::OneAdapter();
            m_Fake.AddModes(0, kDisplayFormatX8R8G8B8, {{width, height}});
            m_FakeInstalled = std::make_unique<FakeDisplayHardware::Installed>(&m_Fake);
        }
        std::filesystem::create_directories("data");
        std::filesystem::copy_file(PlatResolvePath(std::string(DOVRIN_RUN_DIR) + "/data/Shader.bin"),
                                   "data/Shader.bin");
        ASSERT_EQ(LoadShaderArchive(GetShaderArchive()), 1);
        ASSERT_TRUE(CreateGraphicsSystem(kind));
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, width, height, kFmtX8R8G8B8, 0, 0,
                                                     kind == GfxBackendKind::OpenGL);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_NE(g_pD3DDevice, nullptr);
    }

    const TempDir& Dir() const { return m_Dir; }

private:
    TempDir m_Dir;
    DisplayAdaptersFactory m_Previous = nullptr;
    bool m_Installed = false;
    FakeDisplayHardware m_Fake;
    std::unique_ptr<FakeDisplayHardware::Installed> m_FakeInstalled;
};

// Saves the viewport's part of the back buffer (the back buffer can be
// larger, as large as the screen) as "<build>/screenshots/<stem>-<video
// driver>.png".
inline bool SaveViewportScreenshot(const std::string& stem)
{
    const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    const std::string name = stem + "-" + (driver ? driver : "default") + ".png";
    std::vector<uint8_t> pixels;
    uint32_t width = 0, height = 0;
    GfxViewport viewport;
    if (!g_pD3DDevice || !g_pD3DDevice->ReadBackBuffer(&pixels, &width, &height) ||
        GfxFailed(g_pD3DDevice->GetViewport(&viewport)) || viewport.X + viewport.Width > width ||
        viewport.Y + viewport.Height > height)
        return false;
    const uint8_t* first = pixels.data() + (static_cast<size_t>(viewport.Y) * width + viewport.X) * 4;
    return GfxWritePng((shots / name).string(), first, viewport.Width, viewport.Height, width * 4);
}
