/*
 * Checks how advisor messages are posted, dropped, replaced and removed. A message is named by
 * group and id, which together give the table index group * 64 + id, and the kind in that table
 * entry decides whether a repeat is refused. An accepted message goes to the front entry of
 * g_MessageQueue, while free texts go to a separate slot in the same structure. The queue, the
 * message table, the windows and the pause flags are globals, so the fixture resets them around
 * each test.
 */
#include "core/GameClockState.h"
#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

class GameMessagesTest : public ::testing::Test {
protected:
    // The time state is copied before the pause flags are cleared, so that TearDown can put the
    // original back. The flags have to be zero because a set message pause makes posts disappear.
    void SetUp() override
    {
        m_TimeSpeed = g_TimeSpeed;
        m_FrameDelta = g_FrameDeltaMs;
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof(g_TimeSpeed.PauseFlags));
        g_MessageQueue = GameMessageQueue{};
        g_MapConstructionMode = 0;
        // Closes what an earlier test may have opened; the urgent message case relies on the menu
        // bar being closed at first.
        CopyWindowDefaults();
    }
    void TearDown() override
    {
        g_MessageQueue = GameMessageQueue{};
        g_MapConstructionMode = 0;
        RestoreMessageTableDefaults();
        CopyWindowDefaults();
        g_TimeSpeed = m_TimeSpeed;
        g_FrameDeltaMs = m_FrameDelta;
    }

    // Adds up the active fields, which are 1 for a pending entry and 0 for a free one. The text
    // slot is not part of the count.
    static int PendingCount()
    {
        int n = 0;
        for (const GameMessageSlot& slot : g_MessageQueue.entries)
            n += slot.active;
        return n;
    }
    static bool FrontIs(int group, int id)
    {
        const GameMessageSlot& front = g_MessageQueue.entries[0];
        return front.active == 1 && front.group == group && front.id == id;
    }

private:
    TimeSpeedState m_TimeSpeed;
    int32_t m_FrameDelta = 0;
};

TEST_F(GameMessagesTest, BuiltInTable)
{
    int withText = 0;
    for (int index = 0; index < kMessageTableSize; ++index) {
        const MessageTableEntry& e = g_MessageTable[static_cast<size_t>(index)];
        ASSERT_NE(e.text, nullptr) << index;
        // An entry without a message has an empty text, not a null one, and is marked by face -1.
        // Code may therefore read text[0] of any entry in the table.
        if (e.text[0] != 0) {
            ++withText;
            EXPECT_GE(e.face, 0) << index;
            EXPECT_LE(e.kind, 3) << index;
        } else {
            EXPECT_EQ(e.face, -1) << index;
        }
    }
    EXPECT_EQ(withText, 196);
    EXPECT_EQ(std::u16string(g_MessageTable[0].text), u"・・・。");
    EXPECT_EQ(std::u16string(g_MessageTable[2 * 64 + 1].text),
              u"すでにゲームオーバーとなっています。\n設定変更や購入、売却などはできません。");
    EXPECT_EQ(std::u16string(g_MessageTable[2 * 64 + 60].text), u"全ての項目を初期値に戻します。\nよろしいですか？");
    EXPECT_EQ(std::u16string(g_MessageTable[7 * 64 + 21].text), u"列車を撤去します。\nよろしいですか？");
    EXPECT_EQ(g_MessageTable[7 * 64 + 21].face, 1);
    EXPECT_EQ(g_MessageTable[7 * 64 + 21].constructionMode, 2);
    // An index just outside either end of the table gives an entry with face -1, the same mark as
    // an empty one, so callers need no range check of their own.
    EXPECT_EQ(GetBuiltInMessage(-1).face, -1);
    EXPECT_EQ(GetBuiltInMessage(512).face, -1);
}

