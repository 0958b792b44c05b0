// Window 13, the diagram window: its place under the menu bar, the
// selection view's train list, selected row and start button (or the
// warning window while the start is pending), the running view's buttons by
// the time-return option and the confirmation, the step windows under them,
// and the stop table with its rows, order numbers, pass marks and
// placeholders.
#include "ui/windows/game/DiagramWindow.h"

#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "ui/SessionCommands.h"
#include "core/WorldPointers.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/WizardStopList.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "world/StationTable.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Every global the window reads for these tests is saved in SetUp and put back in TearDown. A test
// that changes a further global has to add it to both, or the change carries over into later
// tests.
class DiagramWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        // The base fixture runs first, so the values saved below are the ones it leaves behind.
        // TearDown goes the other way round and puts them back before the base cleans up.
        WindowContentsFixture::SetUp();
        m_Table = g_pTrainOperation;
        m_Stations = g_pStationTable;
        m_Selected = g_SelectedTrain;
        m_Rows = g_TrainListRows;
        m_StopRows = g_WizardStopRows;
        m_Top = g_TrainListTop;
        m_Length = g_TrainListLength;
        m_Active = g_DiagramWizardActive;
        m_Request = g_DiagramWizardRequest;
        m_List = g_WizardStopList;
        m_Options[0] = g_OptionTable[kOptionTimeReturn];
        m_Options[1] = g_OptionTable[kOptionDiagramStopTable];

        // The fixture owns both tables and the globals only borrow them. TearDown resets the
        // pointers while the tables still exist, because the members are destroyed after it has
        // run.
        Table = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Table.get();
        Stations = std::make_unique<CStationTable>();
        g_pStationTable = Stations.get();
        g_InGameUi = 1;
        g_TrainListRows = 6;
        g_TrainListTop = 0;
        g_TrainListLength = 40;
        g_WizardStopRows = 10;
        g_DiagramWizardActive = 0;
        g_DiagramWizardRequest = 0;
        g_WizardStopList = WizardStopList{};
        g_OptionTable[kOptionTimeReturn].flag = 0;
        g_OptionTable[kOptionDiagramStopTable].flag = 1;
        // Train 4 is in use and on the track, train 5 in use only.
        Table->slotType[4] = 1;
        Table->placed[4] = 1;
        Table->slotType[5] = 1;
        g_SelectedTrain = 4;
        // The sizeof of the literal takes in its closing zero, so the name is copied as three
        // characters and a terminator.
        std::memcpy(Stations->Records[7].Name, u"中央駅", sizeof u"中央駅");
        OpenWindow(kMenuBarWindow);
        OpenWindow(kDiagramWindow);
    }
    void TearDown() override
    {
        g_pTrainOperation = m_Table;
        g_pStationTable = m_Stations;
        g_SelectedTrain = m_Selected;
        g_TrainListRows = m_Rows;
        g_WizardStopRows = m_StopRows;
        g_TrainListTop = m_Top;
        g_TrainListLength = m_Length;
        g_DiagramWizardActive = m_Active;
        g_DiagramWizardRequest = m_Request;
        g_WizardStopList = m_List;
        g_OptionTable[kOptionTimeReturn] = m_Options[0];
        g_OptionTable[kOptionDiagramStopTable] = m_Options[1];
        WindowContentsFixture::TearDown();
    }

    // Draws one frame from a known state. Each part's hit rectangle is first set to -1, so a part
    // with other values afterwards was registered by this very draw. The position is read from the
    // window's record before the call, and the draw may then move that record.
    static void Frame(int alpha = 255)
    {
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
        g_pD3DDevice->ClearCallLog();
        const GameWindowRecord& w = g_GameWindows[kDiagramWindow];
        DrawDiagramWindow(w.x, w.y, alpha);
    }
    // Relies on the -1 that Frame writes, so it has a meaning only after a Frame call.
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }
    // Measures from the record's position after the draw. The expected offsets therefore hold for
    // any UI origin.
    static int HitTop(int part) { return g_UiParts[part].HitTop - g_GameWindows[kDiagramWindow].y; }
    static int HitLeft(int part) { return g_UiParts[part].HitLeft - g_GameWindows[kDiagramWindow].x; }
    // Appends a stop and makes it the current one: the old count becomes Current before Count goes
    // up, so three calls leave Count 3 and Current 2. There must still be room in Entries, since
    // nothing here checks it.
    static void AddStop(int station, int platform, int action, int hour, int minute)
    {
        WizardStopList& l = g_WizardStopList;
        l.Entries[l.Count] = WizardStopEntry{static_cast<uint8_t>(station), static_cast<uint8_t>(platform),
                                             static_cast<uint8_t>(action), 0, static_cast<uint8_t>(hour),
                                             static_cast<uint8_t>(minute)};
        l.Current = l.Count++;
    }

    std::unique_ptr<CTrainOperation> Table;
    std::unique_ptr<CStationTable> Stations;

