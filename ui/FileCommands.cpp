#include "ui/FileCommands.h"

#include "core/GameOptions.h"
#include "core/GameWindowIds.h"
#include "core/GameClockState.h"
#include "core/GameSections.h"
#include "ui/SessionCommands.h"
#include "core/SlotFiles.h"
#include "core/SlotPreviews.h"
#include "core/SystemSettings.h"
#include "sim/Accounts.h"
#include "sim/AccountsGoals.h"
#include "core/Calendar.h"
#include "sim/GameClock.h"
#include "sim/Loans.h"
#include "core/Weather.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/TextInputRequest.h"
#include "ui/UiCommands.h"
#include "ui/UiFrame.h"
#include "ui/UiInput.h"
#include "ui/UiPart.h"
#include "ui/windows/game/DropDownList.h"
#include "ui/windows/game/RegisterPage.h"
#include "ui/windows/game/SlotList.h"

#include <algorithm>
#include <iterator>

int32_t g_TitlePageRequest = 0;

namespace {

constexpr int kCmdPageUp = 4096 + 0x21;
constexpr int kCmdPageDown = 4096 + 0x22;

// The file pages' messages (group 2).
constexpr int kFileMessageGroup = 2;
constexpr int kMsgDeleteSavedGame = 19;
constexpr int kMsgDeleteSavedMap = 20;
constexpr int kMsgDeleteRegistered = 21;
constexpr int kMsgLoadSavedGame = 27;
constexpr int kMsgStartNewGame = 28;
constexpr int kMsgStartNewMap = 29;
constexpr int kMsgModifyRegistered = 30;
constexpr int kMsgLoadSavedMap = 31;
constexpr int kMsgEnd = 32;
constexpr int kMsgGameSlotUsed = 33;
constexpr int kMsgMapSlotUsed = 34;
constexpr int kMsgRegisteredSlotUsed = 35;
constexpr int kMsgSaving = 38;

// The name fields of window 42: the part, the buffer it edits and the
// characters it takes.
struct NameField {
    int Part;
    char16_t* Buffer;
    size_t Capacity; // units, terminator included
    int MaxChars;
    int32_t EditField;
};

bool IsFileWindowOpen(int id) { return IsGameWindowOpen(id) != 0; }

bool IsConstructionMode() { return g_MapConstructionMode == 1; }

// The list a page shows: its entry count and position, and the slots its
// entries stand for.
struct PageList {
    int32_t* Selected = nullptr;
    int32_t* FirstRow = nullptr;
    int Count = 0;
    int Kind = -1;
    int FirstSlot = 0;
};

PageList NewGameMapList()
{
    return {&g_NewGameListSelectedRow, &g_NewGameListFirstRow, kNewGameListEntries, kNewGameSlotKind, 0};
}

PageList RegisteredList()
{
    return {&g_RegisteredListSelectedRow, &g_RegisteredListFirstRow, kRegisteredListEntries, kRegisteredSlotKind,
            kFirstRegisteredSlot};
}

PageList SavedList()
{
    if (IsConstructionMode())
        return {&g_SaveListSelectedRow, &g_SaveListFirstRow, kSavedListEntries, kSavedMapSlotKind, kFirstSavedMapSlot};
    return {&g_SaveListSelectedRow, &g_SaveListFirstRow, kSavedListEntries, kSavedGameSlotKind, kFirstSavedGameSlot};
}

// The list of page `page`; no list (count 0) for pages 36 and 41 and for
// window 42's settings.
PageList ListOfPage(int page)
{
    switch (page) {
    case kFileModifyGamePage:
        return RegisteredList();
    case kFileNewGamePage:
        return g_NewGameSource == 0 ? NewGameMapList() : RegisteredList();
    case kFileOpenPage:
    case kFileSavePage:
        return SavedList();
    case kFileRegisterPage:
        return g_RegisterListShown != 0 ? RegisteredList() : PageList{};
    default:
        return PageList{};
    }
}

// The open page whose list and slot the commands act on: the active window
// when it is a page, else the lowest open page.
int OpenPage()
{
    if (g_ActiveWindow >= kFileNewMapPage && g_ActiveWindow <= kFileRegisterPage && IsFileWindowOpen(g_ActiveWindow))
        return g_ActiveWindow;
    for (int page = kFileNewMapPage; page <= kFileRegisterPage; ++page)
        if (IsFileWindowOpen(page))
            return page;
    return 0;
}

int VisibleRows() { return std::max(1, g_FileListRows); }

// A position pulled into its list: the selection onto an entry, the first
// visible row so that the rows shown stay inside the list.
void ClampListPosition(const PageList& list)
{
    if (list.Count <= 0)
        return;
    const int rows = VisibleRows();
    int32_t& selected = *list.Selected;
    int32_t& first = *list.FirstRow;
    if (list.Selected == &g_NewGameListSelectedRow && selected >= kNewGameListEntries) {
        // A selection left over from a longer list stands on the last map.
        selected = kNewGameListEntries - 1;
        first = kNewGameListEntries - rows;
    }
    selected = std::clamp<int32_t>(selected, 0, list.Count - 1);
    first = std::clamp<int32_t>(first, 0, std::max(0, list.Count - rows));
}

void SetPendingSlot(int kind, int slot)
{
    g_CurrentSlotKind = kind;
    g_CurrentSlot = slot;
}

const SlotPreviewRecord* PreviewOf(int slot)
{
    return slot >= 0 && slot < kSlotCount ? &g_SlotPreviews[slot] : nullptr;
}

bool IsPendingSlotPresent()
{
    const SlotPreviewRecord* preview = PreviewOf(g_CurrentSlot);
    return preview && preview->Present == 1;
}

void Ask(int kind, int messageId)
{
    g_ConfirmRequest = ConfirmRequest{kind, 0, kFileMessageGroup, messageId};
    ShowGameWindow(kConfirmWindow, 1);
}

// The load request: the pending game commands start the chosen slot at the
// scene's next update and the game-start sequence opens.
void RequestLoad()
{
    g_FilePageStartRequest = 1;
    g_GameStartRequest = 1;
}

// Saving or registering into the pending slot: only into an empty one.
void RequestSaveInto(int slotUsedMessage)
{
    if (IsPendingSlotPresent()) {
        PostGameMessage(kFileMessageGroup, slotUsedMessage, kDefaultMessageMs);
        return;
    }
    g_SlotSaveRequest = 1;
    g_WarningRequest = WarningRequest{kFileMessageGroup, 1, kMsgSaving};
    ShowGameWindow(kWarningWindow, 1);
}

// The end of the game: the settings are written and the title screen comes
// back through a benchmark run that fades in.
void EndGame()
{
    SaveSystemSettings();
    g_BenchmarkRunRequest = 0;
    g_TitleHold = 1;
    ReturnToTitleScreen();
    g_TitlePageRequest = 1;
}

// Back to the file menu (or, on the title screen, to the title).
void BackToFileMenu(int page)
{
    GameWindowRecord& menu = g_GameWindows[kFileMenuWindow];
    menu.slideX = 0;
    menu.slideY = 0;
    ShowGameWindow(page, 0);
    ShowGameWindow(g_InGameUi != 0 ? kFileMenuWindow : kTitleWindow, 1);
}

void ClosePageAndMenu(int page)
{
    ShowGameWindow(page, 0);
    ShowGameWindow(g_InGameUi != 0 ? kFileMenuWindow : kTitleWindow, 0);
}

// The list rows and the scroll bar of the open page's list.
bool HandleListCommand(int page, int command)
{
    const PageList list = ListOfPage(page);
    if (list.Count <= 0)
        return false;
    const int rows = VisibleRows();
    if (command >= kSlotRowFirstPart && command < kSlotRowFirstPart + rows) {
        const int entry = *list.FirstRow + (command - kSlotRowFirstPart);
        if (entry >= 0 && entry < list.Count)
            *list.Selected = entry;
        KeepPendingSlot();
        return true;
    }
    const bool scroll = command == kPartScrollUp || command == kPartScrollDown || command == kCmdPageUp ||
                        command == kCmdPageDown || g_HeldPart == kPartScrollTrack;
    if (!scroll)
        return false;
    ComputeScrollBar(kPartScrollTrack, list.Selected, list.FirstRow, list.Count, rows, 1);
    KeepPendingSlot();
    return true;
}

// What closing a page does besides closing it: the registration page's
// settings drop the loans that a moved start date has put out of range.
void RunPageCloseRule(int page)
{
    if (page == kFileRegisterPage && g_RegisterListShown == 0)
        RemoveOutOfRangeLoans();
}

// The file menu's buttons, while window 48 is closed.
bool HandleFileMenu(int command)
{
    if (!IsFileWindowOpen(kFileMenuWindow) || IsFileWindowOpen(kConfirmWindow))
        return false;
    if (!IsConstructionMode()) {
        if (!((command >= kCmdNewGameMaps && command <= kCmdEndGame) || command == kPartClose))
            return false;
        if (command == kPartClose)
            RunPageCloseRule(OpenPage());
        for (int page : {kFileNewGamePage, kFileOpenPage, kFileSavePage, kFileEndPage})
            ShowGameWindow(page, 0);
        switch (command) {
        case kCmdNewGameMaps:
        case kCmdRegisteredGames:
            g_NewGameSource = command == kCmdNewGameMaps ? 0 : 1;
            ShowGameWindow(kFileNewGamePage, 1);
            break;
        case kCmdOpenGame:
            ShowGameWindow(kFileOpenPage, 1);
            break;
        case kCmdSaveGame:
            ShowGameWindow(kFileSavePage, 1);
            break;
        case kCmdEndGame:
            ShowGameWindow(kFileEndPage, 1);
            break;
        default:
            break;
        }
    } else {
        if (!((command >= kCmdNewMap && command <= kCmdEndMap) || command == kPartClose))
            return false;
        // The menu stays open beside its pages, so a page's close comes
        // here first: the open page's own rule runs before everything
        // closes.
        if (command == kPartClose)
            RunPageCloseRule(OpenPage());
        for (int page :
             {kFileNewMapPage, kFileModifyGamePage, kFileOpenPage, kFileSavePage, kFileRegisterPage, kFileEndPage})
            ShowGameWindow(page, 0);
        static constexpr int kTargets[] = {kFileNewMapPage, kFileModifyGamePage, kFileRegisterPage,
                                           kFileOpenPage,   kFileSavePage,       kFileEndPage};
        if (command != kPartClose)
            ShowGameWindow(kTargets[command - kCmdNewMap], 1);
    }
    if (command == kPartClose)
        ShowGameWindow(kFileMenuWindow, 0);
    KeepPendingSlot();
    return true;
}

// Pages 36..39: start the chosen slot, asking first when a game runs.
bool HandleLoadPage(int page, int command)
{
    if (command == kPartAction) {
        if (!IsSlotUsable(g_CurrentSlot))
            return true;
        if (g_InGameUi == 1) {
            int message = kMsgStartNewGame;
            if (page == kFileNewMapPage)
                message = kMsgStartNewMap;
            else if (page == kFileModifyGamePage)
                message = kMsgModifyRegistered;
            else if (page == kFileOpenPage)
                message = IsConstructionMode() ? kMsgLoadSavedMap : kMsgLoadSavedGame;
            Ask(page, message);
        } else {
            RequestLoad();
        }
        return true;
    }
    if (command == kPartCancel) {
        BackToFileMenu(page);
        return true;
    }
    if (command == kPartClose) {
        ClosePageAndMenu(page);
        return true;
    }
    return false;
}

bool HandleSavePage(int command)
{
    if (g_ActiveWindow != kFileSavePage || IsFileWindowOpen(kConfirmWindow))
        return false;
    switch (command) {
    case kPartSecondAction:
        Ask(kFileSavePage, IsConstructionMode() ? kMsgDeleteSavedMap : kMsgDeleteSavedGame);
        return true;
    case kPartAction:
        if (g_UiDrawOffsetY == 0)
            RequestSaveInto(IsConstructionMode() ? kMsgMapSlotUsed : kMsgGameSlotUsed);
        return true;
    case kPartCancel:
        BackToFileMenu(kFileSavePage);
        g_RegisterListShown = 0;
        return true;
    case kPartClose:
        ShowGameWindow(kFileSavePage, 0);
        ShowGameWindow(kFileMenuWindow, 0);
        return true;
    default:
        return false;
    }
}

bool HandleEndPage(int command)
{
    if (g_ActiveWindow != kFileEndPage || IsFileWindowOpen(kConfirmWindow))
        return false;
    switch (command) {
    case kPartAction:
        Ask(kFileEndPage, kMsgEnd);
        return true;
    case kPartCancel:
        BackToFileMenu(kFileEndPage);
        return true;
    case kPartClose:
        ShowGameWindow(kFileEndPage, 0);
        ShowGameWindow(kFileMenuWindow, 0);
        return true;
    default:
        return false;
    }
}

// A field of window 42 opens its guide list under the field.
void OpenRegisterGuideList(int part)
{
    if (g_GuideList.sourcePart == part)
        return;
    g_GuideList.sourceWindow = kFileRegisterPage;
    g_GuideList.sourcePart = part;
    GameWindowRecord& guide = g_GameWindows[kDropDownWindow];
    guide.x = g_UiParts[part].HitRight;
    guide.y = g_UiParts[part].HitBottom;
    ShowGameWindow(kDropDownWindow, 1);
    ResetUiInput();
}

bool HandleRegisterPage(int command)
{
    if (g_RegisterListShown != 0) {
        if (g_ActiveWindow != kFileRegisterPage || IsFileWindowOpen(kConfirmWindow))
            return false;
        switch (command) {
        case kPartSecondAction:
            Ask(kFileRegisterPage, kMsgDeleteRegistered);
            return true;
        case kPartAction:
            RequestSaveInto(kMsgRegisteredSlotUsed);
            return true;
        case kPartCancel:
            g_RegisterListShown = 0;
            KeepPendingSlot();
            return true;
        case kPartClose:
            ShowGameWindow(kFileRegisterPage, 0);
            ShowGameWindow(kFileMenuWindow, 0);
            return true;
        default:
            return false;
        }
    }

    const NameField fields[] = {
        {kRegisterNameParts[0], g_GameHeader.GameName, std::size(g_GameHeader.GameName), 14, 1},
        {kRegisterNameParts[1], g_GameHeader.CityName, std::size(g_GameHeader.CityName), 14, 2},
        {kRegisterNameParts[2], g_GameHeader.CompanyName, std::size(g_GameHeader.CompanyName), 14, 3},
        {kRegisterDescriptionPart, g_GameHeader.Description, std::size(g_GameHeader.Description), 80, 4},
    };
    for (const NameField& field : fields) {
        if (command != field.Part)
            continue;
        g_RegisterEditField = field.EditField;
        // The comment wraps over four lines in its box.
        OpenTextInputOnPart(field.Buffer, field.Capacity, field.MaxChars, field.Part,
                            field.Part == kRegisterDescriptionPart);
        return true;
    }
    switch (command) {
    case kRegisterListSwitchPart:
        g_RegisterListShown = 1;
        KeepPendingSlot();
        return true;
    case kRegisterFundsPart:
    case kRegisterYearPart:
    case kRegisterMonthPart:
    case kRegisterDayPart:
    case kRegisterWeatherPart:
        OpenRegisterGuideList(command);
        return true;
    case kPartClose:
        RunPageCloseRule(kFileRegisterPage);
        ShowGameWindow(kFileRegisterPage, 0);
        ShowGameWindow(kFileMenuWindow, 0);
        return true;
    default:
        return false;
    }
}

// The start date as the registration page leaves it: the day inside the
// month, the game clock rebuilt from the date and the new game's header
// starting then.
void SettleRegisteredStartDate()
{
    const int32_t days = GetDaysInMonth(GameDate.Year, GameDate.Month);
    if (days > 0)
        GameDate.Day = std::clamp<int32_t>(GameDate.Day, 1, days);
    SetGameClock();
    g_GameHeader.StartDate =
        HeaderGameDate{GameDate.Year, GameDate.Month, GameDate.Day, GameDate.Hour, GameDate.Minute};
}

void SetWeatherChoice(int32_t choice)
{
    const bool winter = GameDate.Month == 1 || GameDate.Month == 12;
    const int32_t last = winter ? kWeatherSnow : kWeatherRain;
    if (choice < 0)
        choice = last;
    else if (choice > last)
        choice = kWeatherClear;
    g_Weather.Kind = choice;
    SetWeatherByHand(choice);
}

// Row k of the list opened from `part`; false for a row outside its list.
bool ApplyRegisterRow(int part, int k)
{
    switch (part) {
    case kRegisterFundsPart: {
        if (k < 0 || k >= kStartCapitalRows)
            return false;
        const int64_t funds = StartFundsForRow(k);
        g_GameHeader.StartingFunds = funds;
        SetStartingCash(funds);
        EvaluateGoals();
        return true;
    }
    case kRegisterYearPart: {
        if (k < 0 || k > 39)
            return false;
        int32_t year = 2000 + k;
        if (year < 2000)
            year = 2039;
        else if (year > 2039)
            year = 2000;
        GameDate.Year = year;
        return true;
    }
    case kRegisterMonthPart: {
        if (k < 0 || k > 11)
            return false;
        int32_t month = k + 1;
        if (month < 1)
            month = 12;
        else if (month > 12)
            month = 1;
        GameDate.Month = month;
        if (month != 1 && month != 12 && g_Weather.Kind == kWeatherSnow)
            g_Weather.Kind = kWeatherRain;
        return true;
    }
    case kRegisterDayPart: {
        if (k < 0 || k > 30)
            return false;
        int32_t day = k + 1;
        if (day < 1)
            day = std::max<int32_t>(1, GetDaysInMonth(GameDate.Year, GameDate.Month));
        else if (day > 31)
            day = 1;
        GameDate.Day = day;
        return true;
    }
    case kRegisterWeatherPart:
        if (k < 0 || k >= kWeatherKindCount)
            return false;
        SetWeatherChoice(k);
        return true;
    default:
        return false;
    }
}

} // namespace

