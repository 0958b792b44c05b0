#pragma once
#include <cstdint>

class CImeListener;
struct ImeWindow;

// Which text listener has the keyboard focus. While one has it the input
// state stops reading the keyboard, the input mapping ignores the pointer and
// the camera controller is blocked. One per process, made on first use.
struct ImeFocusRecord {
    // The main window's input method and clipboard; null until the start-up
    // stores the program's. Not owned.
    const ImeWindow* Window = nullptr;
    // The listener that has the keyboard focus; null when none. Not owned.
    CImeListener* Focused = nullptr;
    // The open status that is not in force at the moment (see
    // CImeEditBox::EnableIme and DisableIme).
    int32_t SavedOpenStatus = 0;
};

ImeFocusRecord& GetImeFocus();

// True while a listener has the keyboard focus.
bool HasImeFocus();
// Whether the input state may read the keyboard: the application is active
// and no listener has the focus.
bool IsKeyboardFreeForGame(bool appActive);

// Start-up, right after the main window is stored in the record: remembers
// the window's open status in the record and sets `open` (false: the window
// takes no typed text until a listener takes the focus).
void InitImeOpenStatus(ImeFocusRecord& record, bool open);

// The open status of the record's window: read (false without a window) and
// set (nothing without one).
bool GetImeOpenStatus(const ImeFocusRecord& record);
void SetImeOpenStatus(const ImeFocusRecord& record, bool open);

// The base of a text listener (the edit box of the text-input window). The
// focus protocol lives here; EnableIme and DisableIme do nothing here (the
// edit box switches the input method in them). Losing the focus always
// leaves the window taking no typed text.
class CImeListener {
public:
    CImeListener() = default;
    CImeListener(const CImeListener&) = delete;
    CImeListener& operator=(const CImeListener&) = delete;
    // A listener that still has the focus gives it up without switching the
    // input method.
    virtual ~CImeListener();

    // Once a frame, for the focused listener.
    virtual void Update() {}
    // A character below 0x80 (control codes included: 8 Backspace, 13
    // Enter, 1 Ctrl+A).
    virtual void OnChar(int32_t code) { (void)code; }
    // A key press (virtual-key code).
    virtual void OnKeyDown(int32_t virtualKey) { (void)virtualKey; }
    // A character from 0x80 on, as a Unicode code point (above 0xFFFF for the
    // characters outside the Basic Multilingual Plane).
    virtual void OnImeChar(int32_t code) { (void)code; }
    virtual void OnCandidateOpen() {}
    virtual void OnCandidateClose() {}
    virtual void OnCandidateChange() {}
    // active := 1; the listener holding the focus (this one included) gets
    // DisableIme; this takes the focus and gets EnableIme.
    virtual void SetFocus();
    // active := 0; when this has the focus: DisableIme, then no focus and
    // the window takes no typed text.
    virtual void KillFocus();
    virtual void EnableIme();
    virtual void DisableIme();
    virtual bool IsActive() const { return m_Active != 0; }

private:
    uint8_t m_Active = 0;
};
