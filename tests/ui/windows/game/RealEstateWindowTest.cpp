// Window 28, real estate, on a property world: the detail box of the
// selected property (material factories are appraised but never offered),
// the placeholders of an empty selection, the profit rate of a property
// without sales, the list bounded by the 50 entries, the category buttons
// and the wider list of languages 3 and 4.
#include "ui/windows/game/RealEstateWindow.h"

#include "sim/PropertyFixture.h"

#include "core/GameOptions.h"
#include "sim/NearbyPropertyList.h"
#include "sim/PropertyTable.h"
#include "ui/GameUi.h"
#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/UiSizes.h"
#include "core/GameWindowIds.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

} // namespace

// Fixture that adds the window's own state to the property world: the selected entry per category,
// the first listed row, the number of rows and the language. Each test starts with nothing
// scrolled, entry 0 selected in each category, nine rows and language 0.
class RealEstateWindowTest : public PropertyWorldTest {
protected:
    void SetUp() override
    {
        PropertyWorldTest::SetUp();
        // The selection is an array, so it is copied as raw memory. m_Selected has to keep the
        // same element type and count as the global, because its size governs both the copy and
        // the restore.
        std::memcpy(m_Selected, g_SelectedPropertyEntry, sizeof m_Selected);
        m_Top = g_PropertyListTop;
        m_Rows = g_PropertyListRows;
        m_Language = g_LanguageIndex;
        std::memset(g_SelectedPropertyEntry, 0, sizeof g_SelectedPropertyEntry);
        g_PropertyListTop = 0;
        g_PropertyListRows = 9;
        g_LanguageIndex = 0;
    }
    void TearDown() override
    {
        std::memcpy(g_SelectedPropertyEntry, m_Selected, sizeof m_Selected);
        g_PropertyListTop = m_Top;
        g_PropertyListRows = m_Rows;
        g_LanguageIndex = m_Language;
        PropertyWorldTest::TearDown();
    }
    // A property record at (x, y) listed as entry `entry`; amounts in
    // units of 10,000 as the records keep them.
    static void ListProperty(int entry, int x, int y, int kind, int index, int revenue, int expense, int profit)
    {
        // A list entry holds only coordinates, and the figures live in the property table at that
        // cell, so both have to be written. The entry stores x and y as 8-bit values; a coordinate
        // above 255 would no longer match its record.
        SetPropertyRecord(x, y, kind, index, 0, 2, 30'000'000);
        PropertyRecord& r = g_PropertyTable[PropertyCellIndex(x, y)];
        r.Revenue = revenue;
        r.Expense = expense;
        r.Profit = profit;
        g_NearbyPropertyList.Entries[entry] =
            NearbyPropertyEntry{1, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 2};
    }

private:
    int32_t m_Selected[kPropertyCategoryCount] = {};
    int32_t m_Top = 0;
    int m_Rows = 0;
    int32_t m_Language = 0;
};

