#pragma once
// The build level of the rail laying window (14) and the station
// facilities window (15): the level at which track and platforms are built
// (g_BuildLevelSetting, construction/ToolCursor.h). The windows' level slider, the
// up and down commands (94, 95: the numeric-pad + and - keys, a wheel step
// over the slider, the height-cut panel's buttons) and a wheel step over
// the map with the space bar held change it; it is then set from the block
// the tool works on, at least the ground there. While the height cut
// follows the build level (option 12 on) the cut moves with it.

// The pixels of slider travel per level of each window's slider.
constexpr int kRailLevelSliderStep = 15;
constexpr int kStationLevelSliderStep = 18;

// Window 14's build level step of a command, before its piece commands:
// only while the rail tool has no laying step pending, and only with its
// slider (part 232) held, on 94 or 95, or on a wheel step (without the
// space bar a wheel step only applies the level again). True when the
// level was applied; the dispatch goes on either way.
bool HandleRailBuildLevel(int command);

// Window 15's, before its mode commands: with its slider (part 244) held,
// on 94 or 95 or on a wheel step; only in remove mode, or in build mode
// with the elevated or underground station chosen. True when the level was
// applied; the dispatch goes on either way.
bool HandleStationBuildLevel(int command);
