#pragma once
// The window contents on the recording device: the interface parts and
// windows of UiSpritesFixture, plus everything the message, status and quit
// windows and the dispatchers read or write, saved and put back around each
// test. The interface starts on the benchmark screens (no game interface,
// no window open) at 1280 x 720 with the standard margins.
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "ui/BuildItemPreview.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/UiCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPartTable.h"
#include "ui/UiSizes.h"
#include "ui/UiSpritesFixture.h"
#include "ui/TrainCamera.h"
#include "ui/windows/events/QuitWindow.h"
#include "ui/windows/events/StatusWindow.h"

#include <array>
#include <cstring>
#include <vector>

class WindowContentsFixture : public UiSpritesFixture {
protected:
    void SetUp() override
    {
        UiSpritesFixture::SetUp();
        std::memcpy(m_Stack, g_WindowStack, sizeof m_Stack);
        m_Messages = g_MessageTable;
        std::memcpy(m_Faces, g_AdvisorFaces, sizeof m_Faces);
        std::memcpy(m_FaceTextures, g_AdvisorFaceTextures, sizeof m_FaceTextures);
        m_Display = g_MessageDisplay;
        m_Speed = g_TimeSpeed;
        m_Hooks = g_GameHooks;
        m_FrameHooks = g_UiFrameHooks;
        m_InGame = g_InGameUi;
        m_OriginX = g_UiOriginX;
        m_OriginY = g_UiOriginY;
        m_Language = g_LanguageIndex;
        m_LargeFont = g_OptionTable[kOptionLargeFont].flag;
        m_Quit = {g_QuitState, g_QuitDim, g_QuitDimActive, g_QuitCancel, g_StatusTextIndex};
        m_QuitClock = g_QuitClock;
        m_CameraMode = g_TrainCameraMode;
        // The construction windows (14, 15, 16) set up the item preview as
        // they draw; a request left behind has every later game's scene
        // render the preview into its target each frame.
        m_ItemPreview = g_ItemPreview;

        // No face picture is loaded until a test provides one.
        for (int k = 0; k < kAdvisorFaceCount; ++k) {
            g_AdvisorFaces[k].Width = g_AdvisorFaces[k].Height = 0;
            g_AdvisorFaceTextures[k] = nullptr;
        }
        for (int slot = 0; slot < kGameWindowCount; ++slot)
            g_WindowStack[slot] = g_WindowStackDefaults[slot];
        for (GameWindowRecord& w : g_GameWindows)
            w = GameWindowRecord{};
        g_UiScreenWidth = 1280;
        g_UiScreenHeight = 720;
        g_InGameUi = 0;
        g_UiOriginX = 20;
        g_UiOriginY = 11;
        g_LanguageIndex = 0;
        g_OptionTable[kOptionLargeFont].flag = 0;
        g_MessageDisplay = UiMessageDisplay{};
        g_QuitState = 0;
        g_QuitClock = 0;
        g_QuitDim = 0;
        g_QuitDimActive = 0;
        g_QuitCancel = 0;
        g_StatusTextIndex = 0;
        // The camera free, following no train.
        g_TrainCameraMode = kTrainCameraOff;
        // The parts as the program starts (UiSpritesFixture puts back what
        // was there), no part under the pointer, nothing held or commanded.
        for (int id = 0; id < kUiPartCount; ++id)
            g_UiParts[id] = GetUiPartDefault(id);
        ResetUiInputState();
    }
    void TearDown() override
    {
        std::memcpy(g_WindowStack, m_Stack, sizeof m_Stack);
        g_MessageTable = m_Messages;
        std::memcpy(g_AdvisorFaces, m_Faces, sizeof m_Faces);
        std::memcpy(g_AdvisorFaceTextures, m_FaceTextures, sizeof m_FaceTextures);
        g_MessageDisplay = m_Display;
        g_TimeSpeed = m_Speed;
        g_GameHooks = m_Hooks;
        g_UiFrameHooks = m_FrameHooks;
        g_InGameUi = m_InGame;
        g_UiOriginX = m_OriginX;
        g_UiOriginY = m_OriginY;
        g_LanguageIndex = m_Language;
        g_OptionTable[kOptionLargeFont].flag = m_LargeFont;
        g_QuitState = m_Quit[0];
        g_QuitDim = m_Quit[1];
        g_QuitDimActive = m_Quit[2];
        g_QuitCancel = m_Quit[3];
        g_StatusTextIndex = m_Quit[4];
        g_QuitClock = m_QuitClock;
        g_TrainCameraMode = m_CameraMode;
        g_ItemPreview = m_ItemPreview;
        UiSpritesFixture::TearDown();
    }

    static GameWindowRecord& OpenWindow(int id)
    {
        GameWindowRecord& w = g_GameWindows[id];
        w.open = 1;
        w.alpha = 255;
        w.scale = 1.0f;
        return w;
    }

    // The face picture of every advisor expression present in the package at
    // 101 x 115, so that a drawn face leaves a draw record and a lookup.
    void ProvideFaces()
    {
        for (int k = 0; k < kAdvisorFaceCount; ++k) {
            g_AdvisorFaces[k] = AdvisorFaceEntry{1, 0, 0, kFaceNames[k]};
            g_AdvisorFaceTextures[k] = nullptr;
            AddPicture(kFaceNames[k], 101, 115);
        }
    }
    // The face pictures asked for, as advisor x 4 + expression.
    std::vector<int> FacesLookedUp() const
    {
        std::vector<int> out;
        for (const std::string& name : Lookups())
            for (int k = 0; k < kAdvisorFaceCount; ++k)
                if (name == kFaceNames[k])
                    out.push_back(k);
        return out;
    }


private:
    static constexpr const char* kFaceNames[kAdvisorFaceCount] = {
        "f00.tga", "f01.tga", "f02.tga", "f03.tga", "f10.tga", "f11.tga", "f12.tga", "f13.tga",
        "f20.tga", "f21.tga", "f22.tga", "f23.tga", "f30.tga", "f31.tga", "f32.tga", "f33.tga",
        "f40.tga", "f41.tga", "f42.tga", "f43.tga", "f50.tga", "f51.tga", "f52.tga", "f53.tga",
        "f60.tga", "f61.tga", "f62.tga", "f63.tga", "f70.tga", "f71.tga", "f72.tga", "f73.tga",
    };

    int32_t m_Stack[kGameWindowCount] = {};
    std::array<MessageTableEntry, kMessageTableSize> m_Messages{};
    AdvisorFaceEntry m_Faces[kAdvisorFaceCount];
    GfxTexture* m_FaceTextures[kAdvisorFaceCount] = {};
    UiMessageDisplay m_Display;
    TimeSpeedState m_Speed{};
    GameHooks m_Hooks;
    UiFrameHooks m_FrameHooks;
    int m_InGame = 0;
    int32_t m_OriginX = 0;
    int32_t m_OriginY = 0;
    int32_t m_Language = 0;
    int8_t m_LargeFont = 0;
    std::array<int32_t, 5> m_Quit{};
    int64_t m_QuitClock = 0;
    int32_t m_CameraMode = 0;
    ItemPreviewState m_ItemPreview;
};
