/*
 * Keeps the pending advisor messages, one free text and a repeat guard per message, all in
 * g_MessageQueue. A post must pass the range check, the mode columns of g_MessageTable, the
 * message pause flag and the guard of its kind before it takes a queue slot. Timed guards expire
 * only while UpdateMessageGuards runs with the frame time; ClearMessageGuards resets them all at
 * once.
 */
#include "ui/GameMessages.h"

#include "core/GameWindowIds.h"
#include "core/GameClockState.h"
#include "ui/GameWindows.h"

#include <algorithm>
#include <cstring>

GameMessageQueue g_MessageQueue = {};
int32_t g_MapConstructionMode = 0;

namespace {


bool IsMessageIndex(int group, int id)
{
    return group >= 0 && group < kMessageGroupCount && id >= 0 && id < kMessagesPerGroup;
}

} // namespace

void PostGameMessage(int group, int id, int displayMs)
{
    if (!IsMessageIndex(group, id))
        return;
    // Group 2, id 5 gives 2 x 64 + 5 = 133, the index of both the table entry and the guard.
    const int index = group * kMessagesPerGroup + id;
    const MessageTableEntry& entry = g_MessageTable[static_cast<size_t>(index)];
    const uint8_t allowed = g_MapConstructionMode == 0 ? entry.gameMode : entry.constructionMode;
    if (allowed == 0)
        return;
    // This stands before the pause check, so an urgent message opens the menu bar even when it is
    // then dropped.
    if (entry.kind == kMessageUrgent && IsGameWindowOpen(kMenuBarWindow) == 0)
        ShowGameWindow(kMenuBarWindow, 1);
    // Leaving before the guard is touched lets the same message be posted once the pause ends.
    if (g_TimeSpeed.PauseFlags[kPauseFlagMessage] == 1)
        return;
    int32_t& guard = g_MessageQueue.guards[index];
    if (entry.kind == kMessageOnce) {
        if (guard == 1)
            return;
        // UpdateMessageGuards skips this kind, so the guard holds until ClearMessageGuards.
        guard = 1;
    } else if (entry.kind == kMessageGuarded) {
        if (guard > 0)
            return;
        guard = kRepeatGuardMs;
    }
    // The shift also empties the last slot, so the loop below finds a free one even if the queue
    // was full.
    PopGameMessage();
    for (GameMessageSlot& slot : g_MessageQueue.entries) {
        if (slot.active == 0) {
            slot.active = 1;
            slot.group = group;
            slot.id = id;
            slot.displayMs = displayMs;
            return;
        }
    }
}

void PostGameMessageDefault(int group, int id)
{
    PostGameMessage(group, id, kDefaultMessageMs);
}

void PopGameMessage()
{
    GameMessageSlot* e = g_MessageQueue.entries;
    // The display time stays with the position.
    for (int i = 0; i + 1 < kMessageQueueLength; ++i) {
        e[i].active = e[i + 1].active;
        e[i].group = e[i + 1].group;
        e[i].id = e[i + 1].id;
    }
    GameMessageSlot& last = e[kMessageQueueLength - 1];
    last.active = 0;
    last.group = 0;
    last.id = 0;
}

void ClearGameMessages()
{
    for (GameMessageSlot& slot : g_MessageQueue.entries) {
        slot.active = 0;
        slot.group = 0;
        slot.id = 0;
    }
    ShowGameWindow(kMessageWindow, 0);
}

void PostGameText(int firstValue, int secondValue, const char16_t* text)
{
    GameTextSlot& slot = g_MessageQueue.textSlot;
    // A text still waiting for the comment window keeps the slot; the
    // advisor message pending beside it goes, so that the two do not show
    // over each other.
    if (slot.busy != 0) {
        PopGameMessage();
        return;
    }
    slot.busy = 1;
    slot.firstValue = firstValue;
    slot.secondValue = secondValue;
    size_t n = 0;
    if (text) {
        while (n < kGameTextMaxChars && text[n] != 0) {
            slot.text[n] = text[n];
            ++n;
        }
    }
    // The array is one longer than the limit, so the terminator fits after 365 characters; a null
    // text is stored as an empty one.
    slot.text[n] = 0;
}

void FreeMessageTextSlot()
{
    g_MessageQueue.textSlot.busy = 0;
}

void UpdateMessageGuards()
{
    // A negative frame time counts as 0, or a guard could rise above kRepeatGuardMs and fail
    // AreMessageGuardsSound.
    const int32_t step = std::max<int32_t>(g_FrameDeltaMs, 0);
    for (int index = 0; index < kMessageTableSize; ++index) {
        int32_t& guard = g_MessageQueue.guards[index];
        if (g_MessageTable[static_cast<size_t>(index)].kind == kMessageGuarded && guard > 0)
            guard = std::max(guard - step, 0);
    }
}

void ClearMessageGuards()
{
    std::memset(g_MessageQueue.guards, 0, sizeof(g_MessageQueue.guards));
}

bool AreMessageGuardsSound()
{
    for (int32_t guard : g_MessageQueue.guards) {
        if (guard < 0 || guard > kRepeatGuardMs)
            return false;
    }
    return true;
}
