#include "ui/WindowTableServices.h"

#include "core/GameHooks.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/UiTextures.h"

void InstallWindowTableServices()
{
    GameHooks& h = g_GameHooks;
    h.IsGameWindowOpen = IsGameWindowOpen;
    h.ShowGameWindow = ShowGameWindow;
    h.CopyWindowDefaults = CopyWindowDefaults;
    h.RestoreWindowDefaults = RestoreWindowDefaults;
    h.LoadUiTextures = LoadUiTextures;
    h.ReleaseUiTextures = ReleaseUiTextures;
    h.PostGameMessage = PostGameMessage;
}

void RemoveWindowTableServices()
{
    GameHooks& h = g_GameHooks;
    ReleaseHook(h.IsGameWindowOpen, IsGameWindowOpen);
    ReleaseHook(h.ShowGameWindow, ShowGameWindow);
    ReleaseHook(h.CopyWindowDefaults, CopyWindowDefaults);
    ReleaseHook(h.RestoreWindowDefaults, RestoreWindowDefaults);
    ReleaseHook(h.LoadUiTextures, LoadUiTextures);
    ReleaseHook(h.ReleaseUiTextures, ReleaseUiTextures);
    ReleaseHook(h.PostGameMessage, PostGameMessage);
}
