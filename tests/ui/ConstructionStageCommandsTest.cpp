// The building-under-construction window's commands on a structure world
// with construction sites: the stage slider, the up and down buttons and
// the wheel over the slider, and closing.
#include "ui/ConstructionStageCommands.h"

#include "ui/GameMessages.h"
#include "ui/GameWindows.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "world/ConstructionFixture.h"
#include "world/CursorInfo.h"
#include "world/StructPlacement.h"
#include "core/GameWindowIds.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

constexpr int kStageCmdGround = 2;
constexpr int kStageCmdHotel = 15;    // an ordinary tall building
constexpr int kStageCmdSliderTop = 200;

class StageCmdTest : public ConstructionWorldTest {
protected:
    void SetUp() override
    {
        ConstructionWorldTest::SetUp();
        m_Mode = g_MapConstructionMode;
        m_Cursor = g_CursorInfo;
        std::memcpy(m_Parts, g_UiParts, sizeof m_Parts);
        CopyWindowDefaults();
        ResetUiInputState();
        g_MapConstructionMode = 1;
        g_UiParts[kConstructionStageSliderPart].HitTop = kStageCmdSliderTop;

        // A high-rise at (30, 30) just begun (stage byte 2), picked on one
        // of its continuation cells, and window 7 open on it.
        PlaceStructure(Grid.get(), kKindHighRise, 0, 0, 30, 30, kStageCmdGround);
        Pick(29, 30, kKindHighRise);
        ShowGameWindow(kConstructionStageWindow, 1);
    }
    void TearDown() override
    {
        CopyWindowDefaults();
        ResetUiInputState();
        std::memcpy(g_UiParts, m_Parts, sizeof m_Parts);
        g_CursorInfo = m_Cursor;
        g_MapConstructionMode = m_Mode;
        ConstructionWorldTest::TearDown();
    }

    // The cursor information as a pick of a structure of `kind` at (x, y)
    // on the ground leaves it.
    static void Pick(int x, int y, int kind)
    {
        g_CursorInfo.PickKind = kPickStructure;
        g_CursorInfo.Kind = kind;
        g_CursorInfo.CellX = g_CursorInfo.PickX = x;
        g_CursorInfo.CellY = g_CursorInfo.PickY = y;
        g_CursorInfo.Level = g_CursorInfo.PickLevel = kStageCmdGround;
    }
    // The slider dragged with the pointer `below` pixels under its top.
    static bool Drag(int below)
    {
        g_HeldPart = kConstructionStageSliderPart;
        g_PointerY = kStageCmdSliderTop + below;
        return HandleConstructionStageCommand(0);
    }
    int Stage() const { return Manager->GetStage(30, 30); }

private:
    int32_t m_Mode = 0;
    CursorInfoBlock m_Cursor{};
    UiPart m_Parts[kUiPartCount]{};
};

TEST_F(StageCmdTest, TheSliderMovesTheBuildingToTheStageUnderThePointerInOneFrame)
{
    struct Case {
        int Below;     // pixels under the slider's top
        int StageByte; // the column's stage afterwards (2 + stage)
    };
    const Case cases[] = {
        {0, 6},   // the top: the highest stage, L - 2 = 4, the building finished
        {200, 2}, // far below the bottom: stage 0
        {41, 4},  // 41 / 14 = 2 below the top: stage 2
        {13, 6},  // still within the top cell
        {-30, 6}, // above the slider: held at the highest stage
        {56, 2},  // 56 / 14 = 4: stage 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Below);
        EXPECT_FALSE(Drag(c.Below));
        EXPECT_EQ(Stage(), c.StageByte);
    }
    // Finished and set back again, the building keeps one open site.
    EXPECT_EQ(Manager->GetSiteList().size(), 1U);
}

TEST_F(StageCmdTest, ButtonsAndTheWheelStepOnlyAPickedTallBuildingAndClearTheInput)
{
    struct Case {
        int Command;
        int PickKind;
        int Kind;
        int StageByte;
    };
    const Case cases[] = {
        {142, kPickStructure, kKindHighRise, 3},  {468, kPickStructure, kKindHighRise, 4},
        {143, kPickStructure, kKindHighRise, 3},  {469, kPickStructure, kKindHighRise, 2},
        {469, kPickStructure, kKindHighRise, 2},  // not below the foundations
        {142, kPickStation, kKindHighRise, 2},    // a station pick: nothing
        {142, kPickStructure, kStageCmdHotel, 2}, // another kind: nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Command);
        g_CursorInfo.PickKind = c.PickKind;
        g_CursorInfo.Kind = c.Kind;
        g_UiCommand = c.Command;
        g_HeldPart = 0;
        EXPECT_TRUE(HandleConstructionStageCommand(c.Command));
        EXPECT_EQ(Stage(), c.StageByte);
        EXPECT_EQ(g_UiCommand, 0);
    }
}

TEST_F(StageCmdTest, OnlyWhileTheWindowIsOpenInMapConstruction)
{
    g_MapConstructionMode = 0;
    EXPECT_FALSE(HandleConstructionStageCommand(142));
    EXPECT_FALSE(Drag(0));
    EXPECT_EQ(Stage(), 2);

    g_MapConstructionMode = 1;
    g_HeldPart = 0;
    EXPECT_FALSE(HandleConstructionStageCommand(200)); // not one of its commands
    EXPECT_TRUE(HandleConstructionStageCommand(465));
    EXPECT_EQ(IsGameWindowOpen(kConstructionStageWindow), 0);
    EXPECT_FALSE(HandleConstructionStageCommand(142));
    EXPECT_EQ(Stage(), 2);
}

TEST_F(StageCmdTest, ASliderOverAPickThatIsGoneChangesNothing)
{
    // The picked cell emptied (the building removed by hand): the empty
    // type has one level, so there is no stage to go to.
    Pick(120, 120, kKindHighRise);
    EXPECT_FALSE(Drag(0));
    EXPECT_EQ(Stage(), 2);
    // A pick off the grid reads nothing.
    Pick(-1, 300, kKindHighRise);
    EXPECT_FALSE(Drag(0));
    EXPECT_EQ(Stage(), 2);
}

} // namespace
