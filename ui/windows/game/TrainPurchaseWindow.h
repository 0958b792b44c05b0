#pragma once
// Window 35, train purchase: drawn as a wide train window (it takes the
// train window's place under the menu bar and shows the train window's
// heading). On the left the scrolling list of the train types that may be
// bought (g_TrainTypeList, one 30-pixel row a type with its icons, its name
// and a second line that follows the sort mode), the scroll bar, the sort
// button, the buy button (only while the train slot chosen in the train
// list is free, or none is chosen) and the cancel button; on the right the
// details box of the chosen type with the formation drop-down box and the
// price, the type's large picture and, under it, the comment window (53)
// with the type's description. The window keeps no state of its own; every
// frame it writes the price of the chosen formation into g_BuildCostTotal,
// which the buy command charges.
#include <cstdint>
#include <string>
#include <vector>

// Interface parts of the window.
constexpr int kTrainPurchaseFormationPart = 444; // the car-count drop-down box
constexpr int kTrainPurchaseSortPart = 445;

// The list shows at least 14 and at most 30 rows (g_TypeListRows).
constexpr int kTrainPurchaseMinRows = 14;
constexpr int kTrainPurchaseMaxRows = 30;

// The details show the highest occupancy of classes 0..8: the class's
// capacity rate (kTrainCapacityRates, trains/TrainPoses.h).
constexpr int kTrainPurchaseClassCount = 9;

// The high-speed types (class 5 with an id below 206) run on a line of
// their own: type 99 on the maglev line, the others on the high-speed line.
constexpr int kHighSpeedTrainClass = 5;
constexpr int kMaglevTrainType = 99;
bool IsLineBoundTrainType(int typeId);
// For a line-bound type whether its line is open (g_CityStats.LineOpen);
// true for every other type.
bool IsTrainTypeLineOpen(int typeId);

// One row of the type list as the next frame draws it.
struct TrainPurchaseRow {
    int Part = 0;        // 471 + row
    int Top = 0;         // window-relative
    int TypeId = -1;
    // The type is not offered at all (negative status): the row stays
    // empty and takes no click.
    bool Empty = false;
    bool Chosen = false; // the type chosen for purchase
    // The name is drawn at alpha / NameDivisor, the icons at alpha /
    // IconDivisor.
    int NameDivisor = 1;
    int IconDivisor = 1;
    std::u16string Name;
    std::u16string SecondLine; // by the sort mode
    int SecondLineX = 0;       // window-relative
    int SecondLineY = 0;
};

// What the window shows this frame.
struct TrainPurchaseWindowView {
    int Rows = kTrainPurchaseMinRows; // rows the list has room for
    int FirstRow = 0;
    int Count = 0;                    // types listed
    std::vector<TrainPurchaseRow> ListRows; // the drawn rows, top first

    // The chosen type and its details.
    int ChosenType = -1;
    std::u16string ClassText;
    std::u16string Name;
    int NameShift = 0;       // 7 after ")", 14 after a full-width ")" or "."
    int CruiseSpeed = -1;
    int Cars = -1;           // the formation length stored for the type
    bool Passenger = false;
    int Capacity = -1;
    int MaxOccupancy = -1;   // -1 for a type outside the class table
    int64_t Price = -1;

    int SortMode = 0;
    int SortLabelItem = 25;  // window text item of the sort button
    bool BuyButton = false;
    int SortTop = 0;         // window-relative tops of the buttons
    int BuyTop = 0;
    int CancelTop = 0;
};

// The view of the current state, as the next frame draws it.
TrainPurchaseWindowView GetTrainPurchaseWindowView();

// One frame of window 35: places windows 35 and 12 under the menu bar and
// window 53 under the picture, writes the price into g_BuildCostTotal,
// draws the frame, the details, the picture, the list and the buttons and
// registers the parts.
void DrawTrainPurchaseWindow(int x, int y, int alpha);
