// Text entry in the running program: SDL's keyboard, text, composition and
// mouse events pushed into the main window's queue go the program's own way
// - the event translator, the main window's procedure and its router, the
// frame's update of the focused field and the interface step - into a name
// field opened through the text-input request.
#include "ProgramStartFixture.h"

#include "core/GameClockState.h"
#include "core/InputEnvironment.h"
#include "app/ProgramImeWindow.h"
#include "platform/PlatClock.h"
#include "ui/GameWindows.h"
#include "ui/ImeEditBox.h"
#include "ui/ImeWindow.h"
#include "ui/TextInputRequest.h"
#include "ui/UiFocus.h"
#include "ui/UiPart.h"
#include "core/GameWindowIds.h"
#include "ui/windows/game/StationSettingsWindow.h"

#include <SDL2/SDL.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <tuple>
#include <string>
#include <vector>

namespace {

// The name field: 14 characters in a buffer of 64 units.
constexpr int32_t kNameMaxChars = 14;
constexpr size_t kNameBufferUnits = 64;

class ActiveHost final : public IGameFrameHost {
public:
    bool IsAppActive() const override { return true; }
    bool IsMainWindowMinimized() const override { return false; }
};

// One scripted input: typed text, a key press or release (with the SDL key),
// a composition with its cursor, or a left press at a point.
struct Input {
    enum Kind { Text, KeyDown, KeyUp, Compose, Press } What;
    std::string Utf8;
    SDL_Keycode Key = 0;
    SDL_Scancode Scan = SDL_SCANCODE_UNKNOWN;
    int32_t Cursor = 0;
    int32_t X = 0, Y = 0;
};

Input Type(const char* utf8) { return {Input::Text, utf8}; }
Input Down(SDL_Keycode key, SDL_Scancode scan) { return {Input::KeyDown, "", key, scan}; }
Input Up(SDL_Keycode key, SDL_Scancode scan) { return {Input::KeyUp, "", key, scan}; }
Input Compose(const char* utf8, int32_t cursor) { return {Input::Compose, utf8, 0, SDL_SCANCODE_UNKNOWN, cursor}; }

// A key pressed and let go, each in a frame of its own.
std::vector<std::vector<Input>> Tap(SDL_Keycode key, SDL_Scancode scan)
{
    return {{Down(key, scan)}, {Up(key, scan)}};
}

class TextEntryGLTest : public ProgramStartTest {
protected:
    void SetUp() override
    {
        m_ClockRate = PlatClockRate();
        ProgramStartTest::SetUp();
    }
    void TearDown() override
    {
        PlatSetClockRate(m_ClockRate);
        SetInputEnvironment(m_PreviousEnvironment);
        m_Environment.reset();
        GetImeFocus().Window = nullptr;
        RemoveProgramImeWindow();
        ProgramStartTest::TearDown();
    }

    // The program started as its start-up does, its text entry on the main
    // window, and run until the world is loaded (no benchmark run).
    void Start()
    {
        g_BenchmarkRunRequest = 1;
        g_RunStep = 0;
        ASSERT_NO_FATAL_FAILURE(StartProgram());
        PlatWindow& window = m_MainFrame->Window();
        m_Environment = std::make_unique<CTranslatorInputEnvironment>(
            window.Input(), [] { return static_cast<uint32_t>(g_FrameDeltaMs); },
            [] { return IsKeyboardFreeForGame(true); });
        m_PreviousEnvironment = SetInputEnvironment(m_Environment.get());
        ImeFocusRecord& ime = GetImeFocus();
        ime.Window = InstallProgramImeWindow(&window.Input(), &m_Host);
        ime.Focused = nullptr;
        InitImeOpenStatus(ime, false);
        m_WindowId = SDL_GetWindowID(window.GetSdlWindow());
        const uint32_t until = PlatTimeMs() + 180'000;
        while (g_pGameScene->GetState() != CGameScene::kStateRunning && PlatTimeMs() < until)
            Pass({});
        ASSERT_EQ(g_pGameScene->GetState(), CGameScene::kStateRunning);
        ASSERT_NE(g_pImeEditBox, nullptr);
    }

