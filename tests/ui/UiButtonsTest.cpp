/*
 * Draws buttons, switches and row bars through the recording device and checks the hit rectangle
 * each leaves in its part and, for some, the draw calls made. The title window sits at a fixed
 * place, so expected rectangles are its origin plus the position passed in, with right and bottom
 * inclusive. Each round resets the part before drawing, because a control that does not register
 * leaves the old rectangle untouched.
 */
#include "ui/UiButtons.h"

#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"

#include "UiSpritesFixture.h"
#include "core/GameWindowIds.h"

#include <array>

class UiButtonsTest : public UiSpritesFixture {
protected:
    void SetUp() override
    {
        UiSpritesFixture::SetUp();
        // The window's origin of (100, 50) is contained in every expected rectangle below; moving
        // it changes them all.
        g_GameWindows[kTitleWindow].open = 1;
        g_GameWindows[kTitleWindow].x = 100;
        g_GameWindows[kTitleWindow].y = 50;
    }
    // A part with a cleared hit rectangle.
    static UiPart& HitPart(int id, uint8_t kind)
    {
        UiPart& p = SetPart(id, kind, 0, 40, 17, kTitleWindow);
        // Minus one on all sides stands for no registration, so a test can tell a skipped
        // rectangle from a written one.
        p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
        return p;
    }
    static std::array<int, 4> HitOf(int id)
    {
        const UiPart& p = g_UiParts[id];
        return {p.HitLeft, p.HitTop, p.HitRight, p.HitBottom};
    }
    static constexpr int kButtonsPart = 150;
    static constexpr std::array<int, 4> kNoHit = {-1, -1, -1, -1};
};

TEST_F(UiButtonsTest, TextButtonStopsRegisteringWhileConfirmOrQuitIsOpen)
{
    struct Case {
        int OpenWindow; // 0 none
        int Part;
        bool Registered;
    };
    const Case cases[] = {{0, kButtonsPart, true},
                          {kConfirmWindow, kButtonsPart, false},
                          {kQuitConfirmationWindow, kButtonsPart, false},
                          {0, 0, false}};
    g_UiDrawOffsetX = 3;
    g_UiDrawOffsetY = 4;
    for (const Case& c : cases) {
        for (const int w : {48, 64})
            g_GameWindows[w].open = w == c.OpenWindow ? 1 : 0;
        HitPart(kButtonsPart, kUiPartClickable);
        // Part 0 stands for no part: it is cleared as well, to show that drawing with it registers
        // nothing.
        HitPart(0, kUiPartClickable);
        DrawTextButton(c.Part, kTitleWindow, 10, 20, 120, u"Again", 255, 620);
        // Left is 100 + 10 + 3 = 113 and top is 50 + 20 + 4 = 74, window plus position plus draw
        // offset. A width of 120 ends at 232, a height of 17 at 90.
        const std::array<int, 4> expected =
            c.Registered ? std::array<int, 4>{113, 74, 232, 90} : kNoHit;
        EXPECT_EQ(HitOf(kButtonsPart), expected) << c.OpenWindow << " " << c.Part;
        EXPECT_EQ(HitOf(0), kNoHit);
    }
}

TEST_F(UiButtonsTest, CommandButtonDisabledIsNotClickable)
{
    for (const bool enabled : {true, false}) {
        UiPart& p = HitPart(kButtonsPart, kUiPartClickable);
        p.Style = kButtonStyleFramed;
        DrawCommandButton(kButtonsPart, kTitleWindow, 30, 40, 90, u"Buy", 4, 200, enabled);
        // The kind is rewritten by the draw: a disabled button becomes merely drawn, yet its
        // position and width are still stored.
        EXPECT_EQ(p.Kind, enabled ? kUiPartClickable : kUiPartDrawn);
        EXPECT_EQ(p.LayoutX, 30);
        EXPECT_EQ(p.LayoutY, 40);
        EXPECT_EQ(p.Width, 90);
        const std::array<int, 4> expected = enabled ? std::array<int, 4>{130, 90, 219, 106} : kNoHit;
        EXPECT_EQ(HitOf(kButtonsPart), expected) << enabled;
    }
}

