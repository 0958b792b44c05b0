#pragma once

// Debug output: the text goes to standard error as one write.
void PlatDebugOutput(const char* text);

// Turns the debug output off (and on again). On at start; the fuzz targets
// turn it off, since a damaged file is traced on every one of millions of
// runs.
void PlatSetDebugOutputEnabled(bool enabled);

// True when a tracer (a debugger) is attached to this process.
bool PlatIsDebuggerPresent();

// Stops in the attached debugger.
void PlatDebugBreak();
