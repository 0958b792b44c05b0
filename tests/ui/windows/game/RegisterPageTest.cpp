/*
 * Tests the register page with its slot drawing routines swapped for recorders, so a frame shows
 * which of them the page called and with what arguments. The page works on globals: it reads the
 * map's date, figures and list position, and writes back the weather plan, the goal grade, the
 * clamped first row and the place of the question window. Each test sets those globals, draws a
 * frame, then reads the recorded calls, the hit rectangles and the written values. The fixture
 * restores the globals it saved after each test.
 */
#include "ui/windows/game/RegisterPage.h"

#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "ui/SessionCommands.h"
#include "sim/Accounts.h"
#include "sim/SimTicks.h"
#include "core/Weather.h"
#include "support/FinanceSnapshot.h"
#include "ui/GameUi.h"
#include "ui/LanguageTexts.h"
#include "ui/UiPart.h"
#include "ui/windows/game/FilePageState.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The slot list routines' calls, as the page made them.
struct SlotViewCall {
    std::string Name;
    std::vector<int> Args;
    // Lets EXPECT_EQ compare whole lists of calls, name and arguments together.
    bool operator==(const SlotViewCall&) const = default;
};
// Kept outside the fixture because the recorders are free functions and cannot reach its members.
// Frame() empties it before it draws.
std::vector<SlotViewCall> g_Calls;

void RecordList(int window, int layout, int first, int count, int x, int y, int alpha)
{
    // The arguments are stored in the order of the parameters, and the expected lists in the tests
    // rely on that order. The same goes for the other three recorders.
    g_Calls.push_back({"list", {window, layout, first, count, x, y, alpha}});
}
void RecordPanel(int mode, int slot, int x, int y, int alpha)
{
    g_Calls.push_back({"panel", {mode, slot, x, y, alpha}});
}
void RecordStars(int x, int y, int alpha, int grade, int vertical)
{
    g_Calls.push_back({"stars", {x, y, alpha, grade, vertical}});
}
void RecordSaving(int listX, int listY, int selectedRow, int firstRow)
{
    g_Calls.push_back({"saving", {listX, listY, selectedRow, firstRow}});
}

} // namespace

// Fixture that opens the page in form mode on a map dated 1 April 2010, with the list at its first
// row and five rows visible. Tests switch to the list through g_RegisterListShown.
class RegisterPageTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Finance = std::make_unique<FinanceSnapshot>();
        m_Weather = g_Weather;
        m_Header = g_GameHeader;
        m_Accounts = g_AccountsServices;
        m_Population = g_YearlyValue[0];
        m_Views = g_RegisterPageSlotViews;
        // TearDown reads these values back by index, so the order here and the order there must
        // change together.
        m_Page = {g_RegisterListShown, g_RegisterEditField, g_RegisteredListFirstRow, g_RegisteredListSelectedRow,
                  g_FileListRows, g_SlotSaveRequest};

        // The recorders fill the members by position: list, panel, stars, saving.
        g_RegisterPageSlotViews = {RecordList, RecordPanel, RecordStars, RecordSaving};
        g_Calls.clear();
        g_RegisterListShown = 0;
        g_RegisterEditField = 0;
        g_RegisteredListFirstRow = 0;
        g_RegisteredListSelectedRow = 0;
        g_FileListRows = 5;
        g_SlotSaveRequest = 0;
        // Drops the real account services, so the land count comes only from what SetMap installs.
        g_AccountsServices = AccountsServices{};
        GameDate.Year = 2010;
        GameDate.Month = 4;
        GameDate.Day = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kFileMenuWindow);
        OpenWindow(kFileRegisterPage);
    }
    void TearDown() override
    {
        g_Weather = m_Weather;
        g_GameHeader = m_Header;
        g_AccountsServices = m_Accounts;
        g_YearlyValue[0] = m_Population;
        g_RegisterPageSlotViews = m_Views;
        g_RegisterListShown = m_Page[0];
        g_RegisterEditField = m_Page[1];
        g_RegisteredListFirstRow = m_Page[2];
        g_RegisteredListSelectedRow = m_Page[3];
        g_FileListRows = m_Page[4];
        g_SlotSaveRequest = m_Page[5];
        m_Finance.reset();
        WindowContentsFixture::TearDown();
    }

    // Empties the recorded calls but not the hit rectangles, so a test that asks Registered has to
    // call ClearHits first. The alpha of 200 is the value the tests expect to find in the recorded
    // arguments.
    static void Frame()
    {
        g_Calls.clear();
        const GameWindowRecord& w = g_GameWindows[kFileRegisterPage];
        DrawRegisterPage(w.x, w.y, 200);
    }
    // Picks out the calls of one routine in the order they were made, so a test need not care what
    // the page drew in between.
    static std::vector<SlotViewCall> CallsNamed(const std::string& name)
    {
        std::vector<SlotViewCall> out;
        for (const SlotViewCall& c : g_Calls)
            if (c.Name == name)
                out.push_back(c);
        return out;
    }
    static void ClearHits(std::initializer_list<int> parts)
    {
        for (const int part : parts) {
            UiPart& p = g_UiParts[part];
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
    }
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }

    // Goal flags A, B, C from the map's figures: assets under 100 billion,
    // fewer than 26,214 land cells, a population under 15,000.
    static void SetMap(int64_t cash, int64_t land, int64_t population)
    {
        // Static because the lambda below captures nothing and so can read only a variable that
        // outlives this call. It is assigned again on each call, since the initial value is set
        // only once.
        static int64_t s_Land = 0;
        s_Land = land;
        // The record is cleared before the cash goes in, so no other figure of the year can count
        // towards the assets.
        g_Finance.Years[0] = FinanceRecord{};
        g_Finance.Years[0].Cash = cash;
        g_AccountsServices.GetLandCount = [] { return s_Land; };
        g_YearlyValue[0] = population;
    }

