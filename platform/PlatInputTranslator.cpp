#include "platform/PlatInputTranslator.h"

#include "platform/PlatCodePage.h"
#include "platform/PlatInputKeys.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// Half the side of the box within which a second press is a double click.
constexpr int32_t kDoubleClickHalfBox = 2;

struct ButtonInfo {
    uint32_t Mk;        // key-state bit
    uint8_t Vk;         // keyboard-state index
    uint32_t Down;      // messages
    uint32_t Up;
    uint32_t DblClk;
    uint16_t XButton;   // high word of wParam for the extra buttons
};

const ButtonInfo* FindButton(uint8_t sdlButton)
{
    static const ButtonInfo kButtons[] = {
        {kPlatMkLButton, kVkLButton, kPlatMsgLButtonDown, kPlatMsgLButtonUp, kPlatMsgLButtonDblClk, 0},
        {kPlatMkMButton, kVkMButton, kPlatMsgMButtonDown, kPlatMsgMButtonUp, kPlatMsgMButtonDblClk, 0},
        {kPlatMkRButton, kVkRButton, kPlatMsgRButtonDown, kPlatMsgRButtonUp, kPlatMsgRButtonDblClk, 0},
        {kPlatMkXButton1, kVkXButton1, kPlatMsgXButtonDown, kPlatMsgXButtonUp, kPlatMsgXButtonDblClk, 1},
        {kPlatMkXButton2, kVkXButton2, kPlatMsgXButtonDown, kPlatMsgXButtonUp, kPlatMsgXButtonDblClk, 2},
    };
    // SDL numbers its buttons left 1, middle 2, right 3, extra 4 and 5.
    if (sdlButton < 1 || sdlButton > 5)
        return nullptr;
    return &kButtons[sdlButton - 1];
}

// The button bits of an SDL button mask.
uint32_t ButtonsFromSdlMask(uint32_t mask)
{
    uint32_t bits = 0;
    for (uint8_t b = 1; b <= 5; ++b) {
        if (mask & SDL_BUTTON(b))
            bits |= FindButton(b)->Mk;
    }
    return bits;
}

