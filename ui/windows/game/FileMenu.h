#pragma once

// Window 10, the file menu: the drop-down of the menu bar's first button, a
// framed column of text buttons that open the file pages (windows 36 to
// 42). Game mode and map-construction mode have their own rows; the row
// whose page is open is drawn on the selected plate. What a click does is
// the command handler's.

// One row of the menu: its part, its label (item of window 10's texts) and
// whether its page is open.
struct FileMenuRow {
    int Part;
    int LabelItem;
    bool Selected;
};
constexpr int kFileMenuMaxRows = 6;
struct FileMenuRows {
    FileMenuRow Rows[kFileMenuMaxRows];
    int Count;
};

// The rows of the current mode (g_MapConstructionMode) with their selection
// from the open pages and g_NewGameSource.
FileMenuRows GetFileMenuRows();

// One frame of window 10: places the window under the menu bar, draws the
// frame and one text button per row.
void DrawFileMenu(int x, int y, int alpha);
