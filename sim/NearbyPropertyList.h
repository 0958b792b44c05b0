#pragma once
// The real-estate list: up to 50 of the company's properties of one
// category, either the first 50 of the map (option 68 off) or those around
// the camera's cell found by a square spiral (option 68 on). A rebuild
// scans at once; between rebuilds a scan of 512 cells per call refreshes
// the list in place.
#include <cstdint>

constexpr int kNearbyPropertyCapacity = 50;
constexpr int kNearbyPropertyMinRows = 9;
constexpr int kNearbyScanBudget = 512;
constexpr int kNearbyRebuildBudget = 65'536;

struct NearbyPropertyEntry {
    uint8_t Valid;
    uint8_t X;
    uint8_t Y;
    uint8_t Level;
};

struct NearbyPropertyListState {
    NearbyPropertyEntry Entries[kNearbyPropertyCapacity];
    int32_t ShownCount;
    int32_t Budget;
    int32_t RunLength;
    int32_t StepsLeft;
    int32_t WindowX[4];
    int32_t WindowY[4];
    int32_t CursorX;
    int32_t CursorY;
    int32_t Count;
    int32_t Direction; // 0 x + 1, 1 y + 1, 2 x - 1, 3 y - 1
    int32_t LastCameraX;
    int32_t LastCameraY;
};
extern NearbyPropertyListState g_NearbyPropertyList;

// The real-estate window's chosen category 0..11 (its commands set it).
extern int32_t g_RealEstateCategory;
// Set while a game start is pending; the refresh check then waits.
extern int32_t (*g_NearbyGameStartPending)();

void RebuildNearbyPropertyList();
void ScanNearbyProperties();
// The refresh check of the interface step (every 200 ms of frame time).
void UpdateNearbyPropertyList();

// Entry accessors; 0 for an index outside 0..49.
int32_t GetNearbyPropertyKind(int i);
int64_t GetNearbyPropertyValue(int i);
int64_t GetNearbyPropertyRevenue(int i);
int64_t GetNearbyPropertyExpense(int i);
int64_t GetNearbyPropertyProfit(int i);
int64_t GetNearbyPropertyOfferPrice(int i);
