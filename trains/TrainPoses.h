#pragma once
// The small train queries of the camera, the fares and the event director:
// the capacity rate of a train, the capacity of a formation, whether the
// cab view may run, which car leads a train, and the camera pose at a car
// or at the middle of a train. Poses are in world units (20 per cell) on the
// map's axes: x east, y south (minus world z), z up (world y); yaws and
// pitches in radians.
#include <cstdint>

// Capacity rate per train class 0..9, percent.
constexpr int kTrainCapacityClassCount = 10;
extern const int32_t kTrainCapacityRates[kTrainCapacityClassCount];

// The train the selection and the cab view work on (0..59). The train
// windows select it; it starts at 0.
extern int32_t g_SelectedTrain;
// The marked trains the train commands act on (1 = marked); the train
// labels show them in the marked look.
extern uint8_t g_TrainMarks[60];

// The rate of the train's class x its formation capacity / 100 (truncated).
// 0 for an index outside 0..59, a free slot, an unknown type or a class
// outside 0..9.
int CalcTrainCapacityRate(int train);
// The sum of the capacities of positions 0..n-1 of the type's n-car
// formation; -1 for an unknown type or n outside 1..maximum cars.
int GetFormationCapacity(int cars, int32_t typeId);

// 0 when car 0 travels with travelDir 1, else the train's last car. 0 for an
// index outside 0..59.
int GetTrainLeadCarIndex(int train);

struct TrainCameraPose {
    float X = 0.0f, Y = 0.0f, Z = 0.0f;
    float Yaw = 0.0f;
    float Pitch = 0.0f;
};
// The camera pose at car `car` of placed train `train`: its world matrix's
// translation taken back to map axes, the yaw of its path points + pi (not
// on a reversed model slot), the pitch (negated on a reversed slot). false,
// and the pose untouched, for a train or car that is not there.
bool GetCarCameraPose(int train, int car, TrainCameraPose* pose);
// The mean of the poses of the train's two middle cars (1 car: 0 and 0; 2:
// 0, 1; 3: 1, 1; 4: 1, 2; 5: 2, 2; 6: 2, 3; 7: 3, 3), its yaw the circular
// mean of the two yaws on the circle minus pi / 2. Pitch is 0. false when the train is
// not there.
bool GetTrainCenterPose(int train, TrainCameraPose* pose);