private:
    CTrainOperation* m_Table = nullptr;
    CStationTable* m_Stations = nullptr;
    int32_t m_Selected = 0;
    int m_Rows = 0, m_StopRows = 0;
    int32_t m_Top = 0, m_Length = 0, m_Active = 0, m_Request = 0;
    WizardStopList m_List;
    GameOptionEntry m_Options[2]{};
};

// The positions follow from the row count. The list starts at 44 with rows 33 high, and the train
// row stands 6 below its end: 44 + 33 * 6 + 6 = 248 for six rows. The start button comes 44
// further down, at 292.
TEST_F(DiagramWindowTest, TheSelectionViewStandsUnderTheMenuBarWithTheTrainListAndTheStartButton)
{
    struct Case {
        int Rows;
        int RowTop, StartTop;
    };
    for (const Case& c : {Case{6, 248, 292}, Case{10, 380, 424}, Case{15, 545, 589}}) {
        SCOPED_TRACE(c.Rows);
        g_TrainListRows = c.Rows;
        g_UiOriginX = 64;
        g_UiOriginY = 36;
        // The draw itself writes the positions of this window and of the confirmation window, so
        // the records can be checked against the new origin only after it.
        Frame();
        const GameWindowRecord& w = g_GameWindows[kDiagramWindow];
        EXPECT_EQ(w.x, 64);
        EXPECT_EQ(w.y, 36 + 69);
        // The confirmation window stands 90 below the origin.
        EXPECT_EQ(g_GameWindows[kConfirmWindow].x, 64);
        EXPECT_EQ(g_GameWindows[kConfirmWindow].y, 36 + 69 + 90);
        const DiagramWindowView v = GetDiagramWindowView();
        EXPECT_EQ(v.Mode, DiagramWindowMode::Selection);
        EXPECT_EQ(v.TrainRowTop, c.RowTop);
        EXPECT_EQ(v.StartTop, c.StartTop);
        for (int i = 0; i < c.Rows; ++i) {
            EXPECT_EQ(HitLeft(200 + i), 3) << i;
            EXPECT_EQ(HitTop(200 + i), 44 + 33 * i) << i;
        }
        // The part after the last row must stay untouched: six rows use parts 200 to 205, so 206
        // is checked.
        EXPECT_FALSE(Registered(200 + c.Rows));
        EXPECT_EQ(HitTop(kDiagramTrainRowPart), c.RowTop);
        EXPECT_EQ(HitTop(kDiagramStartPart), c.StartTop + 1);
        // Hit rectangles include both edges, hence the + 1 to get a width.
        EXPECT_EQ(g_UiParts[kDiagramStartPart].HitRight - g_UiParts[kDiagramStartPart].HitLeft + 1,
                  ScaleUiSize(300, kDiagramWindow) - 8);
        EXPECT_FALSE(Registered(kDiagramInterruptPart));
    }
}

