#pragma once
// For the tests that start the graphics library object on OpenGL: a device
// of the asked size over the SDL display adapters, a run folder with the
// sample data (GLibTestSupport.h) and g_pGLib started in it.
#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/GLib.h"

#include "GLibTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

class GLibGLSession {
public:
    GLibGLSession() = default;
    GLibGLSession(const GLibGLSession&) = delete;
    GLibGLSession& operator=(const GLibGLSession&) = delete;

    // Checked with ASSERT_NO_FATAL_FAILURE. With `loadPackages` the resource
    // packages are loaded too.
    void Start(uint32_t width, uint32_t height, bool loadPackages)
    {
        *GetAppErrorCode() = 0;
        m_Previous = SetDisplayAdaptersFactory(nullptr);
        InstallSdlDisplayAdapters();
        ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::OpenGL));
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, width, height, 22, 0, 0, true);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_NE(g_pD3DDevice, nullptr);
        m_Folder = std::make_unique<GLibRunFolder>();
        g_pGLib = new GLib();
        ASSERT_EQ(g_pGLib->Init(), 1);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        if (loadPackages) {
            ASSERT_EQ(g_pGLib->LoadResourcePackages(), 1);
        }
    }

    // The library object, the folder and the device go; the display adapters
    // are as before Start. Safe after a Start that failed part way.
    void Stop()
    {
        delete g_pGLib;
        g_pGLib = nullptr;
        m_Folder.reset();
        CDirectGraphics::GetInstance()->Release();
        SetDisplayAdaptersFactory(m_Previous);
        *GetAppErrorCode() = 0;
    }

private:
    DisplayAdaptersFactory m_Previous = nullptr;
    std::unique_ptr<GLibRunFolder> m_Folder;
};
