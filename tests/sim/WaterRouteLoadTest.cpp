// After a game is loaded every water craft starts its route field again:
// the fields are not saved, so a search left half done by the game before
// must not go on over the new map.
#include "support/GameDataFixture.h"

#include "ui/GameSetup.h"
#include "sim/EventSlot.h"
#include "sim/WaterRoute.h"

#include <gtest/gtest.h>

class WaterRouteLoadTest : public GameDataTest {};

TEST_F(WaterRouteLoadTest, LoadedGameStartsEveryWaterFieldAgain)
{
    const EventSlot before = g_EventSlots[3];
    for (int slot = 0; slot < kWaterFieldSlots; ++slot) {
        g_WaterFieldSearch[slot].Step = 40 + slot;
        g_EventSlots[slot].HarbourState = kHarbourSailing;
    }
    OnGameLoaded();
    for (int slot = 0; slot < kWaterFieldSlots; ++slot) {
        EXPECT_EQ(g_WaterFieldSearch[slot].Step, 0) << slot;
        EXPECT_EQ(g_EventSlots[slot].HarbourState, kHarbourPreparing) << slot;
    }
    EXPECT_EQ(g_EventSlots[3].Active, before.Active);
}
