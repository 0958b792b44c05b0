#pragma once
// For the tests that draw with our programs: a device of the asked size (on
// OpenGL, or on the recording back end over fake display hardware) in a
// temporary folder that holds a copy of the generated shader archive,
// loaded.
#include "Common/CDirectGraphics.h"
#include "app/AppError.h"
#include "platform/PlatPath.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/ShaderArchive.h"

#include "support/FakeDisplayAdapters.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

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

// The folder the drawing tests save their screenshots in.
inline std::filesystem::path ScreenshotFolder()
{
    const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    return shots;
}
