#pragma once
// The train purchase window's world for its drawing and command tests: a
// catalogue of train types built from data file records, the purchase
// list built from it, a train table, the accounts and the line-open flags,
// all saved and put back around each test. Posted messages land in the
// message queue (the economy's notices too).
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "support/FinanceSnapshot.h"
#include "trains/TrainCatalogueFixture.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "trains/TrainTypeList.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/UiCommands.h"
#include "ui/windows/WindowContentsFixture.h"
#include "construction/BuildTool.h"

#include <cstring>
#include <memory>
#include <utility>
#include <vector>

class TrainPurchaseFixture : public WindowContentsFixture {
protected:
    // Every car of every test type costs this much and seats this many.
    static constexpr int64_t kCarPrice = 1'000'000;
    static constexpr int kCarCapacity = 100;

    struct PurchaseType {
        int32_t Id;
        int32_t Class = 0;
        int32_t TopSpeed = 130;
        int32_t Company = 0;
        int32_t Order = 0;
        int32_t MinCars = 1;
        int32_t MaxCars = 4;
        int32_t DefaultCars = 2;
    };

    void SetUp() override
    {
        WindowContentsFixture::SetUp();
        m_Finance = std::make_unique<FinanceSnapshot>();
        m_List = g_TrainTypeList;
        m_Status = g_TrainTypeStatus;
        m_AllowAll = g_AllowAllPurchases;
        m_City = g_CityStats;
        m_Construction = g_MapConstructionMode;
        m_Selected = g_SelectedTrain;
        std::memcpy(m_Marks, g_TrainMarks, sizeof m_Marks);
        m_Trains = g_pTrainOperation;
        m_Rows = g_TypeListRows;
        m_Cost = g_BuildCostTotal;
        m_Guide = g_GuideList;
        m_Sandbox = g_SandboxMode;
        m_Queue = std::make_unique<GameMessageQueue>(g_MessageQueue);
        m_Options[0] = g_OptionTable[kOptionTypeCommentary];
        m_Options[1] = g_OptionTable[kOptionReverseTrainList];
        m_Options[2] = g_OptionTable[kOptionDigitGrouping];

        g_InGameUi = 1;
        g_GameHooks.IsMapConstructionMode = nullptr;
        g_GameHooks.PostGameMessage = PostGameMessage;
        ResetTrainTypeStatus();
        g_AllowAllPurchases = 0;
        g_CityStats.LineOpen[0] = g_CityStats.LineOpen[1] = 0;
        g_MapConstructionMode = 0;
        g_TypeListRows = 14;
        g_BuildCostTotal = -7;
        g_GuideList = {0, 0, 0, 1};
        g_SandboxMode = 0;
        g_OptionTable[kOptionTypeCommentary].flag = 0;
        g_OptionTable[kOptionReverseTrainList].flag = 0;
        g_OptionTable[kOptionDigitGrouping].value = 3;
        std::memset(&g_Finance, 0, sizeof g_Finance);
        g_MoneyTier = MoneyTierState{};
        ClearGameMessages();
        g_MessageQueue.textSlot = GameTextSlot{};

        Trains = std::make_unique<CTrainOperation>();
        g_pTrainOperation = Trains.get();
        g_SelectedTrain = 0;
        std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
        g_TrainMarks[0] = 1;
        m_Catalogue = std::make_unique<::TrainCatalogueScope>();
    }
    void TearDown() override
    {
        m_Catalogue.reset();
        g_pTrainOperation = m_Trains;
        Trains.reset();
        g_TrainTypeList = m_List;
        g_TrainTypeStatus = m_Status;
        g_AllowAllPurchases = m_AllowAll;
        g_CityStats = m_City;
        g_MapConstructionMode = m_Construction;
        g_SelectedTrain = m_Selected;
        std::memcpy(g_TrainMarks, m_Marks, sizeof m_Marks);
        g_TypeListRows = m_Rows;
        g_BuildCostTotal = m_Cost;
        g_GuideList = m_Guide;
        g_SandboxMode = m_Sandbox;
        g_MessageQueue = *m_Queue;
        g_OptionTable[kOptionTypeCommentary] = m_Options[0];
        g_OptionTable[kOptionReverseTrainList] = m_Options[1];
        g_OptionTable[kOptionDigitGrouping] = m_Options[2];
        m_Finance.reset();
        WindowContentsFixture::TearDown();
    }