    // The name field at (200, 300) to (480, 324), opened on `text`.
    void OpenField(const std::u16string& text)
    {
        std::fill(std::begin(m_Buffer), std::end(m_Buffer), u'\0');
        std::copy(text.begin(), text.end(), m_Buffer);
        UiPart& field = g_UiParts[kStationSettingsNamePart];
        field.HitLeft = 200;
        field.HitTop = 300;
        field.HitRight = 480;
        field.HitBottom = 324;
        OpenTextInputOnPart(m_Buffer, kNameBufferUnits, kNameMaxChars, kStationSettingsNamePart, false);
    }

    void Push(const Input& in)
    {
        SDL_Event e{};
        switch (in.What) {
        case Input::Text:
            e.type = SDL_TEXTINPUT;
            e.text.windowID = m_WindowId;
            std::strncpy(e.text.text, in.Utf8.c_str(), sizeof e.text.text - 1);
            break;
        case Input::KeyDown:
        case Input::KeyUp:
            e.type = in.What == Input::KeyDown ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = m_WindowId;
            e.key.state = in.What == Input::KeyDown ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.sym = in.Key;
            e.key.keysym.scancode = in.Scan;
            break;
        case Input::Compose:
            e.type = SDL_TEXTEDITING;
            e.edit.windowID = m_WindowId;
            std::strncpy(e.edit.text, in.Utf8.c_str(), sizeof e.edit.text - 1);
            e.edit.start = in.Cursor;
            break;
        case Input::Press: {
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion.windowID = m_WindowId;
            motion.motion.x = in.X;
            motion.motion.y = in.Y;
            SDL_PushEvent(&motion);
            e.type = SDL_MOUSEBUTTONDOWN;
            e.button.windowID = m_WindowId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_PRESSED;
            e.button.x = in.X;
            e.button.y = in.Y;
            SDL_PushEvent(&e);
            e = SDL_Event{};
            e.type = SDL_MOUSEBUTTONUP;
            e.button.windowID = m_WindowId;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = SDL_RELEASED;
            e.button.x = in.X;
            e.button.y = in.Y;
            break;
        }
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    }

    // One frame: the inputs pushed, the messages handled as the main loop
    // does, then one pass.
    void Pass(const std::vector<Input>& inputs)
    {
        for (const Input& in : inputs)
            Push(in);
        PlatMessage message;
        while (m_MainFrame->Window().PeekMessage(&message))
            m_MainFrame->WindowProc(message);
        RunPass();
    }
    void Frames(const std::vector<std::vector<Input>>& frames)
    {
        for (const auto& f : frames)
            Pass(f);
    }

    std::u16string Buffer() const { return std::u16string(m_Buffer); }

    char16_t m_Buffer[kNameBufferUnits] = {};
    ActiveHost m_Host;
    uint32_t m_WindowId = 0;
    std::unique_ptr<CTranslatorInputEnvironment> m_Environment;
    IInputEnvironment* m_PreviousEnvironment = nullptr;
    uint32_t m_ClockRate = 1;
};

using Script = std::vector<std::vector<Input>>;

std::vector<std::vector<Input>> operator+(std::vector<std::vector<Input>> a, const std::vector<std::vector<Input>>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}


TEST_F(TextEntryGLTest, InjectedEventsEditTheFieldAndEnterCommitsIt)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // No text input before a field takes the focus.
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(HasImeFocus());

