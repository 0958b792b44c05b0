#pragma once

// The game-mode commands of the menu bar (window 1): the stop button, the
// opening and closing of the menu bar itself and the game-speed slider.
// They run while the game interface is on, after the menu buttons and the
// file pages have had the command.

constexpr int kCmdStopTime = 6; // the status bar's clock dial, a part of the same number
constexpr int kCmdMenuBarButton = 84;

// The stop button (command 6, also the * keys): flips the user's stop while
// no file page, event screen or wizard window is open. Dispatch goes on.
void HandleStopCommand(int command);
// The speed setting for the pointer at pointerX over the slider whose bar
// starts at barLeft; a held thumb snaps 9..11 to the normal speed 10.
int SpeedSettingFromPointer(int pointerX, int barLeft, bool thumbHeld);
// The slider's drag and the wheel over the slider or the clock.
void HandleTimeSpeedSlider();
// The menu bar's part of the dispatch: stop, opening the closed menu bar
// (commands 1 and 84), closing it (84), the speed slider. False when the
// dispatch ends here with 0 (the menu bar is closed).
bool HandleMenuBarCommands(int command);
