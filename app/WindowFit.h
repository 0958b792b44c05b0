#pragma once
#include <cstdint>

class PlatWindow;

// The windowed client area's limits: never below kMinClientWidth x
// kMinClientHeight, never wider than 16:9 of its height, never larger than
// the back buffer.
constexpr int32_t kMinClientWidth = 1024;
constexpr int32_t kMinClientHeight = 720;
// 16 / 9 in single precision, as the limit is written.
constexpr double kMaxClientAspect = 1.7777777910232544;

struct ClientSize {
    int32_t Width = 0;
    int32_t Height = 0;
};

// The client size a window of this client size is given.
ClientSize FitClientSize(int32_t width, int32_t height, uint32_t backBufferWidth, uint32_t backBufferHeight);

// Windowed mode, every idle pass: sizes the window's client area to the
// limits, then stores the client size (at least the minimum) as the device
// wrapper's rendering size with its viewport and aspect.
void FitWindowToClient(PlatWindow& window);
