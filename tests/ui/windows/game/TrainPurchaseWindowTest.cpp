// Window 35, train purchase: the list rows with their dimming by purchase
// status and by the high-speed lines, the second line of each sort mode,
// the details of the chosen type with the price written for the buy
// command, the buttons with and without the buy button, and the places of
// the windows it moves.
#include "ui/UiCommands.h"
#include "ui/windows/game/TrainPurchaseWindow.h"

#include "ui/LanguageTexts.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"

#include "ui/TrainPurchaseFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

// Checks the purchase window without looking at pixels, in two ways. GetTrainPurchaseWindowView
// gives the layout and texts computed from the globals, and Frame draws the window so that the
// registered hit areas, the logged fills and the globals it writes can be read. The tests set up
// types, statuses, the list and the selection first, then ask for the view, a frame or both. Hit
// areas and fills describe the last Frame only, so a changed global needs a new Frame before they
// are read again.
class TrainPurchaseWindowTest : public TrainPurchaseFixture {
protected:
    void SetUp() override
    {
        TrainPurchaseFixture::SetUp();
        OpenWindow(kMenuBarWindow);
        OpenWindow(kTrainPurchaseWindow);
    }

    // Sets each part's hit rectangle to -1 and empties the device's call log before drawing, so
    // what is found afterwards comes from this one draw. Hovered is left alone, which lets a test
    // light a row before calling it.
    static void Frame(int alpha = 255)
    {
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
        g_pD3DDevice->ClearCallLog();
        const GameWindowRecord& w = g_GameWindows[kTrainPurchaseWindow];
        DrawTrainPurchaseWindow(w.x, w.y, alpha);
    }
    // Relies on the -1 that Frame writes beforehand, so it has a meaning only after a Frame.
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }
    // Gives left, top, width and height. The stored right and bottom edges are inclusive, hence
    // the + 1: a part from 20 to 461 is 442 wide.
    static std::array<int, 4> HitOf(int part)
    {
        const UiPart& p = g_UiParts[part];
        return {p.HitLeft, p.HitTop, p.HitRight - p.HitLeft + 1, p.HitBottom - p.HitTop + 1};
    }
    static const TrainPurchaseRow* RowOf(const TrainPurchaseWindowView& v, int typeId)
    {
        for (const TrainPurchaseRow& row : v.ListRows)
            if (row.TypeId == typeId)
                return &row;
        return nullptr;
    }
    // The alpha byte is masked off, so a colour is found whatever opacity it was drawn with.
    bool HasFill(uint32_t rgb) const
    {
        for (const Fill& f : Fills())
            if ((f.Argb & 0xFFFFFF) == rgb)
                return true;
        return false;
    }
};

