/*
 * Turns SDL events into window messages and keeps the input state that can be polled between them:
 * keys, buttons, cursor, client size, window origin and the text being composed. Translate is the
 * entry point; it updates the state first and then appends the messages, because their parameters
 * are built from that state. Each key has a current down bit and a mark that it was pressed since
 * the last per-frame read, so short presses aren't lost. Mouse buttons are held twice, as
 * mouse-message bits and as keyboard-state bytes, and SetButtons keeps the two in step.
 */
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

// What one mouse button is called in each numbering. Both extra buttons share the same three
// messages, so only XButton tells them apart.
struct ButtonInfo {
    uint32_t Mk;        // key-state bit
    uint8_t Vk;         // keyboard-state index
    uint32_t Down;      // messages
    uint32_t Up;
    uint32_t DblClk;
    uint16_t XButton;   // high word of wParam for the extra buttons
};

// Gives a pointer into a static table, or null for a button outside 1 to 5. The rows must stay in
// SDL's order, with middle before right, since the button number is the index.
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
    // SDL's mask has button b at bit b - 1, an order the message bits don't share. Left and right
    // held is 0x05 in SDL's mask and 0x03 here.
    uint32_t bits = 0;
    for (uint8_t b = 1; b <= 5; ++b) {
        if (mask & SDL_BUTTON(b))
            bits |= FindButton(b)->Mk;
    }
    return bits;
}

// Keeps a huge wheel delta from changing sign: 300 notches are 36000, which a bare cast to 16 bits
// would typically turn into -29536, and this gives 32767.
int16_t ClampToInt16(long value)
{
    return static_cast<int16_t>(
        std::clamp<long>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
}

// The character message that a key press types, as the window system's
// translation gives it: 0 for none.
uint32_t ControlCharacterOf(uint8_t genericVk, bool ctrl, bool alt)
{
    // These four give their character whatever the modifiers. Ordinary characters yield 0 because
    // they arrive as text input events, and a character from here too would type them twice.
    switch (genericVk) {
    case kVkBack:
        return 8;
    case kVkTab:
        return 9;
    case kVkReturn:
        return 13;
    case kVkEscape:
        return 27;
    default:
        break;
    }
    // Ctrl+A to Ctrl+Z give 1 to 26, so Ctrl+C is 3. Ctrl with Alt is left out, as that pair
    // stands for AltGr, which types characters of its own.
    if (ctrl && !alt && genericVk >= 'A' && genericVk <= 'Z')
        return genericVk - 'A' + 1u;
    return 0;
}

// The code points of UTF-16 text; a lone surrogate stays one code.
std::vector<uint32_t> CodePointsOf(const std::u16string& text)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < text.size(); ++i) {
        const uint32_t u = text[i];
        if (u >= 0xD800 && u < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
            // Joins a surrogate pair: 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600. The extra step of i then skips the second half.
            out.push_back(0x10000 + ((u - 0xD800) << 10) + (text[i + 1] - 0xDC00u));
            ++i;
        } else {
            out.push_back(u);
        }
    }
    return out;
}

// The UTF-16 offset of the code point `index` of the text (its length when
// the text is shorter).
int32_t UnitsOfCodePoints(const std::u16string& text, int32_t index)
{
    // Steps two units over a surrogate pair and one otherwise, and never past the end. In "a",
    // U+1F600, "b", index 2 gives offset 3.
    size_t i = 0;
    for (int32_t n = 0; n < index && i < text.size(); ++n)
        i += (text[i] >= 0xD800 && text[i] < 0xDC00 && i + 1 < text.size()) ? 2 : 1;
    return static_cast<int32_t>(i);
}

} // namespace

// A window id of 0 accepts the events of every window.
PlatInputTranslator::PlatInputTranslator(uint32_t windowId) : m_WindowId(windowId) {}

void PlatInputTranslator::SetClientSize(int32_t width, int32_t height)
{
    m_ClientWidth = width;
    m_ClientHeight = height;
}

// Either pointer may be null when the caller wants only one of the values.
void PlatInputTranslator::GetClientSize(int32_t* width, int32_t* height) const
{
    if (width)
        *width = m_ClientWidth;
    if (height)
        *height = m_ClientHeight;
}

