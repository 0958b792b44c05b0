/*
 * Handles the commands of whichever report window is active and leaves all others to the dispatch.
 * Tabs swap the window in place and record the page, name fields open the text input on the
 * header's own buffers, and the year arrows move the shown year of the balance sheet within the
 * kept records.
 */
#include "ui/ReportCommands.h"

#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "sim/Accounts.h"
#include "ui/GameWindows.h"
#include "ui/ReportPages.h"
#include "ui/TextInputRequest.h"
#include "core/GameWindowIds.h"
#include "ui/UiCommands.h"
#include "ui/windows/game/ReportHeader.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace {

constexpr int kRcPageCount = 4;

constexpr int kRcCityNameField = 183;
constexpr int kRcCompanyNameField = 186;
constexpr int kRcPreviousYear = 189;
constexpr int kRcNextYear = 190;

// The names are held to 14 characters in the field.
constexpr int32_t kRcNameMaxChars = 14;

bool RcIsReportWindow(int id) { return id >= kCityReportWindow && id < kCityReportWindow + kRcPageCount; }

// The chosen report takes the place of the one shown, without sliding in.
void RcSwitchPage(int page)
{
    g_ReportPage = page;
    // The old report must be closed while g_ActiveWindow still names it. Choosing the tab already
    // shown closes and reopens the same window.
    ShowGameWindow(g_ActiveWindow, 0);
    const int target = kCityReportWindow + page;
    GameWindowRecord& w = g_GameWindows[target];
    w.slideX = 0;
    w.slideY = 0;
    ShowGameWindow(target, 1);
}

void RcRename(char16_t* buffer, size_t units, int field)
{
    if (g_MoneyTier.GameOver != 0) {
        ShowGameOverNotice();
        return;
    }
    OpenTextInputOnPart(buffer, units, kRcNameMaxChars, field, false);
}

// The balance sheet shows record r = current year - shown year; the 30
// records reach back 29 years.
void RcNextYear()
{
    const int64_t current = GameDate.Year;
    const int64_t oldest = current - (kFinanceYears - 1);
    // The clamp also pulls a shown year outside the records back into range. With 1980 as the
    // current year, the limits are 1951 and 1980.
    const int64_t next = std::clamp<int64_t>(static_cast<int64_t>(g_MoneyTier.ShownYear) + 1, oldest, current);
    g_MoneyTier.ShownYear = static_cast<int32_t>(next);
}

void RcPreviousYear()
{
    const int64_t r = static_cast<int64_t>(GameDate.Year) - g_MoneyTier.ShownYear;
    // The older record must exist and hold data before it is shown.
    if (r < 0 || r >= kFinanceYears - 1)
        return;
    if (g_Finance.Years[r + 1].Capital == 0)
        return;
    g_MoneyTier.ShownYear -= 1;
}

} // namespace

bool HandleReportWindowCommand(int command)
{
    const int active = g_ActiveWindow;
    if (!RcIsReportWindow(active))
        return false;
    const int tab = command - kReportFirstTabPart;
    if (tab >= 0 && tab < kRcPageCount) {
        RcSwitchPage(tab);
        return true;
    }
    if (command == kPartClose) {
        ShowGameWindow(active, 0);
        return true;
    }
    // A field or arrow number counts only with its own window active; in another report the same
    // number falls through to false.
    if (active == kCityReportWindow && command == kRcCityNameField) {
        RcRename(g_GameHeader.CityName, std::size(g_GameHeader.CityName), kRcCityNameField);
        return true;
    }
    if (active == kCompanyReportWindow && command == kRcCompanyNameField) {
        RcRename(g_GameHeader.CompanyName, std::size(g_GameHeader.CompanyName), kRcCompanyNameField);
        return true;
    }
    if (active == kBalanceSheetWindow && command == kRcNextYear) {
        RcNextYear();
        return true;
    }
    if (active == kBalanceSheetWindow && command == kRcPreviousYear) {
        RcPreviousYear();
        return true;
    }
    return false;
}
