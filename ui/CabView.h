#pragma once

// Whether the cab view may run: 1 while windows 48 and 13 are both open, or
// one of windows 9, 54..59 is open, or pause flag 3 is raised; otherwise 1
// when the camera mode is the cab (2), the selected train is in use and
// placed and every tool window is closed; else 0.
int CanUseCabView();
