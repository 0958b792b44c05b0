#include "ui/MarketCommands.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "math/MapView.h"
#include "sim/Accounts.h"
#include "sim/Loans.h"
#include "sim/NearbyPropertyList.h"
#include "sim/PropertyTable.h"
#include "sim/Stocks.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "ui/windows/game/DropDownList.h"
#include "world/SceneState.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"
#include "core/GameWindowIds.h"
#include "ui/windows/game/MarketHeader.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr int kMcPageCount = 3;

// The rows of each window's list.
constexpr int kMcListEntries = 50;

// Stock exchange.
constexpr int kMcOrderSizeField = 316;
constexpr int kMcBuyMode = 317;
constexpr int kMcSellMode = 318;
constexpr int kMcBuy = 319;
constexpr int kMcSell = 320;
constexpr int kMcOrderSizeRows = 10;
constexpr int64_t kMcOrderStep = 1'000'000;
constexpr int64_t kMcLargestBuyOrder = 10'000'000;
constexpr int kMcCommentaryFirst = 5;
constexpr int kMcCommentarySecond = 1;

// Bank.
constexpr int kMcLoanAmountField = 322;
constexpr int kMcOneYearTerm = 323;
constexpr int kMcTwoYearTerm = 324;
constexpr int kMcBorrow = 325;
constexpr int kMcRepay = 326;
constexpr int kMcBankGroup = 6;
constexpr int kMcLoanLimitId = 4;
constexpr int kMcLoanCountId = 5;
constexpr int kMcNoticeMs = 7000;
// A loan may take the loans to 6/10 of the assets net of the loans.
constexpr int kMcLoanShareNumerator = 6;
constexpr int kMcLoanShareDenominator = 10;

// Real estate.
constexpr int kMcFirstCategory = 328;
constexpr int kMcSellProperty = 341;
constexpr int kMcShowProperty = 342;
// Material factories: never sold from the list.
constexpr int kMcUnsoldCategory = 0;
constexpr int kMcCompanyClass = 1;

bool McIsMarketWindow(int id) { return id >= kStockExchangeWindow && id < kStockExchangeWindow + kMcPageCount; }

bool McRefusedAfterGameOver()
{
    if (g_MoneyTier.GameOver == 0)
        return false;
    ShowGameOverNotice();
    return true;
}

// The chosen page takes the place of the one shown, without sliding in.
// (Closing the stock exchange also closes its comment window.)
void McSwitchPage(int page)
{
    g_MarketPage = page;
    ShowGameWindow(g_ActiveWindow, 0);
    const int target = kStockExchangeWindow + page;
    GameWindowRecord& w = g_GameWindows[target];
    w.slideX = 0;
    w.slideY = 0;
    ShowGameWindow(target, 1);
}

// A list row r below the window's visible rows: the entry first + r, or -1
// for a row past the last entry. `isRow` tells whether the command is a row.
int McListEntry(int command, int visibleRows, int first, bool* isRow)
{
    const int r = command - kPartFirstRow;
    *isRow = r >= 0 && r < visibleRows;
    if (!*isRow)
        return -1;
    const int64_t entry = static_cast<int64_t>(first) + r;
    return entry >= 0 && entry < kMcListEntries ? static_cast<int>(entry) : -1;
}

bool McIsScrollBarPart(int command)
{
    return command >= kPartScrollTrack && command <= kPartScrollDown;
}

// Opens the guide list of `field` of window `window`, unless it is open.
void McOpenGuideList(int window, int field)
{
    if (IsGameWindowOpen(kDropDownWindow) != 0 && g_GuideList.sourceWindow == window && g_GuideList.sourcePart == field)
        return;
    g_GuideList.sourceWindow = window;
    g_GuideList.sourcePart = field;
    ShowGameWindow(kDropDownWindow, 1);
    // The click that opened the list does not act on it.
    ResetUiInput();
}

bool McGuideListOpenFor(int window, int field)
{
    return IsGameWindowOpen(kDropDownWindow) != 0 && g_GuideList.sourceWindow == window &&
           g_GuideList.sourcePart == field;
}

