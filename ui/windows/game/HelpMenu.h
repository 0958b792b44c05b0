#pragma once
// Window 21, the help menu: the drop-down of the menu bar's last button, a
// framed column of text buttons for the manual, the home page, the staff
// roll (only once the company's funds have reached one trillion yen) and
// the version information. The button of the chosen entry (g_HelpPage) is
// drawn on the selected plate; while the version entry is chosen a box
// under the buttons shows the program's name and version. What a click
// does is the command handler's (ui/HelpCommands.h).
#include <string>

struct HelpMenuRow {
    int Part;
    int LabelItem; // item of window 21's texts
    bool Selected;
};
constexpr int kHelpMenuMaxRows = 4;
struct HelpMenuRows {
    HelpMenuRow Rows[kHelpMenuMaxRows];
    int Count;
};

// The buttons shown now, top to bottom, from the milestone and g_HelpPage.
HelpMenuRows GetHelpMenuRows();

// "<name>   Version <version>" (three blanks before "Version"); empty when
// the version is empty.
std::u16string FormatVersionText(const char* name, const char* version);
// The version text of this program, as the build names it; empty when the
// build gave no version.
std::u16string GetProgramVersionText();

// One frame of window 21: places the window under the menu bar, draws the
// frame, the buttons and, for the version entry, the version box.
void DrawHelpMenu(int x, int y, int alpha);
