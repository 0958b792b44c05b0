#pragma once
// What the report and market commands read and write on the interface's
// side (the window table, the message queue, the options they test, the
// guide list, the pages' view state, the name buffers, the text input, the
// list rows and the frame's input) together with the economy's records,
// saved when made and put back when it goes. Made, it also sets the scene
// the tests start from: the game interface with the menu bar open and no
// other window, game mode, options 65 and 67 off, the accounts, stocks and
// loans cleared, game over not reached, 10 rows in every list, and posted
// notices going to the message queue.
#include "core/GameClockState.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/GameSections.h"
#include "sim/NearbyPropertyList.h"
#include "support/FinanceSnapshot.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/ReportPages.h"
#include "ui/UiCommands.h"
#include "ui/UiInput.h"
#include "core/GameWindowIds.h"

#include <array>
#include <cstring>
#include <memory>

struct MarketUiSnapshot {

    MarketUiSnapshot()
    {
        std::memcpy(m_Windows, g_GameWindows, sizeof m_Windows);
        std::memcpy(m_Stack, g_WindowStack, sizeof m_Stack);
        std::memcpy(m_Selected, g_SelectedPropertyEntry, sizeof m_Selected);
        std::memcpy(m_Options, g_OptionTable, sizeof m_Options);
        std::memcpy(m_Profiles->data(), g_CompanyProfiles, sizeof g_CompanyProfiles);

        CopyWindowDefaults();
        g_InGameUi = 1;
        ShowGameWindow(kMenuBarWindow, 1);
        g_GameHooks.PostGameMessage = PostGameMessage;
        g_GameHooks.IsMapConstructionMode = nullptr;
        g_MapConstructionMode = 0;
        g_SandboxMode = 0;
        g_OptionTable[kOptionStockCommentary].flag = 0;
        g_OptionTable[kOptionPropertyColours].flag = 0;
        std::memset(g_TimeSpeed.PauseFlags, 0, sizeof g_TimeSpeed.PauseFlags);
        ClearGameMessages();
        g_MessageQueue.textSlot = GameTextSlot{};
        g_GuideList = {0, 0, 0, 1};
        g_UiCommand = 0;
        g_HeldPart = 0;
        g_PrevHeldPart = 0;
        g_StockListRows = g_LoanListRows = g_PropertyListRows = 10;
        g_ReportPage = g_MarketPage = 0;
        ResetMarketPageView();

        std::memset(&g_Finance, 0, sizeof g_Finance);
        std::memset(g_StockRecords, 0, sizeof g_StockRecords);
        std::memset(g_LoanRecords, 0, sizeof g_LoanRecords);
        g_MoneyTier = MoneyTierState{};
        g_StockPage = StockPageState{};
        g_LoanPage = LoanPageState{};
        for (int i = 0; i < kStockCount; ++i)
            g_StockRecords[i].Price = 1'000;
    }
    MarketUiSnapshot(const MarketUiSnapshot&) = delete;
    MarketUiSnapshot& operator=(const MarketUiSnapshot&) = delete;
    ~MarketUiSnapshot()
    {
        std::memcpy(g_GameWindows, m_Windows, sizeof m_Windows);
        std::memcpy(g_WindowStack, m_Stack, sizeof m_Stack);
        g_ActiveWindow = m_Active;
        g_ActiveMenuWindow = m_ActiveMenu;
        std::memcpy(g_SelectedPropertyEntry, m_Selected, sizeof m_Selected);
        std::memcpy(g_OptionTable, m_Options, sizeof m_Options);
        std::memcpy(g_CompanyProfiles, m_Profiles->data(), sizeof g_CompanyProfiles);
        g_MessageQueue = *m_Queue;
        g_GameHeader = *m_Header;
        g_NearbyPropertyList = m_Nearby;
        g_RealEstateCategory = m_Category;
        g_GuideList = m_Guide;
        g_MapConstructionMode = m_Construction;
        g_SandboxMode = m_Sandbox;
        g_InGameUi = m_InGame;
        g_TimeSpeed = m_Speed;
        g_GameHooks = m_Hooks;
        g_TextInputTarget = m_Target;
        g_TextInputMaxChars = m_MaxChars;
        g_UiCommand = m_Command;
        g_HeldPart = m_Held;
        g_PrevHeldPart = m_PrevHeld;
        g_StockListRows = m_Rows[0];
        g_LoanListRows = m_Rows[1];
        g_PropertyListRows = m_Rows[2];
        g_ReportPage = m_Pages[0];
        g_MarketPage = m_Pages[1];
        g_StockTradeMode = m_Pages[2];
        g_StockListTop = m_Pages[3];
        g_LoanListTop = m_Pages[4];
        g_PropertyListTop = m_Pages[5];
    }

    // The advisor message at the front of the queue as group x 64 + id, or
    // -1 when none is queued.
    static int FrontMessage()
    {
        const GameMessageSlot& front = g_MessageQueue.entries[0];
        return front.active ? front.group * 64 + front.id : -1;
    }

    // One frame's command through the interface's dispatch, as the input
    // step leaves it in g_UiCommand.
    static void Press(int command)
    {
        g_UiCommand = command;
        DispatchUiCommand(command, true);
        g_UiCommand = 0;
    }

private:

    FinanceSnapshot m_Finance;
    GameWindowRecord m_Windows[kGameWindowCount];
    int32_t m_Stack[kGameWindowCount];
    int32_t m_Active = g_ActiveWindow;
    int32_t m_ActiveMenu = g_ActiveMenuWindow;
    int32_t m_Selected[kPropertyCategoryCount];
    GameOptionEntry m_Options[kGameOptionCount];
    std::unique_ptr<std::array<CompanyProfile, kCompanyProfileCount>> m_Profiles =
        std::make_unique<std::array<CompanyProfile, kCompanyProfileCount>>();
    std::unique_ptr<GameMessageQueue> m_Queue = std::make_unique<GameMessageQueue>(g_MessageQueue);
    std::unique_ptr<GameHeader> m_Header = std::make_unique<GameHeader>(g_GameHeader);
    NearbyPropertyListState m_Nearby = g_NearbyPropertyList;
    int32_t m_Category = g_RealEstateCategory;
    GuideListRequest m_Guide = g_GuideList;
    int32_t m_Construction = g_MapConstructionMode;
    int32_t m_Sandbox = g_SandboxMode;
    int m_InGame = g_InGameUi;
    TimeSpeedState m_Speed = g_TimeSpeed;
    GameHooks m_Hooks = g_GameHooks;
    char16_t* m_Target = g_TextInputTarget;
    int32_t m_MaxChars = g_TextInputMaxChars;
    int m_Command = g_UiCommand;
    int m_Held = g_HeldPart;
    int m_PrevHeld = g_PrevHeldPart;
    int m_Rows[3] = {g_StockListRows, g_LoanListRows, g_PropertyListRows};
    int32_t m_Pages[6] = {g_ReportPage,   g_MarketPage,  g_StockTradeMode,
                          g_StockListTop, g_LoanListTop, g_PropertyListTop};
};
