#pragma once
// Drawing the cars of the trains: the world matrix of a car from its two
// path points, and the submission of its body, night and container models
// as draw items of the frame.
//
// Track positions are in map units, 32 per cell and per level; the world
// has 20 units per cell, so a map position (x, y, z) stands at the world
// point (0.625 x - 10, 0.625 z + 0.3, 10 - 0.625 y).
#include "math/VectorTypes.h"

#include <cstdint>

class CTrainOperation;
class CTrainModelManager;

// The cells a car may stand in to be drawn, bounds inclusive.
struct CarDrawWindow {
    int X0 = 0, Y0 = 0, X1 = -1, Y1 = -1;
};

// The draw bucket of the cars: the frame's bucket, emptied every frame.
constexpr int kCarDrawBucket = 0;
constexpr uint32_t kCarDrawFlags = 0x1000;
constexpr uint32_t kCarNightDrawFlags = 0x1010;
constexpr int16_t kCarLightOnMinute = 1080;
constexpr int16_t kCarLightOffMinute = 330;
constexpr int16_t kContainerLightOffMinute = 360;
constexpr uint8_t kCarLightFadeMinutes = 30;

struct CarAngles {
    float Yaw = 0.0f;
    float Pitch = 0.0f;
};

// Yaw atan2(p2.x - p1.x, p1.y - p2.y) and pitch atan2(32, p2.z - p1.z) -
// pi/2 of a car from its two path points (a level car has pitch 0); turned:
// yaw + pi and the pitch negated.
CarAngles CalcCarAngles(const float p1[3], const float p2[3], bool turned);
// Rotation about X by the pitch, then about the vertical axis by the yaw,
// then the translation to the world point of map position (x, y, z):
// RotationX x RotationY x Translation in row-vector form.
Matrix4 BuildCarWorldMatrix(float x, float y, float z, float yaw, float pitch);
// The world matrix of car `car` of a placed train: at the midpoint of its
// two path points, turned by the formation table's flag. The identity for a
// train or car index out of range.
Matrix4 CalcCarWorldMatrix(const CTrainOperation& trains, int train, int car);
// The mean of two angles (radians) on the circle: the angle halfway along
// the shorter arc from a to b, in the range of a +- pi/2. Two yaws on either
// side of the +-pi (or 0 / 2 pi) seam average to a heading near the seam.
float MeanAngleOnCircle(float a, float b);

// Submits car `car` of placed train `train` when its cell lies in the
// window and below the height cut: the body model of its car model entry,
// the night model unless it is day, and its container.
void DrawTrainCar(CTrainModelManager& models, const CTrainOperation& trains, int train, const CarDrawWindow& window,
                  int car);
// The same for a vehicle of model slot `slot` standing at map position
// (x, y, z) with the given yaw and pitch 0.
void DrawCarAtPose(CTrainModelManager& models, const CarDrawWindow& window, int slot, int car, float x, float y,
                   float z, float yaw);
