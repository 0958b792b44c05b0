#include "ui/UiClip.h"

#include "Common/CDirectGraphics.h"
#include "platform/GfxDevice.h"
#include "ui/GameUi.h"
#include "ui/UiFrame.h"

#include <algorithm>
#include <deque>

// The device keeps its scissor rectangle with the origin at the top left,
// right and bottom exclusive, as the interface counts; the OpenGL back end
// stores every picture top row first, so the rectangle reaches the driver
// without a turn.

namespace {

std::deque<GfxRect>& UiClipStack()
{
    static std::deque<GfxRect> stack;
    return stack;
}

void SetUiScissorTest(int on)
{
    if (g_pD3DDevice)
        g_pD3DDevice->SetRenderState(kRsScissorTestEnable, on ? 1u : 0u);
}

void SetUiScissorRect(const GfxRect& rect)
{
    if (g_pD3DDevice)
        g_pD3DDevice->SetScissorRect(&rect);
}

} // namespace

void SetClipRect(int x, int y, int width, int height)
{
    const int left = x + g_UiDrawOffsetX;
    const int top = y + g_UiDrawOffsetY;
    const int right = left + width;
    const int bottom = top + height;
    GfxRect rect;
    if (right < 0 || bottom < 0 || left > g_UiScreenWidth || top > g_UiScreenHeight) {
        rect = GfxRect{0, 0, g_UiScreenWidth, g_UiScreenHeight};
    } else {
        rect = GfxRect{std::max(left, 0), std::max(top, 0), std::min(right, g_UiScreenWidth),
                       std::min(bottom, g_UiScreenHeight)};
    }
    SetUiScissorRect(rect);
}

void PushClip(int on)
{
    SetUiScissorTest(on);
    std::deque<GfxRect>& stack = UiClipStack();
    if (on) {
        GfxRect current{0, 0, g_UiScreenWidth, g_UiScreenHeight};
        if (g_pD3DDevice)
            g_pD3DDevice->GetScissorRect(&current);
        stack.push_back(current);
        return;
    }
    if (stack.empty())
        return;
    stack.pop_back();
    if (stack.empty())
        return;
    SetUiScissorRect(stack.back());
    SetUiScissorTest(1);
}

int GetClipDepth()
{
    return static_cast<int>(UiClipStack().size());
}

void ResetClipStack()
{
    UiClipStack().clear();
    SetUiScissorTest(0);
}
