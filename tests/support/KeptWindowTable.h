#pragma once
// The window table as a test found it - the windows, their stack and the
// active window ids, which opening and closing a window change together -
// put back whole: a test that puts back only the windows leaves active ids
// that no longer match them, and the next save carries those.
#include "tests/support/KeptGlobals.h"
#include "ui/GameWindows.h"

inline void KeepWindowTable(KeptGlobals& kept)
{
    kept.Keep(g_GameWindows, g_WindowStack, g_ActiveWindow, g_ActiveMenuWindow);
}