int16_t ClampToInt16(long value)
{
    return static_cast<int16_t>(
        std::clamp<long>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

} // namespace

PlatInputTranslator::PlatInputTranslator(uint32_t windowId) : m_WindowId(windowId) {}

void PlatInputTranslator::SetClientSize(int32_t width, int32_t height)
{
    m_ClientWidth = width;
    m_ClientHeight = height;
}

void PlatInputTranslator::GetClientSize(int32_t* width, int32_t* height) const
{
    if (width)
        *width = m_ClientWidth;
    if (height)
        *height = m_ClientHeight;
}

void PlatInputTranslator::SetWindowOrigin(int32_t x, int32_t y)
{
    m_OriginX = x;
    m_OriginY = y;
}

bool PlatInputTranslator::GetCursorPos(int32_t* x, int32_t* y) const
{
    if (!m_HasCursor)
        return false;
    const bool known = m_CursorInside || m_Buttons != 0;
    if (x)
        *x = known ? m_CursorX : -1;
    if (y)
        *y = known ? m_CursorY : -1;
    return true;
}

void PlatInputTranslator::GetKeyboardState(uint8_t keys[256]) const
{
    std::memcpy(keys, m_Keys, sizeof m_Keys);
}

uint32_t PlatInputTranslator::GetMouseKeyBits() const
{
    uint32_t bits = m_Buttons;
    if (m_Keys[kVkShift] & kPlatKeyDown)
        bits |= kPlatMkShift;
    if (m_Keys[kVkControl] & kPlatKeyDown)
        bits |= kPlatMkControl;
    return bits;
}

void PlatInputTranslator::SetKey(uint8_t vk, bool down, bool toggle)
{
    uint8_t& key = m_Keys[vk];
    if (down) {
        if (toggle)
            key ^= kPlatKeyToggled;
        key |= kPlatKeyDown;
    } else {
        key &= static_cast<uint8_t>(~kPlatKeyDown);
    }
}

void PlatInputTranslator::RefreshModifierKeys()
{
    const auto either = [this](uint8_t left, uint8_t right, uint8_t generic) {
        const bool down = ((m_Keys[left] | m_Keys[right]) & kPlatKeyDown) != 0;
        SetKey(generic, down, false);
    };
    either(kVkLShift, kVkRShift, kVkShift);
    either(kVkLControl, kVkRControl, kVkControl);
    either(kVkLMenu, kVkRMenu, kVkMenu);
}

void PlatInputTranslator::ReleaseAllKeys()
{
    for (int vk = 0; vk < 256; ++vk) {
        if (vk == kVkLButton || vk == kVkRButton || vk == kVkMButton || vk == kVkXButton1 || vk == kVkXButton2)
            continue;
        m_Keys[vk] &= static_cast<uint8_t>(~kPlatKeyDown);
    }
}

void PlatInputTranslator::SetButtons(uint32_t mkButtons)
{
    m_Buttons = mkButtons;
    for (uint8_t b = 1; b <= 5; ++b) {
        const ButtonInfo* info = FindButton(b);
        const bool down = (mkButtons & info->Mk) != 0;
        if (down != ((m_Keys[info->Vk] & kPlatKeyDown) != 0))
            SetKey(info->Vk, down, down);
    }
}

void PlatInputTranslator::PushMouse(std::vector<PlatMessage>& out, uint32_t message, uint16_t high,
                                    uint32_t time) const
{
    PlatMessage m;
    m.Message = message;
    m.WParam = PlatMakeWParam(static_cast<uint16_t>(GetMouseKeyBits()), high);
    m.LParam = PlatMakeMouseLParam(m_CursorX, m_CursorY);
    m.Time = time;
    out.push_back(m);
}

size_t PlatInputTranslator::Translate(const SDL_Event& event, std::vector<PlatMessage>& out)
{
    const size_t before = out.size();
    const auto ours = [this](uint32_t windowId) { return m_WindowId == 0 || windowId == m_WindowId; };

    switch (event.type) {
    case SDL_MOUSEMOTION: {
        const SDL_MouseMotionEvent& e = event.motion;
        if (!ours(e.windowID))
            break;
        m_CursorX = e.x;
        m_CursorY = e.y;
        m_HasCursor = true;
        m_CursorInside = true;
        SetButtons(ButtonsFromSdlMask(e.state));
        PushMouse(out, kPlatMsgMouseMove, 0, e.timestamp);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& e = event.button;
        const ButtonInfo* info = FindButton(e.button);
        if (!ours(e.windowID) || !info)
            break;
        m_CursorX = e.x;
        m_CursorY = e.y;
        m_HasCursor = true;
        m_CursorInside = true;
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            SetButtons(m_Buttons | info->Mk);
            const bool doubleClick = m_ClickButton == info->Mk && e.timestamp - m_ClickTime <= kPlatDoubleClickTimeMs &&
                                     std::abs(e.x - m_ClickX) <= kDoubleClickHalfBox &&
                                     std::abs(e.y - m_ClickY) <= kDoubleClickHalfBox;
            if (doubleClick) {
                m_ClickButton = 0;
                PushMouse(out, info->DblClk, info->XButton, e.timestamp);
            } else {
                m_ClickButton = info->Mk;
                m_ClickTime = e.timestamp;
                m_ClickX = e.x;
                m_ClickY = e.y;
                PushMouse(out, info->Down, info->XButton, e.timestamp);
            }
        } else {
            SetButtons(m_Buttons & ~info->Mk);
            PushMouse(out, info->Up, info->XButton, e.timestamp);
        }
        break;
    }
    case SDL_MOUSEWHEEL: {
        const SDL_MouseWheelEvent& e = event.wheel;
        if (!ours(e.windowID))
            break;
        const float sign = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        const auto push = [&](uint32_t message, float notches) {
            const int16_t delta = ClampToInt16(std::lround(notches * sign * kPlatWheelDelta));
            if (delta == 0)
                return;
            PlatMessage m;
            m.Message = message;
            m.WParam = PlatMakeWParam(static_cast<uint16_t>(GetMouseKeyBits()), static_cast<uint16_t>(delta));
            m.LParam = PlatMakeMouseLParam(m_CursorX + m_OriginX, m_CursorY + m_OriginY);
            m.Time = e.timestamp;
            out.push_back(m);
        };
        // Older senders fill only the whole notches.
        push(kPlatMsgMouseWheel, e.preciseY != 0.0f ? e.preciseY : static_cast<float>(e.y));
        push(kPlatMsgMouseHWheel, e.preciseX != 0.0f ? e.preciseX : static_cast<float>(e.x));
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        const SDL_KeyboardEvent& e = event.key;
        if (!ours(e.windowID))
            break;
        const uint8_t vk = PlatVirtualKeyFromSdl(e.keysym.sym, e.keysym.scancode, e.keysym.mod);
        if (vk == 0)
            break;
        const bool down = e.type == SDL_KEYDOWN;
        const bool wasDown = (m_Keys[vk] & kPlatKeyDown) != 0;
        SetKey(vk, down, down && !wasDown);
        RefreshModifierKeys();
        // The lock keys' toggle bits follow the lock state SDL reports.
        const auto lock = [this](uint8_t lockVk, bool on) {
            m_Keys[lockVk] = static_cast<uint8_t>((m_Keys[lockVk] & ~kPlatKeyToggled) | (on ? kPlatKeyToggled : 0));
        };
        lock(kVkCapital, (e.keysym.mod & KMOD_CAPS) != 0);
        lock(kVkNumLock, (e.keysym.mod & KMOD_NUM) != 0);
        lock(kVkScroll, (e.keysym.mod & KMOD_SCROLL) != 0);

        const bool alt = (m_Keys[kVkMenu] & kPlatKeyDown) != 0;
        const bool ctrl = (m_Keys[kVkControl] & kPlatKeyDown) != 0;
        const uint8_t generic = PlatGenericVirtualKey(vk);
        const bool system = generic == kVkF1 + 9 || generic == kVkMenu || (alt && !ctrl);
        PlatMessage m;
        m.Message = down ? (system ? kPlatMsgSysKeyDown : kPlatMsgKeyDown) : (system ? kPlatMsgSysKeyUp : kPlatMsgKeyUp);
        m.WParam = generic;
        uint32_t bits = 1;
        if (alt)
            bits |= 1u << 29;
        if (wasDown)
            bits |= 1u << 30;
        if (!down)
            bits |= 1u << 31;
        m.LParam = static_cast<intptr_t>(bits);
        m.Time = e.timestamp;
        out.push_back(m);
        break;
    }
    case SDL_TEXTINPUT: {
        const SDL_TextInputEvent& e = event.text;
        if (!ours(e.windowID))
            break;
        const size_t length = strnlen(e.text, sizeof e.text);
        for (char16_t unit : PlatUtf8ToUtf16(std::string_view(e.text, length))) {
            PlatMessage m;
            m.Message = kPlatMsgChar;
            m.WParam = unit;
            m.LParam = 1;
            m.Time = e.timestamp;
            out.push_back(m);
        }
        break;
    }
    case SDL_WINDOWEVENT: {
        const SDL_WindowEvent& e = event.window;
        if (!ours(e.windowID))
            break;
        PlatMessage m;
        m.Time = e.timestamp;
        switch (e.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            m.Message = kPlatMsgActivateApp;
            m.WParam = 1;
            out.push_back(m);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            ReleaseAllKeys();
            m.Message = kPlatMsgActivateApp;
            m.WParam = 0;
            out.push_back(m);
            break;
        case SDL_WINDOWEVENT_CLOSE:
            m.Message = kPlatMsgClose;
            out.push_back(m);
            break;
        case SDL_WINDOWEVENT_ENTER:
            m_CursorInside = true;
            break;
        case SDL_WINDOWEVENT_LEAVE:
            m_CursorInside = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            SetClientSize(e.data1, e.data2);
            break;
        case SDL_WINDOWEVENT_MOVED:
            SetWindowOrigin(e.data1, e.data2);
            break;
        default:
            break;
        }
        break;
    }
    default:
        break;
    }
    return out.size() - before;
}
