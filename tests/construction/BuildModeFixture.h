#pragma once
// The build tool's working world for its mode steps: the tool cursor's
// world (flat level-2 terrain, an empty grid, the camera on cell (100,
// 100)), the frame's command in a test variable, the refusal messages and
// the confirming clicks recorded, every build price 1,000 and the accounts
// with a known cash, no airport or port in the area statistics. Everything
// the steps change comes back afterwards, the area statistics and the
// real-estate list that a placement or removal brings up to date included.
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "sim/Accounts.h"
#include "sim/CostEstimate.h"
#include "sim/AreaStats.h"
#include "sim/NearbyPropertyList.h"
#include "sim/Prices.h"
#include "sim/SimTicks.h"
#include "support/KeptGlobals.h"
#include "world/AffectedCells.h"
#include "construction/BuildTool.h"
#include "construction/ToolCursorFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

struct BuildModeRecorder {
    static std::vector<std::pair<int, int>>& Messages()
    {
        static std::vector<std::pair<int, int>> messages;
        return messages;
    }
    static int& Clicks()
    {
        static int clicks = 0;
        return clicks;
    }
    static void Post(int group, int id, int displayMs)
    {
        EXPECT_EQ(displayMs, 7000);
        Messages().emplace_back(group, id);
    }
    static void Click() { ++Clicks(); }
    static int64_t Price(int, int) { return 1'000; }
};

// The real-estate category of the shops.
constexpr int kBuildModeShopCategory = 2;

class BuildModeTest : public ToolCursorTest {
protected:
    void SetUp() override
    {
        ToolCursorTest::SetUp();
        m_Finance = g_Finance;
        m_Tier = g_MoneyTier;
        m_Sandbox = g_SandboxMode;
        m_Prices = g_PriceServices;
        m_Estimate = g_CostEstimate;
        m_Total = g_BuildCostTotal;
        for (int t = 0; t < kStationTypeCount; ++t) {
            m_Platforms[t] = g_StationTypePlatforms[t];
            m_Lengths[t] = g_StationTypePlatformLength[t];
        }
        m_Kept.Keep(g_AreaStats, g_CityStats, g_PortList, g_AirportCell, g_YearlyValue, g_NearbyPropertyList,
                    g_RealEstateCategory, g_OptionTable[kOptionNearbySpiral]);

        // The accounts start empty: the tests read the costs they book.
        g_Finance = {};
        g_MoneyTier = {};
        g_SandboxMode = 0;
        g_PriceServices = {};
        g_PriceServices.GetBuildPrice = BuildModeRecorder::Price;
        g_CostEstimate = {};
        g_BuildCostTotal = 0;
        SetCash(1'000'000'000);
        BuildModeRecorder::Messages().clear();
        BuildModeRecorder::Clicks() = 0;
        g_GameHooks.PostGameMessage = BuildModeRecorder::Post;
        m_Interface = g_BuildToolInterface;
        g_BuildToolInterface.PlayClick = BuildModeRecorder::Click;
        g_BuildToolInterface.Command = &Command;
        g_GameHooks.ShowGameWindow = nullptr;
        g_CityStats.AirportCount = 0;
        g_AirportCell = AirportCellState{};
        g_PortList = PortListState{};
        // The real-estate list shows the shops of the whole map, row by row.
        g_NearbyPropertyList = NearbyPropertyListState{};
        g_RealEstateCategory = kBuildModeShopCategory;
        g_OptionTable[kOptionNearbySpiral].flag = 0;
        ClearAffectedCells();
        ClearSecondAffectedCells();
        Map.ToolCursorFlag = 1;
    }
    void TearDown() override
    {
        ClearAffectedCells();
        ClearSecondAffectedCells();
        for (int t = 0; t < kStationTypeCount; ++t) {
            g_StationTypePlatforms[t] = m_Platforms[t];
            g_StationTypePlatformLength[t] = m_Lengths[t];
        }
        g_BuildToolInterface = m_Interface;
        g_BuildCostTotal = m_Total;
        g_CostEstimate = m_Estimate;
        g_PriceServices = m_Prices;
        g_SandboxMode = m_Sandbox;
        g_MoneyTier = m_Tier;
        g_Finance = m_Finance;
        m_Kept.Restore();
        ToolCursorTest::TearDown();
    }

    static void SetCash(int64_t cash)
    {
        g_Finance.Years[0].Cash = cash;
        UpdateTotals();
    }
    static int64_t Cash() { return g_Finance.Years[0].Cash; }
    static const std::vector<std::pair<int, int>>& Messages() { return BuildModeRecorder::Messages(); }
    static int Clicks() { return BuildModeRecorder::Clicks(); }
    StructCell& At(int level, int x, int y) { return World.Grid->Cell(level, x, y); }
    // The real-estate list as the last rebuild left it, but for an entry of
    // (x, y) on level 2 that a rebuild drops unless the company owns a shop
    // there.
    static void StaleRealEstateEntry(int x, int y)
    {
        g_NearbyPropertyList.Entries[0] = NearbyPropertyEntry{1, static_cast<uint8_t>(x), static_cast<uint8_t>(y), 2};
    }
    // The cells of the real-estate list's entries.
    static std::vector<std::pair<int, int>> RealEstateListed()
    {
        std::vector<std::pair<int, int>> cells;
        for (const NearbyPropertyEntry& e : g_NearbyPropertyList.Entries)
            if (e.Valid)
                cells.emplace_back(e.X, e.Y);
        return cells;
    }

    // The frame's command as the interface hands it to the build tool.
    int Command = 0;

private:
    FinanceBlock m_Finance{};
    MoneyTierState m_Tier{};
    int32_t m_Sandbox = 0;
    PriceServices m_Prices{};
    CostEstimateState m_Estimate{};
    int64_t m_Total = 0;
    BuildToolInterface m_Interface{};
    int32_t m_Platforms[kStationTypeCount] = {};
    int32_t m_Lengths[kStationTypeCount] = {};
    KeptGlobals m_Kept;
};