// The first entry of each kind in the built-in table, found by its fields so
// that the cases do not depend on table positions.
static int FirstOfKind(int kind, bool gameMode)
{
    // The first pass takes only entries that belong to one mode: with gameMode true, the entry
    // must have its game flag set and its construction flag clear, and with false the reverse.
    for (int index = 0; index < kMessageTableSize; ++index) {
        const MessageTableEntry& e = GetBuiltInMessage(index);
        if (e.text[0] != 0 && e.kind == kind && (e.gameMode != 0) == gameMode && (e.constructionMode != 0) != gameMode)
            return index;
    }
    // Nothing belongs to that mode alone, so any entry of the kind with its game flag set will do.
    // This pass ignores the gameMode argument, and its result may be valid in map construction
    // too.
    for (int index = 0; index < kMessageTableSize; ++index) {
        const MessageTableEntry& e = GetBuiltInMessage(index);
        if (e.text[0] != 0 && e.kind == kind && e.gameMode != 0)
            return index;
    }
    return -1;
}

TEST_F(GameMessagesTest, KindsAndGuards)
{
    const int once = FirstOfKind(kMessageOnce, true);
    const int guarded = FirstOfKind(kMessageGuarded, true);
    const int urgent = FirstOfKind(kMessageUrgent, true);
    ASSERT_GE(once, 0);
    ASSERT_GE(guarded, 0);
    ASSERT_GE(urgent, 0);

    // Shown once until the guards are cleared by a new game.
    PostGameMessageDefault(once / 64, once % 64);
    EXPECT_TRUE(FrontIs(once / 64, once % 64));
    PopGameMessage();
    PostGameMessageDefault(once / 64, once % 64);
    // The queue is empty, so it is the guard left by the first post that refuses this one; popping
    // a message does not clear its guard.
    EXPECT_EQ(PendingCount(), 0);
    ClearMessageGuards();
    PostGameMessageDefault(once / 64, once % 64);
    EXPECT_EQ(PendingCount(), 1);
    PopGameMessage();

    // Not again within 10 s of frame time; the guard runs on the frame time.
    PostGameMessage(guarded / 64, guarded % 64, 20000);
    // The long display time is on purpose: the guard still ends after 10 s, so it does not depend
    // on how long the message is shown.
    EXPECT_EQ(g_MessageQueue.entries[0].displayMs, 20000);
    PopGameMessage();
    // Nineteen updates of 500 ms make 9500 ms, which is still inside the 10 s. The twentieth
    // reaches 10000 ms and brings the guard to exactly 0.
    g_FrameDeltaMs = 500;
    for (int frame = 0; frame < 19; ++frame)
        UpdateMessageGuards();
    PostGameMessageDefault(guarded / 64, guarded % 64);
    EXPECT_EQ(PendingCount(), 0);
    UpdateMessageGuards();
    EXPECT_EQ(g_MessageQueue.guards[guarded], 0);
    PostGameMessageDefault(guarded / 64, guarded % 64);
    EXPECT_EQ(PendingCount(), 1);
    PopGameMessage();

    // Urgent messages bring up the menu bar.
    EXPECT_EQ(IsGameWindowOpen(kMenuBarWindow), 0);
    PostGameMessageDefault(urgent / 64, urgent % 64);
    EXPECT_EQ(IsGameWindowOpen(kMenuBarWindow), 1);
}

