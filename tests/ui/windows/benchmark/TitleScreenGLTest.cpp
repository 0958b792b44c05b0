// The title screen with a result of 3,000 frames over 50 s (60 fps), alone
// and under the quit confirmation, on OpenGL at 1280 x 720 and 1920 x 1080
// from the sample data's pictures and fonts, read back and saved as
// screenshots.
#include "ui/windows/benchmark/TitleScreen.h"

#include "core/GameClockState.h"
#include "app/GameScene.h"
#include "support/SceneMadeGlobals.h"
#include "math/MapView.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiFrame.h"
#include "ui/UiSizes.h"
#include "core/GameOptions.h"
#include "ui/GameMessages.h"
#include "ui/windows/events/QuitWindow.h"
#include "render/GLib.h"
#include "render/BitmapFont.h"
#include "ui/UiNumbers.h"
#include "ui/UiText.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

class TitleScreenGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_SavedMusic = g_TitleMusic;
        m_SavedDelta = g_FrameDeltaMs;
        m_SavedTimeSpeed = g_TimeSpeed;
        m_SavedDate = GameDate;
        m_SavedScene = g_pGameScene;
        m_SavedCamera = GetSceneCamera();
        g_TitleMusic = TitleMusicHooks{};
        SetTitleClockSource([] { return TitleLocalTime{2024, 6, 15, 6, 15, 42}; });
        m_SceneGlobals.emplace();
        m_Scene = std::make_unique<CGameScene>();
        g_pGameScene = m_Scene.get();
        CFrameRateCounter& counter = m_Scene->GetFrameCounter();
        counter.Frames = 3'000;
        counter.ElapsedSeconds = 50;
        PlaceWindow(kTitleWindow, 0, 0);
        g_TitlePhase = 5;
        g_TitleClock = 5'000;
        g_TitleIdleClock = 5'000;
        g_FrameDeltaMs = 16;
    }
    void TearDown() override
    {
        g_QuitState = 0;
        g_QuitClock = 0;
        g_QuitDim = 0;
        g_QuitDimActive = 0;
        SetTitleClockSource(nullptr);
        g_pGameScene = m_SavedScene;
        m_Scene.reset();
        m_SceneGlobals.reset();
        SetSceneCamera(m_SavedCamera);
        g_TitleMusic = m_SavedMusic;
        g_FrameDeltaMs = m_SavedDelta;
        g_TimeSpeed = m_SavedTimeSpeed;
        GameDate = m_SavedDate;
        g_TitlePhase = 0;
        g_TitleClock = 0;
        g_TitleIdleClock = 0;
        g_TitleFade = 1.0f;
        g_TitleDriftSpeed = 1.0f;
        UiGlPageTest::TearDown();
    }

    // The title's button row: Yb = H x 19 / 100 + the top margin.
    int ButtonsTop() const { return static_cast<int>(m_Height) * 19 / 100 + g_UiOriginY; }

private:
    std::optional<SceneMadeGlobals> m_SceneGlobals;
    std::unique_ptr<CGameScene> m_Scene;
    TitleMusicHooks m_SavedMusic;
    int32_t m_SavedDelta = 0;
    TimeSpeedState m_SavedTimeSpeed{};
    GameDateRecord m_SavedDate{};
    CGameScene* m_SavedScene = nullptr;
    CCamera* m_SavedCamera = nullptr;
};

TEST_P(TitleScreenGLTest, ResultScreenShowsTheAverage)
{
    BeginPage();
    DrawTitleScreen(0, 0, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("title"));

    // Logo, result box with its figure, buttons and the clock leave ink; the
    // corner stays clear.
    const int W = static_cast<int>(m_Width), H = static_cast<int>(m_Height);
    const int yb = ButtonsTop();
    const int w500 = ScaleUiSize(500, kTitleWindow);
    EXPECT_GT(InkIn(W / 2 - 200, 40, W / 2 + 200, H * 13 / 100 + 80), 1000);       // logo
    EXPECT_GT(InkIn(W / 2 - w500 / 2, yb + 47, W / 2 + w500 / 2, yb + 64), 3000);  // result box
    EXPECT_GT(InkIn(W / 2 + 20, yb + 49, W / 2 + 120, yb + 64), 100);              // figure and "fps"
    EXPECT_GT(InkIn(W / 2 - 110, yb + 144, W / 2 + 110, yb + 178), 3000);          // two buttons
    EXPECT_GT(InkIn(W / 2 - 20, H * 91 / 100 - 31, W / 2 + 20, H * 91 / 100 + 9), 300); // clock dial
    EXPECT_EQ(InkIn(W - 30, 0, W, 30), 0);
}

// 終了 on the title screen: the veil over the screen, the question with the
// secretary's face, はい and キャンセル.
TEST_P(TitleScreenGLTest, QuitConfirmationOverTheTitle)
{
    PlaceWindow(kQuitConfirmationWindow, 0, 0);
    g_QuitState = 2;
    g_QuitDim = 140;
    BeginPage();
    DrawTitleScreen(0, 0, 255);
    DrawQuitWindow(g_GameWindows[kQuitConfirmationWindow].x, g_GameWindows[kQuitConfirmationWindow].y, 255);
    // The window places itself on its first drawing; the second shows it
    // where it stands.
    DrawQuitWindow(g_GameWindows[kQuitConfirmationWindow].x, g_GameWindows[kQuitConfirmationWindow].y, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("title-quit"));

    const int W = static_cast<int>(m_Width), H = static_cast<int>(m_Height);
    const GameWindowRecord& quit = g_GameWindows[kQuitConfirmationWindow];
    EXPECT_EQ(quit.y, H / 2 - 67);
    EXPECT_EQ(quit.x, W / 2 - quit.width / 2);
    // The question box and the two buttons below it.
    EXPECT_GT(InkIn(quit.x + 97, quit.y, quit.x + quit.width, quit.y + 50), 3000);
    EXPECT_GT(InkIn(quit.x + 105, quit.y + 76, quit.x + quit.width, quit.y + 116), 2000);
    EXPECT_EQ(g_QuitDimActive, 1);
    // The buttons' labels come from the confirmation window's texts, which
    // the sample language table carries.
    EXPECT_EQ(std::u16string(GetWindowText(kConfirmWindow, 1)), u"はい");
    EXPECT_EQ(std::u16string(GetWindowText(kConfirmWindow, 3)), u"キャンセル");
}

