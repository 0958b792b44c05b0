// Window 18, the trunk-line projects: the window's place and parts, the
// band of the plan in its colours, the outline box's rows for each stage
// of a project, the estimate in the frame after a change, and the buttons
// that stand back while the confirmation is open.
#include "ui/windows/game/LineProjectWindow.h"

#include "ui/LineProjectCommands.h"
#include "ui/LineProjects.h"
#include "ui/UiPart.h"

#include "ui/LineProjectWorld.h"
#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace {

class LineProjectWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_World = std::make_unique<LineProjectWorld>();
        m_Active = g_ActiveWindow;
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kLineProjectWindow);
        g_ActiveWindow = kLineProjectWindow;
    }
    void TearDown() override
    {
        g_ActiveWindow = m_Active;
        m_World.reset();
        WindowContentsFixture::TearDown();
    }

    void Frame()
    {
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
        g_pD3DDevice->ClearCallLog();
        DrawLineProjectWindow(0, 0, 255);
    }
    static std::array<int, 4> HitOf(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight - p.HitLeft + 1, p.HitBottom - p.HitTop + 1};
    }
    // The outlines drawn (one list of bands each): bounds and colour.
    std::vector<Fill> Outlines() const
    {
        std::vector<Fill> out;
        for (const GfxDrawRecord& d : Draws()) {
            if (d.Call.A != kPrimTriangleList)
                continue;
            const std::array<float, 4> b = BoundsOf(d);
            const auto& c = d.State.PixelConstants[0];
            const auto byte = [](float f) { return static_cast<uint32_t>(f * 255.0f + 0.5f); };
            out.push_back({b[0], b[1], b[2], b[3], byte(c[3]) << 24 | byte(c[0]) << 16 | byte(c[1]) << 8 | byte(c[2])});
        }
        return out;
    }
    // Whether an outline in that colour and alpha was drawn from the map
    // cell (x, y) on.
    bool OutlineFrom(uint32_t rgb, uint32_t alpha, int x, int y) const
    {
        for (const Fill& f : Outlines())
            if (f.Argb == (alpha << 24 | rgb) && f.Left == static_cast<float>(kX + 10 + x) &&
                f.Top == static_cast<float>(kY + 64 + y))
                return true;
        return false;
    }
    bool AnyFill(uint32_t rgb) const
    {
        for (const Fill& f : Outlines())
            if ((f.Argb & 0xFFFFFF) == rgb)
                return true;
        return false;
    }

    // Under the menu bar at the standard margins.
    static constexpr int kX = 20;
    static constexpr int kY = 11 + 69;
    static constexpr uint32_t kYellow = 0xFFFF00, kCyan = 0x00FFFF, kRed = 0xFF0000;

    std::unique_ptr<LineProjectWorld> m_World;

private:
    int32_t m_Active = 0;
};

TEST_F(LineProjectWindowTest, PlacesItselfAndRegistersTabsMapAndButtons)
{
    g_GameWindows[kLineProjectWindow].x = 500;
    Frame();
    EXPECT_EQ(g_GameWindows[kLineProjectWindow].x, kX);
    EXPECT_EQ(g_GameWindows[kLineProjectWindow].y, kY);
    EXPECT_EQ(HitOf(kCmdLineHighSpeedTab)[1], kY + 20);
    EXPECT_EQ(HitOf(kCmdLineMaglevTab)[1], kY + 37);
    EXPECT_EQ(HitOf(kLineProjectMapPart), (std::array<int, 4>{kX + 10, kY + 64, 257, 257}));
    EXPECT_EQ(HitOf(kCmdLineDirection)[1] - kY, 329 + 1);
    EXPECT_EQ(HitOf(kCmdLineApprove)[1] - kY, 347 + 1);
    // The confirmation stands under the window.
    EXPECT_EQ(g_GameWindows[kConfirmWindow].x, 20);
    EXPECT_EQ(g_GameWindows[kConfirmWindow].y, 11 + 398);
}

TEST_F(LineProjectWindowTest, ConfirmationHidesTheButtons)
{
    OpenWindow(kConfirmWindow);
    Frame();
    EXPECT_EQ(g_UiParts[kCmdLineDirection].HitEnabled, 0);
    EXPECT_EQ(g_UiParts[kCmdLineApprove].HitEnabled, 0);
    EXPECT_EQ(HitOf(kCmdLineDirection)[0], -1);
    EXPECT_EQ(HitOf(kCmdLineApprove)[0], -1);
    // The rest of the window is still drawn.
    EXPECT_EQ(g_GameWindows[kConfirmWindow].y, 11 + 398);
}

