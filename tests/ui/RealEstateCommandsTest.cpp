// The real-estate window's commands on a small world of company
// properties, through the interface's dispatch: the category buttons
// rebuild the list, the list rows choose an entry, selling credits 80 % of
// the appraised price, charges 8 % and gives the land up (never for
// material factories, never after the game is over), and showing a
// property looks at the middle of its footprint.
#include "core/GameOptions.h"
#include "ui/MarketCommands.h"

#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/MapView.h"
#include "sim/PropertyFixture.h"
#include "ui/MarketUiSnapshot.h"
#include "core/GameWindowIds.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kRetShopCategory = 2;
// Comes to 129, the value FrontMessage must return when a sale is refused after the game is over;
// cases without a message expect -1.
constexpr int kRetGameOverMessage = 2 * 64 + 1;

// Adds the market interface to the property world. The snapshot is made after the base set-up and
// dropped before the base tear-down, so the two nest. Tests place properties, open the window and
// press commands by number, then read the finance, ownership and selection globals.
class RealEstateCommandsTest : public PropertyWorldTest {
protected:
    void SetUp() override
    {
        PropertyWorldTest::SetUp();
        m_Ui = std::make_unique<MarketUiSnapshot>();
        g_OptionTable[kOptionNearbySpiral].flag = 0;
        g_RealEstateCategory = 0;
    }
    void TearDown() override
    {
        m_Ui.reset();
        PropertyWorldTest::TearDown();
    }

    static void Press(int command) { MarketUiSnapshot::Press(command); }
    static void OpenEstate()
    {
        CopyWindowDefaults();
        ShowGameWindow(kMenuBarWindow, 1);
        ShowGameWindow(kRealEstateWindow, 1);
        // A failed ASSERT here only leaves this helper; the calling test goes on.
        ASSERT_EQ(g_ActiveWindow, kRealEstateWindow);
    }
    // A company property of one cell with a record of `book` yen.
    void PlaceProperty(int x, int y, int kind, int index, int direction, int64_t book, bool owned = true)
    {
        // The owner cell, the property record and the ownership flag are set separately. The first
        // two use level 2, which is the level the block lookup must report later.
        PlaceOwner(2, x, y, kind, index, direction);
        SetPropertyRecord(x, y, kind, index, direction, 2, book);
        if (owned)
            Own(x, y);
    }
    // The flag is looked up by x and y alone, so ownership belongs to the whole column and not to
    // one level.
    static bool Owned(int x, int y) { return (g_CellFlagTable[StructColumnOffset(x, y)] & kCellOwnedFlag) != 0; }
    static std::vector<std::pair<int, int>> Listed()
    {
        // Invalid slots are skipped and the list's own order is kept, so comparing the result
        // checks the order as well.
        std::vector<std::pair<int, int>> cells;
        for (const NearbyPropertyEntry& e : g_NearbyPropertyList.Entries)
            if (e.Valid)
                cells.emplace_back(e.X, e.Y);
        return cells;
    }

private:
    std::unique_ptr<MarketUiSnapshot> m_Ui;
};

TEST_F(RealEstateCommandsTest, CategoryButtonsListTheCategoryAndRowsChooseAnEntry)
{
    PlaceProperty(30, 40, kKindConvenienceStore, 0, 0, 24'680'000);
    PlaceProperty(31, 40, kKindConvenienceStore, 0, 0, 1'000'000);
    PlaceProperty(32, 40, 13, 0, 0, 1'000'000); // a condominium: category 4
    OpenEstate();
    // Opening the window does not fill the list; pressing a category button does.
    EXPECT_TRUE(Listed().empty());
    Press(328 + kRetShopCategory);
    EXPECT_EQ(g_RealEstateCategory, kRetShopCategory);
    EXPECT_EQ(Listed(), (std::vector<std::pair<int, int>>{{30, 40}, {31, 40}}));
    // Row commands count from 471, so 472 chooses the second row, entry 1.
    Press(471 + 1);
    EXPECT_EQ(g_SelectedPropertyEntry[kRetShopCategory], 1);
    // Each category keeps its own selection.
    Press(328 + 4);
    EXPECT_EQ(Listed(), (std::vector<std::pair<int, int>>{{32, 40}}));
    EXPECT_EQ(g_SelectedPropertyEntry[4], 0);
    EXPECT_EQ(g_SelectedPropertyEntry[kRetShopCategory], 1);
}

