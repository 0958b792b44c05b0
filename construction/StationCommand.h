#pragma once
// The station construction command: evaluates a station of the chosen kind,
// track count, platform length and direction at the rail tool's cursor
// cell, publishes the station preview record, and with go set builds it
// with its pillar columns and understructure. The build tool makes its own
// refusals (and posts their messages) before it passes go; this command
// refuses silently.

// Station kind as in the station record (0 ground, 1 elevated, 2
// underground, 3 rail yard), tracks 1..5, length 5 or 7, grid direction
// 0..3; go 0 evaluates and previews, non-zero builds. 1 when the station
// was built, else 0. Nothing at all while the tool cursor is hidden.
int EvaluateStationPlacement(int kind, int tracks, int length, int direction, int go);