    const Script shiftDown = {{Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)}};
    const Script shiftUp = {{Up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)}};
    const Script ctrlDown = {{Down(SDLK_LCTRL, SDL_SCANCODE_LCTRL)}};
    const Script ctrlUp = {{Up(SDLK_LCTRL, SDL_SCANCODE_LCTRL)}};
    const Script left = Tap(SDLK_LEFT, SDL_SCANCODE_LEFT);
    struct Case {
        const char* What;
        std::u16string Start;
        Script Inputs;
        std::u16string Text;
        int32_t Caret;
        int32_t Anchor;
    };
    const Case cases[] = {
        {"typing", u"", {{Type("Tok")}, {Type("yo")}}, u"Tokyo", 5, -1},
        {"Backspace", u"", Script{{Type("abc")}} + Tap(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), u"ab", 2, -1},
        {"Home and Delete", u"abc", Tap(SDLK_HOME, SDL_SCANCODE_HOME) + Tap(SDLK_DELETE, SDL_SCANCODE_DELETE),
         u"bc", 0, -1},
        {"End after Home", u"abc", Tap(SDLK_HOME, SDL_SCANCODE_HOME) + Tap(SDLK_END, SDL_SCANCODE_END), u"abc", 3,
         -1},
        {"Shift+Left selects, typing replaces", u"abcd", shiftDown + left + left + shiftUp + Script{{Type("X")}},
         u"abX", 3, -1},
        {"Shift+Left three times then Left", u"abcd", shiftDown + left + left + left + shiftUp + left, u"abcd", 0,
         -1},
        {"Ctrl+A then Backspace", u"abc",
         ctrlDown + Tap('a', SDL_SCANCODE_A) + ctrlUp + Tap(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE), u"", 0, -1},
        {"Tab types nothing", u"ab", Tap(SDLK_TAB, SDL_SCANCODE_TAB), u"ab", 2, -1},
        {"the maximum length", u"", {{Type("0123456789")}, {Type("ABCDEFGH")}}, u"0123456789ABCD", 14, -1},
        {"a character outside the BMP stays whole", u"", {{Type("a\xF0\x9F\x9A\x83z")}}, u"a\U0001F683z", 4, -1},
        {"no half pair at the maximum", u"0123456789ABC", {{Type("\xF0\x9F\x9A\x83")}}, u"0123456789ABC", 13, -1},
        {"Backspace takes a pair whole", u"", Script{{Type("\xF0\x9F\x9A\x83")}} +
                                                  Tap(SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE),
         u"", 0, -1},
        {"a composition is committed as the input method's result", u"駅",
         {{Compose("\xE3\x81\xA8\xE3\x81\x86", 2)}, {Compose("\xE6\x9D\xB1", 1)}, {Type("\xE6\x9D\xB1")}},
         u"駅東", 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        OpenField(c.Start);
        Pass({});
        ASSERT_TRUE(HasImeFocus());
        ASSERT_TRUE(SDL_IsTextInputActive());
        Frames(c.Inputs);
        EXPECT_EQ(g_pImeEditBox->GetText(), c.Text);
        EXPECT_EQ(static_cast<int32_t>(g_pImeEditBox->GetCaret()), c.Caret);
        EXPECT_EQ(g_pImeEditBox->GetAnchor(), c.Anchor);
        // Enter ends the edit; the interface step writes the field and
        // closes the window in the same frame.
        Frames(Tap(SDLK_RETURN, SDL_SCANCODE_RETURN));
        EXPECT_FALSE(HasImeFocus());
        EXPECT_FALSE(SDL_IsTextInputActive());
        EXPECT_FALSE(IsGameWindowOpen(kTextInputWindow));
        EXPECT_EQ(Buffer(), c.Text);
    }
}

TEST_F(TextEntryGLTest, CopyAndPasteGoThroughTheClipboard)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    const Script ctrl = {{Down(SDLK_LCTRL, SDL_SCANCODE_LCTRL)}};
    const Script unctrl = {{Up(SDLK_LCTRL, SDL_SCANCODE_LCTRL)}};

    // Copy the whole text, then paste it at the end.
    OpenField(u"東京");
    Frames(ctrl + Tap('a', SDL_SCANCODE_A) + Tap('c', SDL_SCANCODE_C) + unctrl + Tap(SDLK_END, SDL_SCANCODE_END) +
           ctrl + Tap('v', SDL_SCANCODE_V) + unctrl);
    EXPECT_EQ(g_pImeEditBox->GetText(), u"東京東京");
    char* clip = SDL_GetClipboardText();
    EXPECT_STREQ(clip, "東京");
    SDL_free(clip);

    // A mixed text with control codes: the codes are skipped and the field
    // keeps its maximum length.
    ASSERT_EQ(SDL_SetClipboardText("Shin\t新宿\nJuku 駅前 Station"), 0);
    Frames(ctrl + Tap('a', SDL_SCANCODE_A) + Tap('v', SDL_SCANCODE_V) + unctrl);
    EXPECT_EQ(g_pImeEditBox->GetText(), u"Shin新宿Juku 駅前 ");
    Frames(Tap(SDLK_RETURN, SDL_SCANCODE_RETURN));
    EXPECT_EQ(Buffer(), u"Shin新宿Juku 駅前 ");
}

TEST_F(TextEntryGLTest, APressOutsideTheFieldEndsTheEditInTheSameFrame)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    OpenField(u"");
    Pass({Type("Ueno")});
    // A press inside moves the caret and keeps the edit.
    Pass({{Input::Press, "", 0, SDL_SCANCODE_UNKNOWN, 0, 205, 310}});
    EXPECT_TRUE(HasImeFocus());
    EXPECT_EQ(g_pImeEditBox->GetCaret(), 0);
    // A press outside: focus, text input and window go, the field holds the
    // text, all within that one frame.
    Pass({{Input::Press, "", 0, SDL_SCANCODE_UNKNOWN, 0, 20, 20}});
    EXPECT_FALSE(HasImeFocus());
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_FALSE(IsGameWindowOpen(kTextInputWindow));
    EXPECT_EQ(Buffer(), u"Ueno");
}

