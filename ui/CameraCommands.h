#pragma once

// The game interface's own ways of moving the camera, besides the camera
// controller's mouse handling: the look-around drag (space bar and right
// button: the eye stays, the view turns), the two turning keys, the three
// dials of the camera grip (window 3), the satellite map of window 2 (jump
// to a block, turn the map) and north-up. None of them acts outside the
// game interface.
//
// The dials' values are the interface's copies of the camera: the heading
// is g_UiViewYaw (the angle the satellite map turns by), the tilt
// g_UiViewPitch and the distance g_SequenceCamera's; a dial also writes the
// sequences' camera (g_SequenceCamera) beside the scene camera.

constexpr int kCmdNorthUp = 83;

// The farthest the camera may stand from its target: 440, or 350, 440, 530,
// 620 with options 16, 17, 18, 19 (the last one on wins).
float CameraDistanceLimit();

// The look-around drag and the turning keys (504, 505). Runs first in the
// game interface's part of the dispatch, before the stop command; true when
// it acted and the dispatch ends.
bool HandleCameraTurnCommand(int command);

// The dials of the camera grip, north-up and the satellite map. Runs while
// the menu bar is open, after it has had the command; true when it acted and
// the dispatch ends.
bool HandleCameraPanelCommand(int command);

// The look-around latch and the dials' grab offset back to their start (a
// new session, the tests).
void ResetCameraCommandState();
