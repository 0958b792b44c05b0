/*
 * Fills three entries of g_GameHooks with the interface's window and message functions, and
 * releases the same three on removal.
 */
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
    h.PostGameMessage = PostGameMessage;
}

void RemoveWindowTableServices()
{
    GameHooks& h = g_GameHooks;
    // Each release names the function installed above, so both lists must change together.
    ReleaseHook(h.IsGameWindowOpen, IsGameWindowOpen);
    ReleaseHook(h.ShowGameWindow, ShowGameWindow);
    ReleaseHook(h.PostGameMessage, PostGameMessage);
}
