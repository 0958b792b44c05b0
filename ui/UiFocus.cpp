#include "ui/UiFocus.h"

namespace {
TextInputSwitch s_TextInputSwitch = nullptr;
}

ImeFocusRecord& GetImeFocus()
{
    static ImeFocusRecord record;
    return record;
}

bool HasImeFocus() { return GetImeFocus().Focused != nullptr; }

bool IsKeyboardFreeForGame(bool appActive) { return appActive && !HasImeFocus(); }

void SetTextInputSwitch(TextInputSwitch fn) { s_TextInputSwitch = fn; }

void StopTextInput()
{
    if (s_TextInputSwitch)
        s_TextInputSwitch(false);
}

void StartTextInput()
{
    if (s_TextInputSwitch)
        s_TextInputSwitch(true);
}

CImeListener::~CImeListener()
{
    ImeFocusRecord& record = GetImeFocus();
    if (record.Focused == this)
        record.Focused = nullptr;
}

void CImeListener::SetFocus()
{
    m_Active = 1;
    ImeFocusRecord& record = GetImeFocus();
    if (record.Focused)
        record.Focused->DisableIme();
    record.Focused = this;
    EnableIme();
}

void CImeListener::KillFocus()
{
    m_Active = 0;
    ImeFocusRecord& record = GetImeFocus();
    if (record.Focused == this) {
        DisableIme();
        record.Focused = nullptr;
        // With no listener left the platform composes no text.
        StopTextInput();
    }
}

void CImeListener::EnableIme() {}

void CImeListener::DisableIme() {}