TEST_F(TrainPurchaseWindowTest, RowsAreDimmedByStatusAndByTheHighSpeedLines)
{
    // Type 10 an ordinary train, 50 a high-speed train, 99 the maglev.
    AddTypes({{10, 0}, {50, 5}, {99, 5}});
    // Divisors of 1 mean undimmed. A type not offered, or a high-speed or maglev type during map
    // construction, has 2 for the name and 4 for the icons. A closed line alone gives 1 and 2,
    // dimming just the icons. LineOpen[0] decides for type 50 and LineOpen[1] for type 99, and the
    // closed cases open the other line to show that the two are not mixed up.
    struct Case {
        const char* Name;
        int Construction;
        int TypeId;
        int8_t PurchaseStatus;
        int HighSpeedOpen, MaglevOpen;
        int NameDivisor, IconDivisor;
    } const cases[] = {
        {"ordinary type offered", 0, 10, 2, 0, 0, 1, 1},
        {"offered only with all purchases allowed", 0, 10, 1, 0, 0, 1, 1},
        {"not offered", 0, 10, 0, 0, 0, 2, 4},
        {"high-speed type, line closed", 0, 50, 2, 0, 1, 1, 2},
        {"high-speed type, line open", 0, 50, 2, 1, 0, 1, 1},
        {"maglev, only the high-speed line open", 0, 99, 2, 1, 0, 1, 2},
        {"maglev, its line open", 0, 99, 2, 0, 1, 1, 1},
        {"high-speed type not offered", 0, 50, 0, 1, 1, 2, 4},
        {"map construction, high-speed type", 1, 50, 2, 1, 1, 2, 4},
        {"map construction, maglev", 1, 99, 2, 1, 1, 2, 4},
        {"map construction, ordinary type", 1, 10, 2, 0, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_MapConstructionMode = c.Construction;
        g_TrainTypeStatus.current[c.TypeId] = c.PurchaseStatus;
        g_CityStats.LineOpen[0] = c.HighSpeedOpen;
        g_CityStats.LineOpen[1] = c.MaglevOpen;
        SetList({c.TypeId}, c.TypeId);
        const TrainPurchaseWindowView v = GetTrainPurchaseWindowView();
        ASSERT_EQ(v.ListRows.size(), 1u);
        EXPECT_FALSE(v.ListRows[0].Empty);
        EXPECT_EQ(v.ListRows[0].NameDivisor, c.NameDivisor);
        EXPECT_EQ(v.ListRows[0].IconDivisor, c.IconDivisor);
        g_TrainTypeStatus.current[c.TypeId] = 2;
    }
}

// Status -1 differs from 0: a type with 0 keeps a dimmed, named row, while -1 blanks the row. The
// row still holds its place, so the view has two rows and the ones after it would not move up.
TEST_F(TrainPurchaseWindowTest, ATypeNoLongerOfferedLeavesItsRowEmptyAndUnclickable)
{
    AddTypes({{10}, {11}});
    g_TrainTypeStatus.current[11] = -1;
    const TrainPurchaseWindowView v = GetTrainPurchaseWindowView();
    ASSERT_EQ(v.ListRows.size(), 2u);
    EXPECT_TRUE(v.ListRows[1].Empty);
    EXPECT_TRUE(v.ListRows[1].Name.empty());
    Frame();
    EXPECT_TRUE(Registered(kPartFirstRow));
    EXPECT_FALSE(Registered(kPartFirstRow + 1));
}

TEST_F(TrainPurchaseWindowTest, TheSecondLineFollowsTheSortMode)
{
    // Type 20 has a record of company 1000 (a user company); type 7 is
    // listed but the catalogue has no record of it.
    AddTypes({{20, 3, 120, 1000}});
    // Modes 0 to 3 show class, speed, company and id. The line starts at x 240 in language 0 and
    // at 238 in language 1, and sits 18 below the row's top except for the company, which sits at
    // 17.
    struct Case {
        const char* Name;
        int Mode;
        int Language;
        int TypeId;
        std::u16string Line;
        int X, Dy;
    } const cases[] = {
        {"speed", 1, 0, 20, u"Max.120km/h", 240, 18},
        {"speed of a type without record", 1, 0, 7, u"Max.-01km/h", 240, 18},
        {"speed, another language", 1, 1, 20, u"Max.120km/h", 238, 18},
        {"company, one pixel higher", 2, 0, 20, u"User", 240, 17},
        {"type id", 3, 0, 20, u"ID #020", 240, 18},
        {"class", 0, 1, 20, g_TrainClassNames[3], 238, 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_LanguageIndex = c.Language;
        // Type 7 is not among the added types, so its status has to be set here. With -1 its row
        // would be empty and have no second line.
        g_TrainTypeStatus.current[c.TypeId] = 2;
        SetList({c.TypeId}, 20);
        g_TrainTypeList.sortMode = c.Mode;
        const TrainPurchaseWindowView v = GetTrainPurchaseWindowView();
        ASSERT_EQ(v.ListRows.size(), 1u);
        EXPECT_EQ(v.ListRows[0].SecondLine, c.Line);
        EXPECT_EQ(v.ListRows[0].SecondLineX, c.X);
        // The first row's top is 20, so the usual line stands at 38 and the company at 37.
        EXPECT_EQ(v.ListRows[0].SecondLineY, 20 + c.Dy);
        // The button's label moves with the mode from item 25 on, so sorting by company, mode 2,
        // shows item 27.
        EXPECT_EQ(v.SortLabelItem, 25 + c.Mode);
    }
}

TEST_F(TrainPurchaseWindowTest, AShortListDrawsItsRowsAndLeavesTheRestEmpty)
{
    AddTypes({{10}, {11}, {12}});
    Choose(11);
    const TrainPurchaseWindowView v = GetTrainPurchaseWindowView();
    ASSERT_EQ(v.ListRows.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(v.ListRows[i].Part, kPartFirstRow + i);
        EXPECT_EQ(v.ListRows[i].Top, 20 + 30 * i);
        EXPECT_EQ(v.ListRows[i].Chosen, v.ListRows[i].TypeId == 11);
    }
    Frame();
    const GameWindowRecord& w = g_GameWindows[kTrainPurchaseWindow];
    // The third row starts at 20 + 30 * 2 = 80 below the window's top.
    EXPECT_EQ(HitOf(kPartFirstRow + 2), (std::array<int, 4>{w.x, w.y + 80, 442, 30}));
    EXPECT_FALSE(Registered(kPartFirstRow + 3));
    // The chosen type's plate is yellow; no row is lit without the pointer.
    EXPECT_TRUE(HasFill(0xFFE478));
    EXPECT_FALSE(HasFill(0xFFE099));
    // Frame does not clear Hovered, so the mark set here is still there when the row is drawn.
    g_UiParts[kPartFirstRow].Hovered = 1;
    Frame();
    EXPECT_TRUE(HasFill(0xFFE099));
}

TEST_F(TrainPurchaseWindowTest, DetailsOfTheChosenTypeAndThePriceHandedToTheBuyCommand)
{
    AddTypes({{10, 0, 130, 0, 0, 2, 5, 3}, {11, 6, 90, 0, 1, 1, 4, 4}});
    // Type 10 has 3 cars, giving a capacity of 300 and three car prices. A type without a record
    // reports -1 in each number, the price included.
    struct Case {
        const char* Name;
        int TypeId;
        bool Passenger;
        int Cars, Capacity, Occupancy, Cruise;
        int64_t Price;
    } const cases[] = {
        {"passenger type", 10, true, 3, 300, 200, 117, 3 * kCarPrice},
        {"material type", 11, false, 4, 400, 100, 88, 4 * kCarPrice},
        {"type without record", 7, false, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_TrainTypeList.selectedTypeId = c.TypeId;
        const TrainPurchaseWindowView v = GetTrainPurchaseWindowView();
        EXPECT_EQ(v.Passenger, c.Passenger);
        EXPECT_EQ(v.Cars, c.Cars);
        EXPECT_EQ(v.Capacity, c.Capacity);
        EXPECT_EQ(v.MaxOccupancy, c.Occupancy);
        EXPECT_EQ(v.CruiseSpeed, c.Cruise);
        EXPECT_EQ(v.Price, c.Price);
        Frame();
        // The price is read from the global after the draw, and for the missing record the -1 is
        // handed over as well.
        EXPECT_EQ(g_BuildCostTotal, c.Price);
    }
}

TEST_F(TrainPurchaseWindowTest, ANameEndingInAClosingMarkStandsFurtherRight)
{
    AddTypes({{10}});
    // A half-width closing bracket at the end shifts the name by 7, a full-width bracket or full
    // stop by 14. In the last two names the bracket is character 21, which is cut off and gives 0,
    // and character 20, which counts as the end although an x follows.
    struct Case {
        std::u16string Name;
        int Shift;
    } const cases[] = {
        {u"", 0}, {u"Type (A)", 7}, {u"形式（Ａ）", 14}, {u"Ｎｏ．", 14}, {u"Plain", 0},
        // Only the first 20 characters count.
        {u"12345678901234567890)", 0}, {u"1234567890123456789)x", 7},
    };
    TrainTypeRecord* type = FindTrainType(10);
    ASSERT_NE(type, nullptr);
    g_LanguageIndex = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Name.begin(), c.Name.end()));
        // The whole field is zeroed first because the names differ in length. Otherwise the tail
        // of a longer earlier name would follow a shorter one and decide the shift.
        std::fill(std::begin(type->name), std::end(type->name), u'\0');
        std::copy(c.Name.begin(), c.Name.end(), type->name);
        g_TrainTypeList.selectedTypeId = 10;
        EXPECT_EQ(GetTrainPurchaseWindowView().NameShift, c.Shift);
    }
}

