#include "platform/SdlDisplayAdapters.h"

#include "settings/AppProfile.h"

#include <gtest/gtest.h>

namespace {

// Restores whatever provider was installed before the test.
class ProviderGuard {
public:
    ProviderGuard() : m_Previous(SetDisplayAdaptersFactory(nullptr)) {}
    ~ProviderGuard() { SetDisplayAdaptersFactory(m_Previous); }

private:
    DisplayAdaptersFactory m_Previous;
};

TEST(SdlDisplayAdaptersTest, ListsDisplaysModesAndDriverAnswers)
{
    auto adapters = CreateSdlDisplayAdapters();
    ASSERT_NE(adapters, nullptr);
    ASSERT_GE(adapters->GetAdapterCount(), 1u);
    EXPECT_FALSE(adapters->GetAdapterDescription(0).empty());
    EXPECT_TRUE(adapters->GetAdapterDescription(adapters->GetAdapterCount()).empty());

    DisplayMode desktop;
    ASSERT_TRUE(adapters->GetAdapterDisplayMode(0, &desktop));
    EXPECT_GT(desktop.Width, 0u);
    EXPECT_GT(desktop.Height, 0u);
    EXPECT_TRUE(desktop.Format == kDisplayFormatX8R8G8B8 || desktop.Format == kDisplayFormatR5G6B5);

    // Both colour formats list the same sizes, ascending; the desktop size is
    // among them. Palette modes are not offered.
    const uint32_t count = adapters->GetAdapterModeCount(0, kDisplayFormatX8R8G8B8);
    ASSERT_GE(count, 1u);
    EXPECT_EQ(adapters->GetAdapterModeCount(0, kDisplayFormatR5G6B5), count);
    EXPECT_EQ(adapters->GetAdapterModeCount(0, kDisplayFormatP8), 0u);
    bool desktopListed = false;
    DisplayMode previous;
    for (uint32_t i = 0; i < count; ++i) {
        DisplayMode mode, mode16;
        ASSERT_TRUE(adapters->EnumAdapterModes(0, kDisplayFormatX8R8G8B8, i, &mode));
        ASSERT_TRUE(adapters->EnumAdapterModes(0, kDisplayFormatR5G6B5, i, &mode16));
        EXPECT_EQ(mode.Format, kDisplayFormatX8R8G8B8);
        EXPECT_EQ(mode16.Format, kDisplayFormatR5G6B5);
        EXPECT_EQ(mode.Width, mode16.Width);
        EXPECT_EQ(mode.Height, mode16.Height);
        if (i > 0) {
            EXPECT_TRUE(std::tie(previous.Width, previous.Height, previous.RefreshRate) <
                        std::tie(mode.Width, mode.Height, mode.RefreshRate));
        }
        previous = mode;
        desktopListed |= mode.Width == desktop.Width && mode.Height == desktop.Height;
    }
    EXPECT_TRUE(desktopListed);
    DisplayMode none;
    EXPECT_FALSE(adapters->EnumAdapterModes(0, kDisplayFormatX8R8G8B8, count, &none));

    // No multisampling always works; type 1 (not maskable) is never offered;
    // whatever count is offered for the back buffer is offered for windowed
    // and full-screen use alike.
    EXPECT_TRUE(adapters->CheckDeviceMultiSampleType(0, kDisplayFormatX8R8G8B8, true, 0));
    EXPECT_FALSE(adapters->CheckDeviceMultiSampleType(0, kDisplayFormatX8R8G8B8, true, 1));
    EXPECT_FALSE(adapters->CheckDeviceMultiSampleType(0, kDisplayFormatX8R8G8B8, true, 17));
    for (int32_t type = 2; type <= 16; ++type)
        EXPECT_EQ(adapters->CheckDeviceMultiSampleType(0, kDisplayFormatX8R8G8B8, true, type),
                  adapters->CheckDeviceMultiSampleType(0, kDisplayFormatX8R8G8B8, false, type));

    // Some depth format of the three the device tries can be made, and the
    // driver runs version 2.0 programs.
    EXPECT_TRUE(adapters->CheckDepthStencilFormat(0, kDisplayFormatX8R8G8B8, kDepthFormatD32) ||
                adapters->CheckDepthStencilFormat(0, kDisplayFormatX8R8G8B8, kDepthFormatD24X8) ||
                adapters->CheckDepthStencilFormat(0, kDisplayFormatX8R8G8B8, kDepthFormatD16));
    EXPECT_FALSE(adapters->CheckDepthStencilFormat(0, kDisplayFormatX8R8G8B8, 12345));
    DisplayAdapterCaps caps;
    ASSERT_TRUE(adapters->GetDeviceCaps(0, &caps));
    EXPECT_TRUE(ProgramVersionAtLeast(caps.VertexShaderVersion, 2, 0));
    EXPECT_TRUE(ProgramVersionAtLeast(caps.PixelShaderVersion, 2, 0));
    EXPECT_GE(caps.MaxVertexIndex, 32767u);
    EXPECT_FALSE(adapters->GetDeviceCaps(adapters->GetAdapterCount(), &caps));
}

TEST(SdlDisplayAdaptersTest, InstalledProviderServesTheSettingsRecord)
{
    ProviderGuard guard;
    EXPECT_EQ(CreateDisplayAdapters(), nullptr);
    InstallSdlDisplayAdapters();
    auto adapters = CreateDisplayAdapters();
    ASSERT_NE(adapters, nullptr);

    // The default size is one the adapter lists (or 1280 x 720 when none of
    // its modes is a supported size).
    int32_t width = 0, height = 0;
    ChooseDefaultResolution(&width, &height);
    bool listed = false;
    for (uint32_t i = 0; i < adapters->GetAdapterModeCount(0, kDisplayFormatX8R8G8B8); ++i) {
        DisplayMode mode;
        adapters->EnumAdapterModes(0, kDisplayFormatX8R8G8B8, i, &mode);
        listed |= static_cast<int32_t>(mode.Width) == width && static_cast<int32_t>(mode.Height) == height;
    }
    EXPECT_TRUE(listed || (width == 1280 && height == 720));
}

} // namespace
