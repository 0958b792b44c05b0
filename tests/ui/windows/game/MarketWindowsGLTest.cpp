// The bank and real-estate windows on OpenGL at each page size, in
// Japanese and in English, with the sample language tables: a few loans and
// today's rate on the bank's chart; a few company shops and a material
// factory of a small property world, listed by the nearby-property scan.
// The pages are read back for ink and saved as screenshots.
#include "ui/windows/game/BankWindow.h"
#include "ui/windows/game/RealEstateWindow.h"

#include "sim/PropertyFixture.h"

#include "core/GameOptions.h"
#include "sim/InterestRate.h"
#include "sim/Loans.h"
#include "sim/NearbyPropertyList.h"
#include "sim/PropertyTable.h"
#include "ui/GameOptionsApply.h"
#include "ui/ReportPages.h"
#include "ui/UiInput.h"
#include "ui/UiNumbers.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"
#include "world/StructMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <string>

namespace {

// The property world of the real-estate pages, set up and taken down by
// the page test around each run.
class HeldPropertyWorld : public PropertyWorldTest {
public:
    void Start() { SetUp(); }
    void Stop() { TearDown(); }
    void TestBody() override {}
    using PropertyWorldTest::Own;
};


class MarketWindowsGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        std::memcpy(m_Loans, g_LoanRecords, sizeof m_Loans);
        std::memcpy(m_Selected, g_SelectedPropertyEntry, sizeof m_Selected);
        m_Page = g_LoanPage;
        m_Rate = g_InterestRate;
        m_LoanRows = g_LoanListRows;
        m_PropertyRows = g_PropertyListRows;
        m_LoanTop = g_LoanListTop;
        m_PropertyTop = g_PropertyListTop;
        m_MarketPage = g_MarketPage;
        m_InGame = g_InGameUi;
        m_OriginX = g_UiOriginX;
        m_OriginY = g_UiOriginY;
        m_LanguageOption = g_OptionTable[kOptionLanguage].value;
        m_World = std::make_unique<HeldPropertyWorld>();
        m_World->Start();
        g_InGameUi = 1;
        g_UiOriginX = 20;
        g_UiOriginY = 11;
        g_LoanListRows = 10;
        g_PropertyListRows = 9;
        g_LoanListTop = 0;
        g_PropertyListTop = 0;
        PlaceWindow(kMenuBarWindow, 0, 0);
        PlaceWindow(kMarketMenuWindow, 0, 0);
        ResetUiInputState();
    }
    void TearDown() override
    {
        ResetUiInputState();
        m_World->Stop();
        m_World.reset();
        std::memcpy(g_LoanRecords, m_Loans, sizeof m_Loans);
        std::memcpy(g_SelectedPropertyEntry, m_Selected, sizeof m_Selected);
        g_LoanPage = m_Page;
        g_InterestRate = m_Rate;
        g_LoanListRows = m_LoanRows;
        g_PropertyListRows = m_PropertyRows;
        g_LoanListTop = m_LoanTop;
        g_PropertyListTop = m_PropertyTop;
        g_MarketPage = m_MarketPage;
        g_InGameUi = m_InGame;
        g_UiOriginX = m_OriginX;
        g_UiOriginY = m_OriginY;
        g_OptionTable[kOptionLanguage].value = m_LanguageOption;
        UiGlPageTest::TearDown();
    }

    void UseLanguage(int language)
    {
        // The tables install the language of the language option.
        g_OptionTable[kOptionLanguage].value = language;
        SetLanguage(language);
    }

    // Marks the parts as not registered this frame.
    static void Unregister(std::initializer_list<int> parts)
    {
        for (int part : parts)
            g_UiParts[part].HitRight = -1;
    }
    static bool Registered(int part) { return g_UiParts[part].HitRight >= 0; }

    // Four company shops and a material factory, listed for `category` by
    // the scan over the map.
    void BuildProperties(int category)
    {
        struct Shop {
            int X, Y, Index;
            int Revenue, Expense, Profit; // units of 10,000
        };
        const Shop shops[] = {
            {3, 2, 0, 1'200, 800, 5'000}, {6, 2, 1, 0, 40, -300}, {4, 5, 1, 950, 1'100, 700}, {8, 7, 0, 30, 10, 90},
        };
        for (const Shop& s : shops) {
            m_World->PlaceOwner(2, s.X, s.Y, kKindConvenienceStore, s.Index, 0);
            SetPropertyRecord(s.X, s.Y, kKindConvenienceStore, s.Index, 0, 2, 80'000'000);
            PropertyRecord& r = g_PropertyTable[PropertyCellIndex(s.X, s.Y)];
            r.Revenue = s.Revenue;
            r.Expense = s.Expense;
            r.Profit = s.Profit;
            HeldPropertyWorld::Own(s.X, s.Y);
        }
        m_World->PlaceOwner(2, 10, 10, kKindConcourse, 0, 0);
        SetPropertyRecord(10, 10, kKindConcourse, 0, 0, 2, 150'000'000);
        g_PropertyTable[PropertyCellIndex(10, 10)].Revenue = 4'000;
        g_PropertyTable[PropertyCellIndex(10, 10)].Expense = 2'500;
        HeldPropertyWorld::Own(10, 10);
        g_RealEstateCategory = category;
        RebuildNearbyPropertyList();
    }

    // Pixels of light text (0xE8F0FF and the like, and the light orange
    // 0xFFB090 of negative amounts) in [x0, x1) x [y0, y1); the page is read
    // back as B, G, R, A.
    int LightIn(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int y = std::max(0, y0); y < std::min<int>(y1, static_cast<int>(m_ShotHeight)); ++y)
            for (int x = std::max(0, x0); x < std::min<int>(x1, static_cast<int>(m_ShotWidth)); ++x) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_ShotWidth + x) * 4];
                const bool light = p[0] > 0xC8 && p[1] > 0xC8 && p[2] > 0xC8;
                const bool negative = p[2] > 0xE0 && p[1] > 0xA0 && p[0] > 0x80;
                count += light || negative;
            }
        return count;
    }

    // Pixels of a pale face (every channel above 0xB0).
    int PaleIn(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int y = std::max(0, y0); y < std::min<int>(y1, static_cast<int>(m_ShotHeight)); ++y)
            for (int x = std::max(0, x0); x < std::min<int>(x1, static_cast<int>(m_ShotWidth)); ++x) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_ShotWidth + x) * 4];
                count += p[0] > 0xB0 && p[1] > 0xB0 && p[2] > 0xB0;
            }
        return count;
    }

    int CountListed() const
    {
        int n = 0;
        for (const NearbyPropertyEntry& e : g_NearbyPropertyList.Entries)
            n += e.Valid == 1;
        return n;
    }

    std::unique_ptr<HeldPropertyWorld> m_World;

