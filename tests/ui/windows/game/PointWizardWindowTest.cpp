// Window 33, the point wizard: its size, the advisor entry and expression it
// writes into the wizard's state, the route and time boxes of the wizard
// train where window 31 has them moved by (33, 24), disabled without branch
// times, and the continue button.
#include "core/GameOptions.h"
#include "ui/windows/game/PointWizardWindow.h"

#include "ui/DiagramWizard.h"
#include "ui/UiSizes.h"

#include "ui/PointScheduleFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Fixture that draws window 33 into a known place on top of the point schedule world. Tests call
// Frame() and then read the hit rectangles, the window record and g_DiagramWizard, which the draw
// fills in.
class PointWizardWindowTest : public PointScheduleFixture {
protected:
    void SetUp() override
    {
        PointScheduleFixture::SetUp();
        // The copy must be taken after the base SetUp and before the reset on the next line.
        // TearDown writes it back so that a later test does not start with this wizard state.
        m_Wizard = std::make_unique<DiagramWizardState>(g_DiagramWizard);
        g_DiagramWizard = DiagramWizardState{};
        g_DiagramWizardActive = 1;
        GameWindowRecord& w = OpenWindow(kPointWizardWindow);
        w.x = 20;
        w.y = 300;
        BuildPointDiagramView(g_SelectedTrain);
    }
    void TearDown() override
    {
        g_DiagramWizard = *m_Wizard;
        PointScheduleFixture::TearDown();
    }
    void Frame()
    {
        StartFrame();
        const GameWindowRecord& w = g_GameWindows[kPointWizardWindow];
        DrawPointWizardWindow(w.x, w.y, 255);
    }
    // Gives a window-relative position by taking off the 20 that SetUp put into w.x. HitTop does
    // the same with 300, so both hold only while the draw leaves the window where it is, which the
    // first test checks.
    static int HitLeft(int part) { return g_UiParts[part].HitLeft - 20; }
    static int HitTop(int part) { return g_UiParts[part].HitTop - 300; }

private:
    std::unique_ptr<DiagramWizardState> m_Wizard;
};

TEST_F(PointWizardWindowTest, TheWindowSetsItsSizeAndTheAdvisorOfThePointStep)
{
    Frame();
    const GameWindowRecord& w = g_GameWindows[kPointWizardWindow];
    EXPECT_EQ(w.width, ScaleUiSize(300, kPointWizardWindow) + 101);
    EXPECT_EQ(w.height, 250);
    // The diagram window places it.
    EXPECT_EQ(w.x, 20);
    EXPECT_EQ(w.y, 300);
    EXPECT_EQ(g_DiagramWizard.AdvisorEntry, kPointWizardAdvisorEntry);
    EXPECT_EQ(g_DiagramWizard.AdvisorExpression, g_MessageTable[7 * 64 + 15].face);
}

TEST_F(PointWizardWindowTest, TheBoxesStandWhereThePointSettingsHaveThemMovedDownRight)
{
    // The option is on in the first pass and off in the second, so the second also proves that
    // time boxes registered before do not linger.
    for (int option : {1, 0}) {
        SCOPED_TRACE(option);
        g_OptionTable[kOptionPointBranchTimes].flag = static_cast<int8_t>(option);
        Branch(kPointTestTrain, 480, 600);
        Frame();
        const int bw = ScaleUiSize(80, kPointWizardWindow);
        ASSERT_TRUE(Registered(kPointWizardRoutePart));
        EXPECT_EQ(HitLeft(kPointWizardRoutePart), 141);
        EXPECT_TRUE(Registered(kPointWizardContinuePart));
        EXPECT_EQ(HitTop(kPointWizardContinuePart), 110);
        for (int part = kPointWizardFirstHourPart; part <= kPointWizardLastMinutePart; ++part)
            EXPECT_EQ(Registered(part), option == 1) << part;
        if (option == 1) {
            EXPECT_EQ(HitLeft(kPointWizardFirstHourPart), bw + 155);
            EXPECT_EQ(HitLeft(kPointWizardLastMinutePart), bw + 259);
            EXPECT_EQ(HitTop(kPointWizardFirstHourPart), HitTop(kPointWizardRoutePart));
        }
    }
}

} // namespace