TEST_F(UiButtonsTest, FlatButtonTintsForHoverAndSelection)
{
    struct Case {
        bool Hovered;
        bool Selected;
        int HoverFlag;
        int SelectedFlag;
        size_t ExtraFills;
    };
    // Hover and selection each add one fill when their flag is set, so both together add two; with
    // both flags 0 the same state adds none.
    const Case cases[] = {
        {false, false, 1, 1, 0}, {true, false, 1, 1, 1}, {false, true, 1, 1, 1},
        {true, true, 1, 1, 2},   {true, true, 0, 0, 0},
    };
    size_t plainDraws = 0;
    for (const Case& c : cases) {
        UiPart& p = HitPart(kButtonsPart, kUiPartClickable);
        p.Style = kButtonStyleFlat;
        p.HoverHighlight = c.HoverFlag;
        p.SelectedHighlight = c.SelectedFlag;
        p.Selected = c.Selected ? 1 : 0;
        p.Hovered = c.Hovered ? 1 : 0;
        g_pD3DDevice->ClearCallLog();
        DrawPartButtonCore(kButtonsPart, 100, 50, 5, 6, 255);
        // The first case has no tint, so its number of draws is the base for the others and no
        // fixed count is needed.
        if (&c == &cases[0])
            plainDraws = Draws().size();
        EXPECT_EQ(Draws().size(), plainDraws + c.ExtraFills) << c.Hovered << c.Selected << c.HoverFlag;
        EXPECT_EQ(HitOf(kButtonsPart), (std::array<int, 4>{105, 56, 144, 72}));
    }
    // Without this, a button that drew nothing would also satisfy the untinted cases.
    EXPECT_GT(plainDraws, 0u);
}

TEST_F(UiButtonsTest, OptionButtonsAndSwitchesRegisterTheirMarker)
{
    // Narrower than 16: no bar, but the marker and the hit rectangle.
    HitPart(kButtonsPart, kUiPartClickable);
    DrawOptionButton(kTitleWindow, kButtonsPart, 10, 20, 12, nullptr, 255);
    EXPECT_EQ(HitOf(kButtonsPart), (std::array<int, 4>{111, 71, 114, 89}));

    HitPart(kButtonsPart, kUiPartClickable);
    DrawToggleSwitch(kButtonsPart, kTitleWindow, 10, 20, 255, true);
    EXPECT_EQ(HitOf(kButtonsPart), (std::array<int, 4>{111, 71, 135, 88}));

    // A row bar registers 17 high; part 0 registers nothing.
    HitPart(kButtonsPart, kUiPartClickable);
    DrawRowBar(kTitleWindow, kButtonsPart, 0, 0, 200, 255, true);
    // A width of 200 from the window's left edge at 100 ends at 299.
    EXPECT_EQ(HitOf(kButtonsPart), (std::array<int, 4>{100, 50, 299, 66}));
    HitPart(0, kUiPartClickable);
    DrawRowBar(kTitleWindow, 0, 0, 0, 200, 255, false);
    EXPECT_EQ(HitOf(0), kNoHit);
}

TEST_F(UiButtonsTest, SpriteButtonPictureFollowsHoverAndSelection)
{
    struct Case {
        bool Hovered;
        int HoverTexture;
        bool Selected;
        int SelectedTexture;
        float Width; // 64 the normal picture, 32 the other
    };
    // A highlight value of 0 or 1 keeps the normal picture, while 22 replaces it, but only while
    // the matching state is on.
    const Case cases[] = {
        {false, 0, false, 0, 64.0f}, {false, 0, true, 0, 64.0f},  {false, 0, true, 1, 64.0f},
        {false, 0, true, 22, 32.0f}, {true, 22, false, 0, 32.0f}, {true, 1, true, 0, 64.0f},
    };
    AddPicture("cmd1.tga", 64, 16);
    AddPicture("cmd2.tga", 32, 8);
    for (const Case& c : cases) {
        UiPart& p = SetPart(kButtonsPart, kUiPartClickable, 21, 64, 16, kTitleWindow);
        p.Style = 0;
        p.Hovered = c.Hovered ? 1 : 0;
        p.HoverHighlight = c.HoverTexture;
        p.Selected = c.Selected ? 1 : 0;
        p.SelectedHighlight = c.SelectedTexture;
        // These two values shift the picture inside the part: 100 + 3 and 50 + 2 give the corner
        // checked below.
        p.Reserved2[0] = 3;
        p.Reserved2[1] = 2;
        g_pD3DDevice->ClearCallLog();
        DrawPartButtonCore(kButtonsPart, 100, 50, 0, 0, 255);
        // Fatal, because the next line reads the first draw and would run past an empty list.
        ASSERT_EQ(Draws().size(), 1u);
        const auto b = BoundsOf(Draws()[0]);
        EXPECT_FLOAT_EQ(b[0], 103.0f);
        EXPECT_FLOAT_EQ(b[1], 52.0f);
        EXPECT_FLOAT_EQ(b[2] - b[0], c.Width) << c.Hovered << c.HoverTexture << c.Selected << c.SelectedTexture;
    }
}
