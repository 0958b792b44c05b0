#pragma once
// Keeps what the world load's install of the land, property and area
// economy (InstallPropertyEconomy) writes, and puts it back when it goes: the
// game hooks, the periodic steps, the price, accounts and factory services,
// the climate bonus source, and the factory scan when there was none.
#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "sim/Accounts.h"
#include "sim/BusinessClimate.h"
#include "sim/Prices.h"
#include "sim/PropertyFactoryProduction.h"
#include "sim/SimTicks.h"

class PropertyEconomyKeeper {
public:
    PropertyEconomyKeeper()
        : m_Hooks(g_GameHooks), m_Slots(g_SimTickSlots), m_Prices(g_PriceServices), m_Accounts(g_AccountsServices),
          m_Factory(g_FactoryProductionServices), m_Climate(g_ClimateBonusSource), m_HadScan(g_pFactoryScan != nullptr)
    {
    }
    ~PropertyEconomyKeeper()
    {
        g_GameHooks = m_Hooks;
        g_SimTickSlots = m_Slots;
        g_PriceServices = m_Prices;
        g_AccountsServices = m_Accounts;
        g_FactoryProductionServices = m_Factory;
        g_ClimateBonusSource = m_Climate;
        if (!m_HadScan)
            FreeFactoryScan();
    }
    PropertyEconomyKeeper(const PropertyEconomyKeeper&) = delete;
    PropertyEconomyKeeper& operator=(const PropertyEconomyKeeper&) = delete;

private:
    GameHooks m_Hooks;
    SimTickSlots m_Slots;
    PriceServices m_Prices;
    AccountsServices m_Accounts;
    FactoryProductionServices m_Factory;
    int32_t (*m_Climate)();
    bool m_HadScan;
};
