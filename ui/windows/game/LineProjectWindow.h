#pragma once
// Window 18, the trunk-line projects: the whole map as a picture on which
// the shown project's line is placed, with the two mode tabs, the plan's
// outline and budget, and the buttons that turn the plan and approve it.
// An approved project shows its construction status and, once complete,
// its completion date. While drawing, the window tests whether the plan can
// be built and estimates its budget after every change.
#include <string>

// The texts of the outline box: per row the window-text item of its label
// (0: the row is empty) and the value shown at the row's right end.
struct LineOutlineRow {
    int Item = 0;
    std::u16string Value;
};
struct LineProjectOutline {
    int BoxX = 0; // window-relative
    int BoxY = 0;
    LineOutlineRow Rows[6];
    // Row 5 shows the project's completion date (Value " -" when it is not
    // known).
    bool DateRow = false;
};
// The outline box of project `project` as the window shows it while the
// plan's buildable flag is `buildable`.
LineProjectOutline BuildLineProjectOutline(int project, int buildable);

// The grid label of a map cell: a letter 'A' + x / 32 and a digit
// '1' + y / 32.
std::u16string FormatLineGridLabel(int x, int y);

// One frame of window 18 with opacity alpha; the window places itself.
void DrawLineProjectWindow(int x, int y, int alpha);
