#include "core/GameHooks.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"

GameHooks g_GameHooks;

bool WindowOpenViaHook(int id)
{
    return g_GameHooks.IsGameWindowOpen && g_GameHooks.IsGameWindowOpen(id) != 0;
}

void ShowWindowViaHook(int id, int state)
{
    if (g_GameHooks.ShowGameWindow)
        g_GameHooks.ShowGameWindow(id, state);
}

void BeginGraphicsDeviceScene()
{
    if (g_pD3DDevice)
        g_pD3DDevice->BeginScene();
}

void EndGraphicsDeviceScene()
{
    if (g_pD3DDevice)
        g_pD3DDevice->EndScene();
}