int64_t StartFundsForRow(int row)
{
    // The amounts are the funds list's own rows.
    if (row >= 0 && row < kStartCapitalRows)
        return g_StartCapitalTable[row];
    return kBuiltInStartFunds;
}

bool IsSlotUsable(int slot)
{
    const SlotPreviewRecord* preview = PreviewOf(slot);
    return preview && preview->Present == 1 && preview->Damaged == 0;
}

void KeepPendingSlot()
{
    const int page = OpenPage();
    if (page == 0 || page == kFileEndPage)
        return;
    if (page == kFileNewMapPage) {
        SetPendingSlot(kExtraSlotKind, kFirstExtraSlot);
        return;
    }
    const PageList list = ListOfPage(page);
    if (list.Count <= 0) {
        // Window 42's settings: the registration goes to the first
        // registered slot until the list chooses another.
        SetPendingSlot(kRegisteredSlotKind, kFirstRegisteredSlot);
        return;
    }
    ClampListPosition(list);
    if (list.Selected == &g_RegisteredListSelectedRow)
        g_RegisteredListSlotCount = kRegisteredListEntries;
    else if (list.Selected == &g_SaveListSelectedRow)
        g_SaveListSlotCount = kSavedListEntries;
    SetPendingSlot(list.Kind, list.FirstSlot + *list.Selected);
}