// The button needs a selected train that is both in use and placed. Train 4 is both, train 5 has
// only its slot type set, and slot 6 was never filled in by SetUp.
TEST_F(DiagramWindowTest, TheStartButtonNeedsATrainOnTheTrackAndGivesWayToThePendingStart)
{
    struct Case {
        const char* Name;
        int Selected;
        int Pending;
        bool Button;
    };
    const Case cases[] = {
        {"a train on the track", 4, 0, true},
        {"a train not placed", 5, 0, false},
        {"a free slot", 6, 0, false},
        {"no train", 60, 0, false},
        {"the start pending", 4, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_SelectedTrain = c.Selected;
        g_DiagramWizardRequest = c.Pending;
        // Moves the warning window to -1 before each draw, so a position left by an earlier case
        // cannot pass for one set by this one.
        g_GameWindows[kWarningWindow].x = g_GameWindows[kWarningWindow].y = -1;
        Frame();
        EXPECT_EQ(Registered(kDiagramStartPart), c.Button);
        const GameWindowRecord& w = g_GameWindows[kDiagramWindow];
        if (c.Pending) {
            EXPECT_EQ(g_GameWindows[kWarningWindow].x, w.x);
            // 292 is the start button's top for a list of six rows, so the warning stands exactly
            // where the button would have been.
            EXPECT_EQ(g_GameWindows[kWarningWindow].y, w.y + 292);
        } else {
            EXPECT_EQ(g_GameWindows[kWarningWindow].y, -1);
        }
    }
}

TEST_F(DiagramWindowTest, TheSelectionTitleIsWiderForLanguageFour)
{
    for (int language : {0, 1, 4}) {
        SCOPED_TRACE(language);
        g_LanguageIndex = language;
        // The scaled size is worked out again for each language, as the factor may differ.
        // Multiplying by 3 before halving keeps the rounding in one place: 250 gives 750 / 2 =
        // 375.
        const int s = ScaleUiSize(250, kDiagramWindow);
        EXPECT_EQ(GetDiagramWindowView().TitleBoxWidth, language == 4 ? s * 3 / 2 : s);
    }
    // 375 when the language's factor leaves 250 as it is.
    g_LanguageIndex = 4;
    if (ScaleUiSize(250, kDiagramWindow) == 250) {
        EXPECT_EQ(GetDiagramWindowView().TitleBoxWidth, 375);
    }
}

TEST_F(DiagramWindowTest, TheRunningViewsButtonsFollowTheTimeReturnOptionAndTheConfirmation)
{
    g_DiagramWizardActive = 1;
    struct Case {
        const char* Name;
        int TimeReturn;
        bool Confirm;
        int Selected;
        bool Interrupt, Apply;
        int ApplyTop, StepTop;
    };
    // With the option on, the interrupt button takes the place at 88 and moves the apply button
    // down by 18, from 88 to 106. The step windows stand 31 below the apply button's top, at 119
    // or 137. An open confirmation hides both buttons but leaves these positions as they are.
    const Case cases[] = {
        {"option 59 off", 0, false, 4, false, true, 88, 119},
        {"option 59 on", 1, false, 4, true, true, 106, 137},
        {"the confirmation open", 1, true, 4, false, false, 106, 137},
        {"no train on the track", 0, false, 5, false, false, 88, 119},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_OptionTable[kOptionTimeReturn].flag = static_cast<int8_t>(c.TimeReturn);
        // Written for each case, so the confirmation opened in the third one is closed again in
        // the fourth.
        g_GameWindows[kConfirmWindow].open = c.Confirm ? 1 : 0;
        g_SelectedTrain = c.Selected;
        Frame();
        const DiagramWindowView v = GetDiagramWindowView();
        EXPECT_EQ(v.Mode, DiagramWindowMode::Running);
        EXPECT_EQ(v.TrainRowTop, 44);
        EXPECT_EQ(Registered(kDiagramInterruptPart), c.Interrupt);
        EXPECT_EQ(Registered(kDiagramStartPart), c.Apply);
        if (c.Interrupt) {
            EXPECT_EQ(HitTop(kDiagramInterruptPart), 88 + 1);
        }
        if (c.Apply) {
            EXPECT_EQ(HitTop(kDiagramStartPart), c.ApplyTop + 1);
        }
        // The train list is not shown while the wizard runs.
        EXPECT_FALSE(Registered(200));
        const GameWindowRecord& w = g_GameWindows[kDiagramWindow];
        // Both step windows get the same place, and they get it even in the cases where neither
        // button is shown.
        for (int step : {33, 34}) {
            EXPECT_EQ(g_GameWindows[step].x, g_UiOriginX) << step;
            EXPECT_EQ(g_GameWindows[step].y, w.y + c.StepTop) << step;
        }
    }
    // Any other state of the wizard shows nothing below the frame.
    g_DiagramWizardActive = 2;
    Frame();
    EXPECT_EQ(GetDiagramWindowView().Mode, DiagramWindowMode::Other);
    EXPECT_FALSE(Registered(kDiagramStartPart));
    EXPECT_FALSE(Registered(kDiagramTrainRowPart));
}

TEST_F(DiagramWindowTest, TheStopTableHasAPlateForEveryRowAndContentForEveryEntry)
{
    g_DiagramWizardActive = 1;
    AddStop(7, 1, 6, 9, 5);
    AddStop(7, 0, 1, 0, 0); // a pass
    AddStop(7, 2, 5, 10, 40);
    Frame();
    const DiagramWindowView v = GetDiagramWindowView();
    ASSERT_TRUE(v.Table);
    EXPECT_EQ(v.TableRows, 10);
    EXPECT_EQ(v.ScrollTotal, 10);
    const GameWindowRecord& w = g_GameWindows[kDiagramWindow];
    // The table is measured from the bottom of a 720 high screen, so more rows push its top
    // upwards. Ten rows take 170, and a window at y 69 gives 720 - 170 - 11 - 69 - 50 = 420.
    EXPECT_EQ(v.TableTop, 720 - 17 * 10 - 11 - w.y - 50);
    const int T = v.TableWidth;
    // The starts are indexed one behind the widths, so the last column pairs start 3 with width 4.
    // Its right end is the table's width.
    EXPECT_EQ(T, v.ColumnStarts[3] + v.ColumnWidths[4]);
    for (int j = 0; j < 10; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(HitLeft(471 + j), -9);
        // The first plate stands 18 below the table's top and the others follow every 17, so the
        // plate for row 9 is at TableTop + 171.
        EXPECT_EQ(HitTop(471 + j), v.TableTop + 18 + 17 * j);
        EXPECT_EQ(g_UiParts[471 + j].HitRight - g_UiParts[471 + j].HitLeft + 1, T + 1);
        const DiagramStopRowView r = GetDiagramStopRowView(v, j);
        // All ten rows have a plate, but only the three added stops have content. The last one
        // added is the current one.
        EXPECT_EQ(r.Content, j < 3);
        EXPECT_EQ(r.Current, j == 2);
    }
    EXPECT_FALSE(Registered(481));
    const DiagramStopRowView first = GetDiagramStopRowView(v, 0);
    EXPECT_EQ(first.Order, 1);
    EXPECT_FALSE(first.Placeholders);
    EXPECT_EQ(first.Station, u"中央駅");
    EXPECT_EQ(first.Platform, 1);
    EXPECT_EQ(first.Hour, 9);
    EXPECT_EQ(first.Minute, 5);
    EXPECT_FALSE(first.PassMark);
    // The second stop was added with action 1, which gives the pass mark. The first has action 6
    // and none.
    EXPECT_TRUE(GetDiagramStopRowView(v, 1).PassMark);
    EXPECT_EQ(GetDiagramStopRowView(v, 2).Order, 3);

    // Without option 60 there is no table.
    g_OptionTable[kOptionDiagramStopTable].flag = 0;
    Frame();
    EXPECT_FALSE(GetDiagramWindowView().Table);
    EXPECT_FALSE(Registered(471));
}

// A row's order is the offset plus its entry's index plus 1, modulo 1000. With offset 997 the
// third row gives 997 + 2 + 1 = 1000, shown as 0. With offset 1899 and first row 2, the top row
// gives 1902, shown as 902.
TEST_F(DiagramWindowTest, OrderNumbersContinueAfterDroppedEntriesAndWrapAtAThousand)
{
    g_DiagramWizardActive = 1;
    for (int k = 0; k < 4; ++k)
        AddStop(7, 0, 6, 8, k);
    struct Case {
        int Offset, FirstRow;
        std::array<int, 4> Orders;
    };
    for (const Case& c : {Case{100, 0, {101, 102, 103, 104}}, Case{997, 0, {998, 999, 0, 1}},
                          Case{1899, 2, {902, 903, 0, 0}}}) {
        SCOPED_TRACE(c.Offset);
        g_WizardStopList.OrderOffset = c.Offset;
        g_WizardStopList.FirstRow = c.FirstRow;
        const DiagramWindowView v = GetDiagramWindowView();
        for (int j = 0; j < 4; ++j) {
            const DiagramStopRowView r = GetDiagramStopRowView(v, j);
            // Row j shows entry FirstRow + j. When the list starts at entry 2, rows 2 and 3 fall
            // past the four entries, so they must be empty and their order is not compared.
            if (c.FirstRow + j < 4) {
                EXPECT_EQ(r.Order, c.Orders[j]) << j;
            } else {
                EXPECT_FALSE(r.Content) << j;
            }
        }
    }
}

TEST_F(DiagramWindowTest, PlaceholdersStandForUnusableTrainsAndEntriesOutOfRange)
{
    g_DiagramWizardActive = 1;
    AddStop(7, 1, 6, 9, 5);
    AddStop(0xFF, 0, 0, 0, 0); // no station
    AddStop(120, 0, 0, 0, 0);  // a station beyond the table
    AddStop(7, 5, 0, 0, 0);    // a sixth platform
    AddStop(7, 0, 8, 0, 0);    // an action beyond the texts
    const DiagramWindowView v = GetDiagramWindowView();
    // The first entry is sound. Each of the other four is out of range in a single field, so each
    // limit is tested by itself. Such rows still count as having content.
    const bool expected[5] = {false, true, true, true, true};
    for (int j = 0; j < 5; ++j) {
        const DiagramStopRowView r = GetDiagramStopRowView(v, j);
        EXPECT_TRUE(r.Content) << j;
        EXPECT_EQ(r.Placeholders, expected[j]) << j;
    }
    // A train that is not on the track shows every entry with placeholders.
    g_SelectedTrain = 5;
    const DiagramWindowView off = GetDiagramWindowView();
    EXPECT_FALSE(off.TrainUsable);
    EXPECT_TRUE(GetDiagramStopRowView(off, 0).Placeholders);
    // The order number comes from the entry's place in the list, so it stays 1 although the train
    // cannot be used.
    EXPECT_EQ(GetDiagramStopRowView(off, 0).Order, 1);
    // Drawing all of it stays within the table.
    Frame();
    EXPECT_TRUE(Registered(471));
}

} // namespace
