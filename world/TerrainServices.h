#pragma once
// What the terrain map offers the rest of the program while it exists: the
// reader and writer of save section 9, the camera's terrain service (picks,
// heights, the height cut) and the map picture of a save. The world load
// installs them after it made g_pMapData; the world release removes them.
void InstallTerrainServices();
void RemoveTerrainServices();
