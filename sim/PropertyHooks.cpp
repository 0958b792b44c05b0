/*
 * Connects the property code to its callers by filling tables of function pointers, so those
 * callers need no direct link to it. The small adapters read the city statistics when called, so a
 * caller gets the current figure and not the one from installation. InstallPropertyEconomy must
 * run before anything relies on these pointers.
 */
#include "sim/PropertyHooks.h"

#include "core/GameHooks.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/BusinessClimate.h"
#include "sim/LandPrice.h"
#include "sim/NearbyPropertyList.h"
#include "sim/Prices.h"
#include "sim/PricesFacilities.h"
#include "sim/PropertyFactoryProduction.h"
#include "sim/PropertyTable.h"
#include "sim/SimTicks.h"
#include "sim/StructPriceTable.h"

namespace {

int64_t PropertyRailwayValue() { return g_CityStats.RailwayFacilityValue; }
int64_t PropertyPortValue() { return g_CityStats.PortValue; }
int64_t PropertyAirportValue() { return g_CityStats.AirportValue; }
int32_t PropertyTrackCount() { return g_CityStats.TrackCount; }
int64_t PropertyLandCount() { return g_CityStats.LandCount; }
int PropertyCollectAreaHook(int x, int y, int mode, int limit) { return CollectAreaAmount(x, y, mode, limit); }
// The coordinates are written even when the count is 0, so callers must look at the returned count
// before using them.
int PropertyAirportCellHook(int* x, int* y)
{
    *x = g_AirportCell.X;
    *y = g_AirportCell.Y;
    return g_CityStats.AirportCount;
}
void PropertyFactoryOperatingHook(int size, int x, int y, int level)
{
    ChargeFactoryOperatingCost(size, x, y, level);
}
void PropertyMaterialUnitHook(int size, int x, int y, int level) { ChargeMaterialUnitCost(size, x, y, level); }
} // namespace

// Only assigns pointers and resets the factory scan, so a second call changes no property records.
void InstallPropertyEconomy()
{
    GameHooks& h = g_GameHooks;
    h.ForceRecomputeAreaStats = ForceRecomputeAreaStats;
    h.CollectAreaAmount = PropertyCollectAreaHook;
    h.GetAirportCell = PropertyAirportCellHook;
    // The structure price table's other readers: the construction sites'
    // material per stage, the map scene's night-light colours and the new
    // game's track milestone.
    h.GetStageMaterialNeed = GetStageMaterialNeed;
    h.GetStructNightColorIndex = GetStructNightColorIndex;

    SimTickSlots& s = g_SimTickSlots;
    s.RecomputeAreaStats = RecomputeAreaStats;
    s.SmoothAreaPools = SmoothAreaPools;
    s.UpdatePropertyStats = UpdatePropertyStats;
    s.ScanNearbyProperties = ScanNearbyProperties;
    s.UpdateLandPriceRow = UpdateLandPriceRow;
    s.UpdateFactoryProduction = UpdateFactoryProduction;
    // UpdateFactoryProduction tolerates a missing scan state, so this order against the slot above
    // is free.
    InitFactoryScan();
    // Until these two are set, factories fill their yards without booking any cost.
    g_FactoryProductionServices.ChargeFactoryOperatingCost = PropertyFactoryOperatingHook;
    g_FactoryProductionServices.ChargeMaterialUnitCost = PropertyMaterialUnitHook;

    g_PriceServices.GetBuildPrice = GetStructBuildPrice;
    g_PriceServices.GetLandPrice = GetLandPrice;

    AccountsServices& a = g_AccountsServices;
    a.GetRailwayValue = PropertyRailwayValue;
    a.GetPortValue = PropertyPortValue;
    a.GetAirportValue = PropertyAirportValue;
    a.CalcPropertyAssetValue = CalcPropertyAssetValue;
    // This call also clears the pass state and the facility balances, so the accounts must read
    // those first if they need them.
    a.AgePropertyRecords = AgePropertyRecords;
    a.GetTrackCount = PropertyTrackCount;
    a.GetLandCount = PropertyLandCount;

    g_ClimateBonusSource = CalcAreaClimateBonus;
}