// The field over the benchmark city in flight: its pictures with a selection
// and with a composition go to the screenshots folder, and the selection's
// and the composition's colours are on the screen where the field is.
TEST_F(TextEntryGLTest, TheFieldOverTheCityShowsASelectionAndAComposition)
{
    ASSERT_NO_FATAL_FAILURE(Start());
    // The run on a clock at twice real time: its timed steps and the flight
    // take half the frames, and the field stands over the city some way
    // into the flight as it did at real time after twice the frames.
    PlatSetClockRate(2);
    g_BenchmarkRunRequest = -1;
    const uint32_t until = PlatTimeMs() + 360'000;
    int flying = 0;
    while (flying < 45 && PlatTimeMs() < until) {
        Pass({});
        ASSERT_EQ(*GetAppErrorCode(), 0);
        if (g_RunStep == 8 && g_pGameScene->GetState() == CGameScene::kStateRunning)
            ++flying;
    }
    ASSERT_EQ(flying, 45) << "the benchmark flight never began";

    const auto shot = [&](const std::string& name) {
        // The caret's blink is shown in the picture.
        g_pImeEditBox->SetBlinkTimer(900);
        Pass({});
        const std::filesystem::path shots =
            std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        // The part of the back buffer the window shows.
        const GfxViewport& view = CDirectGraphics::GetInstance()->GetViewport();
        const GfxRect shown{static_cast<int32_t>(view.X), static_cast<int32_t>(view.Y),
                            static_cast<int32_t>(view.X + view.Width), static_cast<int32_t>(view.Y + view.Height)};
        EXPECT_EQ(view.Width, 1280u);
        EXPECT_EQ(view.Height, 720u);
        EXPECT_TRUE(g_pD3DDevice->SaveScreenshot((shots / (name + "-1280.png")).string(), &shown));
        std::vector<uint8_t> pixels;
        uint32_t width = 0, height = 0;
        EXPECT_TRUE(g_pD3DDevice->ReadBackBuffer(&pixels, &width, &height));
        return std::make_tuple(pixels, width, height);
    };
    // BGRA pixels of the colour in the field's rectangle.
    const auto count = [](const std::tuple<std::vector<uint8_t>, uint32_t, uint32_t>& picture, uint32_t rgb) {
        const auto& [pixels, width, height] = picture;
        int n = 0;
        for (uint32_t y = 300; y < 330 && y < height; ++y)
            for (uint32_t x = 200; x < 480 && x < width; ++x) {
                const uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
                n += p[2] == ((rgb >> 16) & 0xFF) && p[1] == ((rgb >> 8) & 0xFF) && p[0] == (rgb & 0xFF);
            }
        return n;
    };

    OpenField(u"Dovrin中央駅");
    const Script left = Tap(SDLK_LEFT, SDL_SCANCODE_LEFT);
    Frames(Script{{Down(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)}} + left + left + left + left +
           Script{{Up(SDLK_LSHIFT, SDL_SCANCODE_LSHIFT)}});
    ASSERT_EQ(g_pImeEditBox->GetAnchor(), 9);
    ASSERT_EQ(g_pImeEditBox->GetCaret(), 5);
    const auto selection = shot("text-entry-selection");
    EXPECT_GT(count(selection, 0x316AC5), 100);

    Frames(Tap(SDLK_END, SDL_SCANCODE_END));
    // "しぶやえき" being composed, the cursor after its third character.
    Pass({Compose("\xE3\x81\x97\xE3\x81\xB6\xE3\x82\x84\xE3\x81\x88\xE3\x81\x8D", 3)});
    const auto composition = shot("text-entry-composition");
    EXPECT_EQ(count(composition, 0x316AC5), 0);
    EXPECT_GT(count(composition, 0xDFF3FF), 1000);
    Pass({Type("\xE6\xB8\x8B\xE8\xB0\xB7\xE9\xA7\x85")}); // 渋谷駅
    EXPECT_EQ(g_pImeEditBox->GetText(), u"Dovrin中央駅渋谷駅");
}

} // namespace