bool HandleFileConfirmation(int command)
{
    if (!IsFileWindowOpen(kConfirmWindow) || command != kPartAction)
        return false;
    switch (g_ConfirmRequest.kind) {
    case kFileNewMapPage:
    case kFileModifyGamePage:
    case kFileNewGamePage:
    case kFileOpenPage:
        // The slot asked about is the slot loaded: the page cannot change
        // its selection while the question is open.
        if (IsSlotUsable(g_CurrentSlot))
            RequestLoad();
        else
            ShowGameWindow(kConfirmWindow, 0);
        return true;
    case kFileSavePage:
    case kFileRegisterPage:
        if (IsPendingSlotPresent())
            g_SlotDeleteRequest = 1;
        ShowGameWindow(kConfirmWindow, 0);
        return true;
    case kFileEndPage:
        ShowGameWindow(kConfirmWindow, 0);
        EndGame();
        return true;
    default:
        return false;
    }
}

bool HandleRegisterGuideRow(int command)
{
    if (!IsFileWindowOpen(kDropDownWindow) || g_GuideList.sourceWindow != kFileRegisterPage)
        return false;
    const int k = command - kCmdGuideRowBase;
    if (k >= 0 && ApplyRegisterRow(g_GuideList.sourcePart, k)) {
        ShowGameWindow(kDropDownWindow, 0);
        SettleRegisteredStartDate();
        return true;
    }
    // A command that is no row of the list leaves the list open; the date
    // is settled all the same.
    if (command != 0 && (command < kCmdGuideRowBase || command >= kCmdGuideRowBase + 64))
        SettleRegisteredStartDate();
    return false;
}

