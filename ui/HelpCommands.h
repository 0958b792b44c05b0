#pragma once
#include <cstdint>
#include <string>

// The commands of the help menu (window 21): the manual, the home page, the
// staff roll and the version information, and the menu's close button.
// They act whenever the help menu is open, after the other windows' command
// sections.

constexpr int kCmdHelpManual = 356;
constexpr int kCmdHelpHomePage = 357;
constexpr int kCmdHelpStaff = 358;
constexpr int kCmdHelpVersion = 359;

// The manual is this file beside the program; without it the manual button
// opens nothing.
constexpr char kHelpManualFileName[] = "README.md";
// The home page the home-page button opens.
constexpr char kHelpHomePageAddress[] = "https://dovrin.example.org/";

// The help menu's chosen entry: -1 when the menu opens, then 0..3 for the
// last of the four buttons clicked (manual, home page, staff, version).
extern int32_t g_HelpPage;

// Opens a local file or a web page in the desktop's own program; true when
// that program was started. Null while the program has no desktop to hand
// things to: the manual and home-page buttons then open nothing.
extern bool (*g_pfnShellOpen)(const std::string& target);

// The path of the manual to open, or an empty text when there is none.
std::string GetHelpManualPath();

// The help menu's commands while it is open: 356..359 choose the entry
// (356 opens the manual, 357 the home page, 358 starts the staff roll),
// 465 closes the menu and writes the system settings. True when the
// dispatch ends here (356, 357 and 465); the staff and version buttons let
// it go on.
bool HandleHelpCommand(int command);
