#pragma once
// A clean interface state for the input mapping tests: every part cleared,
// every window closed except the menu bar, no pause flag, no tool, and a
// frame of input the test scripts.
#include "core/GameClockState.h"
#include "core/WorldPointers.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiFocus.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "world/AreaSelector.h"
#include "support/KeptPassState.h"
#include "support/KeptWindowTable.h"
#include "support/KeptSavedState.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>

class UiInputFixture : public testing::Test {
    // What a save writes, put back when the test ends.
    KeptSavedState m_SavedState;

protected:
    // The draw offset the tests register parts with, and the window table.
    KeptGlobals m_PassState;

    void SetUp() override
    {
        KeepPassState(m_PassState);
        KeepWindowTable(m_PassState);
        std::memcpy(m_SavedParts, g_UiParts, sizeof g_UiParts);
        std::memcpy(m_SavedWindows, g_GameWindows, sizeof g_GameWindows);
        std::memset(g_UiParts, 0, sizeof g_UiParts);
        for (GameWindowRecord& w : g_GameWindows)
            w.open = 0;
        g_GameWindows[kMenuBarWindow].open = 1;
        m_SavedSpeed = g_TimeSpeed;
        for (int32_t& f : g_TimeSpeed.PauseFlags)
            f = 0;
        m_SavedSelector = g_pAreaSelector;
        m_SavedStructMap = g_pStructMap;
        g_pAreaSelector = nullptr;
        g_pStructMap = nullptr;
        m_SavedConfirm = g_ConfirmRequest;
        g_ConfirmRequest = {};
        g_UiDrawOffsetX = 0;
        g_UiDrawOffsetY = 0;
        g_UiScreenWidth = 1024;
        g_UiScreenHeight = 720;
        g_InGameUi = 0;
        ResetUiInputState();
        g_SatelliteMapPose = {};
        std::memset(m_Keys, 0, sizeof m_Keys);
        std::memset(m_Timers, 0, sizeof m_Timers);
    }

    void TearDown() override
    {
        ResetUiInputState();
        std::memcpy(g_UiParts, m_SavedParts, sizeof g_UiParts);
        std::memcpy(g_GameWindows, m_SavedWindows, sizeof g_GameWindows);
        g_TimeSpeed = m_SavedSpeed;
        g_pAreaSelector = m_SavedSelector;
        g_pStructMap = m_SavedStructMap;
        g_ConfirmRequest = m_SavedConfirm;
    }

    // A clickable part with a registered rectangle.
    static void AddPart(int part, int x, int y, int w, int h, int pressType, uint8_t kind = kUiPartClickable)
    {
        UiPart& p = g_UiParts[part];
        p.Kind = kind;
        p.PressType = static_cast<uint8_t>(pressType);
        RegisterPartRectAlways(part, x, y, w, h);
    }

    static void Open(int window, bool open = true) { g_GameWindows[window].open = open ? 1 : 0; }

    // One frame of pointer input through the whole mapping; the command.
    int Frame(int x, int y, bool left, bool right = false, int wheel = 0, int frameMs = 16)
    {
        g_UiInputFrame.PointerX = x;
        g_UiInputFrame.PointerY = y;
        g_UiInputFrame.Left = left;
        g_UiInputFrame.Right = right;
        g_UiInputFrame.Wheel = wheel;
        g_UiInputFrame.FrameMs = frameMs;
        g_UiInputFrame.KeyState = m_Keys;
        g_UiInputFrame.HoldTimer = m_Timers;
        MapInputToPart();
        return g_UiCommand;
    }

    // The pointer rests over (x, y) with the buttons up.
    void Hover(int x, int y)
    {
        Frame(x, y, false);
        Frame(x, y, false);
    }

    uint8_t m_Keys[256];
    uint32_t m_Timers[256];

private:
    UiPart m_SavedParts[kUiPartCount];
    GameWindowRecord m_SavedWindows[kGameWindowCount];
    TimeSpeedState m_SavedSpeed{};
    CAreaSelector* m_SavedSelector = nullptr;
    CStructMap* m_SavedStructMap = nullptr;
    ConfirmRequest m_SavedConfirm{};
};
