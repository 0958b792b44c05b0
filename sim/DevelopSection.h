#pragma once
// Save section 21: the development's level grid. The manager's SaveSection
// and LoadSection do the work; these install them as the section's handler
// while g_pDevelopManager exists (the world load and release).

// Section 21 reads and writes g_pDevelopManager; while there is none the
// section's built-in block store keeps it.
void InstallDevelopSectionHandler();
void RemoveDevelopSectionHandler();
