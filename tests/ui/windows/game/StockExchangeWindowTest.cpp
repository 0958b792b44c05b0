// Window 26, the stock exchange: prices in each language's currency, the
// shares held shown as plain counts, the order's amount and fee as the
// order is charged, the rows dimmed while selling, the list bounded to the
// 50 companies, the price chart's fixed scale and its marks, and the places
// of the window's parts and of the comment window beside the chart.
#include "ui/UiCommands.h"
#include "ui/UiText.h"
#include "ui/windows/game/StockExchangeWindow.h"

#include "core/GameOptions.h"
#include "sim/Stocks.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/ReportPages.h"
#include "ui/UiCharts.h"
#include "ui/UiPart.h"
#include "ui/UiSizes.h"

#include "ui/windows/WindowContentsFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// The texts of a laid-out number from left to right (the layouts put the
// lowest group first), shadows left out.
std::u16string Shown(const UiTextPieces& pieces)
{
    std::u16string out;
    for (auto p = pieces.rbegin(); p != pieces.rend(); ++p)
        if (p->Colour != kNumberShadowColour)
            out += p->Text;
    return out;
}

class StockExchangeWindowTest : public WindowContentsFixture {
protected:
    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Stocks = std::make_unique<std::array<StockRecord, kStockCount>>();
        std::memcpy(m_Stocks->data(), g_StockRecords, sizeof g_StockRecords);
        m_Page = g_StockPage;
        m_Mode = g_StockTradeMode;
        m_Top = g_StockListTop;
        m_Rows = g_StockListRows;
        m_MarketPage = g_MarketPage;
        m_Grouping = g_OptionTable[kOptionDigitGrouping];

        ResetStockRecords();
        g_StockPage = StockPageState{};
        g_StockTradeMode = kStockTradeBuy;
        g_StockListTop = 0;
        g_StockListRows = 10;
        g_MarketPage = 0;
        g_OptionTable[kOptionDigitGrouping].value = 3;
        g_InGameUi = 1;
        OpenWindow(kMenuBarWindow);
        OpenWindow(kMarketMenuWindow);
        OpenWindow(kStockExchangeWindow);
    }
    void TearDown() override
    {
        std::memcpy(g_StockRecords, m_Stocks->data(), sizeof g_StockRecords);
        g_StockPage = m_Page;
        g_StockTradeMode = m_Mode;
        g_StockListTop = m_Top;
        g_StockListRows = m_Rows;
        g_MarketPage = m_MarketPage;
        g_OptionTable[kOptionDigitGrouping] = m_Grouping;
        WindowContentsFixture::TearDown();
    }

    static void Frame(int alpha = 255)
    {
        for (UiPart& p : g_UiParts) {
            p.HitLeft = p.HitTop = p.HitRight = p.HitBottom = -1;
            p.HitEnabled = 0;
        }
        g_pD3DDevice->ClearCallLog();
        DrawStockExchangeWindow(0, 0, alpha);
    }
    static bool Registered(int part) { return g_UiParts[part].HitTop != -1; }

    // The chart's bars (the positive bar colour inside the chart's plot
    // under its title), left (oldest day) first.
    std::vector<Fill> Bars() const
    {
        const GameWindowRecord& w = g_GameWindows[kStockExchangeWindow];
        const StockExchangeLayout l = GetStockExchangeLayout(g_StockListRows);
        const float top = static_cast<float>(w.y + l.ChartTop + 17);
        const float bottom = static_cast<float>(w.y + l.ChartTop + kStockChartHeight);
        std::vector<Fill> bars;
        for (const Fill& f : Fills())
            if ((f.Argb & 0xFFFFFF) == kTrendPositiveColour && f.Top >= top && f.Bottom <= bottom)
                bars.push_back(f);
        std::sort(bars.begin(), bars.end(), [](const Fill& a, const Fill& b) { return a.Left < b.Left; });
        return bars;
    }

private:
    std::unique_ptr<std::array<StockRecord, kStockCount>> m_Stocks;
    StockPageState m_Page;
    int32_t m_Mode = 0, m_Top = 0;
    int m_Rows = 0;
    int32_t m_MarketPage = 0;
    GameOptionEntry m_Grouping{};
};