private:
    std::unique_ptr<FinanceSnapshot> m_Finance;
    WeatherState m_Weather{};
    GameHeader m_Header{};
    AccountsServices m_Accounts;
    int64_t m_Population = 0;
    RegisterPageSlotViews m_Views;
    std::array<int32_t, 6> m_Page{};
};

// The plan is overwritten on each frame, in form and list mode alike, as long as the weather kind
// is one of the four. With 4 or -1 both the plan and the kind must stay as they were.
TEST_F(RegisterPageTest, EveryFrameTheWholeForecastTakesTheStartWeather)
{
    // A kind outside the four leaves the forecast as it was.
    const int32_t kinds[] = {kWeatherClear, kWeatherCloudy, kWeatherRain, kWeatherSnow, 4, -1};
    for (const int listShown : {0, 1}) {
        for (const int32_t kind : kinds) {
            SCOPED_TRACE(testing::Message() << "list " << listShown << " kind " << kind);
            g_RegisterListShown = listShown;
            std::vector<int32_t> expected;
            for (int i = 0; i < kWeatherPlanEntries; ++i) {
                // A changing pattern (1, 0, 3, 2 and so on), so that a plan filled with a single
                // kind can be told from one left alone. The expected values are taken before the
                // frame, since it may replace the plan.
                g_Weather.Plan[i] = (i * 7 + 1) % kWeatherKindCount;
                expected.push_back(IsWeatherKind(kind) ? kind : g_Weather.Plan[i]);
            }
            g_Weather.Kind = kind;
            Frame();
            EXPECT_EQ(std::vector<int32_t>(std::begin(g_Weather.Plan), std::end(g_Weather.Plan)), expected);
            EXPECT_EQ(g_Weather.Kind, kind);
        }
    }
}

