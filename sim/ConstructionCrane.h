#pragma once
// The tower crane of construction sites: a mast and an arm from the event
// object models (rows 21 and 22), posed on a site and drawn into bucket 0
// with three warning lights.
#include "math/VectorTypes.h"

class CXModel;

constexpr int kCraneMastModelRow = 21;
constexpr int kCraneArmModelRow = 22;
// Draw flags of both crane parts: event-object programs, alpha reference 128.
constexpr uint32_t kCraneDrawFlags = 0x4200;

class CCrane {
public:
    // Takes the mast and arm models from the event-object model table.
    void Init();
    // Mast: Ry(yaw) x T(x, y, z) x placement; arm: Rx(pitch) x mast.
    void SetMatrices(const Matrix4& placement, float yaw, float pitch, float x, float y, float z);
    // The mast and the arm into bucket 0, unlit.
    void Draw() const;

    CXModel* Mast = nullptr;
    CXModel* Arm = nullptr;
    Matrix4 World = Matrix4::Identity();
    Matrix4 Part = Matrix4::Identity();
    float Opacity = 1.0f;
};

// The crane the map scene draws; its models are bound by InitConstructionCrane
// once the model tables are loaded.
CCrane& GetConstructionCrane();
void InitConstructionCrane();

// Poses the crane on a site, draws it and adds its three warning lights to
// the frame light list: two at the mast top, one at the arm's end.
void DrawConstructionCrane(const Matrix4& placement, float yaw, float pitch, float x, float y, float z);
