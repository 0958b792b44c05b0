// The train window on OpenGL at each page size, in Japanese and English,
// from the sample data's catalogue, pictures and fonts: a list of trains
// with no train selected (the buy button), a passenger train on the track
// (the box of six rows, reverse and remove) and a freight train waiting
// for placement (three rows, sell, the picture and the level slider), read
// back and saved as screenshots.
#include "ui/windows/game/TrainWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "trains/TrainTypeList.h"
#include "ui/GameOptionsApply.h"
#include "ui/UiInput.h"
#include "ui/UiSizes.h"
#include "construction/ToolCursor.h"

#include "support/SampleRunFiles.h"
#include "support/UiGlPageFixture.h"
#include "trains/TrainCatalogueFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

constexpr int kTrainWindowGlFreightClass = 6;

class TrainWindowGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_SavedOperation = g_pTrainOperation;
        m_SavedSelected = g_SelectedTrain;
        std::memcpy(m_SavedMarks, g_TrainMarks, sizeof m_SavedMarks);
        m_SavedRows = g_TrainListRows;
        m_SavedTop = g_TrainListTop;
        m_SavedLength = g_TrainListLength;
        m_SavedLevel = g_BuildLevelSetting;
        m_SavedInGame = g_InGameUi;
        m_SavedHeightCut = g_OptionTable[kOptionHeightCut];
        m_SavedLanguage = g_OptionTable[kOptionLanguage];
        // The sample catalogue and its icon archive.
        std::filesystem::create_directories("Data/Train");
        for (const char* name : {"Data/Train/_traindata.dat", "Data/Train/_TCAT.DAT", "Data/Train/_DCAT.DAT",
                                 "Data/Train/TrainDataJ.ini", "Data/Train/TrainDataA.ini",
                                 "Data/Train/TrainDataC2.ini", "Data/train_ico.bin"})
            CopySampleRunFile(name);
        ResetTrainTypeStatus();
        m_Catalogue = std::make_unique<::TrainCatalogueScope>();
        ASSERT_EQ((*m_Catalogue)->LoadTrainData(), 1);
        for (int id = 0; id < kTrainTypeSlots; ++id) {
            const TrainTypeRecord* type = FindTrainType(id);
            if (type == nullptr || type->enabled == 0)
                continue;
            if (GetTrainTypeClass(id) == kTrainWindowGlFreightClass && m_Freight < 0)
                m_Freight = id;
            if (IsPassengerTrainType(id) != 0 && m_Passenger < 0)
                m_Passenger = id;
        }
        ASSERT_GE(m_Passenger, 0);
        ASSERT_GE(m_Freight, 0);
        // Trains in the first slots of the list, alternately passenger and
        // freight, every other one on the track.
        m_Operation = std::make_unique<CTrainOperation>();
        m_Operation->ResetTrains();
        g_pTrainOperation = m_Operation.get();
        for (int i = 0; i < 8; ++i)
            UseTrain(i, i % 2 == 0 ? m_Passenger : m_Freight, 3 + i % 4, i % 4 < 2);
        g_InGameUi = 1;
        g_TrainListRows = 8;
        g_TrainListTop = 0;
        g_TrainListLength = 40;
        g_BuildLevelSetting = 4;
        g_OptionTable[kOptionHeightCut].flag = 0;
        std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
        ResetUiInputState();
        PlaceWindow(kMenuBarWindow, 0, 0);
        PlaceWindow(kTrainWindow, 0, 0);
    }
    void TearDown() override
    {
        ResetUiInputState();
        ClearTypeIconCacheLarge();
        g_pTrainOperation = m_SavedOperation;
        m_Operation.reset();
        m_Catalogue.reset();
        ResetTrainTypeStatus();
        g_SelectedTrain = m_SavedSelected;
        std::memcpy(g_TrainMarks, m_SavedMarks, sizeof m_SavedMarks);
        g_TrainListRows = m_SavedRows;
        g_TrainListTop = m_SavedTop;
        g_TrainListLength = m_SavedLength;
        g_BuildLevelSetting = m_SavedLevel;
        g_InGameUi = m_SavedInGame;
        g_OptionTable[kOptionHeightCut] = m_SavedHeightCut;
        g_OptionTable[kOptionLanguage] = m_SavedLanguage;
        UiGlPageTest::TearDown();
    }

    void UseTrain(int i, int typeId, int cars, bool placed)
    {
        m_Operation->slotType[i] = static_cast<uint8_t>(typeId <= 253 ? typeId : 254);
        m_Operation->typeId[i] = static_cast<uint16_t>(typeId);
        m_Operation->formation[i] = static_cast<uint8_t>(cars);
        m_Operation->placed[i] = placed ? 1 : 0;
        m_Operation->state[i] = placed ? kTrainCruise : kTrainIdle;
        m_Operation->stopRecords[i].passengers = static_cast<int16_t>(40 * (i + 1));
        m_Operation->stopRecords[i].dayIncome = 1'250'000u * static_cast<uint32_t>(i + 1);
        m_Operation->stopRecords[i].dayCost = 310'000u * static_cast<uint32_t>(i + 1);
    }

    int m_Passenger = -1;
    int m_Freight = -1;