TEST_F(LineProjectWindowTest, NoPositionShowsNoBand)
{
    Frame();
    EXPECT_EQ(g_LinePlanBuildable, 0);
    EXPECT_FALSE(AnyFill(kYellow));
    EXPECT_FALSE(AnyFill(kRed));
    const LineProjectOutline o = BuildLineProjectOutline(0, 0);
    EXPECT_EQ(o.BoxX, 276);
    EXPECT_EQ(o.BoxY, 74);
    EXPECT_EQ(o.Rows[0].Item, 14);
    EXPECT_EQ(o.Rows[1].Item, 34); // "no position"
    for (int r = 2; r < 6; ++r)
        EXPECT_EQ(o.Rows[r].Item, 0) << r;
}

TEST_F(LineProjectWindowTest, PlanBandInItsColours)
{
    struct Case {
        const char* Name;
        int Project, P, Q, Direction;
        int OtherDecided, OtherP, OtherDirection;
        uint32_t WantColour;
        int WantBuildable, WantRow1;
    } const cases[] = {
        {"first column along y", 0, 16, 0, 0, 0, 0, 0, kYellow, 1, 23},
        {"maglev along x", 1, 0, 100, 1, 0, 0, 0, kCyan, 1, 22},
        {"maglev 1 from the high-speed line", 1, 61, 40, 0, 1, 60, 0, kRed, 0, 33},
        {"maglev 2 from the high-speed line", 1, 62, 40, 0, 1, 60, 0, kCyan, 1, 23},
        {"maglev crossing the high-speed line", 1, 0, 61, 1, 1, 60, 0, kCyan, 1, 22},
        {"row out of range along x", 0, 100, 239, 1, 0, 0, 0, kRed, 0, 34},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ResetLineProjects();
        g_LineProjectMode = c.Project;
        LineProjectWorld::Plan(c.Project, c.P, c.Q, c.Direction);
        LineProjectWorld::Plan(1 - c.Project, c.OtherP, 0, c.OtherDirection).Decided =
            static_cast<uint8_t>(c.OtherDecided);
        Frame();
        EXPECT_EQ(g_LinePlanBuildable, c.WantBuildable);
        const int x = c.Direction == 0 ? c.P : 0, y = c.Direction == 0 ? 0 : c.Q;
        EXPECT_TRUE(OutlineFrom(c.WantColour, 200, x, y));
        // The start marker around (p, q).
        EXPECT_TRUE(OutlineFrom(0x444444, 200, c.P - 2, c.Q - 2));
        EXPECT_TRUE(OutlineFrom(0xFFFFFF, 200, c.P - 3, c.Q - 3));
        // Only the shown project's line is drawn.
        EXPECT_FALSE(OutlineFrom(c.Project == 0 ? kCyan : kYellow, 85, c.OtherP, 0));
        EXPECT_EQ(BuildLineProjectOutline(c.Project, g_LinePlanBuildable).Rows[1].Item, c.WantRow1);
    }
}

