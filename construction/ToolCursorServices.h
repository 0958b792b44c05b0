#pragma once
// What the tool cursor offers the rest of the program while the world
// exists: the camera's tools (the cursor shown, hidden and cancelled each
// frame, the area selection's corners, the build cursor, footprints and the
// object picked at the map cursor) and the footprint query of the terrain
// cursor and the area selector.
// The world load installs them with the terrain map; the world release
// removes them.
void InstallToolCursorServices();
void RemoveToolCursorServices();
