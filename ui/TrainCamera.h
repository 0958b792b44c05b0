#pragma once
// The train camera: the view can ride with the selected train in two ways.
// Mode 1 keeps the camera target on the middle of the train while the
// player orbits and zooms freely; mode 2 is the cab view, looking from a
// point fixed to the leading car along its heading. Once a frame in game
// UpdateTrainCamera decides whether the train view may run, smooths the
// train's recent positions and headings, places the camera and records
// every train's lead-car pose for the frames to come; FollowTrainCamera
// applies the stored view once more after the interface step. Positions are
// in world units on the map's axes (x, y, height), angles in radians.
#include <cstddef>
#include <cstdint>

constexpr int kTrainCameraOff = 0;
constexpr int kTrainCameraFollow = 1;
constexpr int kTrainCameraCab = 2;

constexpr int kTrainCameraTrains = 60;
constexpr int kTrainCameraSamples = 32;
// An empty smoothing entry (in the x array).
constexpr float kTrainCameraEmptySample = -1.0f;
// The target height the camera keeps while it does not ride in the cab.
constexpr float kTrainCameraGroundHeight = 60.0f;

// 0 off, 1 follow the train's middle, 2 cab view.
extern int32_t g_TrainCameraMode;
// The train the cab view rides with; the car drawing skips it while the cab
// view runs and the tool windows are closed.
extern int32_t g_CabViewTrain;

struct TrainCameraState {
    int32_t previousTrain = 0;      // the selected train at the end of the last step
    int32_t previousMode = 0;
    int32_t trainState = 0;         // the selected train's operation state seen this step
    int32_t previousTrainState = 0;
    float viewPoint[3] = {};        // the smoothed point: mode 1 looks at it, mode 2 derives the eye from it
    float followDistance = 0.0f;    // the free view kept in mode 1; followYaw also takes
    float followYaw = 0.0f;         // the smoothed heading in mode 2
    float followPitch = 0.0f;
    float trainCentre[4] = {};      // x, y, height, yaw of the middle of the selected train
    float leadCarPose[5] = {};      // x, y, height, yaw, pitch of its leading car
    float savedDistance = 0.0f;     // the scene camera from before the cab view
    float savedYaw = 0.0f;
    float savedPitch = 0.0f;
    float cabDistance = 0.0f;       // the scene camera in the cab view
    float cabYaw = 0.0f;
    float cabPitch = 0.0f;
    float cabEye[3] = {};           // the point the cab view looks at
    // Per train the last 32 samples of its leading car (entry 0 the newest):
    // x, y, height and yaw + 2 pi.
    float trainHistory[4][kTrainCameraTrains][kTrainCameraSamples] = {};
    // The selected train's samples that are averaged (entry 0 the newest);
    // -1.0 in the x array marks an empty entry.
    float smoothing[4][kTrainCameraSamples] = {};
};
extern TrainCameraState g_TrainCamera;

// The frame's step, the interface step's last in game.
void UpdateTrainCamera();
// Applies the stored view once more after the interface step; ends the mode
// when the selected train left the track.
void FollowTrainCamera();

// How many samples the cab view averages: a base from the time speed setting
// (0..1: 12, 2: 8, 3..4: 6, 5..6: 5, 7..8: 4, 9..10: 3, else 1), one less for
// each of 80, 110, 140, 170, 200, 230 and 260 that the type's speed step
// exceeds (0 for an unknown type), at least 1.
int CalcCabSmoothingDepth(int speedSetting, int speedStep);

// Closing the tracking window ends the train view: the camera goes back to
// the train's middle at the ground height, out of the cab to the view kept
// from before it, and the mode becomes 0. Nothing while the mode is 0.
void EndTrainCameraOnTrackingClosed();
// Opening a tool window while the cab view runs pulls the camera back:
// follow distance 240 and pitch 0.8, on the scene camera too.
void PullBackCabViewForToolWindow(int windowId);

// The services the other subsystems read through g_GameHooks.
int GetTrainCameraMode();      // g_TrainCameraMode
int GetHiddenCabViewTrain();   // g_CabViewTrain in the cab view with the tools closed, else -1
int IsTrainFollowed();         // 1 while the mode is not 0
void InstallTrainCameraServices();
void RemoveTrainCameraServices();

// Whether the values a save carries can be used as they are: modes 0..2, the
// selected train 0..59 and every position and angle finite and within the
// range of a map. A section that fails is refused.
bool IsTrainCameraStateSound();
// The same for stored sample floats (histories and smoothing).
bool AreTrainCameraSamplesSound(const uint8_t* bytes, size_t size);
