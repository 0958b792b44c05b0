#pragma once
// The built-in interface part table behind g_UiParts (ui/UiPart.h).
#include "ui/UiPart.h"

// The plates that the windows stretch under their rows, tabs and headers.
constexpr int kPartHeaderStrip = 619;   // the lists' header strip
constexpr int kPartButtonPlate = 620;   // a text button's plate
constexpr int kPartSelectedPlate = 621; // the plate of the selected button
constexpr int kPartStripPlate = 623;    // the first of the three plates: a strip
constexpr int kPartBarPlate = 624;      // the second: a bar
constexpr int kPartBoxFrame = 629;      // the frame of a box
// The plates are 17 high, and so are the rows of the lists and menus drawn on them.
constexpr int kPlateRowHeight = 17;

// The built-in record of a part (part 0's for an id outside 0..669): what
// g_UiParts holds at start, before the widgets write layouts and states.
const UiPart& GetUiPartDefault(int part);