// The same with English chosen: the question and the answers come from the
// sample language table's English column.
TEST_P(TitleScreenGLTest, QuitConfirmationInEnglish)
{
    struct KeptLanguage {
        int32_t Value = g_OptionTable[kOptionLanguage].value;
        ~KeptLanguage() { g_OptionTable[kOptionLanguage].value = Value; }
    } kept;
    g_OptionTable[kOptionLanguage].value = 1;
    LoadScrambledTables();
    ASSERT_EQ(g_LanguageIndex, 1);
    EXPECT_EQ(std::u16string(g_MessageTable[2 * 64 + 61].text), u"The application will close.\nAre you sure?");
    EXPECT_EQ(std::u16string(GetWindowText(kConfirmWindow, 1)), u"Yes");
    EXPECT_EQ(std::u16string(GetWindowText(kConfirmWindow, 3)), u"Cancel");

    PlaceWindow(kQuitConfirmationWindow, 0, 0);
    g_QuitState = 2;
    g_QuitDim = 140;
    BeginPage();
    DrawTitleScreen(0, 0, 255);
    DrawQuitWindow(g_GameWindows[kQuitConfirmationWindow].x, g_GameWindows[kQuitConfirmationWindow].y, 255);
    DrawQuitWindow(g_GameWindows[kQuitConfirmationWindow].x, g_GameWindows[kQuitConfirmationWindow].y, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("title-quit-en"));
    const GameWindowRecord& quit = g_GameWindows[kQuitConfirmationWindow];
    EXPECT_GT(InkIn(quit.x + 97, quit.y, quit.x + quit.width, quit.y + 50), 3000);
    EXPECT_GT(InkIn(quit.x + 105, quit.y + 76, quit.x + quit.width, quit.y + 116), 2000);
}

// With English chosen the result line and the buttons are English, every
// character in the Latin font (a character outside it shows as "*"), and the
// line's pieces follow one another inside the box.
TEST_P(TitleScreenGLTest, ResultScreenInEnglish)
{
    struct KeptLanguage {
        int32_t Value = g_OptionTable[kOptionLanguage].value;
        ~KeptLanguage() { g_OptionTable[kOptionLanguage].value = Value; }
    } kept;
    g_OptionTable[kOptionLanguage].value = 1;
    LoadScrambledTables();
    ASSERT_EQ(g_LanguageIndex, 1);
    BeginPage();
    DrawTitleScreen(0, 0, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("title-en"));

    const int W = static_cast<int>(m_Width);
    const int yb = ButtonsTop();
    const int w500 = ScaleUiSize(500, kTitleWindow);
    const int boxLeft = W / 2 - w500 / 2;
    EXPECT_GT(InkIn(boxLeft, yb + 49, boxLeft + w500, yb + 64), 300);
    CBitmapFont* latin = g_pGLib->GetBitmapFont(GetFontIndexForSize(4));
    ASSERT_NE(latin, nullptr);
    auto inFont = [latin](const std::u16string& text, int size) {
        for (char16_t c : text)
            if (c != u' ' && (size == kTextureFontSize ? c >= 128 : latin->FindGlyph(c) == nullptr))
                return false;
        return true;
    };
    for (int item : {17, 22})
        EXPECT_TRUE(inFont(GetWindowText(kTitleWindow, item), 4)) << item;
    EXPECT_EQ(std::u16string(GetWindowText(kTitleWindow, 22)), u"Measure again");

    // 3,000 frames in 50 s: the lead, the figure, "fps" and the full stop,
    // each starting where the one before ended.
    const UiTextPieces pieces = LayoutTitleResult(boxLeft, boxLeft + w500 / 2, yb + 51, 3'000, 50, 255);
    std::vector<std::pair<int, int>> spans;
    std::u16string line;
    for (const UiTextPiece& p : pieces) {
        EXPECT_TRUE(inFont(p.Text, p.Size)) << std::string(p.Text.begin(), p.Text.end());
        const int width = static_cast<int>(MeasureUiText(p.Size, p.Text.c_str(), 1.0f));
        const int left = p.Alignment == 0 ? p.X : p.Alignment == 1 ? p.X - width / 2 : p.X - width;
        spans.emplace_back(left, left + width);
        line += p.Text;
    }
    EXPECT_EQ(line, u"The average frame rate is60fps.");
    for (size_t i = 1; i < spans.size(); ++i)
        EXPECT_LE(spans[i - 1].second, spans[i].first + 1) << i;
    EXPECT_GE(spans.front().first, boxLeft + 16);
    EXPECT_LE(spans.back().second, boxLeft + w500 - 16);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, TitleScreenGLTest, kUiGlPageSizes, UiGlPageSizeName);
