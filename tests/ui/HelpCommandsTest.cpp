// The help menu's commands: the chosen entry, what each button hands to the
// desktop, the staff roll and the close button, through the same calls the
// frame's dispatch makes.
#include "ui/HelpCommands.h"

#include "core/DataFiles.h"
#include "core/GameOptions.h"
#include "platform/PlatShellOpen.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"

#include "support/TempDir.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// Drives HandleHelpCommand on the program's real globals, with the opener hook g_pfnShellOpen
// pointed at RecordOpen so that opens are noted instead of reaching the desktop. The fixture saves
// the globals it changes, opens the menu bar and the help window, and puts the globals back
// afterwards. A test sends a command number, then reads the return value, g_HelpPage, the windows'
// open state and the targets in s_Opened. s_OpenSucceeds sets the answer the handler gets from the
// hook.
std::vector<std::string> s_Opened;
bool s_OpenSucceeds = true;

bool RecordOpen(const std::string& target)
{
    s_Opened.push_back(target);
    return s_OpenSucceeds;
}

// readlink adds no terminator and returns the length, or -1 on failure, so the buffer is cut to
// that length; a failure gives an empty folder. The /proc link ties this to Linux.
std::string ProgramFolder()
{
    std::string self(4096, '\0');
    const ssize_t length = ::readlink("/proc/self/exe", self.data(), self.size());
    self.resize(length > 0 ? static_cast<size_t>(length) : 0);
    return std::filesystem::path(self).parent_path().string();
}

class HelpCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memcpy(m_Options, g_OptionTable, sizeof m_Options);
        m_Page = g_HelpPage;
        m_Open = g_pfnShellOpen;
        m_InGame = g_InGameUi;
        CopyWindowDefaults();
        g_InGameUi = 1;
        // -1 lies outside the entries 0 to 3, so any choice shows as a change.
        g_HelpPage = -1;
        g_pfnShellOpen = RecordOpen;
        s_Opened.clear();
        s_OpenSucceeds = true;
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(kHelpWindow, 1);
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        std::memcpy(g_OptionTable, m_Options, sizeof m_Options);
        g_HelpPage = m_Page;
        g_pfnShellOpen = m_Open;
        g_InGameUi = m_InGame;
    }

private:
    GameOptionEntry m_Options[kGameOptionCount];
    int32_t m_Page = -1;
    bool (*m_Open)(const std::string&) = nullptr;
    int m_InGame = 0;
};

TEST_F(HelpCommandsTest, EachButtonChoosesItsEntryAndOnlyManualAndHomePageEndTheDispatch)
{
    // A manual beside the program for the length of this test (none ships
    // beside the test program).
    const std::string manual = ProgramFolder() + "/" + kHelpManualFileName;
    { std::ofstream(manual) << "# Manual\n"; }
    // Ends is the handler's return value, true when the dispatch stops there; StaffRoll tells
    // whether kTrillionWindow ends up open.
    struct Case {
        int Command;
        int Page;
        bool Ends;
        std::vector<std::string> Opened;
        bool StaffRoll;
    };
    const Case cases[] = {
        {356, 0, true, {manual}, false},
        {357, 1, true, {kHelpHomePageAddress}, false},
        {358, 2, false, {}, true},
        {359, 3, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        g_HelpPage = -1;
        s_Opened.clear();
        // Closed before each row, since the window opened by 358 would otherwise still be open
        // when 359 is checked.
        ShowGameWindow(kTrillionWindow, 0);
        EXPECT_EQ(HandleHelpCommand(c.Command), c.Ends);
        EXPECT_EQ(g_HelpPage, c.Page);
        EXPECT_EQ(s_Opened, c.Opened);
        EXPECT_EQ(IsGameWindowOpen(kTrillionWindow) != 0, c.StaffRoll);
        EXPECT_TRUE(IsGameWindowOpen(kHelpWindow));
    }
    std::filesystem::remove(manual);
    // Without the manual the button still chooses its entry but opens nothing.
    g_HelpPage = -1;
    s_Opened.clear();
    EXPECT_TRUE(HandleHelpCommand(356));
    EXPECT_EQ(g_HelpPage, 0);
    EXPECT_TRUE(s_Opened.empty());
}

TEST_F(HelpCommandsTest, NoDesktopOrAFailedOpenChangesNothingElse)
{
    // The failing opener is still called once, and the entry is still chosen.
    s_OpenSucceeds = false;
    EXPECT_TRUE(HandleHelpCommand(357));
    EXPECT_EQ(s_Opened, std::vector<std::string>{kHelpHomePageAddress});
    EXPECT_EQ(g_HelpPage, 1);
    EXPECT_TRUE(IsGameWindowOpen(kHelpWindow));

    g_pfnShellOpen = nullptr;
    EXPECT_TRUE(HandleHelpCommand(357));
    // The page moves from 1 to 0 here, which shows that the choice is made even with no hook set.
    EXPECT_TRUE(HandleHelpCommand(356));
    EXPECT_EQ(g_HelpPage, 0);
    EXPECT_TRUE(IsGameWindowOpen(kHelpWindow));
}

TEST_F(HelpCommandsTest, TheHomePageIsAnAddressTheOpenerTakes)
{
    EXPECT_TRUE(PlatIsShellOpenTarget(kHelpHomePageAddress));
}

TEST_F(HelpCommandsTest, NothingActsWhileTheMenuIsClosedAndOtherCommandsPass)
{
    // 355 and 360 sit just outside the buttons' range of 356 to 359.
    for (const int command : {355, 360, 1, 84, 6, 0}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(HandleHelpCommand(command));
        EXPECT_EQ(g_HelpPage, -1);
        EXPECT_TRUE(IsGameWindowOpen(kHelpWindow));
    }
    ShowGameWindow(kHelpWindow, 0);
    for (const int command : {356, 357, 358, 359, 465}) {
        SCOPED_TRACE(command);
        EXPECT_FALSE(HandleHelpCommand(command));
        EXPECT_EQ(g_HelpPage, -1);
        EXPECT_FALSE(IsGameWindowOpen(kTrillionWindow));
    }
    EXPECT_TRUE(s_Opened.empty());
}

TEST_F(HelpCommandsTest, CloseButtonClosesTheMenuAndWritesTheSystemSettings)
{
    TempDir dir(true);
    // The folder is made by a relative path and must exist before the command writes into it.
    std::filesystem::create_directories("savedata");
    EXPECT_TRUE(HandleHelpCommand(465));
    EXPECT_FALSE(IsGameWindowOpen(kHelpWindow));
    // file_size throws when the file is missing, so a write that never happened fails the test
    // too.
    EXPECT_EQ(std::filesystem::file_size(dir.File("savedata/DVSystem.dat")), kSystemFileSize);
    EXPECT_TRUE(s_Opened.empty());
}

} // namespace