    // Registers the types in the catalogue; the purchase list is then built
    // afresh in sort mode `mode` with every type offered.
    void AddTypes(const std::vector<PurchaseType>& types, int mode = 0)
    {
        namespace off = TrainFileOffset;
        for (const PurchaseType& t : types) {
            TrainFileRecordBytes file;
            file.Word(off::Class, t.Class).Word(off::Company, t.Company).Word(off::Order, t.Order);
            file.Word(off::TopSpeed, t.TopSpeed).Word(off::MinCars, t.MinCars).Word(off::MaxCars, t.MaxCars);
            file.Word(off::DefaultCars, t.DefaultCars);
            for (int k = 0; k < 7; ++k)
                file.Word(off::Price + 4 * k, static_cast<int32_t>(kCarPrice)).Word(off::Capacity + 4 * k, kCarCapacity);
            const auto block = TrainRecordBlock({file});
            ASSERT_EQ((*m_Catalogue)->ParseTrainRecords(block.data(), t.Id, 1), 1) << t.Id;
        }
        RefreshTrainTypeStatus();
        BuildTrainTypeList(mode);
    }
    // The list as the test wants it, whatever the catalogue offers.
    static void SetList(const std::vector<int32_t>& ids, int32_t selected)
    {
        g_TrainTypeList.count = static_cast<int32_t>(ids.size());
        for (size_t i = 0; i < ids.size(); ++i)
            g_TrainTypeList.typeIds[i] = ids[i];
        g_TrainTypeList.selectedTypeId = selected;
        g_TrainTypeList.firstRow = 0;
    }
    static void Choose(int32_t typeId)
    {
        g_TrainTypeList.selectedTypeId = typeId;
        ClampTrainTypeSelection();
    }
    static void SetCash(int64_t cash)
    {
        g_Finance.Years[0].Cash = cash;
        UpdateTotals();
    }
    static int64_t Cash() { return g_Finance.Years[0].Cash; }
    // The train slot holds a train of that type.
    void Occupy(int slot, int typeId = 1)
    {
        Trains->slotType[slot] = static_cast<uint8_t>(typeId);
        Trains->typeId[slot] = static_cast<uint16_t>(typeId);
        Trains->formation[slot] = 2;
    }
    // The advisor message at the front of the queue as (group, id), or
    // (-1, -1) when none is queued.
    static std::pair<int, int> FrontMessage()
    {
        const GameMessageSlot& front = g_MessageQueue.entries[0];
        return front.active ? std::pair<int, int>{front.group, front.id} : std::pair<int, int>{-1, -1};
    }

    std::unique_ptr<CTrainOperation> Trains;

private:
    std::unique_ptr<::TrainCatalogueScope> m_Catalogue;
    std::unique_ptr<FinanceSnapshot> m_Finance;
    std::unique_ptr<GameMessageQueue> m_Queue;
    TrainTypeListState m_List{};
    TrainTypeStatusTables m_Status{};
    int32_t m_AllowAll = 0;
    CityStatsState m_City{};
    int32_t m_Construction = 0;
    int32_t m_Selected = 0;
    uint8_t m_Marks[60] = {};
    CTrainOperation* m_Trains = nullptr;
    int m_Rows = 0;
    int64_t m_Cost = 0;
    GuideListRequest m_Guide{};
    int32_t m_Sandbox = 0;
    GameOptionEntry m_Options[3]{};
};
