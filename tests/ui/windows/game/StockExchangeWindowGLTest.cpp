// The stock exchange on OpenGL at each page size, with the sample language
// tables and interface textures: buying and selling, in Japanese and in
// English, with some holdings and a price history, read back and saved as
// screenshots; and the English names and labels measured against their
// columns.
#include "ui/windows/game/StockExchangeWindow.h"

#include "core/GameOptions.h"
#include "sim/Stocks.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/ReportPages.h"
#include "ui/UiInput.h"
#include "ui/UiSizes.h"
#include "ui/UiText.h"
#include "ui/windows/game/MarketHeader.h"

#include "support/UiGlPageFixture.h"
#include "core/GameWindowIds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

class StockExchangeWindowGLTest : public UiGlPageTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(UiGlPageTest::SetUp());
        m_Stocks = std::make_unique<std::array<StockRecord, kStockCount>>();
        std::memcpy(m_Stocks->data(), g_StockRecords, sizeof g_StockRecords);
        m_Page = g_StockPage;
        m_Mode = g_StockTradeMode;
        m_Top = g_StockListTop;
        m_Rows = g_StockListRows;
        m_MarketPage = g_MarketPage;
        m_InGame = g_InGameUi;
        m_OriginX = g_UiOriginX;
        m_OriginY = g_UiOriginY;
        m_LanguageOption = g_OptionTable[kOptionLanguage].value;
        m_Grouping = g_OptionTable[kOptionDigitGrouping].value;

        // Prices around 1,000 with a month of history; three holdings.
        ResetStockRecords();
        for (int i = 0; i < kStockCount; ++i) {
            StockRecord& s = g_StockRecords[i];
            for (int d = 0; d < 30; ++d)
                s.History[d] = 600 + 40 * ((d * 7 + i) % 23);
            s.Price = static_cast<int32_t>(s.History[0]);
            s.Change = static_cast<int32_t>(s.History[0] - s.History[1]);
        }
        g_StockRecords[0].SharesHeld = 2'000'000;
        g_StockRecords[3].SharesHeld = 10'000'000;
        g_StockRecords[6].SharesHeld = 1'000'000;
        g_StockPage = StockPageState{};
        g_StockPage.SelectedCompany = 3;
        g_StockPage.SellCount = 10'000'000;
        g_StockListTop = 0;
        g_MarketPage = 0;
        g_InGameUi = 1;
        g_UiOriginX = 20;
        g_UiOriginY = 11;
        g_OptionTable[kOptionDigitGrouping].value = 3;
        // The list takes the rows the screen has room for.
        g_StockListRows = m_Height >= 1080 ? 20 : 10;
        PlaceWindow(kMenuBarWindow, 0, 0);
        PlaceWindow(kMarketMenuWindow, 0, 0);
        PlaceWindow(kStockExchangeWindow, 0, 0);
        ResetUiInputState();
    }
    void TearDown() override
    {
        ResetUiInputState();
        std::memcpy(g_StockRecords, m_Stocks->data(), sizeof g_StockRecords);
        g_StockPage = m_Page;
        g_StockTradeMode = m_Mode;
        g_StockListTop = m_Top;
        g_StockListRows = m_Rows;
        g_MarketPage = m_MarketPage;
        g_InGameUi = m_InGame;
        g_UiOriginX = m_OriginX;
        g_UiOriginY = m_OriginY;
        g_OptionTable[kOptionLanguage].value = m_LanguageOption;
        g_OptionTable[kOptionDigitGrouping].value = m_Grouping;
        UiGlPageTest::TearDown();
    }

    // Pixels of the light text colour (the values' 0xE8F0FF) in the
    // rectangle [x0, x1) x [y0, y1) of the read-back page.
    int TextIn(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int py = std::max(0, y0); py < std::min<int>(y1, static_cast<int>(m_ShotHeight)); ++py)
            for (int px = std::max(0, x0); px < std::min<int>(x1, static_cast<int>(m_ShotWidth)); ++px) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(py) * m_ShotWidth + px) * 4];
                count += p[0] > 190 && p[1] > 190 && p[2] > 190;
            }
        return count;
    }

    // The page in the states the game draws its interface in: alpha-tested
    // at 0, so that the dimmed rows' half-transparent texts show.
    static void BeginInterfacePage()
    {
        BeginPage();
        g_pD3DDevice->SetRenderState(kRsAlphaTestEnable, 1);
        g_pD3DDevice->SetRenderState(kRsAlphaRef, 0);
    }

    void UseLanguage(int language)
    {
        g_OptionTable[kOptionLanguage].value = language;
        SetLanguage(language);
    }

