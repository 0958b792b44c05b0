// What the world load's install of the land, property and area economy puts
// where the rest of the program reaches it, as far as the structure price
// table goes: the construction sites' material per stage, the night-light
// colours of the map scene and the new game's track milestone.
#include "sim/PropertyHooks.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/BusinessClimate.h"
#include "sim/Prices.h"
#include "sim/PropertyFactoryProduction.h"
#include "sim/SimTicks.h"
#include "core/NightColors.h"
#include "sim/StructPriceTable.h"
#include "render/MapSceneItems.h"

#include <gtest/gtest.h>

class PropertyHooksTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_Hooks = g_GameHooks;
        m_Slots = g_SimTickSlots;
        m_Prices = g_PriceServices;
        m_Accounts = g_AccountsServices;
        m_Factory = g_FactoryProductionServices;
        m_Climate = g_ClimateBonusSource;
        m_City = g_CityStats;
        m_HadScan = g_pFactoryScan != nullptr;
        g_GameHooks = GameHooks{};
    }
    void TearDown() override
    {
        g_GameHooks = m_Hooks;
        g_SimTickSlots = m_Slots;
        g_PriceServices = m_Prices;
        g_AccountsServices = m_Accounts;
        g_FactoryProductionServices = m_Factory;
        g_ClimateBonusSource = m_Climate;
        g_CityStats = m_City;
        if (!m_HadScan)
            FreeFactoryScan();
    }

private:
    GameHooks m_Hooks;
    SimTickSlots m_Slots;
    PriceServices m_Prices;
    AccountsServices m_Accounts;
    FactoryProductionServices m_Factory;
    int32_t (*m_Climate)() = nullptr;
    CityStatsState m_City{};
    bool m_HadScan = false;
};

TEST_F(PropertyHooksTest, TheInstallAnswersFromThePriceTable)
{
    InstallPropertyEconomy();
    GameHooks& h = g_GameHooks;
    ASSERT_NE(h.GetStageMaterialNeed, nullptr);
    ASSERT_NE(h.GetStructNightColorIndex, nullptr);

    // A high-rise base's site takes 35 units a stage, a super-high-rise
    // base's 50.
    EXPECT_EQ(h.GetStageMaterialNeed(19, 0), 35);
    EXPECT_EQ(h.GetStageMaterialNeed(20, 0), 50);
    for (int kind : {11, 17, 19, 20, 23})
        for (int index = 0; index < 6; ++index)
            EXPECT_EQ(h.GetStructNightColorIndex(kind, index), GetStructNightColorIndex(kind, index));
    EXPECT_NE(h.GetStructNightColorIndex(11, 0), h.GetStructNightColorIndex(17, 0));
    // The map scene lights a house's windows and an office's in different
    // colours of the night colour table.
    EXPECT_EQ(GetStructNightColor(11, 0), GetNightColor(GetStructNightColorIndex(11, 0)));
    EXPECT_EQ(GetStructNightColor(17, 0), GetNightColor(GetStructNightColorIndex(17, 0)));
    EXPECT_NE(GetStructNightColor(11, 0), GetStructNightColor(17, 0));
}