TEST_F(GameMessagesTest, DroppedMessages)
{
    struct Case {
        const char* What;
        int Group;
        int Id;
        int ConstructionMode;
        int MessagePause;
    };
    const int gameOnly = FirstOfKind(kMessageOrdinary, true);
    ASSERT_GE(gameOnly, 0);
    // FirstOfKind may fall back to an entry that is valid in both modes. Such an entry would not
    // be dropped in map construction, and the first case would fail for the wrong reason.
    ASSERT_EQ(GetBuiltInMessage(gameOnly).constructionMode, 0);
    // Group and id are checked separately. Id 64 of group 0 would otherwise give index 64, which
    // is the first entry of group 1.
    const Case cases[] = {
        {"game message in map construction", gameOnly / 64, gameOnly % 64, 1, 0},
        {"while a message waits for a click", gameOnly / 64, gameOnly % 64, 0, 1},
        {"entry without a message", 0, 63, 0, 0},
        {"group out of range", 8, 0, 0, 0},
        {"negative group", -1, 0, 0, 0},
        {"id out of range", 0, 64, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh queue for each case also clears the guards, so a drop can only come from the
        // condition under test.
        g_MessageQueue = GameMessageQueue{};
        g_MapConstructionMode = c.ConstructionMode;
        g_TimeSpeed.PauseFlags[kPauseFlagMessage] = c.MessagePause;
        PostGameMessageDefault(c.Group, c.Id);
        EXPECT_EQ(PendingCount(), 0) << c.What;
    }
}

TEST_F(GameMessagesTest, SecondMessageReplacesTheFirstAndPopKeepsTimes)
{
    PostGameMessage(0, 1, 7000);
    PostGameMessage(0, 2, 0);
    EXPECT_EQ(PendingCount(), 1);
    EXPECT_TRUE(FrontIs(0, 2));

    // The display time stays with the entry position.
    g_MessageQueue.entries[1] = GameMessageSlot{1, 0, 3, 1234};
    // Popping moves the group and id of entry 1 to the front but not its time: the front keeps 55
    // and the 1234 is not carried along. Entry 1 is filled by hand because a second post replaces
    // the front instead of queueing behind it.
    g_MessageQueue.entries[0].displayMs = 55;
    PopGameMessage();
    EXPECT_TRUE(FrontIs(0, 3));
    EXPECT_EQ(g_MessageQueue.entries[0].displayMs, 55);
    EXPECT_EQ(g_MessageQueue.entries[1].active, 0);

    // The window is opened first to show that clearing the messages also closes it.
    ShowGameWindow(kMessageWindow, 1);
    ClearGameMessages();
    EXPECT_EQ(PendingCount(), 0);
    EXPECT_EQ(IsGameWindowOpen(kMessageWindow), 0);
}

// A text is taken only while the slot is free, and it stays there until FreeMessageTextSlot is
// called. A post to a busy slot changes neither the text nor its two values, but it does remove
// the pending message.
TEST_F(GameMessagesTest, TextSlotBusyAndLongTexts)
{
    // A free slot takes the text; the pending message stays.
    PostGameMessage(0, 1, 7000);
    PostGameText(5, 1, u"東京電鉄");
    EXPECT_EQ(g_MessageQueue.textSlot.busy, 1);
    EXPECT_EQ(g_MessageQueue.textSlot.firstValue, 5);
    EXPECT_EQ(std::u16string(g_MessageTable[0].text).size(), 4u);
    EXPECT_EQ(std::u16string(g_MessageQueue.textSlot.text), u"東京電鉄");
    EXPECT_TRUE(FrontIs(0, 1));

    // Busy: the slot keeps its text, the new one is dropped, and the
    // pending advisor message is removed.
    PostGameText(7, 2, u"別の名前");
    EXPECT_EQ(std::u16string(g_MessageQueue.textSlot.text), u"東京電鉄");
    EXPECT_EQ(g_MessageQueue.textSlot.firstValue, 5);
    EXPECT_EQ(g_MessageQueue.textSlot.secondValue, 1);
    EXPECT_EQ(PendingCount(), 0);

    // Again with nothing pending: the queue stays empty, the slot as it was.
    PostGameText(7, 2, u"別の名前");
    EXPECT_EQ(PendingCount(), 0);
    EXPECT_EQ(std::u16string(g_MessageQueue.textSlot.text), u"東京電鉄");

    // Freed, the slot takes the next text and the queue keeps a new message.
    FreeMessageTextSlot();
    PostGameMessage(0, 2, 7000);
    PostGameText(7, 2, u"別の名前");
    EXPECT_EQ(std::u16string(g_MessageQueue.textSlot.text), u"別の名前");
    EXPECT_EQ(g_MessageQueue.textSlot.firstValue, 7);
    EXPECT_TRUE(FrontIs(0, 2));

    // An over-long text is cut at 365 units and terminated.
    FreeMessageTextSlot();
    const std::u16string longText(400, u'あ');
    PostGameText(7, 2, longText.c_str());
    EXPECT_EQ(std::u16string(g_MessageQueue.textSlot.text), std::u16string(365, u'あ'));
    FreeMessageTextSlot();
    // A null text is accepted and stored as an empty string. The slot was freed just before;
    // otherwise the post would be refused and the long text would remain.
    PostGameText(7, 2, nullptr);
    EXPECT_EQ(g_MessageQueue.textSlot.text[0], 0);
}