// Each goal picks one of two words, the first when it is met: 41 or 42, 43 or 44, 45 or 46. The
// grade follows from the number of goals missed: none or one gives 0, two give 1, three give 2.
// The difficulty word is 47 plus the grade. Reaching a limit exactly counts as met.
TEST_F(RegisterPageTest, GoalWordsFollowTheMapsGoalFlagsAndGrade)
{
    struct Case {
        const char* Name;
        int64_t Cash, Land, Population;
        std::vector<int> Items; // assets, land, development, difficulty
        int32_t Grade;
    };
    const Case cases[] = {
        {"every goal met", 100'000'000'000, 26'214, 15'000, {41, 43, 45, 47}, 0},
        {"assets short", 99'999'999'999, 26'214, 15'000, {42, 43, 45, 47}, 0},
        {"land and town short", 100'000'000'000, 26'213, 14'999, {41, 44, 46, 48}, 1},
        {"assets and land short", 0, 0, 20'000, {42, 44, 45, 48}, 1},
        {"nothing met", -5, 0, 0, {42, 44, 46, 49}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SetMap(c.Cash, c.Land, c.Population);
        // A value no map can give, so the check on the header below proves that the evaluation
        // stored the grade itself.
        g_GameHeader.GoalGrade = -7;
        const RegisterGoalWords words = EvaluateRegisterGoalWords();
        EXPECT_EQ(std::vector<int>(std::begin(words.Items), std::end(words.Items)), c.Items);
        EXPECT_EQ(words.Grade, c.Grade);
        // The page keeps the map's grade for the panel and the registration.
        EXPECT_EQ(g_GameHeader.GoalGrade, c.Grade);
    }
    const std::u16string words[] = {u"多い", u"少ない", u"広い", u"狭い", u"大", u"小", u"容易", u"普通", u"高度"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(std::u16string(GetWindowText(kFileRegisterPage, 41 + i)), words[i]) << i;
}

// The two conditions are independent. A year of 0 stands for a map without a date and hides the
// stars, and an open question window hides the panel, so the four cases cover each combination.
TEST_F(RegisterPageTest, FormDrawsStarsOnlyForADatedMapAndPanelOnlyWithoutAQuestion)
{
    struct Case {
        int32_t Year;
        bool ConfirmOpen;
        size_t Stars;
        size_t Panels;
    };
    const Case cases[] = {{2010, false, 1, 1}, {0, false, 0, 1}, {2010, true, 1, 0}, {0, true, 0, 0}};
    SetMap(0, 0, 0); // three flags: grade 2
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Year << " " << c.ConfirmOpen);
        GameDate.Year = c.Year;
        g_GameWindows[kConfirmWindow].open = c.ConfirmOpen ? 1 : 0;
        Frame();
        const GameWindowRecord& w = g_GameWindows[kFileRegisterPage];
        // L = 342 + 84, P = L + 26.
        const std::vector<SlotViewCall> panels = CallsNamed("panel");
        ASSERT_EQ(panels.size(), c.Panels);
        if (c.Panels) {
            // The panel stands in the right column, at 426 + 26 = 452 from the window's left edge.
            EXPECT_EQ(panels[0].Args, (std::vector<int>{3, 0, w.x + 452, w.y + 137, 200}));
        }
        const std::vector<SlotViewCall> stars = CallsNamed("stars");
        ASSERT_EQ(stars.size(), c.Stars);
        if (c.Stars) {
            // The left edge of the stars is only bounded, to 40 px before the end of the right
            // column or further left. The row, the grade of 2 and the horizontal layout are
            // checked exactly.
            EXPECT_LE(stars[0].Args[0], w.x + 452 + 426 - 40);
            EXPECT_EQ(stars[0].Args[1], w.y + 328);
            EXPECT_EQ(stars[0].Args[3], 2);
            EXPECT_EQ(stars[0].Args[4], 0);
        }
        EXPECT_TRUE(CallsNamed("list").empty());
    }
}

TEST_F(RegisterPageTest, FormLaysOutItsFieldsUnderTheMenuBar)
{
    struct Case {
        int Language;
        int BoxWidth; // L
    };
    // L = ScaleUiSize(342), x 1.08 in language 4, + 84.
    const Case cases[] = {{0, 426}, {4, 548}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Language);
        g_LanguageIndex = c.Language;
        const RegisterPageLayout layout = GetRegisterPageLayout();
        // In language 0 the width is 342 + 84 = 426. In language 4 the part before the 84 comes to
        // 464, more than 342 * 1.08 = 369, so ScaleUiSize itself already widens the size for that
        // language before the factor is applied.
        EXPECT_EQ(layout.BoxWidth, c.BoxWidth);
        EXPECT_EQ(layout.RightColumn, c.BoxWidth + 26);
    }
    g_LanguageIndex = 0;
    g_UiOriginX = 64;
    g_UiOriginY = 36;
    // Removes the rectangles of earlier draws, so that the positions below can only come from the
    // coming frame.
    ClearHits({447, 448, 449, 450, 451, 452, 453, 454, 455, 456});
    Frame();
    const GameWindowRecord& w = g_GameWindows[kFileRegisterPage];
    EXPECT_EQ(w.x, 64);
    EXPECT_EQ(w.y, 36 + 69);
    struct Field {
        int Part;
        int X, Y, Width;
    };
    // The positions follow from L = 426. The wide fields start at 426 - 236 - 8 = 182. The date
    // buttons start at 426 - 160 - 8 = 258 and leave 1 px between them: 258 + 70 + 1 = 329 and 329
    // + 48 + 1 = 378. The last one ends at 418, 8 px inside the box.
    const Field fields[] = {
        {447, 182, 155, 236}, {448, 182, 172, 236}, {449, 182, 189, 236}, // L - 236 - 8
        {451, 258, 329, 70},  {452, 329, 329, 48},  {453, 378, 329, 40},  // from L - 160 - 8
        {455, 10, 233, 316},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE(f.Part);
        const UiPart& p = g_UiParts[f.Part];
        EXPECT_EQ(p.LayoutX, f.X);
        EXPECT_EQ(p.LayoutY, f.Y);
        EXPECT_EQ(p.Width, f.Width);
        EXPECT_EQ(p.HitLeft, w.x + f.X);
        EXPECT_EQ(p.HitTop, w.y + f.Y);
        EXPECT_EQ(p.HitEnabled, 1);
    }
    EXPECT_EQ(g_UiParts[455].Height, 66);
    // The capital and weather buttons end 8 px inside the box; the list
    // switch stands in the right column.
    EXPECT_EQ(g_UiParts[450].HitRight, w.x + 426 - 8 - 1);
    EXPECT_EQ(g_UiParts[454].HitTop, w.y + 363);
    // The hit rectangle of this button starts 1 px inside its drawn corner, as do those of the
    // list mode buttons.
    EXPECT_EQ(g_UiParts[456].HitLeft, w.x + 452 + 1);
    EXPECT_EQ(g_UiParts[456].HitTop, w.y + 355 + 1);
}

// The list has 20 slots, so the first row may be at most 20 minus the visible rows: 18 with five
// rows becomes 15, and 12 with ten rows becomes 10. A negative row becomes 0. The corrected value
// is written back to the global and is the one handed to the drawing routines.
TEST_F(RegisterPageTest, ListModeClampsItsFirstRowAndGivesWayToTheQuestion)
{
    struct Case {
        const char* Name;
        int32_t First, Rows;
        int32_t Clamped;
        bool ConfirmOpen;
        bool Saving;
    };
    const Case cases[] = {
        {"in range", 3, 5, 3, false, false},
        {"past the end", 18, 5, 15, false, true},
        {"negative", -4, 5, 0, true, false},
        {"ten rows", 12, 10, 10, true, true},
    };
    g_RegisterListShown = 1;
    g_RegisteredListSelectedRow = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        g_RegisteredListFirstRow = c.First;
        g_FileListRows = c.Rows;
        g_SlotSaveRequest = c.Saving ? 1 : 0;
        g_GameWindows[kConfirmWindow].open = c.ConfirmOpen ? 1 : 0;
        // Put at 0 so that a correct place afterwards must have been set by the page.
        g_GameWindows[kConfirmWindow].x = g_GameWindows[kConfirmWindow].y = 0;
        ClearHits({461, 462, 464, 456, 447});
        Frame();
        const GameWindowRecord& w = g_GameWindows[kFileRegisterPage];
        EXPECT_EQ(g_RegisteredListFirstRow, c.Clamped);
        EXPECT_EQ(CallsNamed("list"),
                  (std::vector<SlotViewCall>{{"list", {42, 2, c.Clamped, 20, w.x, w.y + 137, 200}}}));
        EXPECT_EQ(CallsNamed("saving").size(), c.Saving ? 1u : 0u);
        // The saving mark follows the save request alone and is drawn even while the question is
        // open, as the ten-row case shows.
        if (c.Saving) {
            EXPECT_EQ(CallsNamed("saving")[0].Args, (std::vector<int>{w.x, w.y + 137, 7, c.Clamped}));
        }
        // The form is not drawn.
        EXPECT_FALSE(Registered(456));
        EXPECT_FALSE(Registered(447));
        EXPECT_TRUE(CallsNamed("stars").empty());
        if (c.ConfirmOpen) {
            // The question takes the place of the panel, at the right column and 137 below the
            // page's top: 20 + 452 = 472 and 11 + 69 + 137 = 217. The panel and its three buttons
            // give way to it.
            EXPECT_EQ(g_GameWindows[kConfirmWindow].x, 20 + 452);
            EXPECT_EQ(g_GameWindows[kConfirmWindow].y, 11 + 69 + 137);
            EXPECT_TRUE(CallsNamed("panel").empty());
            EXPECT_FALSE(Registered(461));
            EXPECT_FALSE(Registered(462));
            EXPECT_FALSE(Registered(464));
        } else {
            EXPECT_EQ(CallsNamed("panel"),
                      (std::vector<SlotViewCall>{{"panel", {3, 0, w.x + 452, w.y + 137, 200}}}));
            // Delete, register, cancel: one under the other at P.
            EXPECT_EQ(g_UiParts[462].HitTop, w.y + 277 + 1);
            EXPECT_EQ(g_UiParts[461].HitTop, w.y + 295 + 1);
            EXPECT_EQ(g_UiParts[464].HitTop, w.y + 313 + 1);
            EXPECT_EQ(g_UiParts[461].HitLeft, w.x + 452 + 1);
            EXPECT_EQ(g_UiParts[461].HitRight - g_UiParts[461].HitLeft + 1, 426 - 8);
        }
    }
}

// Under the quit question the page keeps its list, form and panel but shows
// none of its action buttons, as the file pages do.
TEST_F(RegisterPageTest, QuitQuestionStandsAloneOverThePage)
{
    // Unlike the confirm window above, the quit window leaves the panel drawn and takes away only
    // the buttons, in list and form mode alike.
    for (const int32_t listShown : {0, 1}) {
        for (const bool asking : {false, true}) {
            SCOPED_TRACE(testing::Message() << "list " << listShown << " asking " << asking);
            g_RegisterListShown = listShown;
            g_GameWindows[kConfirmWindow].open = 0;
            g_GameWindows[kQuitConfirmationWindow].open = asking ? 1 : 0;
            // Rectangles from the pass before would still look registered, so they are cleared
            // before each frame.
            ClearHits({461, 462, 464, 456});
            Frame();
            EXPECT_EQ(CallsNamed("panel").size(), 1u);
            if (listShown != 0) {
                EXPECT_EQ(Registered(461), !asking);
                EXPECT_EQ(Registered(462), !asking);
                EXPECT_EQ(Registered(464), !asking);
            } else {
                EXPECT_EQ(Registered(456), !asking);
            }
        }
    }
    g_GameWindows[kQuitConfirmationWindow].open = 0;
}

// The edit field names what the open text input is for. The page does not get told when the input
// closes; it looks at the window's open flag on each frame, so the field survives while the window
// is open and drops to 0 in the first frame after.
TEST_F(RegisterPageTest, EditFieldIsClearedOnceTheTextInputHasClosed)
{
    g_RegisterEditField = 3;
    OpenWindow(kTextInputWindow);
    Frame();
    EXPECT_EQ(g_RegisterEditField, 3);
    g_GameWindows[kTextInputWindow].open = 0;
    Frame();
    EXPECT_EQ(g_RegisterEditField, 0);
}

// The year is padded with zeros to four digits and the day to two, and the month name carries a
// trailing space. A month or day out of range becomes 1 and not the nearest valid one: month 13
// gives January, and day 32 gives 01. The year has no such check, so even the lowest 32-bit value
// has to fit the text with its sign.
TEST_F(RegisterPageTest, DateButtonsShowYearMonthNameAndDay)
{
    struct Case {
        int32_t Year, Month, Day;
        std::u16string YearText, MonthText, DayText;
    };
    const Case cases[] = {
        {2010, 4, 1, u"2010", u"Apl ", u"01"},
        {2039, 12, 31, u"2039", u"Dec ", u"31"},
        {7, 1, 9, u"0007", u"Jan ", u"09"},
        // Out of range: counted as 1.
        {2000, 0, 0, u"2000", u"Jan ", u"01"},
        {2000, 13, 32, u"2000", u"Jan ", u"01"},
        {-2147483647 - 1, 5, 5, u"-2147483648", u"May ", u"05"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Month);
        const RegisterDateTexts texts = FormatRegisterDate(c.Year, c.Month, c.Day);
        EXPECT_EQ(std::u16string(texts.Year), c.YearText);
        EXPECT_EQ(std::u16string(texts.Month), c.MonthText);
        EXPECT_EQ(std::u16string(texts.Day), c.DayText);
    }
}
