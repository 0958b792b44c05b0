#pragma once
#include <cstdint>

// Window 42, the register-new-game page of map construction: the map being
// built is registered as a new game that players can later start. The form
// edits the game's names, description, capital, start date and start
// weather and shows the map's goal evaluation; the list mode shows the
// registered-game slots to register into. The page's parts are acted on by
// the command handler (names, dates, weather, the switch to the list, the
// register, delete and cancel buttons).

// The form's parts; a click on one gives the command of the same number.
constexpr int kRegisterNameParts[3] = {447, 448, 449}; // the game's, the city's and the company's name
constexpr int kRegisterFundsPart = 450;                // the capital drop-down box
constexpr int kRegisterYearPart = 451;                 // the start date's three boxes
constexpr int kRegisterMonthPart = 452;
constexpr int kRegisterDayPart = 453;
constexpr int kRegisterWeatherPart = 454;
constexpr int kRegisterDescriptionPart = 455;
constexpr int kRegisterListSwitchPart = 456; // to the list of registered games

// The slot list routines the page draws with (the slot list and its detail
// panel, the difficulty stars, the saving notice over a list row): those of
// the slot list (ui/windows/game/SlotList.h); the tests put recorders in.
// While an entry is null the page leaves that piece out.
struct RegisterPageSlotViews {
    // Rows of `window`'s list in `layout` (2: new games) from list index
    // `first` of `count` entries, top left at screen (x, y).
    void (*DrawSlotList)(int window, int layout, int first, int count, int x, int y, int alpha) = nullptr;
    // The panel of a slot or, in mode 3, of the game as it would be
    // registered; top left at screen (x, y).
    void (*DrawSlotDetailPanel)(int mode, int slot, int x, int y, int alpha) = nullptr;
    // grade + 1 stars ending at screen x on line y (vertical 0).
    void (*DrawDifficultyStars)(int x, int y, int alpha, int grade, int vertical) = nullptr;
    // The saving notice over the list row of the selected entry.
    void (*ShowSavingStatusAtRow)(int listX, int listY, int selectedRow, int firstRow) = nullptr;
};
extern RegisterPageSlotViews g_RegisterPageSlotViews;

// The page's widths: L, the width of the form's boxes, and P, the left edge
// of its right-hand column.
struct RegisterPageLayout {
    int BoxWidth;
    int RightColumn;
};
RegisterPageLayout GetRegisterPageLayout();

// The window 42 texts of the goal rows (assets, flat land, development,
// difficulty) for the current map: EvaluateGoals and the goal grade run
// first, as the page does every frame.
struct RegisterGoalWords {
    int Items[4];
    int32_t Grade;
};
RegisterGoalWords EvaluateRegisterGoalWords();

// The texts of the three start-date buttons for a date: year "%04d", the
// month's short name and a blank, day "%02d". A month or day out of range
// counts as 1.
struct RegisterDateTexts {
    char16_t Year[16];
    char16_t Month[8];
    char16_t Day[8];
};
RegisterDateTexts FormatRegisterDate(int32_t year, int32_t month, int32_t day);

// One frame of window 42: places the page under the menu bar, gives the
// weather plan the start weather, then draws the form or the list.
void DrawRegisterPage(int x, int y, int alpha);