private:
    std::unique_ptr<std::array<StockRecord, kStockCount>> m_Stocks;
    StockPageState m_Page;
    int32_t m_Mode = 0, m_Top = 0;
    int m_Rows = 0;
    int32_t m_MarketPage = 0;
    int m_InGame = 0;
    int32_t m_OriginX = 0, m_OriginY = 0;
    int32_t m_LanguageOption = 0;
    int32_t m_Grouping = 0;
};

TEST_P(StockExchangeWindowGLTest, TheListTheChartAndTheOrderBoxInBothModesAndLanguages)
{
    for (int language : {0, 1}) {
        for (int mode : {kStockTradeBuy, kStockTradeSell}) {
            SCOPED_TRACE(testing::Message() << "language " << language << " mode " << mode);
            UseLanguage(language);
            g_StockTradeMode = mode;
            BeginInterfacePage();
            DrawStockExchangeWindow(0, 0, 255);
            ASSERT_NO_FATAL_FAILURE(EndPage("stock-exchange-" + std::string(language == 0 ? "ja" : "en") + "-" +
                                            (mode == kStockTradeSell ? "sell" : "buy")));
            const GameWindowRecord& w = g_GameWindows[kStockExchangeWindow];
            const int x = w.x, y = w.y;
            const StockExchangeLayout l = GetStockExchangeLayout(g_StockListRows);

            // The header's tabs, then the two mode buttons.
            EXPECT_GT(InkIn(x, y + 20, x + ScaleUiSize(240, kStockExchangeWindow), y + 71), 3000);
            EXPECT_GT(InkIn(x, y + 81, x + l.ModeWidth, y + 115), 3000);
            // The list header's captions and every row: a plate with the
            // name, the price, the change and the holding in their columns.
            EXPECT_GT(InkIn(x, y + 125, x + l.ListWidth, y + 143), 3000);
            for (int k = 0; k < l.Rows; ++k) {
                const int top = y + 143 + 17 * k;
                EXPECT_GT(InkIn(x, top, x + l.ListWidth, top + 17), 3000) << k;
            }
            // The scroll bar right of the list.
            EXPECT_GT(InkIn(x + l.ListWidth, y + 125, x + l.ListWidth + 16, y + 125 + l.ListHeight), 1000);
            // The chart with its bars, the order box, the command button.
            EXPECT_GT(InkIn(x, y + l.ChartTop, x + l.ChartWidth, y + l.ChartTop + 80), 8000);
            EXPECT_GT(InkIn(x, y + l.BoxTop, x + l.BoxWidth, y + l.BoxTop + 70), 8000);
            EXPECT_GT(InkIn(x, y + l.CommandTop, x + l.BoxWidth, y + l.CommandTop + 20), 1500);
            // Nothing right of the chart and the box (the comment window's
            // place) and nothing under the command button.
            EXPECT_EQ(InkIn(x + l.ChartWidth + 4, y + l.ChartTop, static_cast<int>(m_Width), y + l.CommandTop), 0);
            EXPECT_EQ(InkIn(0, y + l.CommandTop + 24, static_cast<int>(m_Width), static_cast<int>(m_Height)), 0);
        }
    }
}