TEST_F(LineProjectWindowTest, OutlineGridLabelsAndHeight)
{
    struct Case {
        const char* Name;
        int Project, P, Q, Direction;
        const char16_t *A, *B, *Height;
    } const cases[] = {
        {"high-speed at column 96", 0, 96, 50, 0, u"D1", u"D8", u"3"},
        {"high-speed at column 16", 0, 16, 0, 0, u"A1", u"A8", u"3"},
        {"maglev at row 100", 1, 5, 100, 1, u"A4", u"H4", u"4"},
        {"maglev at row 237", 1, 5, 237, 1, u"A8", u"H8", u"4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        LineProjectWorld::Plan(c.Project, c.P, c.Q, c.Direction).Counter = 128;
        const LineProjectOutline o = BuildLineProjectOutline(c.Project, 1);
        EXPECT_EQ(o.Rows[0].Item, c.Project == 0 ? 14 : 18);
        EXPECT_EQ(o.Rows[2].Item, 25);
        EXPECT_EQ(o.Rows[2].Value, c.A);
        EXPECT_EQ(o.Rows[3].Item, 26);
        EXPECT_EQ(o.Rows[3].Value, c.B);
        EXPECT_EQ(o.Rows[4].Item, 27);
        EXPECT_EQ(o.Rows[4].Value, c.Height);
        EXPECT_EQ(o.Rows[5].Item, 29);
        EXPECT_EQ(o.Rows[5].Value, u"128");
        EXPECT_FALSE(o.DateRow);
    }
    EXPECT_EQ(FormatLineGridLabel(255, 255), u"H8");
    EXPECT_EQ(FormatLineGridLabel(-4, 400), u"A8");
}

TEST_F(LineProjectWindowTest, DecidedProjectShowsItsStatusUnderTheMap)
{
    LineProjectRecord& r = LineProjectWorld::Plan(1, 0, 120, 1);
    r.Decided = 1;
    r.Counter = 57;
    g_LineProjectMode = 1;
    Frame();
    EXPECT_EQ(g_LinePlanBuildable, 0);
    EXPECT_TRUE(OutlineFrom(kCyan, 85, 0, 120));
    EXPECT_FALSE(OutlineFrom(0xFFFFFF, 200, -3, 117)); // no start marker
    EXPECT_EQ(HitOf(kCmdLineApprove)[0], -1);
    EXPECT_EQ(HitOf(kCmdLineDirection)[0], -1);
    LineProjectOutline o = BuildLineProjectOutline(1, 0);
    EXPECT_EQ(o.BoxX, 0);
    EXPECT_EQ(o.BoxY, 326);
    EXPECT_EQ(o.Rows[0].Item, 19);
    EXPECT_EQ(o.Rows[5].Item, 30);
    EXPECT_EQ(o.Rows[5].Value, u"57");

    r.State = kLineProjectComplete;
    r.Counter = 0;
    r.Year = 2012;
    o = BuildLineProjectOutline(1, 0);
    EXPECT_EQ(o.Rows[0].Item, 20);
    EXPECT_EQ(o.Rows[5].Item, 31);
    EXPECT_TRUE(o.DateRow);
    EXPECT_TRUE(o.Rows[5].Value.empty());
    // Completed before a load: the date is not known.
    r.Year = 0;
    o = BuildLineProjectOutline(1, 0);
    EXPECT_EQ(o.Rows[5].Value, u" -");
}

TEST_F(LineProjectWindowTest, DirectionChangeIsEstimatedInTheNextFrame)
{
    LineProjectRecord& r = LineProjectWorld::Plan(0, 96, 40, 0);
    g_LinePlanChanged = 1;
    Frame();
    ASSERT_EQ(r.Budget[kLineBudgetTotal], LineProjectWorld::Total(0, 0, 96, 40));
    // Time passes and the days are counted elsewhere; then the plan turns.
    r.Counter = 3;
    LineProjectWorld::Today(2010, 5, 9);
    ASSERT_TRUE(HandleLineProjectCommand(kCmdLineDirection));
    Frame();
    EXPECT_EQ(g_LinePlanChanged, 0);
    EXPECT_EQ(r.Counter, 128);
    EXPECT_EQ(r.Month, 5);
    EXPECT_EQ(r.Day, 9);
    EXPECT_EQ(r.Budget[kLineBudgetLand], LineProjectWorld::LandEstimate(1, 96, 40));
    EXPECT_EQ(r.Budget[kLineBudgetTotal], LineProjectWorld::Total(0, 1, 96, 40));
    EXPECT_EQ(BuildLineProjectOutline(0, g_LinePlanBuildable).Rows[5].Value, u"128");
    EXPECT_TRUE(OutlineFrom(kYellow, 200, 0, 40));
}

// The map picture covers the map opaque at any window opacity (the sprite
// effect's pass blends by itself, so the picture goes at full alpha), at the
// map's place, and blending is on again for what follows.
TEST_F(LineProjectWindowTest, MapPictureIsOpaqueAtItsPlace)
{
    CMapData& map = m_World->World->Map();
    // The map owns the picture from here on and releases it with itself.
    if (!map.ColourTexture)
        g_pD3DDevice->CreateTexture(256, 256, 1, 0, kFmtA8R8G8B8, kPoolManaged, &map.ColourTexture);
    ASSERT_NE(map.ColourTexture, nullptr);
    g_pD3DDevice->ClearCallLog();
    DrawLineProjectWindow(0, 0, 128);

    // The first draw with the picture is the picture (the texture stays
    // bound for the plain fills after it).
    const GfxDrawRecord* picture = nullptr;
    for (const GfxDrawRecord& d : Draws())
        if (d.State.Textures[0] == map.ColourTexture) {
            picture = &d;
            break;
        }
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(BoundsOf(*picture), (std::array<float, 4>{kX + 10.0f, kY + 64.0f, kX + 266.0f, kY + 320.0f}));
    EXPECT_EQ(picture->State.PixelConstants[0][3], 1.0f);
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsAlphaBlendEnable], 1u);
}

} // namespace
