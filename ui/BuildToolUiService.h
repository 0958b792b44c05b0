#pragma once
// What the build tool asks of the interface: the frame's command (which it
// reads, and clears when a press is refused) and the click it plays when
// something was built or removed.

// Points the build tool at the interface's command and click sound, and
// takes them out again when they are still these.
void InstallBuildToolUiService();
void RemoveBuildToolUiService();
