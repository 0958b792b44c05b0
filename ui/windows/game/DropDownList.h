#pragma once
// Window 61, the drop-down list of the game interface. A window's drop-down
// box, when clicked, makes the command dispatch fill the guide-list request
// (g_GuideList, ui/UiCommands.h: owner window, box part, current row, row
// count) and open window 61. Every frame the list is open it hangs its rows
// directly under the box: row i is interface part 512 + i, drawn as a row
// bar one box wide and 17 pixels high, with the row that holds the owner's
// current value marked and the row's value drawn on the bar. A click on a
// row reaches the dispatch as command 512 + i, which applies the value and
// closes the list. The list draws no title and no frame of its own.
//
// Some lists take their row count and current row as the opener stored
// them; the others work both out again every frame from the owner's
// setting and write them back into g_GuideList, so that they follow a
// change of the setting at once.
#include "ui/UiNumbers.h"

#include <cstdint>
#include <vector>

// Parts 512..571: no list has more rows.
constexpr int kDropDownMaxRows = 60;

// The loan amounts of the bank's list and the starting funds of the
// register-new-game page's list, in yen.
constexpr int kLoanAmountRows = 10;
constexpr int kStartCapitalRows = 20;
extern const int64_t g_LoanAmountTable[kLoanAmountRows];
extern const int64_t g_StartCapitalTable[kStartCapitalRows];

// How a row shows its value.
enum class DropDownValueKind {
    Money,  // an amount in yen, in the money format
    Count,  // a count or level in the money format, not divided by the
            // language's money divisor
    Number, // a plain number, right-aligned
    Text,   // a text of the language's text sets
};

struct DropDownRow {
    int Part = 0;
    // The bar: screen position (before the draw offset) and width.
    int X = 0;
    int Y = 0;
    int Width = 0;
    bool Marked = false;
    DropDownValueKind Kind = DropDownValueKind::Count;
    int64_t Value = 0;
    const char16_t* Text = nullptr;
    // Where the value goes: x is the right edge, or the centre for
    // Alignment 1; y is the top.
    int TextX = 0;
    int TextY = 0;
    int Alignment = 2;
    int Size = 9;
    // The value at half the opacity (the bar as usual).
    bool HalfAlphaText = false;
};

struct DropDownLayout {
    // False when the owner and box pair has no list: nothing is drawn.
    bool Known = false;
    // Whether this frame worked out the row count and the current row (they
    // go back into g_GuideList) or took them as stored.
    bool Recomputed = false;
    int RowCount = 0;
    // The current value as the request keeps it: a row index, except for the
    // terrain level lists (the level) and the train purchase list (the
    // formation length).
    int Current = 0;
    std::vector<DropDownRow> Rows;
};

// The list of the open request, hung under the box rectangle (left, right,
// bottom; inclusive screen pixels) that the owner registered for its box.
DropDownLayout LayoutDropDownList(int boxLeft, int boxRight, int boxBottom);

// The texts that show a row's value, in the row text colour at the opacity.
UiTextPieces LayoutDropDownRowText(const DropDownRow& row, int alpha);

// The contents of window 61: takes the box's registered rectangle, puts
// window 61's record at (0, 0), writes back a recomputed row count and
// current row, and draws and registers the rows. The window's own position
// is not used.
void DrawDropDownList(int x, int y, int alpha);