private:
    LoanRecord m_Loans[kLoanCount]{};
    int32_t m_Selected[kPropertyCategoryCount] = {};
    LoanPageState m_Page{};
    InterestRateState m_Rate{};
    int m_LoanRows = 0, m_PropertyRows = 0;
    int32_t m_LoanTop = 0, m_PropertyTop = 0;
    int32_t m_MarketPage = 0;
    int m_InGame = 0;
    int32_t m_OriginX = 0, m_OriginY = 0;
    int32_t m_LanguageOption = 0;
};

TEST_P(MarketWindowsGLTest, TheBankWithAFewLoansInBothLanguages)
{
    std::memset(g_LoanRecords, 0, sizeof g_LoanRecords);
    const int64_t principals[] = {100'000'000, 2'000'000'000, 50'000'000'000};
    for (int i = 0; i < 3; ++i) {
        LoanRecord& r = g_LoanRecords[i];
        r.Active = 1;
        r.Principal = principals[i];
        r.Interest = principals[i] / 20;
        r.MaturityYear = 2009 + i % 2;
        r.MaturityMonth = 3 + i;
        r.MaturityDay = 10 + i;
        r.TermCode = i % 2;
    }
    g_InterestRate = InterestRateState{};
    g_InterestRate.Current = 450;
    for (int k = 0; k < 30; ++k)
        g_InterestRate.History[k] = 300 + 15 * (k % 12);
    g_LoanPage = LoanPageState{};
    g_LoanPage.Amount = 5'000'000'000;
    g_MarketPage = 1;
    PlaceWindow(kBankWindow, 0, 0);

    for (int language : {0, 1}) {
        for (int selected : {1, 5}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " selected " << selected);
            UseLanguage(language);
            g_LoanPage.SelectedLoan = selected;
            Unregister({kBankAmountPart, kBankTakeLoanPart, kBankRepayPart, kBankFirstTermPart});
            BeginPage();
            DrawBankWindow(0, 0, 255);
            ASSERT_NO_FATAL_FAILURE(EndPage("bank-" + std::string(language == 0 ? "ja" : "en") +
                                            (selected == 1 ? "-loan" : "-new")));
            const GameWindowRecord& w = g_GameWindows[kBankWindow];
            EXPECT_EQ(w.x, 20);
            EXPECT_EQ(w.y, 80);
            const BankLayout l = GetBankLayout();
            const int x = w.x, y = w.y;
            // The header tabs and the term buttons.
            EXPECT_GT(InkIn(x, y + 20, x + ScaleUiSize(240, kBankWindow), y + 71), 3000);
            EXPECT_GT(InkIn(x, y + 81, x + ScaleUiSize(190, kBankWindow), y + 115), 3000);
            EXPECT_TRUE(Registered(kBankFirstTermPart));
            // Every row shows its amounts and date in light text (the rows
            // under the loans zeros and the date's placeholder).
            for (int k = 0; k < l.Rows; ++k) {
                const int top = y + 143 + 17 * k;
                EXPECT_GT(LightIn(x + l.Column1 - 60, top + 2, x + l.Column1 - 4, top + 15), 5) << k;
                EXPECT_GT(LightIn(x + l.Column2 - 60, top + 2, x + l.Column2 - 4, top + 15), 5) << k;
                EXPECT_GT(LightIn(x + l.Column2 + 4, top + 2, x + l.ListWidth - 4, top + 15), 0) << k;
            }
            // The chart with its bars, the box and the command.
            EXPECT_GT(InkIn(x, y + l.ChartTop, x + l.ChartWidth, y + l.ChartTop + 80), 8000);
            // The box's values; a new loan's amount stands in dark text on
            // its field.
            for (int r = 0; r < 4; ++r) {
                if (r == 1 && selected != 1)
                    continue;
                EXPECT_GT(LightIn(x + l.BoxWidth - 120, y + l.BoxTop + 17 * r + 2, x + l.BoxWidth - 10,
                                  y + l.BoxTop + 17 * r + 16),
                          3)
                    << r;
            }
            // The amount field: a pale framed box left of the amount, only
            // for a new loan.
            const int field = PaleIn(x + l.BoxWidth - 195, y + l.BoxTop + 22, x + l.BoxWidth - 110,
                                     y + l.BoxTop + 33);
            if (selected == 1)
                EXPECT_LT(field, 50);
            else
                EXPECT_GT(field, 500);
            EXPECT_GT(InkIn(x, y + l.CommandTop, x + l.BoxWidth, y + l.CommandTop + 16), 1000);
            EXPECT_EQ(Registered(kBankRepayPart), selected == 1);
            EXPECT_EQ(Registered(kBankTakeLoanPart), selected != 1);
            EXPECT_EQ(Registered(kBankAmountPart), selected != 1);
            // Nothing below the command.
            EXPECT_EQ(InkIn(x, y + l.CommandTop + 24, x + l.BoxWidth, y + l.CommandTop + 60), 0);
            // Today's rate: its "%" (right-aligned at the edge) never reaches
            // into the number, whatever the language's font makes its width.
            const UiTextPieces rate = LayoutRatio(500, 40, 100 * 450, 10'000, 255, 0xE8F0FF, 1);
            ASSERT_EQ(rate.size(), 2u);
            EXPECT_LE(rate[0].X, 500 - static_cast<int>(MeasureUiText(4, u"%", 1.0f)));
        }
    }
}

