#pragma once
// The icons of the menu bar: the twelve menu buttons and the nine tool
// buttons, each a small picture of what the button opens or switches, drawn
// from shapes (no key opens a menu or a tool by its number, so they carry no
// letters or digits).
#include "GenTga.h"

// Menu k as the menu bar orders them: 0 file, 1 reports, 2 trains,
// 3 timetables, 4 rails, 5 stations, 6 construction, 7 terrain editing,
// 8 projects, 9 market, 10 options, 11 help. 48 x 48, drawn at half size.
GenImage UiPaintMenuIcon(int k);

// Tool button k as the tool bar orders them: 0 satellite map, 1 camera grip,
// 2 grid, 3 target panel, 4 north up, 5 hide the interface, 6 height cut,
// 7 train tracking, 8 timer; drawn over the button's 48 x 48 plate.
void UiPaintToolPictogram(GenImage& image, int k);
