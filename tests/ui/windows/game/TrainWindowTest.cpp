// Window 12, the train roster, drawn on the recording device: the three
// button layouts with the positions of their parts (no train: buy; a train
// on the track: reverse and remove under a box of six rows; a bought train:
// sell under a box of three rows, then the placement controls), the
// confirmation window standing where the buttons would be, the level the
// height cut forces, and the shift of a type name that ends in a bracket.
#include "ui/UiCommands.h"
#include "ui/windows/game/TrainWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainDataFiles.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/UiPart.h"
#include "ui/UiPartTable.h"
#include "ui/UiSizes.h"
#include "construction/ToolCursor.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"
#include "ui/TrainRows.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kTrainWindowTestPassengerType = 10;
constexpr int kTrainWindowTestFreightType = 11;

// One type of the catalogue: class, name, 1..7 cars of 100 seats each.
std::vector<uint8_t> TrainWindowTestRecord(int trainClass, const std::u16string& name)
{
    std::vector<uint8_t> record(kTrainFileRecordSize, 0);
    auto put = [&record](size_t offset, int32_t value) { std::memcpy(record.data() + offset, &value, 4); };
    put(TrainFileOffset::Enabled, 1);
    put(TrainFileOffset::Class, trainClass);
    put(TrainFileOffset::MinCars, 1);
    put(TrainFileOffset::MaxCars, 7);
    put(TrainFileOffset::DefaultCars, 3);
    put(TrainFileOffset::TopSpeed, 120);
    put(TrainFileOffset::CarModelCount, 1);
    for (int k = 0; k < 7; ++k) {
        put(TrainFileOffset::Capacity + 4 * k, 100);
        put(TrainFileOffset::Price + 4 * k, 1'000'000);
    }
    std::memcpy(record.data() + TrainFileOffset::Name, name.c_str(), (name.size() + 1) * sizeof(char16_t));
    return record;
}

} // namespace

class TrainWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Trains = g_pTrainOperation;
        m_Catalogue = g_pTrainDataManager;
        m_Selected = g_SelectedTrain;
        m_Rows = g_TrainListRows;
        m_Top = g_TrainListTop;
        m_Length = g_TrainListLength;
        m_Level = g_BuildLevelSetting;
        m_HeightCut = g_OptionTable[kOptionHeightCut];

        std::vector<uint8_t> passenger = TrainWindowTestRecord(0, u"Rapid");
        const std::vector<uint8_t> freight = TrainWindowTestRecord(6, u"Hauler");
        passenger.insert(passenger.end(), freight.begin(), freight.end());
        ASSERT_EQ(Catalogue.ParseTrainRecords(passenger.data(), kTrainWindowTestPassengerType, 2), 1);
        g_pTrainDataManager = &Catalogue;
        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();

        g_InGameUi = 1;
        g_TrainListRows = 6;
        g_TrainListTop = 0;
        g_TrainListLength = 40;
        g_SelectedTrain = 0;
        g_BuildLevelSetting = 2;
        g_OptionTable[kOptionHeightCut].flag = 0;
        for (int part : {kPartAction, kTrainWindowReversePart, kTrainWindowSellPart, kTrainWindowRemovePart,
                         kTrainWindowLevelPart, kPartScrollTrack})
            g_UiParts[part].Kind = kUiPartClickable;
        for (int r = 0; r < 15; ++r)
            g_UiParts[kTrainListCellPart + r].Kind = kUiPartClickable;
        g_UiParts[kTrainWindowAreaPart].Kind = kUiPartArea;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kTrainWindow);
    }
    void TearDown() override
    {
        g_pTrainOperation = m_Trains;
        g_pTrainDataManager = m_Catalogue;
        g_SelectedTrain = m_Selected;
        g_TrainListRows = m_Rows;
        g_TrainListTop = m_Top;
        g_TrainListLength = m_Length;
        g_BuildLevelSetting = m_Level;
        g_OptionTable[kOptionHeightCut] = m_HeightCut;
        WindowContentsFixture::TearDown();
    }

    // A train of `cars` cars in slot i, on the track or waiting.
    void UseTrain(int i, int typeId, int cars, bool placed)
    {
        Trains->slotType[i] = static_cast<uint8_t>(typeId);
        Trains->typeId[i] = static_cast<uint16_t>(typeId);
        Trains->formation[i] = static_cast<uint8_t>(cars);
        Trains->placed[i] = placed ? 1 : 0;
    }
    static void Frame()
    {
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
        g_pD3DDevice->ClearCallLog();
        const GameWindowRecord& w = g_GameWindows[kTrainWindow];
        DrawTrainWindow(w.x, w.y, 255);
    }
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }
    // The top of a button as its registration shows it (one below its top).
    static int ButtonTop(int part) { return g_UiParts[part].HitTop - 1 - g_GameWindows[kTrainWindow].y; }

    CTrainDataManager Catalogue;
    std::unique_ptr<CTrainOperation> Trains;

