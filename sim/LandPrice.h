#pragma once
// The land price table: one price per map cell (index x x 256 + y) in units
// of 10,000, from the area value near the cell and the business climate.
#include <cstdint>

constexpr int kLandPriceCellCount = 256 * 256;
extern uint32_t g_LandPriceTable[kLandPriceCellCount];

// The price of cell (x, y) now.
uint32_t CalcLandPrice(int x, int y);
// The stored price of (x, y); 0 off the map.
uint32_t GetLandPrice(int x, int y);
void RebuildLandPriceTable();
// 256 prices from the row cursor: one row per call.
void UpdateLandPriceRow();
// Puts the row cursor back to (0, 0), its program-start place.
void ResetLandPriceRow();
