// The edit box drawn on OpenGL with the sample data's fonts, read back and
// saved as screenshots: a page of boxes with selections (one line and
// several lines), and a page with a composition in progress and the open
// context menu.
#include "ui/ImeEditBox.h"

#include "ImeEditBoxFixture.h"
#include "support/UiGlPageFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ImeEditBoxGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_SavedRecord = GetImeFocus();
        m_Window = Fake.MakeWindow();
        GetImeFocus().Window = &m_Window;
        GetImeFocus().Focused = nullptr;
        m_SavedInput = g_pInputState;
        g_pInputState = &Input;
        m_SavedTarget = g_TextInputTarget;
        m_SavedMaxChars = g_TextInputMaxChars;
    }
    void TearDown() override
    {
        Box.KillFocus();
        GetImeFocus() = m_SavedRecord;
        FakeImeServices::s_Current = nullptr;
        g_pInputState = m_SavedInput;
        g_TextInputTarget = m_SavedTarget;
        g_TextInputMaxChars = m_SavedMaxChars;
        UiGlPageTest::TearDown();
    }

    // The box opened on the text in the rectangle, laid out by one frame
    // with the pointer resting inside.
    void Open(const std::u16string& text, int32_t left, int32_t top, int32_t right, int32_t bottom,
              bool multiLine = false)
    {
        m_Target.assign(text.begin(), text.end());
        m_Target.resize(81, u'\0');
        g_TextInputTarget = m_Target.data();
        g_TextInputMaxChars = 80;
        Box.Reset();
        Box.SetRect(left, top, right, bottom);
        Box.SetFontIndex(1);
        Box.SetMultiLine(multiLine);
        Box.SetText();
        Box.SetFocus();
        Pointer(left + 2, top + 2);
        Box.Update();
    }
    void Pointer(int32_t x, int32_t y, uint8_t pressed = 0)
    {
        Input.CursorX = x;
        Input.CursorY = y;
        Input.Pressed = pressed;
        Input.ButtonsHeld = pressed;
        Input.Released = 0;
    }
    void Select(int32_t start, int32_t end)
    {
        Box.OnKeyDown(kVkHome);
        for (int32_t i = 0; i < start; ++i)
            Box.OnKeyDown(kVkRight);
        Fake.Keys[kVkShift] = true;
        for (int32_t i = start; i < end; ++i)
            Box.OnKeyDown(kVkRight);
        Fake.Keys[kVkShift] = false;
    }
    // Pixels of the read-back page in the colour (0xRRGGBB) inside the
    // rectangle [x0, x1) x [y0, y1).
    int PixelsOf(uint32_t rgb, int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_ShotWidth + static_cast<size_t>(x)) * 4];
                const uint32_t c = static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[0];
                count += c == rgb;
            }
        return count;
    }

    FakeImeServices Fake;
    CInputState Input;
    CImeEditBox Box;

private:
    ImeWindow m_Window;
    ImeFocusRecord m_SavedRecord;
    CInputState* m_SavedInput = nullptr;
    char16_t* m_SavedTarget = nullptr;
    int32_t m_SavedMaxChars = 0;
    std::u16string m_Target;
};

TEST_P(ImeEditBoxGLTest, BoxesWithSelections)
{
    BeginPage();
    Open(u"Dovrin 中央駅 Station", 100, 100, 460, 128);
    Select(3, 10);
    Box.SetBlinkTimer(700);
    Box.Draw();
    const int32_t h = Box.GetLineHeight();
    const int32_t selLeft = Box.GetOriginX();

    std::u16string comment;
    while (comment.size() < 70)
        comment += u"A comment of several lines, 駅前の通り. ";
    comment.resize(70);
    Open(comment, 100, 200, 460, 300, true);
    Select(12, 50);
    Box.SetBlinkTimer(700);
    Box.Draw();
    ASSERT_NO_FATAL_FAILURE(EndPage("ime-edit-box-selection"));

    EXPECT_GT(InkIn(100, 100, 460, 128), 5000);
    EXPECT_GT(PixelsOf(0x316AC5, selLeft, 128 - h, 460, 128), 8 * h);
    EXPECT_GT(InkIn(100, 200, 460, 300), 20000);
    EXPECT_GT(PixelsOf(0x316AC5, 100, 200, 460, 300), 40 * h);
    EXPECT_EQ(InkIn(600, 400, 900, 600), 0);
}

TEST_P(ImeEditBoxGLTest, ACompositionAndTheContextMenu)
{
    BeginPage();
    Open(u"東京", 100, 100, 460, 128);
    Fake.Composition = ImeComposition{u"しんじゅくえき", 4, 4, 3};
    Box.SetBlinkTimer(700);
    Box.Draw();
    const int32_t h = Box.GetLineHeight();
    const int32_t y = Box.GetOriginY();
    Fake.Composition = ImeComposition{};

    Open(u"中央駅前", 100, 300, 460, 328);
    Select(1, 3);
    Fake.Clipboard = u"x";
    Box.Draw();
    Pointer(200, 310, kInputRight);
    Box.Update();
    Box.Draw();
    Pointer(210, 310 + h + h / 2);
    Box.Update();
    ASSERT_EQ(Box.GetMenuHover(), 2);
    Box.Draw();
    ASSERT_NO_FATAL_FAILURE(EndPage("ime-edit-box-composition"));

    // The underlines under the composition, and its background hiding
    // nothing of the box's own colour.
    EXPECT_GT(PixelsOf(0x000001, 100, y + h - 2, 460, y + h), 40);
    EXPECT_GT(InkIn(100, 100, 460, 128), 5000);
    // The menu with its hovered row.
    EXPECT_GT(PixelsOf(0x316BC6, 200, 310 + h, 200 + 4 * h, 310 + 2 * h), 4 * h * h / 2);
    EXPECT_GT(PixelsOf(0xFFF7E7, 198, 308, 200 + 4 * h, 310 + 3 * h), 4 * h * h / 2);
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, ImeEditBoxGLTest, testing::Values(std::make_pair(1280u, 720u)),
                         UiGlPageSizeName);

} // namespace
