#pragma once
// The money of the company's facilities: the hourly upkeep of the ports and
// the airport, the airport's gate income, the factories' operating and
// production costs and the freight money of material moved in and out of
// factories, ports and material yards. Each charge also moves the profit
// figures of the facility's property record (units of 10,000); a facility
// the company owns books the amount into its facility balance, its account
// category and cash.
#include <cstdint>

// Hourly upkeep of the port at (x, y): 10,000; cost 1 when company-owned.
void ChargePortUpkeep(int x, int y);
// Hourly upkeep of the airport the area statistics found: 50,000; cost 2
// when company-owned. Nothing while there is no airport.
void ChargeAirportUpkeep();
// The hourly step: every port of the port list, then the airport.
void ChargeAllPortUpkeep();
// Gate income of `units` visitor units at the airport: units x 100,000;
// income 2 when company-owned. Returns the amount.
int64_t CollectAirportIncome(int units);

// A factory of size 0..2 whose owner cell is (x, y, level): the hourly
// operating cost and the cost of one produced unit; cost 4 when the
// factory is the company's. Returns the amount.
int64_t ChargeFactoryOperatingCost(int size, int x, int y, int level);
int64_t ChargeMaterialUnitCost(int size, int x, int y, int level);

// Material units taken from (load) or put into (unload) the structure at
// (x, y, level) by a request whose storage code is `action`: 0 any storage,
// 1 a port's own yard (the water craft), 2 material yards only (the
// construction sites: no money moves), 3 the development's purchase from
// material yards.
void BookMaterialLoad(int action, int units, int x, int y, int level);
void BookMaterialUnload(int action, int units, int x, int y, int level);
