#pragma once
#include "core/GameHooks.h"
#include <array>
#include <cstdint>

// Advisor messages posted by group (0..7) and id (0..63), shown one at a time
// in the message window (60), and the free-text slot of the comment window
// (53).

constexpr int kMessageGroupCount = 8;
constexpr int kMessagesPerGroup = 64;
constexpr int kMessageTableSize = kMessageGroupCount * kMessagesPerGroup;
constexpr int kMessageQueueLength = 10;
constexpr int kGameTextMaxChars = 365;
constexpr int kRepeatGuardMs = 10000;

enum MessageKind : uint8_t {
    kMessageOrdinary = 0,
    kMessageOnce = 1,
    kMessageGuarded = 2,
    kMessageUrgent = 3,
};

struct MessageTableEntry {
    int8_t face;             // advisor expression 0..3 (-1 without text)
    uint8_t kind;            // MessageKind
    uint8_t constructionMode; // may be posted in map-construction mode
    uint8_t gameMode;        // may be posted in game mode
    const char16_t* text;
};

// Index group x 64 + id. The language installation re-points the texts.
extern std::array<MessageTableEntry, kMessageTableSize> g_MessageTable;
// The built-in entry (Japanese text) of index group x 64 + id; an index out
// of range gives an entry without text.
const MessageTableEntry& GetBuiltInMessage(int index);

struct GameMessageSlot {
    int32_t active;
    int32_t group;
    int32_t id;
    int32_t displayMs;
};

struct GameTextSlot {
    int32_t busy;
    int32_t firstValue;
    int32_t secondValue;
    char16_t text[kGameTextMaxChars + 1];
};

struct GameMessageQueue {
    GameMessageSlot entries[kMessageQueueLength];
    int32_t guards[kMessageTableSize];
    GameTextSlot textSlot;
};

extern GameMessageQueue g_MessageQueue;


// Set by the game set-up with the game mode: 1 in map-construction mode.
extern int32_t g_MapConstructionMode;

// Queues message (group, id) shown for displayMs (0: until clicked). A
// message posted while another is pending replaces it.
void PostGameMessage(int group, int id, int displayMs);
void PostGameMessageDefault(int group, int id);
// Removes the front entry.
void PopGameMessage();
// Empties the queue and closes the message window.
void ClearGameMessages();
// Fills the free-text slot. While it is busy the slot keeps its text, the
// new one is dropped and the pending advisor message (the front of the
// queue) is removed.
void PostGameText(int firstValue, int secondValue, const char16_t* text);
// Frees the free-text slot for the next text (the interface step frees it
// once the comment window has taken the text; the texture load frees it).
void FreeMessageTextSlot();
// Counts the kind-2 guards down by the frame time.
void UpdateMessageGuards();
// New-game set-up: every repeat guard to 0.
void ClearMessageGuards();
// The built-in texts back into the table.
void RestoreMessageTableDefaults();
// Range check for guards read from a save: each 0..10,000.
bool AreMessageGuardsSound();