private:
    CTrainOperation* m_Trains = nullptr;
    CTrainDataManager* m_Catalogue = nullptr;
    int32_t m_Selected = 0;
    int m_Rows = 0;
    int32_t m_Top = 0;
    int32_t m_Length = 0;
    int32_t m_Level = 0;
    GameOptionEntry m_HeightCut{};
};

TEST_F(TrainWindowTest, ButtonLayoutFollowsTheSelectedSlot)
{
    UseTrain(3, kTrainWindowTestPassengerType, 4, true);
    UseTrain(4, kTrainWindowTestFreightType, 2, false);
    struct Case {
        const char* Name;
        int Selected;
        TrainWindowButtons Buttons;
        int BoxRows;
        int FirstBoxItem;
        int FirstButton;    // its part
        int ButtonTop;
        int SecondButton;   // 0: none
    };
    // n = 6: the list ends at 218; a box starts 10 below it at 228.
    const Case cases[] = {
        {"free slot", 0, TrainWindowButtons::Buy, 0, 0, kPartAction, 229, 0},
        {"slot beyond the table", 60, TrainWindowButtons::Buy, 0, 0, kPartAction, 229, 0},
        {"passenger train on the track", 3, TrainWindowButtons::ReverseRemove, 6, 1, kTrainWindowReversePart,
         228 + 113, kTrainWindowRemovePart},
        {"freight train waiting", 4, TrainWindowButtons::SellPlace, 3, 8, kTrainWindowSellPart, 228 + 62, 0},
    };
    const int allButtons[] = {kPartAction, kTrainWindowReversePart, kTrainWindowRemovePart,
                              kTrainWindowSellPart};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_SelectedTrain = c.Selected;
        Frame();
        const TrainWindowView v = GetTrainWindowView();
        EXPECT_EQ(v.Buttons, c.Buttons);
        EXPECT_EQ(v.BoxRows, c.BoxRows);
        if (c.BoxRows > 0) {
            EXPECT_EQ(v.BoxTop, 228);
            EXPECT_EQ(v.FirstBoxItem, c.FirstBoxItem);
        }
        EXPECT_EQ(v.ButtonTop, c.ButtonTop);
        for (int part : allButtons)
            EXPECT_EQ(Registered(part), part == c.FirstButton || part == c.SecondButton) << part;
        EXPECT_EQ(ButtonTop(c.FirstButton), c.ButtonTop);
        const UiPart& first = g_UiParts[c.FirstButton];
        EXPECT_EQ(first.HitRight - first.HitLeft + 1, ScaleUiSize(272, kTrainWindow) - 8);
        if (c.SecondButton != 0) {
            EXPECT_EQ(ButtonTop(c.SecondButton), c.ButtonTop + 18);
        }
        // The placement controls belong to the waiting train only: the
        // slider 50 below the button and the area that keeps the map's
        // clicks away, from the screen's left edge.
        const bool placing = c.Buttons == TrainWindowButtons::SellPlace;
        EXPECT_EQ(Registered(kTrainWindowLevelPart), placing);
        EXPECT_EQ(Registered(kTrainWindowAreaPart), placing);
        if (placing) {
            const GameWindowRecord& w = g_GameWindows[kTrainWindow];
            EXPECT_EQ(v.PlacementTop, c.ButtonTop + 50);
            const UiPart& slider = g_UiParts[kTrainWindowLevelPart];
            EXPECT_EQ(slider.HitTop, w.y + v.PlacementTop - 1);
            EXPECT_EQ(slider.HitLeft, w.x + 267 - 1);
            EXPECT_EQ(slider.HitBottom, w.y + v.PlacementTop + 12 * 12 + 1);
            const UiPart& area = g_UiParts[kTrainWindowAreaPart];
            EXPECT_EQ(area.HitLeft, 0);
            EXPECT_EQ(area.HitTop, w.y + 5);
            EXPECT_EQ(area.HitRight, w.x + 287 - 1);
            EXPECT_EQ(area.HitBottom - area.HitTop + 1, v.PlacementTop + 140);
        }
    }
}

TEST_F(TrainWindowTest, ListRowsAnswerOverTheirWholeWidth)
{
    g_TrainListRows = 9;
    g_TrainListTop = 20;
    g_UiOriginX = 64;
    g_UiOriginY = 36;
    Frame();
    const GameWindowRecord& w = g_GameWindows[kTrainWindow];
    EXPECT_EQ(w.x, 64);
    EXPECT_EQ(w.y, 36 + 69);
    for (int r = 0; r < 9; ++r) {
        const UiPart& p = g_UiParts[kTrainListCellPart + r];
        EXPECT_EQ(p.HitLeft, w.x) << r;
        EXPECT_EQ(p.HitTop, w.y + 20 + 33 * r) << r;
        EXPECT_EQ(p.HitRight, w.x + 271) << r;
        EXPECT_EQ(p.HitBottom, w.y + 20 + 33 * r + 32) << r;
    }
    EXPECT_FALSE(Registered(kTrainListCellPart + 9));
    // With no train the buy button follows the longer list.
    EXPECT_EQ(ButtonTop(kPartAction), 33 * 9 + 31);
}

