// What the world load's install of the land, property and area economy puts
// where the rest of the program reaches it, as far as the structure price
// table goes: the construction sites' material per stage, the night-light
// colours of the map scene and the new game's track milestone.
#include "sim/PropertyHooks.h"

#include "PropertyEconomyKeeper.h"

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
        m_City = g_CityStats;
        g_GameHooks = GameHooks{};
    }
    void TearDown() override { g_CityStats = m_City; }

private:
    PropertyEconomyKeeper m_Kept;
    CityStatsState m_City{};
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