bool HandleFileCommands(int command)
{
    if (!IsFileWindowOpen(kFileMenuWindow) && !IsAnyGameWindowOpen(kFileNewMapPage, kFileRegisterPage))
        return false;
    KeepPendingSlot();
    if (HandleFileMenu(command))
        return true;
    const int page = OpenPage();
    if (page == 0)
        return false;
    // The question of window 48 is about the row selected when it was
    // asked: the list stands still until it is answered.
    if (!IsFileWindowOpen(kConfirmWindow) && HandleListCommand(page, command))
        return true;
    if (page <= kFileOpenPage)
        return HandleLoadPage(page, command);
    if (page == kFileSavePage)
        return HandleSavePage(command);
    if (page == kFileEndPage)
        return HandleEndPage(command);
    return HandleRegisterPage(command);
}

void OpenTitleFilePage(TitlePage page)
{
    const bool mapConstruction = page == TitlePage::NewMap;
    g_MapConstructionMode = mapConstruction ? 1 : 0;
    // Map construction is the mode in which money is not limited.
    g_SandboxMode = g_MapConstructionMode;
    g_BenchmarkRunRequest = 2;
    g_TitlePageRequest = 0;
    // As on the title screen, the menu bar is open (it draws nothing there)
    // and lets the pages draw.
    ShowGameWindow(kTitleWindow, 0);
    ShowGameWindow(kMenuBarWindow, 1);
    switch (page) {
    case TitlePage::NewMap:
        ShowGameWindow(kFileNewMapPage, 1);
        break;
    case TitlePage::Open:
        ShowGameWindow(kFileOpenPage, 1);
        break;
    case TitlePage::NewGame:
        g_NewGameSource = 0;
        ShowGameWindow(kFileNewGamePage, 1);
        break;
    }
    KeepPendingSlot();
}
