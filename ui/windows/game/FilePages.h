#pragma once

// The file pages of the game interface: each combines a slot list and a
// slot panel (SlotList.h) with its action buttons, under the file menu.
//   36 new map (map construction)      39 open a saved game or map
//   37 modify a registered new game    40 save the game or map
//   38 start a new game                41 quit
// Every frame a page places its own window, keeps its list's first row
// inside the list and, while the confirmation window (48) is open, shows no
// buttons and moves the confirmation onto its button row (page 40: onto the
// panel's place, in place of the panel).

void DrawNewMapPage(int x, int y, int alpha);
void DrawModifyRegisteredPage(int x, int y, int alpha);
void DrawNewGamePage(int x, int y, int alpha);
void DrawOpenPage(int x, int y, int alpha);
void DrawSavePage(int x, int y, int alpha);
void DrawQuitPage(int x, int y, int alpha);

// Where a page's content starts: the page's origin on the screen, the row
// offset below the file menu and the panel's distance from the origin.
struct FilePageLayout {
    int X = 0;
    int Y = 0;
    int RowOffset = 0;
    int PanelOffset = 0;
};
// The layout of page 36..41 this frame (from the margins, the screen, the
// game mode and whether the game interface is up).
FilePageLayout ComputeFilePageLayout(int window);