TEST_F(RealEstateCommandsTest, ASaleCreditsEightyPercentChargesEightAndGivesUpTheLand)
{
    // Appraised at 12,340,000 (half the book value, no land price).
    PlaceProperty(30, 40, kKindConvenienceStore, 0, 0, 24'680'000);
    PlaceProperty(31, 40, kKindConvenienceStore, 0, 0, 1'000'000);
    OpenEstate();
    Press(328 + kRetShopCategory);
    ASSERT_EQ(Listed().size(), 2u);

    // No row is pressed first, so the sale takes the first entry, (30, 40). 80 % of 12,340,000 is
    // 9,872,000 and 8 % of it is 987,200, which leaves 8,884,800 in cash.
    Press(341);
    EXPECT_EQ(g_Finance.Years[0].Income[kIncomeProperty], 9'872'000);
    EXPECT_EQ(g_Finance.Years[0].Cost[kCostProperty], 987'200);
    EXPECT_EQ(GetCash(), 9'872'000 - 987'200);
    EXPECT_FALSE(Owned(30, 40));
    EXPECT_TRUE(Owned(31, 40));
    // The list is made again without the property sold.
    EXPECT_EQ(Listed(), (std::vector<std::pair<int, int>>{{31, 40}}));
}

TEST_F(RealEstateCommandsTest, NothingIsSoldInTheMaterialFactoriesAfterTheGameOrWithoutAnEntry)
{
    struct Case {
        const char* Name;
        int Category;
        bool GameOver;
        bool EntryValid;
        int Message;
    };
    // Only the sale after the end of the game is answered with a message; the other two are
    // refused silently.
    const Case cases[] = {
        {"material factories", 0, false, true, -1},
        {"after the game is over", kRetShopCategory, true, true, kRetGameOverMessage},
        {"an entry without a property", kRetShopCategory, false, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlaceProperty(30, 40, c.Category == 0 ? kKindFactory : kKindConvenienceStore, 0, 0, 24'680'000);
        OpenEstate();
        g_RealEstateCategory = c.Category;
        // The list is written by hand after the window is open, so the case alone decides whether
        // entry 0 is valid.
        g_NearbyPropertyList = NearbyPropertyListState{};
        g_NearbyPropertyList.Entries[0] = NearbyPropertyEntry{static_cast<uint8_t>(c.EntryValid ? 1 : 0), 30, 40, 2};
        g_SelectedPropertyEntry[c.Category] = 0;
        g_MoneyTier.GameOver = c.GameOver ? 1 : 0;
        // Cleared just before the press, so a message found afterwards comes from the refused
        // sale.
        ClearGameMessages();
        Press(341);
        EXPECT_EQ(GetCash(), 0);
        EXPECT_TRUE(Owned(30, 40));
        EXPECT_EQ(MarketUiSnapshot::FrontMessage(), c.Message);
    }
}

TEST_F(RealEstateCommandsTest, ThePropertyShownIsTheMiddleOfItsFootprint)
{
    struct Case {
        const char* Name;
        int Kind;
        int Direction;
        int X, Y;
        int BlockX, BlockY;
    };
    // The stadium and aquarium blocks lie (size - 1) / 2 cells back from the placed cell, rounded
    // down: 5 x 6 gives 2 and 2, so (60, 70) becomes (58, 68), and 3 x 3 gives 1 and 1. The ski
    // resort moves only in directions 2 and 3.
    const Case cases[] = {
        {"ski resort, direction 0", 32, 0, 40, 50, 40, 50},
        {"ski resort, direction 1", 32, 1, 40, 50, 40, 50},
        {"ski resort, direction 2: one cell back in y", 32, 2, 40, 50, 40, 49},
        {"ski resort, direction 3: one cell back in x", 32, 3, 40, 50, 39, 50},
        {"stadium of 5 x 6", 25, 0, 60, 70, 58, 68},
        {"aquarium of 3 x 3", 26, 0, 80, 80, 79, 79},
    };
    // Showing a property moves the camera, so the test lends its own camera and control to the
    // globals. Both are locals, so the pointers are replaced again after the loop, before they go
    // out of scope.
    CCamera camera;
    CCameraControl control;
    CCameraControl* const savedControl = g_pCameraControl;
    camera.SetProjection(16.0f / 9.0f, 3.0f, 900.0f);
    camera.Distance = 300.0f;
    g_pCameraControl = &control;
    SetSceneCamera(&camera);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        PlaceProperty(c.X, c.Y, c.Kind, 0, c.Direction, 5'000'000);
        const int category = GetPropertyCategory(c.Kind);
        ASSERT_GE(category, 0);
        g_RealEstateCategory = category;
        OpenEstate();
        // Slot 3 is used instead of the first, so a lookup that ignored the selection would not
        // find this property.
        g_NearbyPropertyList.Entries[3] =
            NearbyPropertyEntry{1, static_cast<uint8_t>(c.X), static_cast<uint8_t>(c.Y), 2};
        g_SelectedPropertyEntry[category] = 3;
        // Starting from -1 shows that the lookup writes all three outputs.
        int x = -1, y = -1, level = -1;
        GetSelectedPropertyBlock(&x, &y, &level);
        EXPECT_EQ(x, c.BlockX);
        EXPECT_EQ(y, c.BlockY);
        EXPECT_EQ(level, 2);

        // The show button looks there.
        Press(342);
        int tx = -1, ty = -1, tl = -1;
        GetTargetCell(&tx, &ty, &tl);
        EXPECT_EQ(tx, c.BlockX);
        EXPECT_EQ(ty, c.BlockY);
        EXPECT_EQ(tl, 2);
        // Looks back at the origin, so the next case cannot pass on the old target; the first two
        // cases expect the same block, (40, 50).
        control.LookAt(camera, 0.0f, 0.0f);
    }
    SetSceneCamera(nullptr);
    g_pCameraControl = savedControl;

    // A selection outside the list names no block.
    g_SelectedPropertyEntry[g_RealEstateCategory] = 50;
    int x = -1, y = -1, level = -1;
    GetSelectedPropertyBlock(&x, &y, &level);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(level, 0);
}

} // namespace