// ---- Stock exchange --------------------------------------------------------

const StockRecord* McSelectedStock()
{
    const int32_t i = g_StockPage.SelectedCompany;
    return i >= 0 && i < kStockCount ? &g_StockRecords[i] : nullptr;
}

int64_t McSharesHeld()
{
    const StockRecord* s = McSelectedStock();
    return s ? s->SharesHeld : 0;
}

// A newly chosen company or mode: the sell order becomes the holding.
void McStockChosen()
{
    g_StockPage.SellCount = McSharesHeld();
    PostSelectedStockCommentary();
}

bool McStockList(int command)
{
    int32_t& selected = g_StockPage.SelectedCompany;
    if (ComputeScrollBar(kPartScrollTrack, &selected, &g_StockListTop, kMcListEntries, std::max(g_StockListRows, 0), 0))
        McStockChosen();
    if (McIsScrollBarPart(command))
        return true;
    bool isRow = false;
    const int entry = McListEntry(command, g_StockListRows, g_StockListTop, &isRow);
    if (entry >= 0 && entry != selected) {
        selected = entry;
        McStockChosen();
    }
    return isRow;
}

void McSetMode(int mode)
{
    g_StockTradeMode = mode;
    McStockChosen();
}

void McBuy()
{
    if (McRefusedAfterGameOver())
        return;
    if (g_StockTradeMode == 0)
        BuyStock();
}

void McSell()
{
    if (McRefusedAfterGameOver())
        return;
    if (g_StockTradeMode == 1)
        SellStock();
}

// ---- Bank ------------------------------------------------------------------

// A loan record is in use while its first two words are not both 0; an
// index outside the records names none.
bool McSelectedLoanInUse()
{
    const int32_t i = g_LoanPage.SelectedLoan;
    if (i < 0 || i >= kLoanCount)
        return false;
    const LoanRecord& r = g_LoanRecords[i];
    return r.Active != 0 || r.Reserved != 0;
}

bool McLoanList(int command)
{
    ComputeScrollBar(kPartScrollTrack, &g_LoanPage.SelectedLoan, &g_LoanListTop, kMcListEntries,
                     std::max(g_LoanListRows, 0), 0);
    if (McIsScrollBarPart(command))
        return true;
    bool isRow = false;
    const int entry = McListEntry(command, g_LoanListRows, g_LoanListTop, &isRow);
    if (entry >= 0)
        g_LoanPage.SelectedLoan = entry;
    return isRow;
}

// Whether the loan being arranged keeps the loans within 60 % of the total
// assets net of the loans (128-bit, so no sum or product can overflow).
bool McLoanWithinLimit()
{
    const __int128 principal = GetTotalLoanPrincipal();
    const __int128 assets = g_Finance.Years[0].TotalAssets;
    const __int128 limit = (assets - principal) * kMcLoanShareNumerator / kMcLoanShareDenominator;
    return static_cast<__int128>(g_LoanPage.Amount) + principal <= limit;
}

void McBorrow()
{
    if (McRefusedAfterGameOver() || McSelectedLoanInUse())
        return;
    if (g_MapConstructionMode != 1 && !McLoanWithinLimit()) {
        PostGameMessage(kMcBankGroup, kMcLoanLimitId, kMcNoticeMs);
        return;
    }
    const int32_t term = g_LoanPage.TermCode;
    if (TakeLoan(CalcLoanInterest(term + 1), GameDate.Year + term + 1) == 0) {
        PostGameMessage(kMcBankGroup, kMcLoanCountId, kMcNoticeMs);
        return;
    }
    AddMoney(g_LoanPage.Amount);
    SetLoanBalance(GetTotalLoanPrincipal());
}

void McRepay()
{
    if (McRefusedAfterGameOver())
        return;
    if (McSelectedLoanInUse())
        RepayLoan();
}

// ---- Real estate -----------------------------------------------------------

bool McCategoryOk()
{
    return g_RealEstateCategory >= 0 && g_RealEstateCategory < kPropertyCategoryCount;
}