TEST_F(TrainPurchaseWindowTest, TheBuyButtonShowsOnlyForAFreeOrMissingSlot)
{
    AddTypes({{10}});
    Occupy(3);
    // Slot 3 is the occupied one, and 60 stands for no train chosen. Only the occupied slot takes
    // the buy button away.
    struct Case {
        const char* Name;
        int Selected;
        bool Buy;
    } const cases[] = {
        {"free slot", 0, true},
        {"no slot", 60, true},
        {"occupied slot", 3, false},
    };
    const GameWindowRecord& w = g_GameWindows[kTrainPurchaseWindow];
    const int width = ScaleUiSize(420, kTrainPurchaseWindow);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_SelectedTrain = c.Selected;
        Frame();
        const TrainPurchaseWindowView v = GetTrainPurchaseWindowView();
        const int sortTop = 30 * 14 + 27;
        EXPECT_EQ(v.SortTop, sortTop);
        EXPECT_EQ(v.BuyButton, c.Buy);
        EXPECT_EQ(Registered(kPartAction), c.Buy);
        // Without the buy button the cancel button moves up by 18.
        const int cancelTop = c.Buy ? sortTop + 36 : sortTop + 18;
        EXPECT_EQ(v.CancelTop, cancelTop);
        EXPECT_EQ(HitOf(kPartCancel), (std::array<int, 4>{w.x + 1, w.y + cancelTop + 1, width - 8, 19}));
        // The hit area begins one pixel inside the button, so the sort button at 447 answers from
        // 448 on.
        EXPECT_EQ(HitOf(kTrainPurchaseSortPart)[1], w.y + sortTop + 1);
    }
}