// The origin is added to the cursor position for wheel messages only; other mouse messages stay
// relative to the client area.
void PlatInputTranslator::SetWindowOrigin(int32_t x, int32_t y)
{
    m_OriginX = x;
    m_OriginY = y;
}

// False until a first motion or button event has given a position. After that it succeeds, but
// reports -1, -1 while the cursor is outside the window with no button held. A held button keeps
// the last position valid, so a drag can leave the window.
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

// The current state only. The marks of presses since the last frame read are neither included nor
// cleared.
void PlatInputTranslator::GetKeyboardState(uint8_t keys[256]) const
{
    std::memcpy(keys, m_Keys, sizeof m_Keys);
}

// Reports a key as down if it is down now or was pressed since the previous call, so a press and
// release between two frames still shows for one frame. Reading clears the marks, so a second
// reader in the same frame would miss such short presses.
void PlatInputTranslator::ReadKeyboardStateForFrame(uint8_t keys[256])
{
    GetKeyboardState(keys);
    for (int vk = 0; vk < 256; ++vk) {
        if (m_KeysDownSinceRead[vk])
            keys[vk] |= kPlatKeyDown;
        m_KeysDownSinceRead[vk] = false;
    }
}

// Reads the generic Shift and Ctrl bytes, which RefreshModifierKeys keeps current. Left button
// with Shift held gives 0x01 | 0x04 = 0x05.
uint32_t PlatInputTranslator::GetMouseKeyBits() const
{
    uint32_t bits = m_Buttons;
    if (m_Keys[kVkShift] & kPlatKeyDown)
        bits |= kPlatMkShift;
    if (m_Keys[kVkControl] & kPlatKeyDown)
        bits |= kPlatMkControl;
    return bits;
}

// The toggle bit can change only on a press; a release clears the down bit and leaves it alone.
// Callers pass toggle for a new press, not for a repeat.
void PlatInputTranslator::SetKey(uint8_t vk, bool down, bool toggle)
{
    uint8_t& key = m_Keys[vk];
    if (down) {
        m_KeysDownSinceRead[vk] = true;
        if (toggle)
            key ^= kPlatKeyToggled;
        key |= kPlatKeyDown;
    } else {
        key &= static_cast<uint8_t>(~kPlatKeyDown);
    }
}

// Derives each generic modifier from its two sides, so releasing left Shift while right Shift is
// held leaves kVkShift down. Must run after a sided key changes and before the generic bytes are
// read.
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

// Clears the down bits and the pending press marks but keeps the toggle bits, and sends no key-up
// messages. Mouse buttons are skipped because their bytes must agree with m_Buttons.
void PlatInputTranslator::ReleaseAllKeys()
{
    for (int vk = 0; vk < 256; ++vk) {
        if (vk == kVkLButton || vk == kVkRButton || vk == kVkMButton || vk == kVkXButton1 || vk == kVkXButton2)
            continue;
        m_Keys[vk] &= static_cast<uint8_t>(~kPlatKeyDown);
        m_KeysDownSinceRead[vk] = false;
    }
}

void PlatInputTranslator::SetButtons(uint32_t mkButtons)
{
    m_Buttons = mkButtons;
    for (uint8_t b = 1; b <= 5; ++b) {
        const ButtonInfo* info = FindButton(b);
        const bool down = (mkButtons & info->Mk) != 0;
        // Only a real change reaches SetKey. Motion events repeat the full button state, and
        // without this test each one would flip the toggle bit of a held button and mark it
        // pressed again.
        if (down != ((m_Keys[info->Vk] & kPlatKeyDown) != 0))
            SetKey(info->Vk, down, down);
    }
}

// Takes the position and key bits from the members, so the caller must update those first. A
// button-down message then includes its own button's bit, and a button-up message doesn't.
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

