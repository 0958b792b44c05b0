#pragma once

// Window 20, the options: under the menu bar, a grid of category buttons
// (eight in a game, nine in map construction), the options of the shown
// category one per row with a check box, and at the bottom the button that
// resets every option. An option that depends on another is indented, and
// dimmed while that one is off. The confirmation of the reset (window 48)
// stands directly under the list. What a click does is the command
// handler's (ui/GameOptionsApply.h).

// Categories shown: 8 in a game, 9 in map construction.
int GetOptionCategoryCount(bool mapConstruction);

// The window's parts: the category tabs (a click on tab k gives command
// 344 + k) and the check mark of the rows.
constexpr int kOptionsFirstCategoryPart = 344;
constexpr int kOptionsCheckMarkPart = 354;

// One listed row of a category.
struct OptionRow {
    int Option;   // the option number, 0..116
    int Indent;   // 12 for an option that depends on another, else 0
    bool Dimmed;  // the option it depends on is off
    bool Checked; // the option is on
};
constexpr int kOptionRowsMax = 13;
struct OptionRows {
    OptionRow Rows[kOptionRowsMax];
    int Count;
};
// The rows of category `category` in the given mode: the options of the
// category that the mode lists and that are in use, in number order.
OptionRows GetOptionRows(int category, bool mapConstruction);

// The list's top below the window's position for `categoryCount` category
// buttons, and the reset button's top below it for `rowCount` rows.
int GetOptionListTop(int categoryCount);
int GetOptionListBottom(int categoryCount, int rowCount);

// One frame of window 20: places the window and the confirmation, draws the
// category buttons, the rows of the shown category (g_OptionPage) and, while
// no confirmation is open, the reset button; records the option of each row
// for the next frame's clicks (g_OptionRowMap).
void DrawOptionsWindow(int x, int y, int alpha);

