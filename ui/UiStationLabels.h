#pragma once
// What the interface draws over the 3D view before the windows: the time
// panels of the stations on the screen.

// Nothing while the title, benchmark or event screens (windows 54 to 59),
// or the full-screen windows 10, 36 to 42 and 46 are open, while window 1 is
// closed, or outside the game interface.
void DrawStationLabels();

// The opacity of a label at screen depth z: trunc(((1 - z) x 800 + 0.2) x
// 255) within 0..255.
int GetLabelDepthOpacity(float z);