// The selected entry of the category shown; -1 when it names none.
int McSelectedEntry()
{
    if (!McCategoryOk())
        return -1;
    const int32_t i = g_SelectedPropertyEntry[g_RealEstateCategory];
    return i >= 0 && i < kNearbyPropertyCapacity ? i : -1;
}

bool McSelectedEntryValid()
{
    const int i = McSelectedEntry();
    return i >= 0 && g_NearbyPropertyList.Entries[i].Valid != 0;
}

bool McPropertyList(int command)
{
    if (!McCategoryOk())
        return McIsScrollBarPart(command);
    int32_t& selected = g_SelectedPropertyEntry[g_RealEstateCategory];
    ComputeScrollBar(kPartScrollTrack, &selected, &g_PropertyListTop, kMcListEntries, std::max(g_PropertyListRows, 0),
                     0);
    if (McIsScrollBarPart(command))
        return true;
    bool isRow = false;
    const int entry = McListEntry(command, g_PropertyListRows, g_PropertyListTop, &isRow);
    if (entry >= 0)
        selected = entry;
    return isRow;
}

void McChooseCategory(int category)
{
    g_RealEstateCategory = category;
    RebuildNearbyPropertyList();
}

void McShowProperty()
{
    if (!McSelectedEntryValid())
        return;
    int x = 0, y = 0, level = 0;
    GetSelectedPropertyBlock(&x, &y, &level);
    SetCameraLookAtBlock(x, y, level);
}

// The map shows the company's own properties in their colour: it is drawn
// again.
void McRedrawOwnedColours()
{
    if (GetOptionFlag(kOptionPropertyColours) != 1 || g_pSceneState == nullptr)
        return;
    g_pSceneState->ModelSceneFlag = 1;
    g_pSceneState->ObjectSceneFlag = 1;
}

bool McIsSoldKind(int kind)
{
    return kind >= kFirstClassKind && kind <= kLastClassKind &&
           GetStructKindClass(kind - kFirstClassKind) == kMcCompanyClass;
}

void McSellProperty()
{
    if (!McCategoryOk() || g_RealEstateCategory == kMcUnsoldCategory)
        return;
    if (McRefusedAfterGameOver())
        return;
    const int i = McSelectedEntry();
    if (i >= 0 && g_NearbyPropertyList.Entries[i].Valid != 0 && McIsSoldKind(GetNearbyPropertyKind(i))) {
        const NearbyPropertyEntry& e = g_NearbyPropertyList.Entries[i];
        int x = e.X, y = e.Y, level = e.Level;
        ResolveOwnerCell(&level, &x, &y);
        // A cell whose owner cannot be found (no structure there any more)
        // is not sold.
        if (IsStructMapCell(x, y)) {
            ClearCellOwnedFlag(x, y);
            CalcPropertySaleProceeds(x, y, 1);
            ChargePropertySaleFee(x, y);
            McRedrawOwnedColours();
        }
    }
    RebuildNearbyPropertyList();
}

} // namespace

void PostSelectedStockCommentary()
{
    if (GetOptionFlag(kOptionStockCommentary) != 1)
        return;
    const int32_t i = g_StockPage.SelectedCompany;
    if (i < 0 || i >= kCompanyProfileCount)
        return;
    const CompanyProfile& company = g_CompanyProfiles[i];
    // A company without a description is named instead.
    const char16_t* text = company.Description[0] != 0 ? company.Description : company.Name;
    if (text[0] != 0)
        PostGameText(kMcCommentaryFirst, kMcCommentarySecond, text);
}

