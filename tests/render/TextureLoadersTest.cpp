/*
 * Checks which pixel format and how many mipmap levels a texture gets when it is loaded from
 * memory or from a file, and which inputs are refused. The fixture makes a small recording device,
 * puts it in g_pD3DDevice for the loaders to use, and keeps the previous pointer and the two
 * texture settings for TearDown. A test writes the settings into the shared profile, loads a tiny
 * picture, reads back its format and levels, and releases it.
 */
#include "render/TextureLoaders.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxSystem.h"
#include "settings/AppProfile.h"

#include "support/FakeDisplayAdapters.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// A 4 x 4 true-colour TGA, top row first.
std::vector<uint8_t> SmallTga()
{
    std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 4, 0, 32, 0x28};
    for (int i = 0; i < 16; ++i)
        for (uint8_t v : {0x10, 0x20, 0x30, 0xFF})
            b.push_back(v);
    return b;
}

// A device on the recording back end as the program's device, and the
// settings' texture keys, both restored afterwards.
class TextureLoadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Installed = std::make_unique<FakeDisplayHardware::Installed>(&m_Hw);
        m_System = GfxSystem::Create(GfxBackendKind::Recording);
        GfxPresentParameters pp;
        pp.BackBufferWidth = 64;
        pp.BackBufferHeight = 64;
        pp.BackBufferFormat = kFmtX8R8G8B8;
        pp.Windowed = true;
        ASSERT_EQ(m_System->CreateDevice(0, nullptr, 0, &pp, &m_Device), kGfxOk);
        m_SavedDevice = g_pD3DDevice;
        // m_Device stays the owner; the global is a plain pointer, put back in TearDown before the
        // fixture's members destroy the device.
        g_pD3DDevice = m_Device.get();
        m_SavedLevel = GetAppProfile().TextureLevel;
        m_SavedMipmap = GetAppProfile().Mipmap;
    }
    void TearDown() override
    {
        g_pD3DDevice = m_SavedDevice;
        GetAppProfile().TextureLevel = m_SavedLevel;
        GetAppProfile().Mipmap = m_SavedMipmap;
    }
    void Settings(int textureLevel, int mipmap)
    {
        GetAppProfile().TextureLevel = textureLevel;
        GetAppProfile().Mipmap = mipmap;
    }

    // The order of these members matters: they are destroyed from the last to the first, so the
    // device goes before its system, and the installed hook before the hardware it points to.
    FakeDisplayHardware m_Hw = FakeDisplayHardware::OneAdapter();
    std::unique_ptr<FakeDisplayHardware::Installed> m_Installed;
    std::unique_ptr<GfxSystem> m_System;
    std::unique_ptr<GfxDevice> m_Device;
    GfxDevice* m_SavedDevice = nullptr;
    int m_SavedLevel = 0;
    int m_SavedMipmap = 0;
};

TEST_F(TextureLoadersTest, SettingsDecideFormatAndLevels)
{
    // A 4 x 4 picture has a whole chain of three levels: 4, 2 and 1 pixels wide. Asking for 0
    // levels means that whole chain.
    const auto tga = SmallTga();
    const struct {
        int textureLevel, mipmap;
        uint32_t askedLevels;
        int32_t format;
        uint32_t levels;
    } cases[] = {
        {1, 1, 0, kFmtA8R8G8B8, 3}, // the picture's own format, the whole chain
        {1, 1, 2, kFmtA8R8G8B8, 2},
        {1, 0, 0, kFmtA8R8G8B8, 1}, // MIPMAP 0: one level whatever is asked
        {0, 1, 0, kFmtA4R4G4B4, 3}, // TEXTURE_LEVEL 0: 4-4-4-4
        {0, 0, 0, kFmtA4R4G4B4, 1},
    };
    for (const auto& c : cases) {
        Settings(c.textureLevel, c.mipmap);
        GfxTexture* t = nullptr;
        ASSERT_TRUE(LoadTextureFromMemory(c.askedLevels, &t, tga.data(), static_cast<uint32_t>(tga.size()), nullptr));
        EXPECT_EQ(t->GetFormat(), c.format) << c.textureLevel << c.mipmap;
        EXPECT_EQ(t->GetLevelCount(), c.levels) << c.textureLevel << c.mipmap;
        // The loader hands its reference to the caller, so each round gives it back.
        t->Release();
    }
}

TEST_F(TextureLoadersTest, FileLoaderTakesTheCallersFormatAndRetriesInTheImagesOwn)
{
    TempDir dir(true);
    const auto tga = SmallTga();
    dir.Write("Data/startup/logo.tga", std::string(tga.begin(), tga.end()));
    Settings(1, 1);
    GfxTexture* t = nullptr;
    // The caller's format wins over the picture's own, and the path is found despite its different
    // case and its backslashes.
    ASSERT_TRUE(LoadTextureFromFile(kFmtR5G6B5, 1, &t, "data\\STARTUP\\logo.tga", nullptr, kPoolManaged));
    EXPECT_EQ(t->GetFormat(), kFmtR5G6B5);
    t->Release();
    // A depth format cannot hold a picture: the second try takes the picture's.
    ASSERT_TRUE(LoadTextureFromFile(kFmtD16, 1, &t, "Data\\startup\\logo.tga", nullptr, kPoolManaged));
    EXPECT_EQ(t->GetFormat(), kFmtA8R8G8B8);
    t->Release();
    EXPECT_FALSE(LoadTextureFromFile(kFmtA8R8G8B8, 1, &t, "Data\\startup\\missing.tga", nullptr, kPoolManaged));
    const std::vector<uint8_t> junk(40, 0x7F);
    EXPECT_FALSE(LoadTextureFromMemory(1, &t, junk.data(), static_cast<uint32_t>(junk.size()), nullptr));
}

} // namespace
