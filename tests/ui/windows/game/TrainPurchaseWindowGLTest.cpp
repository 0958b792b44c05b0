// The train purchase window on OpenGL at each page size, with the sample
// catalogue, its icons and the sample language tables: in Japanese and in
// English, each sort mode's list, read back and saved as screenshots.
#include "ui/windows/game/TrainPurchaseWindow.h"

#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "trains/TrainTypeList.h"
#include "ui/GameMessages.h"
#include "ui/GameOptionsApply.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "ui/UiTextures.h"
#include "ui/windows/game/DropDownList.h"
#include "construction/BuildTool.h"

#include "support/SampleRunFiles.h"
#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

// Draws the purchase window into a real OpenGL page and judges the picture by how much ink lies in
// chosen rectangles. SetUp saves the game's globals, loads the sample catalogue and puts an empty
// train table in place, and TearDown puts the globals back. Each test builds the type list, picks
// a type, draws between BeginPage and EndPage, and only then measures. The rectangles are taken
// from the window record or a part's hit area after drawing, so they follow the window at each
// page size.
class TrainPurchaseWindowGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp returns only from that function, so the macro is
        // needed to stop this one as well before it goes on without a page.
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_List = g_TrainTypeList;
        m_Status = g_TrainTypeStatus;
        m_Trains = g_pTrainOperation;
        m_Selected = g_SelectedTrain;
        m_Rows = g_TypeListRows;
        m_Cost = g_BuildCostTotal;
        m_Construction = g_MapConstructionMode;
        m_InGame = g_InGameUi;
        m_OriginX = g_UiOriginX;
        m_OriginY = g_UiOriginY;
        m_LanguageOption = g_OptionTable[kOptionLanguage].value;
        m_Guide = g_GuideList;
        // The paths are relative to the working directory, and the folder has to exist before the
        // loop copies the catalogue files into it.
        std::filesystem::create_directories("Data/Train");
        for (const char* name : {"Data/Train/_traindata.dat", "Data/Train/_TCAT.DAT", "Data/Train/_DCAT.DAT",
                                 "Data/Train/TrainDataJ.ini", "Data/Train/TrainDataA.ini",
                                 "Data/Train/TrainDataC2.ini", "Data/train_ico.bin"})
            CopySampleRunFile(name);
        ResetTrainTypeStatus();
        m_Catalogue = std::make_unique<::TrainCatalogueScope>();
        ASSERT_EQ((*m_Catalogue)->LoadTrainData(), 1);
        m_Operation = std::make_unique<CTrainOperation>();
        g_pTrainOperation = m_Operation.get();
        g_SelectedTrain = 0;
        // The same 14 is used by the row loop and the button offset in the first test, so the
        // three have to change together.
        g_TypeListRows = 14;
        g_MapConstructionMode = 0;
        g_InGameUi = 1;
        g_UiOriginX = 20;
        g_UiOriginY = 11;
        RefreshTrainTypeStatus();
        // Both tests index typeIds directly, so an empty list has to stop the fixture here.
        ASSERT_GT(g_TrainTypeList.count, 0);
        PlaceWindow(kMenuBarWindow, 0, 0);
        PlaceWindow(kTrainWindow, 0, 0);
        PlaceWindow(kTrainPurchaseWindow, 0, 0);
        ResetUiInputState();
    }
    void TearDown() override
    {
        ResetUiInputState();
        ClearTypeIconCache();
        ClearTypeIconCacheMedium();
        ClearTypeIconCacheLarge();
        m_Catalogue.reset();
        // The global is pointed back at the saved table before the fixture's own table is
        // destroyed, so it does not dangle in between.
        g_pTrainOperation = m_Trains;
        m_Operation.reset();
        g_TrainTypeList = m_List;
        g_TrainTypeStatus = m_Status;
        g_SelectedTrain = m_Selected;
        g_TypeListRows = m_Rows;
        g_BuildCostTotal = m_Cost;
        g_MapConstructionMode = m_Construction;
        g_InGameUi = m_InGame;
        g_UiOriginX = m_OriginX;
        g_UiOriginY = m_OriginY;
        g_OptionTable[kOptionLanguage].value = m_LanguageOption;
        g_GuideList = m_Guide;
        UiGlPageTest::TearDown();
    }

private:
    std::unique_ptr<::TrainCatalogueScope> m_Catalogue;
    std::unique_ptr<CTrainOperation> m_Operation;
    // From here on the members hold the globals' values from before the test. A further global
    // changed in SetUp needs a member here and a line in both SetUp and TearDown.
    TrainTypeListState m_List{};
    TrainTypeStatusTables m_Status{};
    CTrainOperation* m_Trains = nullptr;
    int32_t m_Selected = 0;
    int m_Rows = 0;
    int64_t m_Cost = 0;
    int32_t m_Construction = 0;
    int m_InGame = 0;
    int32_t m_OriginX = 0, m_OriginY = 0;
    int32_t m_LanguageOption = 0;
    GuideListRequest m_Guide{};
};

