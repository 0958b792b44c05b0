#pragma once

// BeginScene and EndScene on the program's graphics device; nothing while
// there is no device.
void BeginGraphicsDeviceScene();
void EndGraphicsDeviceScene();
