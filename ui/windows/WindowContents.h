#pragma once

// What stands inside the game windows: once a frame, after the interface
// framework has animated a window, one of two dispatchers draws its
// contents. DrawWindowContents serves the ordinary windows (1 to 53 and 60
// to 64), DrawEventWindowContents the full-screen event windows (54 to 59).

// Draws the contents of window id at its screen position and opacity.
void DrawWindowContents(int id, int x, int y, int alpha);
// Runs one frame of event window id's sequence: 0 when the benchmark run has
// ended the frame's drawing, else 1 (also for every other id).
int DrawEventWindowContents(int id, int x, int y, int alpha, float scale);

// Installs the sequences' hooks into g_GameHooks (the weather asks through
// it whether an event sequence runs) and into the interface framework (the
// run step, the sequences' reset). The frame's window walk, the scene and
// the loading thread call the dispatchers, the return from a map load and
// the keep-music flag directly. RemoveWindowContents takes them out again.
void InstallWindowContents();
void RemoveWindowContents();
