#pragma once
#include "math/BoundingVolumes.h"
#include "math/VectorTypes.h"

#include <cstdint>

class CCamera;

// The player's camera over the map: a left drag pans (the grabbed ground
// point stays under the pointer), a right drag orbits about the grabbed
// ground point, the wheel and Home/End zoom, the keypad and the letter
// diamond move the target, the arrow keys turn and tilt. It keeps the target
// on the map, the distance within limits, the eye inside the map's box and
// above the ground, and tracks the map cell under the pointer.
//
// The target is held in map coordinates (x, y): the world target is
// (x, target height, -y). Terrain picks come in terrain coordinates, world
// coordinates shifted by (+10, 0, -10).
class CCameraControl {
public:
    CCameraControl();

    // Moves the camera target to map (x, y) at the current target height.
    void LookAt(CCamera& camera, float x, float y);
    // Shortens the camera distance so that the eye stays inside the map box.
    void ClampDistanceToBounds(CCamera& camera);
    // The per-frame step. The frame time it is handed is not used: the
    // controller advances by the clamped frame time the scene stored last.
    void Update(CCamera& camera, float frameSeconds);
    // Lifts the eye to 7 units above the ground when it sank below; returns
    // true when it did. When the frame changed both angles by less than 0.01
    // the camera goes back to the pitch, yaw and distance given.
    bool KeepEyeAboveGround(CCamera& camera, float pitch, float yaw, float distance);

    void BeginPan(CCamera& camera, const Vector3& pick);
    void UpdatePan(CCamera& camera);
    void BeginOrbit(CCamera& camera, const Vector3& pick);
    void UpdateOrbit(CCamera& camera);

    BoundingBox MapBox;
    int32_t CursorCellX = 0;
    int32_t CursorCellY = 0;
    float TargetX = 0.0f;
    float TargetY = 0.0f;
    float TargetHeight = 60.0f;
    int32_t Panning = 0;
    int32_t Orbiting = 0;
    int32_t PressCursorX = 0;
    int32_t PressCursorY = 0;
    Vector3 GrabPoint;
    Vector2 PressScreenPoint;
    Vector2 GrabScreenPoint;
    Matrix4 PressCameraMatrix;
    int32_t OrbitYMin = 0;
    int32_t OrbitYMax = 0;
    int32_t OrbitRefusalX = 0;
};

// The one controller; created and deleted by the scene's view reset and world
// release.
extern CCameraControl* g_pCameraControl;