TEST_P(MarketWindowsGLTest, RealEstateListsTheCompanysPropertiesInBothLanguages)
{
    g_MarketPage = 2;
    PlaceWindow(kRealEstateWindow, 0, 0);
    struct Case {
        int Category;
        int Listed;
        int Selected;
        const char* Name;
    };
    for (int language : {0, 1}) {
        for (const Case& c : {Case{2, 4, 1, "shops"}, Case{0, 1, 0, "factory"}, Case{5, 0, 0, "empty"}}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " " << c.Name);
            UseLanguage(language);
            BuildProperties(c.Category);
            ASSERT_EQ(CountListed(), c.Listed);
            g_SelectedPropertyEntry[c.Category] = c.Selected;
            Unregister({kRealEstateSellPart, kRealEstateJumpPart, kRealEstateHiddenCategoryPart,
                        kRealEstateFirstCategoryPart});
            BeginPage();
            DrawRealEstateWindow(0, 0, 255);
            ASSERT_NO_FATAL_FAILURE(
                EndPage("real-estate-" + std::string(language == 0 ? "ja" : "en") + "-" + c.Name));
            const GameWindowRecord& w = g_GameWindows[kRealEstateWindow];
            const int x = w.x, y = w.y;
            const RealEstateLayout l = GetRealEstateLayout();
            EXPECT_TRUE(Registered(kRealEstateFirstCategoryPart));
            EXPECT_FALSE(Registered(kRealEstateHiddenCategoryPart));
            // Listed rows show their number, name, sales and rate in light
            // text; the rows under them only their plates.
            for (int k = 0; k < l.Rows; ++k) {
                const int top = y + 177 + 17 * k;
                const int text = LightIn(x + 20, top + 2, x + l.ListWidth - 6, top + 15);
                if (k < c.Listed)
                    EXPECT_GT(text, 40) << k;
                else
                    EXPECT_LT(text, 10) << k; // a few light pixels of the selected plate at most
            }
            // Sales and rate of a listed property (a placeholder for a
            // property without sales).
            if (c.Listed > 0) {
                const int top = y + 177 + 17 * (c.Listed - 1);
                EXPECT_GT(LightIn(x + l.Column2, top + 2, x + l.Column3, top + 15), 20);
                EXPECT_GT(LightIn(x + l.Column3 + 4, top + 2, x + l.ListWidth - 6, top + 15), 5);
            }
            // The box: seven values (or placeholders) in light text, then
            // the commands.
            const int b = y + l.BoxTop;
            for (int r = 0; r < 7; ++r)
                EXPECT_GT(LightIn(x + l.BoxWidth - 120, b + 17 * r + 2, x + l.BoxWidth - 18, b + 17 * r + 16), 0)
                    << r;
            EXPECT_EQ(Registered(kRealEstateJumpPart), c.Listed > 0);
            EXPECT_EQ(Registered(kRealEstateSellPart), c.Listed > 0 && c.Category != 0);
            const int commandsInk = InkIn(x, b + 129, x + l.BoxWidth, b + 165);
            if (c.Listed == 0)
                EXPECT_EQ(commandsInk, 0);
            else
                EXPECT_GT(commandsInk, 1000);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Sizes, MarketWindowsGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
