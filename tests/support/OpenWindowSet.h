#pragma once
#include "ui/GameWindows.h"

#include <initializer_list>

// The set of open game windows as a test states it, kept in the window table
// itself: inserting opens the window's record, clearing puts the table back
// to its defaults (only window 0 open).
class OpenWindowSet {
public:
    void clear() { CopyWindowDefaults(); }
    void insert(int id)
    {
        if (id >= 0 && id < kGameWindowCount)
            g_GameWindows[id].open = 1;
    }
    void erase(int id)
    {
        if (id >= 0 && id < kGameWindowCount)
            g_GameWindows[id].open = 0;
    }
    OpenWindowSet& operator=(std::initializer_list<int> ids)
    {
        clear();
        for (int id : ids)
            insert(id);
        return *this;
    }
    int count(int id) const { return IsGameWindowOpen(id); }
};
