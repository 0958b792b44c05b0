#pragma once
#include <cstdint>
#include <string>

// The program-wide error code: 0 means no error; any other value ends the
// benchmark with the error box. Start-up and loading steps store a code and
// return; the application object turns it into the box.
int32_t* GetAppErrorCode();

// One row of the error table.
struct AppErrorRecord {
    int32_t Code;
    const char* Name;        // "ERROR-" and the code minus 1
    const char* Description; // the failed step (never shown)
    const char* UserText;    // shown instead of the name when not empty
};

// The rows of codes 0 to 33 (code 30 has no row of its own: an empty one).
constexpr int32_t kAppErrorTableSize = 34;
extern const AppErrorRecord g_AppErrorTable[kAppErrorTableSize];

// The caption and text the box shows for a code. A code outside the table
// shows its own "ERROR-%03d" name.
std::string AppErrorBoxCaption();
std::string AppErrorBoxText(int32_t code);

// Shows the error box for `*code` and returns when the user closes it.
void ShowAppErrorBox(const int32_t* code);

// Formats a debug trace (cut at 2,047 characters) to the debug output.
void TracePrintf(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A programming error: traces the message, stops in an attached debugger and
// ends the process with a failure status.
[[noreturn]] void FatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