// Appends to out without clearing it and returns how many messages were added. 0 is normal: events
// of other windows, unknown keys and pure state changes such as a resize add none.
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
        // SDL's reported state replaces the stored one, so a press or release that had no event of
        // its own is picked up here, without a button message.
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
            // The second press must be of the same button, within 500 ms and at most 2 pixels away
            // on each axis. A press of another button in between overwrites the remembered one and
            // so breaks the pair.
            const bool doubleClick = m_ClickButton == info->Mk && e.timestamp - m_ClickTime <= kPlatDoubleClickTimeMs &&
                                     std::abs(e.x - m_ClickX) <= kDoubleClickHalfBox &&
                                     std::abs(e.y - m_ClickY) <= kDoubleClickHalfBox;
            if (doubleClick) {
                // Forgets the click, so a third press starts afresh: presses at 1000, 1300 and
                // 1500 ms give down, double click, down. The double click replaces the second down
                // message.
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
        // SDL marks wheel values that the system has reversed; the sign turns them back.
        const float sign = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        const auto push = [&](uint32_t message, float notches) {
            // A quarter notch gives 30. Movement that rounds to 0 sends no message.
            const int16_t delta = ClampToInt16(std::lround(notches * sign * kPlatWheelDelta));
            if (delta == 0)
                return;
            PlatMessage m;
            m.Message = message;
            // The signed delta travels as its 16-bit pattern, -120 as 0xFF88, and the receiver
            // reads the high word back as signed.
            m.WParam = PlatMakeWParam(static_cast<uint16_t>(GetMouseKeyBits()), static_cast<uint16_t>(delta));
            // Wheel messages carry screen coordinates, unlike the other mouse messages, hence the
            // window origin.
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
        // Must be read before SetKey changes the byte. It keeps auto-repeat from flipping the
        // toggle bit and supplies bit 30 of lParam.
        const bool wasDown = (m_Keys[vk] & kPlatKeyDown) != 0;
        SetKey(vk, down, down && !wasDown);
        RefreshModifierKeys();
        // The lock keys' toggle bits follow the lock state SDL reports.
        const auto lock = [this](uint8_t lockVk, bool on) {
            m_Keys[lockVk] = static_cast<uint8_t>((m_Keys[lockVk] & ~kPlatKeyToggled) | (on ? kPlatKeyToggled : 0));
        };
        // Runs on every key event and overrides the flip SetKey may just have made, so a lock
        // switched while another window had the focus is corrected by the next key.
        lock(kVkCapital, (e.keysym.mod & KMOD_CAPS) != 0);
        lock(kVkNumLock, (e.keysym.mod & KMOD_NUM) != 0);
        lock(kVkScroll, (e.keysym.mod & KMOD_SCROLL) != 0);

        // Read after the refresh, so a modifier's own press already counts and its release no
        // longer does.
        const bool alt = (m_Keys[kVkMenu] & kPlatKeyDown) != 0;
        const bool ctrl = (m_Keys[kVkControl] & kPlatKeyDown) != 0;
        const uint8_t generic = PlatGenericVirtualKey(vk);
        // F10 and Alt itself are always system keys. The Alt test is separate because on Alt's
        // release the alt flag may already be false. Other keys are system keys with Alt alone but
        // not with Ctrl+Alt, which leaves AltGr typing as normal key messages.
        const bool system = generic == kVkF1 + 9 || generic == kVkMenu || (alt && !ctrl);
        PlatMessage m;
        m.Message = down ? (system ? kPlatMsgSysKeyDown : kPlatMsgKeyDown) : (system ? kPlatMsgSysKeyUp : kPlatMsgKeyUp);
        m.WParam = generic;
        // The low bits are a repeat count of 1; bit 29 says Alt is down, bit 30 that the key was
        // down before, bit 31 that this is a release. An auto-repeat without Alt gives 0x40000001,
        // and the release after it 0xC0000001.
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
        // System key presses type nothing here, so Alt+Enter sends no character 13. Repeats do, so
        // a held Backspace keeps deleting.
        if (down && m.Message == kPlatMsgKeyDown) {
            if (const uint32_t c = ControlCharacterOf(generic, ctrl, alt)) {
                PlatMessage ch;
                ch.Message = kPlatMsgChar;
                ch.WParam = c;
                ch.LParam = static_cast<intptr_t>(bits);
                ch.Time = e.timestamp;
                out.push_back(ch);
            }
        }
        break;
    }
    case SDL_TEXTINPUT: {
        const SDL_TextInputEvent& e = event.text;
        if (!ours(e.windowID))
            break;
        // Committed text ends a composition, and the end message goes out before its characters.
        // Clearing the text here also keeps a following empty editing event from sending a second
        // end message.
        if (!m_Composition.Text.empty()) {
            m_Composition = Composition{};
            PlatMessage end;
            end.Message = kPlatMsgImeEndComposition;
            end.Time = e.timestamp;
            out.push_back(end);
        }
        // Bounded by the array's size, so the scan stays inside it even without a terminator.
        const size_t length = strnlen(e.text, sizeof e.text);
        for (uint32_t code : CodePointsOf(PlatUtf8ToUtf16(std::string_view(e.text, length)))) {
            PlatMessage m;
            // One message for each code point, not each UTF-16 unit: U+1F600 arrives as a single
            // message with wParam 0x1F600.
            m.Message = code < 0x80 ? kPlatMsgChar : kPlatMsgImeChar;
            m.WParam = code;
            m.LParam = 1;
            m.Time = e.timestamp;
            out.push_back(m);
        }
        break;
    }
    case SDL_TEXTEDITING:
    case SDL_TEXTEDITING_EXT: {
        const bool ext = event.type == SDL_TEXTEDITING_EXT;
        const uint32_t windowId = ext ? event.editExt.windowID : event.edit.windowID;
        const char* text = ext ? event.editExt.text : event.edit.text;
        // The long form is a heap string measured to its terminator, the short form a fixed array
        // bounded by its size. A null text counts as empty.
        const size_t length = !text ? 0 : (ext ? std::strlen(text) : strnlen(text, sizeof event.edit.text));
        const int32_t start = ext ? event.editExt.start : event.edit.start;
        const int32_t selected = ext ? event.editExt.length : event.edit.length;
        const uint32_t time = ext ? event.editExt.timestamp : event.edit.timestamp;
        // Only the state and the messages depend on the window. The long form's text is freed
        // below in either case, so the caller must neither use it after this call nor pass the
        // same event twice.
        if (ours(windowId)) {
            const bool was = !m_Composition.Text.empty();
            SetComposition(text ? text : "", length, start, selected);
            const bool now = !m_Composition.Text.empty();
            PlatMessage m;
            m.Time = time;
            // Start goes out only when text first appears and end only when it disappears, with a
            // composition message between them each time. The state is already updated, so a
            // receiver can read the new text on any of the three.
            if (now && !was) {
                m.Message = kPlatMsgImeStartComposition;
                out.push_back(m);
            }
            m.Message = kPlatMsgImeComposition;
            m.LParam = kPlatGcsCompStr;
            out.push_back(m);
            if (was && !now) {
                m.Message = kPlatMsgImeEndComposition;
                m.LParam = 0;
                out.push_back(m);
            }
        }
        // The long form's text belongs to whoever takes the event.
        if (ext && event.editExt.text)
            SDL_free(event.editExt.text);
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
            // Releases that happen while another window has the focus don't arrive here, so keys
            // held now would otherwise stay down.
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
            // The last position is kept; GetCursorPos decides from this flag whether to report it.
            m_CursorInside = false;
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
            // Both size events may arrive for one change; storing the same size twice does no
            // harm.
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

// Replaces the whole composition; empty text ends it, which Translate detects by comparing before
// and after.
void PlatInputTranslator::SetComposition(const char* utf8, size_t length, int32_t start, int32_t selected)
{
    Composition c;
    c.Text = PlatUtf8ToUtf16(std::string_view(utf8, length));
    // The input method counts characters; the text counts UTF-16 units.
    const int32_t first = std::max(start, 0);
    c.Cursor = UnitsOfCodePoints(c.Text, first);
    c.SelectionStart = c.Cursor;
    // Measured as the difference of two offsets, since a selected character may be two units. With
    // "a", U+1F600, "b", start 1 and one character selected, the cursor is 1 and the length 3 - 1
    // = 2. Negative counts are taken as 0, and a selection past the end stops at the end of the
    // text.
    c.SelectionLength = UnitsOfCodePoints(c.Text, first + std::max(selected, 0)) - c.Cursor;
    m_Composition = std::move(c);
}
