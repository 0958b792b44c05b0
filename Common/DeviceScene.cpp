/*
 * Opens and closes a scene on the global device, as a pair around drawing.
 */
#include "Common/DeviceScene.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"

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
