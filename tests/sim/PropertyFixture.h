#pragma once
// The structure world over a flat level-2 terrain (StructureWorldTest) with
// the land, property and area-statistics records cleared, the business
// climate fixed (neutral index, set periods so no new seed is drawn), the
// accounts cleared and a fixed date and weather; everything is put back
// afterwards.
#include "../world/StructureWorldFixture.h"
#include "core/GameClockState.h"
#include "platform/PlatRand.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/BusinessClimate.h"
#include "sim/LandPrice.h"
#include "sim/NearbyPropertyList.h"
#include "sim/Prices.h"
#include "sim/PropertyTable.h"
#include "sim/SimTicks.h"
#include "sim/StructPriceTable.h"
#include "core/Weather.h"
#include "support/SimClockSnapshot.h"

#include <cstring>

class PropertyWorldTest : public StructureWorldTest {
protected:
    void SetUp() override
    {
        StructureWorldTest::SetUp();
        m_Clock.Take();
        m_Climate = g_BusinessClimate;
        m_BonusSource = g_ClimateBonusSource;
        m_Prices = g_PriceServices;
        m_Finance = g_Finance;
        ClearPropertyWorld();
        g_BusinessClimate = BusinessClimateState{0, 200, 1'500, 9'000, 0};
        g_ClimateBonusSource = nullptr;
        g_PriceServices.GetLandPrice = GetLandPrice;
        g_PriceServices.GetBuildPrice = GetStructBuildPrice;
        std::memset(&g_Finance, 0, sizeof(g_Finance));
        g_Weather.Kind = kWeatherCloudy;
        SetDate(2008, 6, 15, 12);
    }
    void TearDown() override
    {
        ClearPropertyWorld();
        g_BusinessClimate = m_Climate;
        g_ClimateBonusSource = m_BonusSource;
        g_PriceServices = m_Prices;
        g_Finance = m_Finance;
        m_Clock.Restore();
        StructureWorldTest::TearDown();
    }

    static void ClearPropertyWorld()
    {
        std::memset(g_PropertyTable, 0, sizeof(g_PropertyTable));
        std::memset(g_LandPriceTable, 0, sizeof(g_LandPriceTable));
        ResetLandPriceRow();
        ResetPropertyPass();
        ResetAreaStats();
        g_PortList = PortListState{};
        g_AirportCell = AirportCellState{};
        g_NearbyPropertyList = NearbyPropertyListState{};
        g_RealEstateCategory = 0;
    }
    static void SetDate(int year, int month, int day, int hour, int minute = 0)
    {
        GameDate.Year = year;
        GameDate.Month = month;
        GameDate.Day = day;
        GameDate.Hour = hour;
        GameDate.Minute = minute;
    }
    // Marks the column as the company's.
    static void Own(int x, int y) { g_CellFlagTable[StructColumnOffset(x, y)] |= kCellOwnedFlag; }

private:
    SimClockSnapshot m_Clock;
    BusinessClimateState m_Climate{};
    int32_t (*m_BonusSource)() = nullptr;
    PriceServices m_Prices;
    FinanceBlock m_Finance{};
};
