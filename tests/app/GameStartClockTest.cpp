// The game clock through the start of a game: a started or loaded game's
// clock stands from the start on a file page through the fade, the map load
// and the loading banner, and runs only through the start sequence's last
// black and its opening, whatever the length of the frames. The hour at
// which the game hands over to the player depends on the frames only where
// the opening's end falls between two of them.
#include "GamePlayFixture.h"
#include "core/GameWindowIds.h"
#include "ui/UiCommands.h"
#include "ui/FileCommands.h"

#include <cstdio>
#include <string>

namespace {

constexpr int kTwoTownsRow = 1;
// Row 00 of the open page: the city in its first summer, saved on 14 June
// 2008 at 16:25.
constexpr int kSavedRow = 0;

class GameStartClockTest : public GamePlayTest {
protected:
    // The open page's list position and the kind of start, which this test
    // sets beside what the game fixture keeps.
    void SetUp() override
    {
        m_Lists.Keep(g_SaveListSelectedRow, g_SaveListFirstRow, g_StartKindFlag);
        GamePlayTest::SetUp();
    }
    void TearDown() override
    {
        GamePlayTest::TearDown();
        m_Lists.Restore();
    }

    // The game's date and time, the seconds from the game time (the
    // calendar steps whole minutes).
    static std::string Now()
    {
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", GameDate.Year, GameDate.Month,
                      GameDate.Day, GameDate.Hour, GameDate.Minute,
                      static_cast<int>(g_GameClock.Time / 1000 % 60));
        return text;
    }

    // The start asked for on the page played with passes of `ms`. The
    // game's time as the map load left it goes to `loaded`.
    void PlayStartWith(uint32_t ms, std::string* loaded)
    {
        m_PassMs = ms;
        PlayStart([loaded] { *loaded = Now(); });
    }

    // In a game: the file menu's page `command`, the row, its button and yes
    // to the question whether the running game may go.
    void StartFromTheFileMenu(int command, int row)
    {
        ShowGameWindow(kFileMenuWindow, 1);
        Click(command);
        if (command == kCmdOpenGame) {
            ASSERT_TRUE(IsGameWindowOpen(kFileOpenPage)) << OpenWindows();
            g_SaveListSelectedRow = row;
            g_SaveListFirstRow = 0;
        } else {
            ASSERT_TRUE(IsGameWindowOpen(kFileNewGamePage)) << OpenWindows();
            g_NewGameListSelectedRow = row;
            g_NewGameListFirstRow = 0;
        }
        KeepPendingSlot();
        m_PassMs = kPassMs;
        Pass(); // the page is drawn and becomes the active window
        Click(kPartAction);
        ASSERT_TRUE(IsGameWindowOpen(kConfirmWindow)) << "no question before the game is left";
        Click(kPartAction);
    }

private:
    KeptGlobals m_Lists;
};

// The clock at the hand-over, against the frames' length. From the start
// sequence's preparation on, the clock and the sequence both run by the
// frame time (a frame of more than 500 ms counting 500): 200 ms of black and
// the opening, 7,300 ms for a new game and 5,600 ms for a loaded one, each
// ending at the first frame that reaches its end, and the two frames in
// which one part of the sequence hands over to the next, which the clock
// counts and the sequence does not. At 1,800 game ms a real ms: with frames
// of 100 ms, 200 + 100 + 7,300 + 100 ms give 3 h 51 min for a new game;
// with frames of 300 ms, 300 + 300 + 5,700 + 300 ms give 3 h 18 min for a
// saved one; with frames of 600 ms, 500 + 500 + 7,500 + 500 ms give
// 4 h 30 min; with frames of 40 ms, 200 + 40 + 5,600 + 40 ms give 2 h 56 min
// 24 s. Nothing before: not the fade, not the load (however long it takes),
// not the loading banner, whose end falls later the longer the frames.
TEST_F(GameStartClockTest, AGameHandsOverAtItsFilesTimeAndTheOpeningWhereverItWasStarted)
{
    ASSERT_NO_FATAL_FAILURE(StartOnTheTitle());

    // From the title screen: the new-game page, the two towns (1 April 2008,
    // 07:00), frames of 100 ms.
    ASSERT_NO_FATAL_FAILURE(ChooseNewGameOnTheTitle(kTwoTownsRow));
    std::string loaded;
    ASSERT_NO_FATAL_FAILURE(PlayStartWith(100, &loaded));
    EXPECT_EQ(loaded, "2008-04-01 07:00:00");
    EXPECT_EQ(Now(), "2008-04-01 10:51:00");

    // In the game: the saved city, and a new game again, each through the
    // file menu and its question.
    struct Case {
        int Command;
        int Row;
        uint32_t FrameMs;
        const char* Loaded;
        const char* HandOver;
    };
    const Case cases[] = {
        {kCmdOpenGame, kSavedRow, 300, "2008-06-14 16:25:00", "2008-06-14 19:43:00"},
        {kCmdNewGameMaps, kTwoTownsRow, 600, "2008-04-01 07:00:00", "2008-04-01 11:30:00"},
        {kCmdOpenGame, kSavedRow, 40, "2008-06-14 16:25:00", "2008-06-14 19:21:24"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << c.Row << ", frames of " << c.FrameMs << " ms");
        ASSERT_NO_FATAL_FAILURE(StartFromTheFileMenu(c.Command, c.Row));
        ASSERT_NO_FATAL_FAILURE(PlayStartWith(c.FrameMs, &loaded));
        EXPECT_EQ(loaded, c.Loaded);
        EXPECT_EQ(Now(), c.HandOver);
    }
}

} // namespace
