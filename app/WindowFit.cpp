/*
 * Keeps a window's client area within its limits and passes the resulting size to the graphics
 * wrapper. FitClientSize is plain arithmetic; FitWindowToClient applies it to the window and then
 * the device.
 */
#include "app/WindowFit.h"

#include "Common/CDirectGraphics.h"
#include "platform/PlatWindow.h"

#include <algorithm>

ClientSize FitClientSize(int32_t width, int32_t height, uint32_t backBufferWidth, uint32_t backBufferHeight)
{
    width = std::max(width, kMinClientWidth);
    height = std::max(height, kMinClientHeight);
    // Follows the minimums, so the height is at least 720 and the cap at least 1280, above the
    // minimum width: 3000 x 720 becomes 1280 x 720.
    width = std::min(width, static_cast<int32_t>(static_cast<double>(height) * kMaxClientAspect));
    width = static_cast<int32_t>(std::min<int64_t>(width, backBufferWidth));
    height = static_cast<int32_t>(std::min<int64_t>(height, backBufferHeight));
    return ClientSize{width, height};
}

void FitWindowToClient(PlatWindow& window)
{
    CDirectGraphics* graphics = CDirectGraphics::GetInstance();
    int32_t width = 0, height = 0;
    window.GetClientSize(&width, &height);
    const ClientSize fitted =
        FitClientSize(width, height, graphics->GetBackBufferWidth(), graphics->GetBackBufferHeight());
    window.SetClientSize(fitted.Width, fitted.Height);

    // The size is read back because the window may not have taken exactly what was asked. The
    // minimums also keep the aspect's divisor above zero.
    window.GetClientSize(&width, &height);
    const uint32_t requestedWidth = static_cast<uint32_t>(std::max(width, kMinClientWidth));
    const uint32_t requestedHeight = static_cast<uint32_t>(std::max(height, kMinClientHeight));
    graphics->SetRequestedSize(requestedWidth, requestedHeight);
    graphics->SetViewport();
    graphics->SetAspect(static_cast<float>(requestedWidth) / static_cast<float>(requestedHeight));
}
