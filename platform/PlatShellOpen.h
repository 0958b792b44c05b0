#pragma once
#include <string>

// Hands a local file or a web page to the desktop's opener (xdg-open), the
// way a user double-clicks a document: the file opens in its program, the
// address in the browser. The opener is started directly with an argument
// vector, never through a shell, and is not waited for.
//
// Only two kinds of target are passed on: an absolute path of an existing
// regular file, and an address that starts with "https://". Anything else
// (a relative path, a missing file, a text that starts with '-' or holds a
// control character) is refused, so a target can never read as an option of
// the opener or reach it as more than one argument.

// Starts the opener on `target`; true when it was started. A refused
// target, or an opener that cannot be started (xdg-open not installed),
// gives false and nothing else happens.
bool PlatShellOpen(const std::string& target);
// The same with another opener program (a name looked up on PATH, or a
// path).
bool PlatShellOpenWith(const char* opener, const std::string& target);

// Whether PlatShellOpen passes `target` on.
bool PlatIsShellOpenTarget(const std::string& target);

// The absolute path of the file `name` in the folder that holds the running
// program, or an empty text when there is no such regular file.
std::string PlatFileBesideProgram(const std::string& name);
