#pragma once
// The graphics library object on a recording device of 1024 x 768, made in
// a run folder of the sample data.
#include "Common/CDirectGraphics.h"
#include "render/GLib.h"
#include "settings/AppProfile.h"

#include "GLibTestSupport.h"
#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <memory>

class GLibFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        m_SavedMipmap = GetAppProfile().Mipmap;
        m_SavedTextureLevel = GetAppProfile().TextureLevel;
        m_SavedSimple = GetAppProfile().Simple;
        ASSERT_TRUE(m_Device.Create());
    }
    void TearDown() override
    {
        DeleteGLib();
        EXPECT_EQ(g_DeviceObjectList, nullptr);
        Folder.reset();
        m_Device.Release();
        GetAppProfile().Mipmap = m_SavedMipmap;
        GetAppProfile().TextureLevel = m_SavedTextureLevel;
        GetAppProfile().Simple = m_SavedSimple;
        *GetAppErrorCode() = 0;
    }

    // The folder first, then the object in g_pGLib.
    void MakeFolder(const GLibRunFolder::Options& options) { Folder = std::make_unique<GLibRunFolder>(options); }
    void MakeFolder() { MakeFolder(FolderOptions); }
    GLib* MakeGLib()
    {
        DeleteGLib();
        g_pGLib = new GLib();
        return g_pGLib;
    }
    // Folder and object, initialised; the test stops when Init fails.
    GLib* MakeInitialised()
    {
        if (!Folder)
            MakeFolder();
        GLib* glib = MakeGLib();
        const int result = glib->Init();
        EXPECT_EQ(result, 1);
        EXPECT_EQ(*GetAppErrorCode(), 0);
        return result == 1 ? glib : nullptr;
    }
    // MakeInitialised with the resource packages loaded; null (the test
    // has failed) when either step fails.
    GLib* MakeLoaded()
    {
        GLib* glib = MakeInitialised();
        if (!glib)
            return nullptr;
        const int loaded = glib->LoadResourcePackages();
        EXPECT_EQ(loaded, 1);
        return loaded == 1 ? glib : nullptr;
    }
    void DeleteGLib()
    {
        delete g_pGLib;
        g_pGLib = nullptr;
    }

    RecordingDevice m_Device;
    FakeDisplayHardware& Hw = m_Device.Hw;
    std::unique_ptr<GLibRunFolder> Folder;
    // What MakeFolder() and MakeInitialised() put in the folder.
    GLibRunFolder::Options FolderOptions;

private:
    int32_t m_SavedMipmap = 0;
    int32_t m_SavedTextureLevel = 0;
    int32_t m_SavedSimple = 0;
};
