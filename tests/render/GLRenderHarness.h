#pragma once
// For the tests that draw with our programs on OpenGL: a device of the
// asked size in a temporary folder that holds a copy of the generated
// shader archive, loaded.
#include "Common/CDirectGraphics.h"
#include "app/AppError.h"
#include "platform/PlatPath.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/ShaderArchive.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class GLRenderHarness {
public:
    GLRenderHarness() : m_Dir(true) {}
    ~GLRenderHarness()
    {
        FreeShaderArchive();
        CDirectGraphics::GetInstance()->Release();
        if (m_Installed)
            SetDisplayAdaptersFactory(m_Previous);
        *GetAppErrorCode() = 0;
    }
    GLRenderHarness(const GLRenderHarness&) = delete;
    GLRenderHarness& operator=(const GLRenderHarness&) = delete;

    // Makes the device (windowed, X8R8G8B8) and loads the archive copy.
    // Checked with ASSERT_NO_FATAL_FAILURE.
    void Start(uint32_t width, uint32_t height)
    {
        *GetAppErrorCode() = 0;
        FreeShaderArchive();
        m_Previous = SetDisplayAdaptersFactory(nullptr);
        m_Installed = true;
        InstallSdlDisplayAdapters();
        std::filesystem::create_directories("data");
        std::filesystem::copy_file(PlatResolvePath(std::string(DOVRIN_RUN_DIR) + "/data/Shader.bin"),
                                   "data/Shader.bin");
        ASSERT_EQ(LoadShaderArchive(GetShaderArchive()), 1);
        ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::OpenGL));
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, width, height, kFmtX8R8G8B8, 0, 0, true);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_NE(g_pD3DDevice, nullptr);
    }

    const TempDir& Dir() const { return m_Dir; }

private:
    TempDir m_Dir;
    DisplayAdaptersFactory m_Previous = nullptr;
    bool m_Installed = false;
};

// The folder the drawing tests save their screenshots in.
inline std::filesystem::path ScreenshotFolder()
{
    const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    return shots;
}
