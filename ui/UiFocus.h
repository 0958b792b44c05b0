#pragma once

class CImeListener;

// Which text listener has the keyboard focus. While one has it the input
// state stops reading the keyboard, the input mapping ignores the pointer and
// the camera controller is blocked. One per process, made on first use.
struct ImeFocusRecord {
    // The listener that has the keyboard focus; null when none. Not owned.
    CImeListener* Focused = nullptr;
};

ImeFocusRecord& GetImeFocus();

// True while a listener has the keyboard focus.
bool HasImeFocus();
// Whether the input state may read the keyboard: the application is active
// and no listener has the focus.
bool IsKeyboardFreeForGame(bool appActive);

// The platform's text input switch (composition and typed text): stopped at
// start-up and whenever the focus is given up. The application installs the
// switch; without one the calls do nothing.
using TextInputSwitch = void (*)(bool on);
void SetTextInputSwitch(TextInputSwitch fn);
void StopTextInput();
void StartTextInput();

// The base of a text listener (the edit box of the text-input window). The
// focus protocol lives here; EnableIme and DisableIme do nothing here (the
// edit box switches the platform's text input in them). Losing the focus
// always stops the text input.
class CImeListener {
public:
    CImeListener() = default;
    CImeListener(const CImeListener&) = delete;
    CImeListener& operator=(const CImeListener&) = delete;
    // A listener that still has the focus gives it up without switching the
    // text input.
    virtual ~CImeListener();

    virtual void Update() {}
    virtual void OnChar(int code) { (void)code; }
    virtual void OnKeyDown(int virtualKey) { (void)virtualKey; }
    virtual void OnImeChar(int code) { (void)code; }
    virtual void OnCandidateOpen() {}
    virtual void OnCandidateClose() {}
    virtual void OnCandidateChange() {}
    // active := 1; the listener holding the focus (this one included) gets
    // DisableIme; this takes the focus and gets EnableIme.
    virtual void SetFocus();
    // active := 0; when this has the focus: DisableIme, then no focus and
    // the text input stopped.
    virtual void KillFocus();
    virtual void EnableIme();
    virtual void DisableIme();
    virtual bool IsActive() const { return m_Active != 0; }

private:
    unsigned char m_Active = 0;
};
