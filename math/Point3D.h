#pragma once
#include "math/VectorTypes.h"

// A point that orbits a target: it keeps the target, three angles and a
// distance, and Update places it at the distance along the target's rotated
// up axis.
class C3DPoint {
public:
    C3DPoint() = default;
    virtual ~C3DPoint() = default;

    // Recomputes the position: target + (0, distance, 0) rotated by roll
    // about z, then pitch about x, then yaw about y.
    virtual void Update();

    Vector4 Position;
    Vector4 Target;
    float Yaw = 0.0f;
    float Pitch = 0.0f;
    float Roll = 0.0f;
    float Distance = 0.0f;
};

// The sun, and the light of the structure preview.
class CLight : public C3DPoint {
};