TEST_P(TrainPurchaseWindowGLTest, TheListTheDetailsAndTheButtonsInBothLanguages)
{
    for (int language : {0, 1}) {
        for (int mode : {0, 1, 2}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " mode " << mode);
            // The tables install the language of the language option.
            g_OptionTable[kOptionLanguage].value = language;
            SetLanguage(language);
            BuildTrainTypeList(mode);
            // The selection follows BuildTrainTypeList because each sort mode may put another type
            // in this place. With row 1 chosen and row 2 hovered below, one screenshot shows a
            // plain, a chosen and a lit row.
            g_TrainTypeList.selectedTypeId = g_TrainTypeList.typeIds[1];
            ClampTrainTypeSelection();
            g_TrainTypeList.firstRow = 0;
            g_UiParts[kPartFirstRow + 2].Hovered = 1;
            BeginPage();
            DrawTrainPurchaseWindow(0, 0, 255);
            ASSERT_NO_FATAL_FAILURE(EndPage("train-purchase-" + std::string(language == 0 ? "ja" : "en") + "-" +
                                            std::to_string(mode)));
            const GameWindowRecord& w = g_GameWindows[kTrainPurchaseWindow];
            const int x = w.x, y = w.y;
            // A list shorter than the window is checked only as far as it goes. With 9 types, rows
            // 0 to 8 are measured.
            const int rows = std::min(g_TrainTypeList.count, 14);
            const int W = ScaleUiSize(340, kTrainPurchaseWindow);
            const int W2 = ScaleUiSize(339, kTrainPurchaseWindow);
            // Drawing stores the chosen type's price here. A type without a record would give -1,
            // so a positive total also shows that the record was found.
            EXPECT_GT(g_BuildCostTotal, 0);

            // Every listed row: its plate and icons on the left, its two
            // lines of text on the right.
            for (int i = 0; i < rows; ++i) {
                // Rows are 30 pixels apart starting 20 below the window's top, so row 2 begins at
                // y + 80 and is measured from y + 81 to y + 109, inside its edges.
                const int top = y + 20 + 30 * i;
                EXPECT_GT(InkIn(x + 1, top + 1, x + 229, top + 29), 3000) << i;
                EXPECT_GT(InkIn(x + 231, top + 1, x + 440, top + 29), 3000) << i;
            }
            // The details box, the car-count box and the picture.
            EXPECT_GT(InkIn(x + 468, y + 20, x + 468 + W, y + 122), 10000);
            // This lies one pixel inside the car-count box, which starts at x + W + 380 and y + 57
            // and is 80 by 15. The threshold therefore counts the box's content and not its
            // surroundings.
            EXPECT_GT(InkIn(x + W + 381, y + 58, x + W + 459, y + 71), 500);
            EXPECT_GT(InkIn(x + 470, y + 125, x + 466 + W2, y + 320), 20000);
            // The sort, buy and cancel buttons under the list, nothing below.
            const int buttons = y + 30 * 14 + 27;
            EXPECT_GT(InkIn(x, buttons, x + 420, buttons + 54), 3000);
            // The empty region starts 6 pixels below the measured button area and reaches down to
            // the page's lower edge, so a single stray pixel there fails the test.
            EXPECT_EQ(InkIn(x, buttons + 60, x + 460, static_cast<int>(m_Height)), 0);
        }
    }
}

TEST_P(TrainPurchaseWindowGLTest, TheFormationListHangsUnderTheCarCountBox)
{
    BuildTrainTypeList(0);
    g_TrainTypeList.selectedTypeId = g_TrainTypeList.typeIds[0];
    ClampTrainTypeSelection();
    BeginPage();
    DrawTrainPurchaseWindow(0, 0, 255);
    // The request names the window and the part the list belongs to, so it is filled in before the
    // list is placed and drawn. Its rowCount is read back afterwards.
    g_GuideList = {kTrainPurchaseWindow, kTrainPurchaseFormationPart, 0, 1};
    PlaceWindow(kDropDownWindow, 0, 0);
    DrawDropDownList(0, 0, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("train-purchase-formation-list"));
    const TrainTypeRecord* type = FindTrainType(g_TrainTypeList.selectedTypeId);
    ASSERT_NE(type, nullptr);
    // Both ends count: a type of 2 to 5 cars offers 4 lengths.
    const int lengths = type->maxCars - type->minCars + 1;
    EXPECT_EQ(g_GuideList.rowCount, lengths);
    // One 17-pixel row a length under the box, one box wide.
    const UiPart& box = g_UiParts[kTrainPurchaseFormationPart];
    for (int k = 0; k < lengths; ++k) {
        // HitBottom is the box's last pixel line, so + 2 leaves one line free. A box ending at 100
        // has its first row at 102 and its second at 119.
        const int top = box.HitBottom + 2 + 17 * k;
        // HitRight is inclusive too, hence the + 1 to take in the box's last column.
        EXPECT_GT(InkIn(box.HitLeft, top, box.HitRight + 1, top + 17), 300) << k;
    }
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, TrainPurchaseWindowGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