TEST_F(StockExchangeWindowTest, PricesShowInTheCurrencyOfTheLanguage)
{
    struct Case {
        int Language;
        int64_t Value;
        const char16_t* Text;
    } const cases[] = {
        {0, 1234, u" 1, 234"},  // whole yen, grouped
        {0, 999, u" 999"},
        {1, 1234, u"12.34"},
        {2, 1234, u"12,34"},    // decimal comma
        {3, 1234, u"12,34"},
        {4, 1234, u"12.34"},
        {5, 1234, u"12,34"},
        {6, 1234, u"12.34"},
        {7, 1234, u"123.4"},    // one decimal where the divisor is 10
        {8, 1234, u"123.4"},
        {1, -150, u"-1.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.Language << " value " << c.Value);
        g_LanguageIndex = c.Language;
        const UiTextPieces pieces = LayoutStockPrice(300, 40, c.Value, 3, 200);
        EXPECT_EQ(Shown(pieces), c.Text);
        // The text itself ends at x (a shadow, where there is one, comes
        // before it, a pixel to the right).
        const auto text = std::find_if(pieces.begin(), pieces.end(),
                                       [](const UiTextPiece& p) { return p.Colour != kNumberShadowColour; });
        ASSERT_NE(text, pieces.end());
        EXPECT_EQ(text->X, 300);
        EXPECT_EQ(text->Alpha, 200);
        EXPECT_EQ(text->Colour, c.Value < 0 ? kNumberShadowedColour : kTextLightColour);
    }
}

TEST_F(StockExchangeWindowTest, ShareCountsShowAsPlainCountsInEveryLanguage)
{
    // The digits of the count whatever the language's group separator.
    auto digits = [](const std::u16string& text) {
        std::u16string out;
        for (char16_t c : text)
            if (c >= u'0' && c <= u'9')
                out += c;
        return out;
    };
    for (int language = 0; language < 9; ++language) {
        g_LanguageIndex = language;
        EXPECT_EQ(digits(Shown(LayoutMoney(0, 0, StockCountAsMoney(1'234'567, language), 3, 255,
                                           kTextLightColour))),
                  u"1234567")
            << language;
    }
    EXPECT_EQ(StockCountAsMoney(10'000'000, 1), 1'000'000'000);
}

TEST_F(StockExchangeWindowTest, AmountAndFeeAreThoseOfTheOrder)
{
    constexpr int32_t kTopPrice = std::numeric_limits<int32_t>::max();
    struct Case {
        const char* Name;
        int32_t Price;
        int64_t Quantity;
        int Mode;
        int64_t Held;
        int64_t Amount, Fee;
        bool Shown;
    } const cases[] = {
        {"a million shares", 1234, 1'000'000, kStockTradeBuy, 0, 1'234'000'000, 123'400'000, true},
        {"the fee truncates", 7, 3, kStockTradeBuy, 0, 21, 2, true},
        {"the largest price and holding", kTopPrice, kMaxSharesHeld, kStockTradeBuy, 0,
         21'474'836'470'000'000, 2'147'483'647'000'000, true},
        {"selling what is held", 500, 2'000'000, kStockTradeSell, 2'000'000, 1'000'000'000, 100'000'000, true},
        // More than is held prices the whole quantity; the sale itself
        // sells only the holding.
        {"selling more than is held", 500, 3'000'000, kStockTradeSell, 1'000'000, 1'500'000'000, 150'000'000,
         true},
        {"selling without shares", 500, 1'000'000, kStockTradeSell, 0, 500'000'000, 50'000'000, false},
        {"selling a negative holding", 500, 1'000'000, kStockTradeSell, -5, 500'000'000, 50'000'000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const StockOrderValues v = ComputeStockOrder(c.Price, c.Quantity, c.Mode, c.Held);
        EXPECT_EQ(v.Amount, c.Amount);
        EXPECT_EQ(v.Fee, c.Fee);
        EXPECT_EQ(v.Shown, c.Shown);
    }
}

TEST_F(StockExchangeWindowTest, RowsOfCompaniesWithoutSharesAreDimmedWhileSelling)
{
    g_StockRecords[1].SharesHeld = 3'000'000;
    g_StockRecords[2].SharesHeld = 1;
    g_StockPage.SelectedCompany = 2;
    for (int mode : {kStockTradeBuy, kStockTradeSell}) {
        SCOPED_TRACE(mode);
        g_StockTradeMode = mode;
        const StockExchangeView v = GetStockExchangeView(201);
        ASSERT_EQ(v.ListRows.size(), 10u);
        for (const StockListRow& row : v.ListRows) {
            const bool held = row.Stock == 1 || row.Stock == 2;
            EXPECT_EQ(row.Alpha, mode == kStockTradeSell && !held ? 100 : 201) << row.Stock;
            EXPECT_EQ(row.Selected, row.Stock == 2) << row.Stock;
        }
    }
    EXPECT_EQ(StockRowAlpha(255, kStockTradeSell, 0), 127);
    EXPECT_EQ(StockRowAlpha(255, kStockTradeBuy, 0), 255);
}

TEST_F(StockExchangeWindowTest, TheOrderBoxFollowsTheModeAndTheSelectedHolding)
{
    g_StockRecords[4].Price = 2'000;
    g_StockRecords[4].SharesHeld = 0;
    g_StockPage.SelectedCompany = 4;
    g_StockPage.BuyCount = 2'000'000;
    g_StockPage.SellCount = 5'000'000;

    StockExchangeView v = GetStockExchangeView(255);
    EXPECT_EQ(v.Quantity, 2'000'000);
    EXPECT_EQ(v.BoxItem, 10);
    EXPECT_EQ(v.CommandPart, kStockBuyPart);
    EXPECT_EQ(v.CommandItem, 14);
    EXPECT_TRUE(v.Order.Shown);
    EXPECT_EQ(v.Order.Amount, 4'000'000'000);
    EXPECT_EQ(v.Order.Fee, 400'000'000);

    // Selling a company without shares: nothing to price.
    g_StockTradeMode = kStockTradeSell;
    v = GetStockExchangeView(255);
    EXPECT_EQ(v.Quantity, 5'000'000);
    EXPECT_EQ(v.BoxItem, 16);
    EXPECT_EQ(v.CommandPart, kStockSellPart);
    EXPECT_EQ(v.CommandItem, 20);
    EXPECT_FALSE(v.Order.Shown);

    g_StockRecords[4].SharesHeld = 5'000'000;
    v = GetStockExchangeView(255);
    EXPECT_EQ(v.Held, 5'000'000);
    EXPECT_TRUE(v.Order.Shown);
    EXPECT_EQ(v.Order.Amount, 10'000'000'000);

    // A mode out of range reads as buying.
    g_StockTradeMode = 7;
    EXPECT_EQ(GetStockExchangeView(255).Mode, kStockTradeBuy);
}

TEST_F(StockExchangeWindowTest, TheListEndsAtTheLastCompany)
{
    struct Case {
        int Top;
        int Rows;
        int FirstStock;
        int Count;
    } const cases[] = {
        {0, 10, 0, 10},
        {40, 10, 40, 10},
        {45, 10, 45, 5},     // rows past company 49 stay empty
        {30, 30, 30, 20},
        {-3, 10, 0, 7},      // a top before the first company
        {60, 10, 0, 0},
        {0, 4, 0, 10},       // the rows are kept within 10..30
        {0, 99, 0, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "top " << c.Top << " rows " << c.Rows);
        g_StockListTop = c.Top;
        g_StockListRows = c.Rows;
        const StockExchangeView v = GetStockExchangeView(255);
        ASSERT_EQ(static_cast<int>(v.ListRows.size()), c.Count);
        for (int n = 0; n < c.Count; ++n) {
            const StockListRow& row = v.ListRows[static_cast<size_t>(n)];
            EXPECT_EQ(row.Stock, c.FirstStock + n);
            const int k = row.Stock - c.Top;
            EXPECT_EQ(row.Part, kPartFirstRow + k);
            EXPECT_EQ(row.Top, 143 + 17 * k);
        }
        Frame();
        const int rows = v.Layout.Rows;
        for (int k = 0; k < rows; ++k) {
            const int stock = c.Top + k;
            EXPECT_EQ(Registered(kPartFirstRow + k), stock >= 0 && stock < kStockCount) << k;
        }
        // No row part past the rows the list has.
        for (int k = rows; k < kStockListMaxRows; ++k)
            EXPECT_FALSE(Registered(kPartFirstRow + k)) << k;
    }
}

TEST_F(StockExchangeWindowTest, PartsAndTheCommentWindowStandByTheListLength)
{
    ASSERT_EQ(ScaleUiSize(320, kStockExchangeWindow), 320);
    ASSERT_EQ(ScaleUiSize(525, kStockExchangeWindow), 525);
    for (int rows : {10, 30}) {
        for (int mode : {kStockTradeBuy, kStockTradeSell}) {
            SCOPED_TRACE(testing::Message() << "rows " << rows << " mode " << mode);
            g_StockListRows = rows;
            g_StockTradeMode = mode;
            g_GameWindows[kStockExchangeWindow].x = 999;
            Frame();
            // The window stands at the report origin, whatever it was given.
            const GameWindowRecord& w = g_GameWindows[kStockExchangeWindow];
            EXPECT_EQ(w.x, 20);
            EXPECT_EQ(w.y, 11 + 69);
            const int T = 17 * rows + 153;
            const int B = T + 81;
            const GameWindowRecord& comment = g_GameWindows[kCommentWindow];
            EXPECT_EQ(comment.x, 20 + 320 + 4);
            EXPECT_EQ(comment.y, w.y + T + 36);
            EXPECT_EQ(comment.width, 471);
            EXPECT_EQ(comment.height, 114);

            const UiPart& field = g_UiParts[kStockQuantityPart];
            EXPECT_EQ(field.HitLeft, w.x + 320 - 198);
            EXPECT_EQ(field.HitTop, w.y + B + 20);
            for (int m : {0, 1})
                EXPECT_EQ(g_UiParts[kStockFirstModePart + m].HitTop, w.y + 81 + 17 * m);
            const int command = mode == kStockTradeSell ? kStockSellPart : kStockBuyPart;
            const int other = mode == kStockTradeSell ? kStockBuyPart : kStockSellPart;
            EXPECT_TRUE(Registered(command));
            EXPECT_EQ(g_UiParts[command].HitTop, w.y + B + 78 + 1);
            EXPECT_FALSE(Registered(other));
            // The scroll bar right of the list, over the header and rows.
            EXPECT_EQ(g_UiParts[kPartFirstRow].HitTop, w.y + 143);
            EXPECT_EQ(g_UiParts[kPartFirstRow].HitRight - g_UiParts[kPartFirstRow].HitLeft + 1, 525);
        }
    }
}

TEST_F(StockExchangeWindowTest, ChartBarsArePriceOverFiftyAndCutAtTheTop)
{
    StockRecord& s = g_StockRecords[3];
    g_StockPage.SelectedCompany = 3;
    std::fill(std::begin(s.History), std::end(s.History), 0);
    s.ChartRange[0] = s.ChartRange[1] = 0;
    s.History[29] = 1'000;     // the oldest day, drawn leftmost
    s.History[28] = 2'500;     // exactly the 50-pixel plot
    s.History[27] = 5'000;     // twice the plot: cut
    s.History[26] = 900'000;   // far above: cut at the same place
    s.History[0] = 50;         // one pixel
    Frame();
    const std::vector<Fill> bars = Bars();
    ASSERT_EQ(bars.size(), 30u);
    // Bar i shows day 29 - i; day 25 (bar 4) is 0, the zero line.
    auto rise = [&](size_t i) { return (bars[i].Bottom - bars[i].Top) - (bars[4].Bottom - bars[4].Top); };
    for (const Fill& bar : bars)
        EXPECT_FLOAT_EQ(bar.Bottom, bars[4].Bottom);
    EXPECT_FLOAT_EQ(rise(0), 20.0f);
    EXPECT_FLOAT_EQ(rise(1), 50.0f);
    EXPECT_FLOAT_EQ(rise(29), 1.0f);
    // The scale never grows with the prices: with 900,000 in the history
    // 1,000 is still 20 pixels; the bars above the plot end at one top,
    // inside the chart's frame.
    EXPECT_FLOAT_EQ(bars[2].Top, bars[3].Top);
    EXPECT_GT(rise(2), 50.0f);
    EXPECT_LE(rise(2), 56.0f);
    // The chart marks the range it has shown.
    EXPECT_EQ(s.ChartRange[0], 900'000);
    EXPECT_EQ(s.ChartRange[1], 0);
}

TEST_F(StockExchangeWindowTest, ASelectionOutsideTheListOrdersNothingAndTouchesNoRecord)
{
    for (int selected : {-1, 50, 1'000'000}) {
        SCOPED_TRACE(selected);
        g_StockPage.SelectedCompany = selected;
        g_StockTradeMode = kStockTradeBuy;
        const auto before = std::make_unique<std::array<StockRecord, kStockCount>>();
        std::memcpy(before->data(), g_StockRecords, sizeof g_StockRecords);
        const StockExchangeView v = GetStockExchangeView(255);
        EXPECT_EQ(v.Selected, -1);
        EXPECT_FALSE(v.Order.Shown);
        for (const StockListRow& row : v.ListRows)
            EXPECT_FALSE(row.Selected);
        Frame();
        EXPECT_EQ(std::memcmp(before->data(), g_StockRecords, sizeof g_StockRecords), 0);
        // Every bar of the empty chart stands at zero.
        const std::vector<Fill> bars = Bars();
        ASSERT_EQ(bars.size(), 30u);
        for (const Fill& bar : bars)
            EXPECT_FLOAT_EQ(bar.Top, bars.front().Top);
    }
}

} // namespace
