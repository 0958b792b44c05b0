/*
 * Checks how opaque the pulsing panel is in different interface states and which rectangles it
 * draws at that opacity. The fixture freezes the clock at a fixed point of the pulse and clears
 * the pause flags and the confirm request, so the expected alpha is a constant. Each case sets one
 * interface state, reads the alpha, draws the panel on the recording device and compares the
 * recorded rectangles one by one. The draw offset, pause flags and confirm request are globals
 * that the panel code reads.
 */
#include "ui/PulsingPanel.h"

#include "core/GameClockState.h"
#include "ui/GameWindows.h"
#include "ui/UiCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiSprites.h"

#include "ui/windows/WindowContentsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

class ItemPreviewPanelTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Confirm = g_ConfirmRequest;
        g_ConfirmRequest = {};
        for (int32_t& flag : g_TimeSpeed.PauseFlags)
            flag = 0;
        // Half way through the pulse: its faintest.
        g_GameClock.RealTimeMs = 400;
        ResetPulsePhase();
    }
    void TearDown() override
    {
        g_ConfirmRequest = m_Confirm;
        ResetPulsePhase();
        WindowContentsFixture::TearDown();
    }

    // The rectangles drawn (fills and frames): bounds and ARGB colour.
    std::vector<Fill> PanelRects() const
    {
        // Strips and lists both count as rectangles, and other primitives are skipped. The colour
        // comes from pixel constant 0, held as red, green, blue, alpha floats, and is repacked
        // with alpha on top. Adding 0.5 rounds to nearest, so an alpha of 30 stored as 30/255
        // comes back as 30 even if the product falls just below it.
        std::vector<Fill> out;
        for (const GfxDrawRecord& d : Draws()) {
            if (d.Call.A != kPrimTriangleStrip && d.Call.A != kPrimTriangleList)
                continue;
            const std::array<float, 4> b = BoundsOf(d);
            const auto& c = d.State.PixelConstants[0];
            const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
            out.push_back({b[0], b[1], b[2], b[3], byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2])});
        }
        return out;
    }

private:
    ConfirmRequest m_Confirm{};
};

TEST_F(ItemPreviewPanelTest, TheBarAndThreeFramesPulseTogether)
{
    // The two offsets differ, so swapping the axes would show up in the bounds.
    g_UiDrawOffsetX = 2;
    g_UiDrawOffsetY = 1;
    const int top = 100, left = 50, right = 300, bottom = 280;
    struct Case {
        const char* Name;
        int PauseFlag; // -1 none
        int ConfirmKind;
        int OpenWindow; // 0 none
        int Alpha;
    };
    // Confirm kinds 40 and 43 keep the pulse at 30 only under the confirm flag; kind 40 under the
    // text entry flag still gives 128.
    const Case cases[] = {
        {"pulsing", -1, 0, 0, 30},
        {"a question waits", kPauseFlagConfirm, 20, 0, 128},
        {"a file page's question keeps the pulse", kPauseFlagConfirm, 40, 0, 30},
        {"the other file question", kPauseFlagConfirm, 43, 0, 30},
        {"a text entry waits", kPauseFlagTextInput, 40, 0, 128},
        {"a train list is open", -1, 0, 33, 128},
        {"the other train list", -1, 0, 34, 128},
        {"another pause flag pulses on", kPauseFlagDiagram, 0, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // The flags outlive a case, so they are cleared before the next one sets its own.
        for (int32_t& flag : g_TimeSpeed.PauseFlags)
            flag = 0;
        if (c.PauseFlag >= 0)
            g_TimeSpeed.PauseFlags[c.PauseFlag] = 1;
        g_ConfirmRequest.kind = c.ConfirmKind;
        for (int id : {kPointWizardWindow, kStationWizardWindow})
            g_GameWindows[id].open = id == c.OpenWindow ? 1 : 0;
        EXPECT_EQ(GetPulsingPanelAlpha(), c.Alpha);

        g_pD3DDevice->ClearCallLog();
        // An empty or missing title draws no text.
        DrawPulsingPanel(top, left, right, bottom, c.PauseFlag == 5 ? nullptr : u"");
        // The first bar colour is 100 more opaque: 130 for alpha 30 and 228 for 128.
        const int a = c.Alpha, bright = std::min(c.Alpha + 100, 255);
        auto argb = [](int alpha, uint32_t rgb) { return static_cast<uint32_t>(alpha) << 24 | rgb; };
        // Inclusive corners (l, t)-(r, b) cover [l, r + 1) x [t, b + 1).
        auto rect = [](int l, int t, int r, int b, uint32_t colour) {
            // The draw offset adds 2 in x and 1 in y, and the far edges gain one more for the
            // inclusive corner. The frame inset by 2 runs from x 52 to 298 and is expected at 54
            // to 301.
            return Fill{static_cast<float>(l + 2), static_cast<float>(t + 1), static_cast<float>(r + 3),
                        static_cast<float>(b + 2), colour};
        };
        auto inset = [&](int n, uint32_t colour) {
            return rect(left + n, top + n, right - n, bottom - n, colour);
        };
        // The order counts, as the drawn rectangles are compared by index: the bar twice, then the
        // frames from the outside in.
        const Fill expected[] = {
            rect(left + 3, top + 3, right - 3, top + 20, argb(bright, 0xF5D675)),
            rect(left + 3, top + 3, right - 3, top + 20, argb(a, 0x222222)),
            inset(2, argb(a, 0xF5D675)),
            inset(3, argb(a, 0x222222)),
            inset(4, argb(a, 0xF5D675)),
        };
        const std::vector<Fill> drawn = PanelRects();
        ASSERT_EQ(drawn.size(), std::size(expected));
        for (size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(drawn[k].Left, expected[k].Left) << k;
            EXPECT_EQ(drawn[k].Top, expected[k].Top) << k;
            EXPECT_EQ(drawn[k].Right, expected[k].Right) << k;
            EXPECT_EQ(drawn[k].Bottom, expected[k].Bottom) << k;
            EXPECT_EQ(drawn[k].Argb, expected[k].Argb) << k;
        }
    }
}
