// The interface's answers to the camera: installed in place of the
// built-in ones, they follow the windows, the pointer and the build level.
#include "ui/CameraUiService.h"

#include "construction/ToolCursor.h"
#include "core/GameHooks.h"
#include "core/GameStateBlocks.h"
#include "math/CameraServices.h"
#include "render/GLib.h"
#include "ui/GameWindows.h"
#include "ui/UiInput.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class CameraUiServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        m_Hooks = g_GameHooks;
        m_Active = g_ActiveWindow;
        m_Rotation = g_GameStateBlocks.ViewRotation;
        m_Width = g_UiScreenWidth;
        m_Height = g_UiScreenHeight;
        m_BuildLevel = g_BuildLevelSetting;
        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        ResetUiInputState();
        InstallCameraUiService();
    }
    void TearDown() override
    {
        RemoveCameraUiService();
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        g_GameHooks = m_Hooks;
        g_ActiveWindow = m_Active;
        g_GameStateBlocks.ViewRotation = m_Rotation;
        g_UiScreenWidth = m_Width;
        g_UiScreenHeight = m_Height;
        g_BuildLevelSetting = m_BuildLevel;
        ResetUiInputState();
    }

private:
    GameWindowRecord m_Windows[kGameWindowCount];
    GameHooks m_Hooks;
    int32_t m_Active = 0;
    int32_t m_Rotation = 0;
    int m_Width = 0, m_Height = 0;
    int32_t m_BuildLevel = 0;
};

TEST_F(CameraUiServiceTest, AnswersFromTheInterface)
{
    ICameraUi& ui = GetCameraUi();
    // No menu bar: the camera leaves the pointer alone.
    EXPECT_TRUE(ui.IsCameraInputBlocked());
    g_GameWindows[kMenuBarWindow].open = 1;
    EXPECT_TRUE(ui.IsWindowOpen(kMenuBarWindow));
    EXPECT_FALSE(ui.IsWindowOpen(kTrainTrackingWindow));
    EXPECT_FALSE(ui.IsWindowOpen(-1));
    EXPECT_FALSE(ui.IsWindowOpen(kGameWindowCount));
    // The pointer over the map view: the camera may take it.
    g_UiScreenWidth = 1280;
    g_UiScreenHeight = 720;
    g_PointerX = 600;
    g_PointerY = 400;
    g_UiHoverPart = 1;
    EXPECT_TRUE(ui.IsPointerOverMapView());
    EXPECT_FALSE(ui.IsCameraInputBlocked());
    // Over a part of the interface it may not.
    g_UiHoverPart = 71;
    EXPECT_FALSE(ui.IsPointerOverMapView());
    EXPECT_TRUE(ui.IsCameraInputBlocked());

    g_ActiveWindow = kRailLayingWindow;
    EXPECT_EQ(ui.GetActiveWindow(), 14);
    // The level the construction tools build at.
    g_BuildLevelSetting = 6;
    EXPECT_EQ(ui.GetBuildLevel(), 6);
    g_BuildLevelSetting = 0;
    EXPECT_EQ(ui.GetBuildLevel(), 0);
    g_GameStateBlocks.ViewRotation = 2;
    EXPECT_EQ(ui.GetViewRotation(), 2);
}

TEST_F(CameraUiServiceTest, RemovingPutsTheBuiltInAnswersBack)
{
    g_GameWindows[kMenuBarWindow].open = 1;
    RemoveCameraUiService();
    EXPECT_FALSE(GetCameraUi().IsWindowOpen(kMenuBarWindow));
    EXPECT_FALSE(GetCameraUi().IsCameraInputBlocked());
    // Removing leaves another installed service alone.
    ICameraUi& builtIn = GetCameraUi();
    InstallCameraUiService();
    ICameraUi& ours = GetCameraUi();
    EXPECT_NE(&ours, &builtIn);
    EXPECT_TRUE(ours.IsWindowOpen(kMenuBarWindow));
    SetCameraUi(nullptr);
    RemoveCameraUiService();
    EXPECT_EQ(&GetCameraUi(), &builtIn);
}

} // namespace