TEST_F(TrainPurchaseWindowTest, PlacesItsWindowsAndTheDropDownBox)
{
    AddTypes({{10}});
    g_TypeListRows = 40; // more than the list has room for
    Frame();
    const GameWindowRecord& w = g_GameWindows[kTrainPurchaseWindow];
    // Frame passes the place the record held before, and drawing then writes the new one. As w is
    // a reference, it shows the moved window here.
    EXPECT_EQ(w.x, g_UiOriginX);
    EXPECT_EQ(w.y, g_UiOriginY + 69);
    EXPECT_EQ(g_GameWindows[kTrainWindow].x, w.x);
    EXPECT_EQ(g_GameWindows[kTrainWindow].y, w.y);
    const GameWindowRecord& comment = g_GameWindows[kCommentWindow];
    EXPECT_EQ((std::array<int, 4>{comment.x, comment.y, comment.width, comment.height}),
              (std::array<int, 4>{w.x + 470, w.y + 326, 471, 114}));
    const int W = ScaleUiSize(340, kTrainPurchaseWindow);
    EXPECT_EQ(HitOf(kTrainPurchaseFormationPart), (std::array<int, 4>{w.x + W + 380, w.y + 57, 80, 15}));
    // The 40 rows asked for are cut to the maximum, and the sort button below follows the cut
    // number, not the 40.
    EXPECT_EQ(GetTrainPurchaseWindowView().Rows, kTrainPurchaseMaxRows);
    EXPECT_EQ(HitOf(kTrainPurchaseSortPart)[1], w.y + 30 * kTrainPurchaseMaxRows + 27 + 1);
}

} // namespace