bool HandleMarketWindowCommand(int command)
{
    const int active = g_ActiveWindow;
    if (!McIsMarketWindow(active))
        return false;
    const int tab = command - kMarketFirstTabPart;
    if (tab >= 0 && tab < kMcPageCount) {
        McSwitchPage(tab);
        return true;
    }
    if (command == kPartClose) {
        ShowGameWindow(active, 0);
        return true;
    }
    if (active == kStockExchangeWindow) {
        if (McStockList(command))
            return true;
        switch (command) {
        case kMcBuyMode:
            McSetMode(0);
            return true;
        case kMcSellMode:
            McSetMode(1);
            return true;
        case kMcOrderSizeField:
            McOpenGuideList(kStockExchangeWindow, kMcOrderSizeField);
            return true;
        case kMcBuy:
            McBuy();
            return true;
        case kMcSell:
            McSell();
            return true;
        default:
            return false;
        }
    }
    if (active == kBankWindow) {
        if (McLoanList(command))
            return true;
        switch (command) {
        case kMcOneYearTerm:
            g_LoanPage.TermCode = 0;
            return true;
        case kMcTwoYearTerm:
            g_LoanPage.TermCode = 1;
            return true;
        case kMcLoanAmountField:
            McOpenGuideList(kBankWindow, kMcLoanAmountField);
            return true;
        case kMcBorrow:
            McBorrow();
            return true;
        case kMcRepay:
            McRepay();
            return true;
        default:
            return false;
        }
    }
    if (McPropertyList(command))
        return true;
    const int category = command - kMcFirstCategory;
    if (category >= 0 && category < kPropertyCategoryCount) {
        McChooseCategory(category);
        return true;
    }
    if (command == kMcShowProperty) {
        McShowProperty();
        return true;
    }
    if (command == kMcSellProperty) {
        McSellProperty();
        return true;
    }
    return false;
}

bool HandleMarketGuideRow(int command)
{
    const int k = command - kCmdGuideRowBase;
    if (k < 0 || k >= kMcOrderSizeRows)
        return false;
    if (McGuideListOpenFor(kStockExchangeWindow, kMcOrderSizeField)) {
        const int64_t n = (k + 1) * kMcOrderStep;
        if (g_StockTradeMode == 1)
            g_StockPage.SellCount = n;
        else
            g_StockPage.BuyCount = n;
        if (g_StockPage.BuyCount > kMcLargestBuyOrder)
            g_StockPage.BuyCount = kMcOrderStep;
        if (g_StockPage.SellCount > McSharesHeld())
            g_StockPage.SellCount = kMcOrderStep;
        ShowGameWindow(kDropDownWindow, 0);
        return true;
    }
    if (McGuideListOpenFor(kBankWindow, kMcLoanAmountField) && k < kLoanAmountRows) {
        // The amount of a loan already taken does not change.
        if (!McSelectedLoanInUse())
            g_LoanPage.Amount = g_LoanAmountTable[k];
        ShowGameWindow(kDropDownWindow, 0);
        return true;
    }
    return false;
}

void GetSelectedPropertyBlock(int* x, int* y, int* level)
{
    *x = *y = *level = 0;
    const int i = McSelectedEntry();
    if (i < 0)
        return;
    const NearbyPropertyEntry& e = g_NearbyPropertyList.Entries[i];
    int bx = e.X, by = e.Y, bl = e.Level;
    ResolvePropertyAnchorCell(&bx, &by, &bl);
    int width = 1, depth = 1;
    // A cell whose structure has gone is shown as it is.
    if (bx < 0 || by < 0 || bx >= kPropertySide || by >= kPropertySide) {
        bx = e.X;
        by = e.Y;
        bl = e.Level;
    } else {
        const PropertyRecord& r = g_PropertyTable[PropertyCellIndex(bx, by)];
        // A ski resort covers two cells; its owner stands at the far end.
        if (r.Kind == kKindSkiResort) {
            if (r.Direction == 2)
                by -= 1;
            else if (r.Direction == 3)
                bx -= 1;
        }
        // The footprint as the catalogue gives it for the structure
        // unturned.
        if (r.Kind != 0) {
            GetStructureFootprint(r.Kind, r.Index, 0, &width, &depth);
            width = std::max(width, 1);
            depth = std::max(depth, 1);
        }
    }
    *x = bx - (width - 1) / 2;
    *y = by - (depth - 1) / 2;
    *level = bl;
}
