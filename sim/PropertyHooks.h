#pragma once
// Installs the land, property, area-statistics and real-estate list
// functions where the rest of the program reaches them: the game hooks, the
// periodic-step slots and the services the accounts and the prices read.
void InstallPropertyEconomy();
