/*
 * Checks who owns the text input focus and what that ownership blocks. Listeners and the logging
 * window write to one shared log, so the order of enable, disable and text switch calls can be
 * compared as a list. The last test follows the focus into the keyboard state, the pointer mapping
 * and the camera block, and back out after it is released.
 */
#include "ui/UiFocus.h"

#include "UiInputFixture.h"
#include "core/InputState.h"
#include "ui/ImeWindow.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Points at the log of the running fixture and is null between tests, so listeners may only be
// called while a test runs.
std::vector<std::string>* g_FocusLog = nullptr;

void RecordTextInput(bool open) { g_FocusLog->push_back(open ? "text on" : "text off"); }

ImeWindow MakeLoggingWindow()
{
    ImeWindow window;
    window.SetOpenStatus = RecordTextInput;
    return window;
}

class LoggingListener : public CImeListener {
public:
    explicit LoggingListener(const char* name) : m_Name(name) {}
    void EnableIme() override { g_FocusLog->push_back(m_Name + " enable"); }
    void DisableIme() override { g_FocusLog->push_back(m_Name + " disable"); }

private:
    std::string m_Name;
};

// Supplies fixed input in which only Keys changes. IsKeyboardForGame asks the real focus check,
// which is how a focused listener reaches CInputState.
class KeyboardEnvironment : public IInputEnvironment {
public:
    bool GetCursorPos(InputPoint* point) override
    {
        *point = {10, 10};
        return true;
    }
    InputRect GetClientRect() override { return {0, 0, 1024, 720}; }
    void GetKeyboardState(uint8_t keys[256]) override { std::memcpy(keys, Keys, sizeof Keys); }
    uint32_t GetDoubleClickTime() override { return 500; }
    uint32_t GetFrameDeltaMs() override { return 16; }
    bool IsKeyboardForGame() override { return IsKeyboardFreeForGame(true); }
    uint8_t Keys[256] = {};
};

} // namespace

class UiFocusTest : public UiInputFixture {
protected:
    void SetUp() override
    {
        UiInputFixture::SetUp();
        g_FocusLog = &log;
        GetImeFocus().Window = &m_Window;
    }
    void TearDown() override
    {
        // The window is a member of this fixture, so the global must let go of it before the
        // fixture is destroyed.
        GetImeFocus().Window = nullptr;
        GetImeFocus().Focused = nullptr;
        g_FocusLog = nullptr;
        UiInputFixture::TearDown();
    }
    std::vector<std::string> log;

private:
    ImeWindow m_Window = MakeLoggingWindow();
};

TEST_F(UiFocusTest, FocusMovesBetweenListenersAndStopsTextInputWhenLost)
{
    LoggingListener a("a");
    LoggingListener b("b");
    EXPECT_FALSE(HasImeFocus());
    a.SetFocus();
    EXPECT_TRUE(HasImeFocus());
    EXPECT_TRUE(a.IsActive());
    b.SetFocus(); // takes it from a; a stays active
    a.SetFocus(); // b loses it, a takes it back
    a.SetFocus(); // again: disable then enable on itself
    b.KillFocus(); // b has no focus: only its active flag drops
    EXPECT_FALSE(b.IsActive());
    EXPECT_EQ(GetImeFocus().Focused, &a);
    a.KillFocus();
    EXPECT_FALSE(HasImeFocus());
    EXPECT_FALSE(a.IsActive());
    // The calls give a enable; a disable, b enable; b disable, a enable; a disable, a enable;
    // nothing for b's KillFocus; then a disable, text off. Text input is switched off only when no
    // listener takes over.
    const std::vector<std::string> want = {"a enable",  "a disable", "b enable",  "b disable", "a enable",
                                           "a disable", "a enable",  "a disable", "text off"};
    EXPECT_EQ(log, want);
}

TEST_F(UiFocusTest, DestroyedListenerLeavesNoFocusAndDoesNotSwitchTextInput)
{
    {
        LoggingListener a("a");
        a.SetFocus();
        // Drops the entry from SetFocus, so anything logged later comes from the destructor.
        log.clear();
    }
    EXPECT_FALSE(HasImeFocus());
    EXPECT_TRUE(log.empty());
}

// While a listener has the focus the input state reads no keys, the input
// mapping ignores the pointer and the camera is blocked.
TEST_F(UiFocusTest, FocusTakesKeyboardPointerAndCamera)
{
    KeyboardEnvironment env;
    IInputEnvironment* previous = SetInputEnvironment(&env);
    CInputState input;
    // The high bit marks a key as held down. It stays set for the rest of the test, so the zeros
    // read below come from the focus and not from a release.
    env.Keys[0x4D] = 0x80;
    input.Update();
    EXPECT_EQ(input.HoldTimer[0x4D], 1u);

    LoggingListener box("box");
    box.SetFocus();
    input.Update();
    EXPECT_EQ(input.KeyState[0x4D], 0);
    EXPECT_EQ(input.HoldTimer[0x4D], 0u);
    // env is a local, so the previous environment goes back as soon as the keyboard part is done.
    SetInputEnvironment(previous);

    AddPart(1, 0, 0, 1024, 720, 4, kUiPartArea);
    // The point 105, 105 lies inside this part, so a click there yields 300 unless the focus
    // blocks it.
    AddPart(300, 100, 100, 20, 20, 0);
    EXPECT_EQ(Frame(105, 105, true), 0);
    EXPECT_TRUE(IsCameraInputBlocked());

    box.KillFocus();
    // A frame with the button up separates the blocked press from the next one, which then counts
    // as a new click.
    EXPECT_EQ(Frame(105, 105, false), 0);
    EXPECT_EQ(Frame(105, 105, true), 300);
    Hover(500, 500);
    EXPECT_FALSE(IsCameraInputBlocked());
}