TEST_P(StockExchangeWindowGLTest, SellingDimsTheRowsWithoutSharesAndShowsNoOrderForThem)
{
    UseLanguage(0);
    const GameWindowRecord& w = g_GameWindows[kStockExchangeWindow];
    auto rowInk = [&](int stock) {
        const int top = w.y + 143 + 17 * stock;
        return InkIn(w.x + 20, top + 2, w.x + ScaleUiSize(250, kStockExchangeWindow), top + 15);
    };
    // The row plates are the same in both modes; only the texts dim.
    g_StockTradeMode = kStockTradeBuy;
    BeginInterfacePage();
    DrawStockExchangeWindow(0, 0, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("stock-exchange-dim-buy"));
    const std::vector<uint8_t> buying = m_Pixels;
    g_StockTradeMode = kStockTradeSell;
    g_StockPage.SelectedCompany = 1; // no shares of company 1
    BeginInterfacePage();
    DrawStockExchangeWindow(0, 0, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("stock-exchange-dim-sell"));
    auto changed = [&](int stock) {
        const int top = w.y + 143 + 17 * stock;
        int count = 0;
        for (int py = top + 2; py < top + 15; ++py)
            for (int px = w.x + 20; px < w.x + 240; ++px) {
                const size_t at = (static_cast<size_t>(py) * m_ShotWidth + static_cast<size_t>(px)) * 4;
                count += std::abs(buying[at] - m_Pixels[at]) + std::abs(buying[at + 1] - m_Pixels[at + 1]) > 30;
            }
        return count;
    };
    EXPECT_GT(rowInk(2), 0);
    EXPECT_EQ(changed(0), 0) << "company 0 has shares";
    EXPECT_EQ(changed(6), 0) << "company 6 has shares";
    EXPECT_GT(changed(2), 20) << "company 2 has none";
    EXPECT_GT(changed(5), 20) << "company 5 has none";
    // Amount and fee of the selected company without shares: the short
    // placeholder only, at the right of the box; with shares the amounts
    // reach further left.
    const StockExchangeLayout l = GetStockExchangeLayout(g_StockListRows);
    const int right = w.x + l.BoxWidth - 16;
    const int top = w.y + l.BoxTop + 39, bottom = w.y + l.BoxTop + 70;
    EXPECT_EQ(TextIn(w.x + 140, top, right - 24, bottom), 0);
    EXPECT_GT(TextIn(right - 24, top, right + 2, bottom), 0);
    g_StockPage.SelectedCompany = 3;
    BeginInterfacePage();
    DrawStockExchangeWindow(0, 0, 255);
    ASSERT_NO_FATAL_FAILURE(EndPage("stock-exchange-dim-sell-held"));
    EXPECT_GT(TextIn(w.x + 140, top, right - 24, bottom), 50);
}

TEST_P(StockExchangeWindowGLTest, EnglishNamesAndLabelsFitTheirColumns)
{
    UseLanguage(1);
    const StockExchangeLayout l = GetStockExchangeLayout(g_StockListRows);
    // Each name fits its list column, and beside the chart's title.
    const float title = MeasureUiText(4, GetWindowText(kStockExchangeWindow, 22), 1.0f);
    for (int i = 0; i < kStockCount; ++i) {
        const float name = MeasureUiText(4, g_CompanyProfiles[i].Name, 1.0f);
        EXPECT_LT(name, l.Column1 - 20 - 4) << i;
        EXPECT_LT(16 + title + 8 + name, l.ChartWidth - 16) << i;
    }
    // Box labels end before the quantity field; buttons hold their labels.
    for (int item : {10, 11, 12, 13, 16, 17, 18, 19})
        EXPECT_LT(MeasureUiText(4, GetWindowText(kStockExchangeWindow, item), 1.0f), l.BoxWidth - 198 - 20 - 4) << item;
    for (int item : {1, 2})
        EXPECT_LT(MeasureUiText(4, GetWindowText(kStockExchangeWindow, item), 1.0f), l.ModeWidth - 8) << item;
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, StockExchangeWindowGLTest, kUiGlPageSizes, UiGlPageSizeName);

} // namespace