TEST_F(RealEstateWindowTest, MaterialFactoriesAreAppraisedButNeverOffered)
{
    struct Case {
        int Category;
        int Kind;
        bool Offered;
    };
    for (const Case& c : {Case{2, kKindConvenienceStore, true}, Case{0, kKindConcourse, false}}) {
        SCOPED_TRACE(c.Category);
        // Emptied for each case so that only entry 1 exists. Both cases use the same cell, and the
        // second record replaces the first.
        g_NearbyPropertyList = NearbyPropertyListState{};
        ListProperty(1, 5, 6, c.Kind, 0, 200, 50, -40);
        g_RealEstateCategory = c.Category;
        g_SelectedPropertyEntry[c.Category] = 1;
        const RealEstateDetailView v = GetRealEstateDetailView();
        EXPECT_EQ(v.Entry, 1);
        ASSERT_TRUE(v.HasProperty);
        EXPECT_EQ(v.Name, RealEstateEntryName(1));
        // The records count in units of 10,000 and the view in single ones: (200 - 50) * 10,000 =
        // 1,500,000, and the stored profit of -40 becomes -400,000. The book value is already in
        // single units and comes back unscaled.
        EXPECT_EQ(v.Profit, 1'500'000);
        EXPECT_EQ(v.Accumulated, -400'000);
        EXPECT_EQ(v.BookValue, 30'000'000);
        EXPECT_EQ(v.Appraisal, CalcPropertyPrice(5, 6));
        EXPECT_GT(v.Appraisal, 0);
        EXPECT_EQ(v.Offered, c.Offered);
        if (c.Offered) {
            EXPECT_EQ(v.Offer, GetNearbyPropertyOfferPrice(1));
            EXPECT_GT(v.Offer, 0);
            // The fee is a tenth of the offer. Without an offer there is nothing to take it from,
            // so both are 0 while the appraisal still shows.
            EXPECT_EQ(v.Fee, v.Offer * 10 / 100);
        } else {
            EXPECT_EQ(v.Offer, 0);
            EXPECT_EQ(v.Fee, 0);
        }
    }
}

TEST_F(RealEstateWindowTest, AnEmptyOrDamagedSelectionShowsNoProperty)
{
    ListProperty(0, 5, 6, kKindConvenienceStore, 0, 200, 50, 0);
    g_RealEstateCategory = 2;
    struct Case {
        int Category;
        int Selected;
    };
    // An entry past the listed ones, entries outside the list and a
    // category outside the table.
    for (const Case& c : {Case{2, 1}, Case{2, 49}, Case{2, 50}, Case{2, -3}, Case{12, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.Category << " " << c.Selected);
        g_RealEstateCategory = c.Category;
        // A category outside the table has no slot to write to, so the test must skip the store
        // for 12 and -1 and leave the bounds check to the view.
        if (c.Category >= 0 && c.Category < kPropertyCategoryCount)
            g_SelectedPropertyEntry[c.Category] = c.Selected;
        const RealEstateDetailView v = GetRealEstateDetailView();
        EXPECT_FALSE(v.HasProperty);
        EXPECT_FALSE(v.Offered);
        EXPECT_TRUE(v.Name.empty());
    }
}

// The rate is the profit as a percentage of revenue, kept as a fraction. 200 earned and 50 spent
// give 15,000 / 200 = 75 percent; 100 and 300 give -20,000 / 100, so a loss is shown as -200
// percent. With no revenue the denominator would be 0, hence no rate.
TEST_F(RealEstateWindowTest, AProfitRateNeedsSales)
{
    struct Case {
        int64_t Revenue;
        int64_t Expense;
        bool Shown;
    };
    for (const Case& c : {Case{0, 0, false}, Case{0, 50'000, false}, Case{200, 50, true}, Case{100, 300, true}}) {
        SCOPED_TRACE(c.Revenue);
        const RealEstateProfitRate r = GetRealEstateProfitRate(c.Revenue, c.Expense);
        EXPECT_EQ(r.Shown, c.Shown);
        if (c.Shown) {
            EXPECT_EQ(r.Numerator, 100 * (c.Revenue - c.Expense));
            EXPECT_EQ(r.Denominator, c.Revenue);
        }
    }
    // Ten percent would be 12,345,678.9; the fraction is cut off, not rounded up.
    EXPECT_EQ(RealEstateSaleFee(123'456'789), 12'345'678);
    EXPECT_EQ(RealEstateSaleFee(0), 0);
}

TEST_F(RealEstateWindowTest, TheListEndsAtTheFiftiethEntryAndNamesStayInTheTable)
{
    struct Case {
        int Top;
        int Row;
        int Entry;
    };
    // An entry is the top plus the row. 20 + 29 = 49 is the last of the fifty, while 21 + 29 = 50
    // lies past it and -2 + 1 is negative, so both give -1.
    for (const Case& c : {Case{0, 0, 0}, Case{20, 29, 49}, Case{21, 29, -1}, Case{49, 1, -1}, Case{-2, 1, -1}})
        EXPECT_EQ(RealEstateRowEntry(c.Top, c.Row), c.Entry) << c.Top << " + " << c.Row;

    ListProperty(0, 5, 6, kKindConvenienceStore, 1, 0, 0, 0);
    // The table may hold no name for this index. A null then has to come out as an empty string,
    // which the comparison below allows for.
    const char16_t* expected = g_StructureNames[kKindConvenienceStore][1].DisplayName;
    EXPECT_EQ(RealEstateEntryName(0), expected ? std::u16string(expected) : std::u16string());
    // A damaged record's kind or index reads nothing past the name table.
    for (int8_t kind : {int8_t{-4}, int8_t{100}}) {
        g_PropertyTable[PropertyCellIndex(5, 6)].Kind = kind;
        EXPECT_TRUE(RealEstateEntryName(0).empty()) << int{kind};
    }
    // The kind is made good again so that the next check can fail on the index alone.
    g_PropertyTable[PropertyCellIndex(5, 6)].Kind = kKindConvenienceStore;
    g_PropertyTable[PropertyCellIndex(5, 6)].Index = -1;
    EXPECT_TRUE(RealEstateEntryName(0).empty());
    EXPECT_TRUE(RealEstateEntryName(50).empty());
}

TEST_F(RealEstateWindowTest, ElevenButtonsLeavePublicFacilitiesOut)
{
    const int w = 190;
    std::set<int> categories;
    for (int b = 0; b < kRealEstateCategoryButtonCount; ++b) {
        const RealEstateCategoryButton button = GetRealEstateCategoryButton(b, w);
        EXPECT_EQ(button.Part, kRealEstateFirstCategoryPart + button.Category);
        EXPECT_NE(button.Part, kRealEstateHiddenCategoryPart);
        categories.insert(button.Category);
    }
    // Category 1 is the one without a button. Comparing whole sets also shows that no two buttons
    // share a category, as a repeat would leave one of the eleven missing.
    EXPECT_EQ(categories, (std::set<int>{0, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    struct Case {
        int Button;
        int Part;
        int X;
        int Y;
    };
    // The buttons stand three to a row, 186 px apart at this width, with rows 17 px apart from 81
    // on. Button 8 is the third in the third row: x = 2 * 186 = 372, y = 81 + 34 = 115. The part
    // is 328 plus the category, so button 1, which is category 2, has part 330.
    for (const Case& c : {Case{0, 328, 0, 81}, Case{1, 330, 186, 81}, Case{2, 331, 372, 81}, Case{3, 332, 0, 98},
                          Case{8, 337, 372, 115}, Case{9, 338, 0, 132}, Case{10, 339, 186, 132}}) {
        const RealEstateCategoryButton button = GetRealEstateCategoryButton(c.Button, w);
        EXPECT_EQ(button.Part, c.Part) << c.Button;
        EXPECT_EQ(button.X, c.X) << c.Button;
        EXPECT_EQ(button.Y, c.Y) << c.Button;
    }
}

TEST_F(RealEstateWindowTest, LanguagesThreeAndFourWidenTheList)
{
    struct Case {
        int Language;
        int Width;
        int Sales;
    };
    // The widths are given before scaling. Language 3 adds 4 to the list only, while language 4
    // adds 20 to the list and moves the sales column by the same 20. The first two columns stay
    // where they are in all cases.
    for (const Case& c : {Case{0, 558, 428}, Case{1, 558, 428}, Case{3, 562, 428}, Case{4, 578, 448}}) {
        SCOPED_TRACE(c.Language);
        g_LanguageIndex = c.Language;
        const RealEstateLayout l = GetRealEstateLayout();
        EXPECT_EQ(l.ListWidth, ScaleUiSize(c.Width, kRealEstateWindow));
        EXPECT_EQ(l.Column3, ScaleUiSize(c.Sales, kRealEstateWindow));
        EXPECT_EQ(l.Column1, ScaleUiSize(48, kRealEstateWindow));
        EXPECT_EQ(l.Column2, ScaleUiSize(268, kRealEstateWindow));
    }
    // The heights depend on the row count. Eleven rows of 17 make 187, which gives a list 205
    // high, the box at 374, the jump button at 503 and the sell button at 521.
    g_PropertyListRows = 11;
    const RealEstateLayout l = GetRealEstateLayout();
    EXPECT_EQ(l.ListHeight, 17 * 11 + 18);
    EXPECT_EQ(l.BoxTop, 17 * 11 + 187);
    EXPECT_EQ(l.JumpTop, 17 * 11 + 187 + 129);
    EXPECT_EQ(l.SellTop, 17 * 11 + 187 + 147);
}