private:
    CTrainOperation* m_SavedOperation = nullptr;
    int32_t m_SavedSelected = 0;
    uint8_t m_SavedMarks[kTrainCount]{};
    int m_SavedRows = 0;
    int32_t m_SavedTop = 0;
    int32_t m_SavedLength = 0;
    int32_t m_SavedLevel = 0;
    int m_SavedInGame = 0;
    GameOptionEntry m_SavedHeightCut{};
    GameOptionEntry m_SavedLanguage{};
    std::unique_ptr<::TrainCatalogueScope> m_Catalogue;
    std::unique_ptr<CTrainOperation> m_Operation;
};


TEST_P(TrainWindowGLTest, EachLayoutInJapaneseAndEnglish)
{
    struct Case {
        const char* Name;
        int Selected;
        TrainWindowButtons Buttons;
    };
    // Slot 0: a passenger train on the track; slot 3: a freight train
    // waiting; slot 12: empty.
    const Case cases[] = {
        {"buy", 12, TrainWindowButtons::Buy},
        {"on-track", 0, TrainWindowButtons::ReverseRemove},
        {"waiting", 3, TrainWindowButtons::SellPlace},
    };
    for (int language : {0, 1}) {
        // The tables install the language of the option.
        g_OptionTable[kOptionLanguage].value = language;
        SetLanguage(language);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.Name << " language " << language);
            g_SelectedTrain = c.Selected;
            std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
            g_TrainMarks[c.Selected] = 1;
            BeginPage();
            // The interface is drawn with the alpha test passing every
            // pixel, as the scene's render step sets it.
            g_pD3DDevice->SetRenderState(kRsAlphaRef, 0);
            DrawTrainWindow(0, 0, 255);
            ASSERT_NO_FATAL_FAILURE(
                EndPage(std::string("train-window-") + c.Name + (language == 0 ? "-ja" : "-en")));
            const TrainWindowView v = GetTrainWindowView();
            ASSERT_EQ(v.Buttons, c.Buttons);
            const GameWindowRecord& w = g_GameWindows[kTrainWindow];
            const int x = w.x, y = w.y;
            const int box = ScaleUiSize(340, kTrainWindow);

            // The list: every row's cell and name row carry ink, the used
            // slots more than the empty ones.
            for (int r = 0; r < v.Rows; ++r)
                EXPECT_GT(InkIn(x, y + 20 + 33 * r, x + 271, y + 53 + 33 * r), 500) << r;
            // The information box of a train, and nothing there without one.
            const int boxInk = InkIn(x, y + v.BoxTop, x + box - 8, y + v.BoxTop + 17 * v.BoxRows);
            if (v.HasTrain) {
                EXPECT_GT(boxInk, 500 * v.BoxRows);
            } else {
                EXPECT_EQ(InkIn(x, y + v.ButtonTop + 24, x + box, y + v.ButtonTop + 120), 0);
            }
            // The first button, and the second for a train on the track.
            EXPECT_GT(InkIn(x, y + v.ButtonTop, x + 260, y + v.ButtonTop + 18), 400);
            if (c.Buttons == TrainWindowButtons::ReverseRemove) {
                EXPECT_GT(InkIn(x, y + v.ButtonTop + 18, x + 260, y + v.ButtonTop + 36), 400);
            }
            // The waiting train's picture over its backdrop and the slider.
            if (c.Buttons == TrainWindowButtons::SellPlace) {
                EXPECT_GT(InkIn(x + 2, y + v.PlacementTop, x + 265, y + v.PlacementTop + 145), 263 * 145 * 9 / 10);
                EXPECT_GT(InkIn(x + 267, y + v.PlacementTop, x + 287, y + v.PlacementTop + 144), 2000);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, TrainWindowGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
