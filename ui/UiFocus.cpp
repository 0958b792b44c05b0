/*
 * Passes the keyboard focus between text listeners through one shared record, which also reaches
 * the window's input-method callbacks. SetFocus switches the old holder off before the new one on.
 * KillFocus touches the input method and the record only when its caller is the current holder.
 */
#include "ui/UiFocus.h"

#include "ui/ImeWindow.h"

ImeFocusRecord& GetImeFocus()
{
    static ImeFocusRecord record;
    return record;
}

bool HasImeFocus() { return GetImeFocus().Focused != nullptr; }

bool IsKeyboardFreeForGame(bool appActive) { return appActive && !HasImeFocus(); }

bool GetImeOpenStatus(const ImeFocusRecord& record)
{
    return record.Window && record.Window->GetOpenStatus && record.Window->GetOpenStatus();
}

void SetImeOpenStatus(const ImeFocusRecord& record, bool open)
{
    if (record.Window && record.Window->SetOpenStatus)
        record.Window->SetOpenStatus(open);
}

void InitImeOpenStatus(ImeFocusRecord& record, bool open)
{
    // The old status has to be read before the next call overwrites it; without a window or a
    // getter it is saved as 0.
    record.SavedOpenStatus = GetImeOpenStatus(record) ? 1 : 0;
    SetImeOpenStatus(record, open);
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
        // With no listener left the window takes no typed text.
        SetImeOpenStatus(record, false);
    }
}

void CImeListener::EnableIme() {}

void CImeListener::DisableIme() {}
