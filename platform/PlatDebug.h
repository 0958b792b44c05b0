#pragma once

// Debug output: the text goes to standard error as one write.
void PlatDebugOutput(const char* text);

// True when a tracer (a debugger) is attached to this process.
bool PlatIsDebuggerPresent();

// Stops in the attached debugger.
void PlatDebugBreak();