TEST_F(TrainWindowTest, ConfirmationStandsWhereTheButtonsWere)
{
    UseTrain(3, kTrainWindowTestPassengerType, 4, true);
    UseTrain(4, kTrainWindowTestFreightType, 2, false);
    OpenWindow(kConfirmWindow);
    for (int selected : {0, 3, 4}) {
        SCOPED_TRACE(selected);
        g_SelectedTrain = selected;
        g_BuildLevelSetting = 7;
        Frame();
        const TrainWindowView v = GetTrainWindowView();
        EXPECT_FALSE(v.ButtonsShown);
        const GameWindowRecord& w = g_GameWindows[kTrainWindow];
        const GameWindowRecord& confirm = g_GameWindows[kConfirmWindow];
        EXPECT_EQ(confirm.x, w.x);
        EXPECT_EQ(confirm.y, w.y + v.ButtonTop);
        for (int part : {kPartAction, kTrainWindowReversePart, kTrainWindowRemovePart, kTrainWindowSellPart,
                         kTrainWindowLevelPart, kTrainWindowAreaPart})
            EXPECT_FALSE(Registered(part)) << part;
        // The list stays: a row can still be chosen.
        EXPECT_TRUE(Registered(kTrainListCellPart));
        // The placement does not set the level behind the confirmation.
        EXPECT_EQ(g_BuildLevelSetting, 7);
    }
}

TEST_F(TrainWindowTest, HeightCutForcesThePlacementLevel)
{
    UseTrain(4, kTrainWindowTestFreightType, 2, false);
    g_SelectedTrain = 4;
    g_BuildLevelSetting = 9;
    Frame();
    TrainWindowView v = GetTrainWindowView();
    EXPECT_EQ(v.SliderLevel, 9);
    EXPECT_EQ(v.SliderHigh, 9);

    g_OptionTable[kOptionHeightCut].flag = 1;
    g_OptionTable[kOptionHeightCut].value = 5;
    Frame();
    v = GetTrainWindowView();
    EXPECT_EQ(g_BuildLevelSetting, 5);
    EXPECT_EQ(v.SliderLevel, 5);
    EXPECT_EQ(v.SliderHigh, 5);
    // A level beyond the tool's range is clamped to 0..15.
    g_OptionTable[kOptionHeightCut].value = 40;
    Frame();
    EXPECT_EQ(g_BuildLevelSetting, 15);
}

TEST_F(TrainWindowTest, InformationBoxValuesOfTheSelectedTrain)
{
    UseTrain(3, kTrainWindowTestPassengerType, 4, true);
    Trains->stopRecords[3].passengers = 250;
    Trains->stopRecords[3].dayIncome = 3'000'000'000u;
    Trains->stopRecords[3].dayCost = 12'345;
    g_SelectedTrain = 3;
    TrainWindowView v = GetTrainWindowView();
    EXPECT_TRUE(v.HasTrain);
    EXPECT_EQ(v.Cars, 4);
    EXPECT_EQ(v.Capacity, 400);
    EXPECT_EQ(v.Load, 250);
    // The day's words are amounts that are never negative.
    EXPECT_EQ(v.DayRevenue, 3'000'000'000);
    EXPECT_EQ(v.DayCosts, 12'345);

    // A type the catalogue lacks: an empty box but the capacity's -1.
    UseTrain(5, 77, 2, false);
    g_SelectedTrain = 5;
    v = GetTrainWindowView();
    EXPECT_EQ(v.Capacity, -1);
    EXPECT_EQ(v.FirstBoxItem, 8);
    EXPECT_EQ(v.NameShift, 0);
    Frame(); // draws without a record
}

TEST_F(TrainWindowTest, NameShiftByTheLastOfTheFirstTwentyCharacters)
{
    struct Case {
        const char16_t* Name;
        int Shift;
    };
    const Case cases[] = {
        {u"Express (N700)", 7},
        {u"特急（Ｎ７００）", 14},
        {u"特急．", 14},
        {u"Express", 0},
        {u"", 0},
        {nullptr, 0},
        // Only the first 20 characters count.
        {u"ABCDEFGHIJKLMNOPQRS)TUV", 7},
        {u"ABCDEFGHIJKLMNOPQRST)", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TrainNameShift(c.Name), c.Shift) << (c.Name ? std::u16string(c.Name).size() : 0);
}

TEST_F(TrainWindowTest, PlacementAreaKeepsTheMapsClicksWithTheProgramsParts)
{
    // The parts as the program's table makes them: the area over the
    // window is registered while a train waits, so that a click over the
    // window does not also place the train on the map beneath it.
    for (int part : {kTrainWindowAreaPart, kTrainWindowSellPart, kTrainWindowLevelPart})
        g_UiParts[part] = GetUiPartDefault(part);
    UseTrain(4, kTrainWindowTestFreightType, 2, false);
    g_SelectedTrain = 4;
    Frame();
    EXPECT_TRUE(Registered(kTrainWindowAreaPart));
    EXPECT_TRUE(Registered(kTrainWindowSellPart));
    EXPECT_TRUE(Registered(kTrainWindowLevelPart));
}
