#pragma once
// The commands of the report windows (22 city, 23 company, 24 management,
// 25 balance sheet) while one of them is the active window: the four tabs
// that switch between the reports in place, the close key, renaming the
// city and the company through the text input, and the balance sheet's
// year arrows.
//
// Renaming is refused once the game is over. The balance sheet goes back
// one year only while the older year's record holds data (its capital is
// not 0) and never further than the 30 records kept; it goes forward no
// further than the current year.

// The dispatch's step for the active windows 22 to 25. True when the
// command acted and the frame's dispatch ends there.
bool HandleReportWindowCommand(int command);
