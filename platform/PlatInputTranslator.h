#pragma once
#include "platform/PlatInput.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

// Turns the SDL events of one window into the messages its window procedure
// expects (PlatInput.h) and keeps what the engine asks of the window system
// between messages: the keyboard state, the cursor in client coordinates and
// the client size. Main thread only, like the events themselves.
//
// - Mouse motion, buttons and wheel become the mouse messages with client
//   coordinates packed as signed 16-bit halves and the key-state bits
//   (kPlatMk...) in wParam. A press of the same button within
//   kPlatDoubleClickTimeMs of the previous press and within a 4-pixel box of
//   it is a double-click message instead of a press (the press after it is a
//   plain press again). The wheel gives kPlatWheelDelta per notch in the high
//   word of wParam and, as the window system does for wheel messages, the
//   cursor in screen coordinates (client plus the window origin) in lParam.
// - Keys become key-down and key-up messages with the virtual key in wParam
//   (Shift, Ctrl and Alt as kVkShift, kVkControl, kVkMenu) and in lParam the
//   repeat count 1, bit 29 with Alt held, bit 30 when the key was already
//   down, bit 31 on release; the scan-code bits are 0. F10 and keys pressed
//   with Alt (without Ctrl) give the system-key messages. A key press that
//   types a control character is followed by its character message, as
//   the window system does: Backspace 8, Tab 9, Enter 13, Escape 27 and
//   Ctrl with a letter 1 to 26.
// - Typed text (the input method's results included) becomes one message a
//   character: a character message for the codes below 0x80, an input-method
//   character message with the code point for the others, so a character
//   outside the Basic Multilingual Plane stays one message.
// - The input method's composition in progress is kept here (GetComposition)
//   and each change gives a composition message with kPlatGcsCompStr; typed
//   text ends the composition.
// - Focus gained and lost give kPlatMsgActivateApp (1, 0); losing the focus
//   also lets go of every key. The window's close button gives kPlatMsgClose.
//   Size and position changes update the client size and the window origin.
class PlatInputTranslator {
public:
    // windowId: the SDL window whose events are taken; 0 takes every window.
    explicit PlatInputTranslator(uint32_t windowId = 0);

    void SetWindowId(uint32_t windowId) { m_WindowId = windowId; }
    uint32_t GetWindowId() const { return m_WindowId; }

    // Appends the messages that the event stands for; returns how many.
    size_t Translate(const SDL_Event& event, std::vector<PlatMessage>& out);

    // The client area is (0, 0) to (width, height).
    void SetClientSize(int32_t width, int32_t height);
    void GetClientSize(int32_t* width, int32_t* height) const;
    // Where the client area's top-left corner lies on the screen.
    void SetWindowOrigin(int32_t x, int32_t y);

    // The cursor in client coordinates: where the last mouse event put it,
    // or (-1, -1) once it has left the window with no button held. False
    // before the first mouse event.
    bool GetCursorPos(int32_t* x, int32_t* y) const;

    // The 256 bytes of the keyboard state, indexed by virtual key
    // (kPlatKeyDown, kPlatKeyToggled); mouse buttons appear under kVkLButton
    // to kVkXButton2.
    void GetKeyboardState(uint8_t keys[256]) const;
    // The keyboard state as one frame reads it: GetKeyboardState, where a key
    // that went down and came back up since the last call also reads as down,
    // so a key tapped within one slow frame is not lost.
    void ReadKeyboardStateForFrame(uint8_t keys[256]);
    uint8_t GetKeyState(uint8_t vk) const { return m_Keys[vk]; }

    // The kPlatMk... bits of the buttons held and Shift and Ctrl.
    uint32_t GetMouseKeyBits() const;

    // The input method's composition in progress: its text, the cursor and
    // the selected (converting) clause, in UTF-16 units; empty when none.
    struct Composition {
        std::u16string Text;
        int32_t Cursor = 0;
        int32_t SelectionStart = 0;
        int32_t SelectionLength = 0;
    };
    const Composition& GetComposition() const { return m_Composition; }
    void ClearComposition() { m_Composition = Composition{}; }

private:
    void SetKey(uint8_t vk, bool down, bool toggle);
    void RefreshModifierKeys();
    void ReleaseAllKeys();
    void SetButtons(uint32_t mkButtons);
    void PushMouse(std::vector<PlatMessage>& out, uint32_t message, uint16_t high, uint32_t time) const;
    void SetComposition(const char* utf8, size_t length, int32_t start, int32_t selected);

    uint32_t m_WindowId = 0;
    uint8_t m_Keys[256] = {};
    // Keys that went down since the last ReadKeyboardStateForFrame.
    bool m_KeysDownSinceRead[256] = {};
    uint32_t m_Buttons = 0; // kPlatMk... button bits
    int32_t m_CursorX = 0;
    int32_t m_CursorY = 0;
    bool m_HasCursor = false;
    bool m_CursorInside = false;
    int32_t m_ClientWidth = 0;
    int32_t m_ClientHeight = 0;
    int32_t m_OriginX = 0;
    int32_t m_OriginY = 0;
    // The last press that may begin a double click.
    uint32_t m_ClickButton = 0; // kPlatMk... bit, 0 none
    uint32_t m_ClickTime = 0;
    int32_t m_ClickX = 0;
    int32_t m_ClickY = 0;
    Composition m_Composition;
};
