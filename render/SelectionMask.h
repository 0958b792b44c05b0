#pragma once
// The selection mask of the simple render path, as far as it is arithmetic:
// the area selection box is drawn from straight above into a mask texture,
// and the simple terrain pass maps world positions into that texture with the
// mask's view-projection.
#include "math/VectorTypes.h"

#include <cstdint>

// A box (x0, z0, x1, z1) with x0 <= x1 and z1 <= z0, as the area selector
// gives it.
struct SelectionBox {
    float X0;
    float Z0;
    float X1;
    float Z1;
};

constexpr float kSelectionMaskEyeHeight = 1000.0f;
// Colour of the box's four vertices in the mask.
constexpr uint32_t kSelectionMaskColor = 0x40F0FFB8;
// The transposed mask view-projection goes to vertex c44 to c47.
constexpr uint32_t kSelectionMaskRegister = 44;

// The mask camera's orientation: a rotation by pi / 2 about x, which makes it
// look straight down.
Matrix4 SelectionMaskOrientation();

// The view matrix of a camera at `eye` with the orientation's rows r0, r1, r2:
// their transpose in the upper 3 x 3, and the bottom row (-(e . r0),
// -(e . r1), -(e . r2), 1).
Matrix4 BuildSelectionMaskView(const Matrix4& orientation, const Vector3& eye);

struct SelectionMaskProjection {
    // (centre x, eye height, centre z).
    Vector3 Eye;
    // The orthographic extent: the box widened by one unit on every side.
    float Width;
    float Height;
    Matrix4 View;
    // Left-handed orthographic, near 1, far 10000.
    Matrix4 Projection;
    Matrix4 ViewProjection;
    // The two-triangle strip drawn into the mask at height 0: (x0, z0),
    // (x1, z0), (x0, z1), (x1, z1).
    Vector3 Quad[4];
};
SelectionMaskProjection ComputeSelectionMaskProjection(const SelectionBox& box, const Matrix4& orientation,
                                                       float eyeHeight = kSelectionMaskEyeHeight);

// Loads the transposed mask view-projection into vertex c44 to c47 of the
// current device.
void SetSelectionMaskConstants(const Matrix4& viewProjection);
