#pragma once
// The icons of the twelve menu buttons of the menu bar: a small picture of
// what each menu opens, drawn from shapes (no key opens a menu, so they
// carry no letters).
#include "GenTga.h"

// Menu k as the menu bar orders them: 0 file, 1 reports, 2 trains,
// 3 timetables, 4 rails, 5 stations, 6 construction, 7 terrain editing,
// 8 projects, 9 market, 10 options, 11 help. 48 x 48, drawn at half size.
GenImage UiPaintMenuIcon(int k);
