/*
 * Computes the camera that maps world positions into the selection mask. The box gives the eye and
 * the orthographic extent, the orientation gives the view matrix, and their product is what gets
 * loaded for the shaders. Vectors are rows here, so translation sits in the bottom row and the
 * view is multiplied before the projection.
 */
#include "render/SelectionMask.h"

#include "math/MatrixMath.h"
#include "render/ShaderDevice.h"

namespace {

// The box lies at height 0, so its depth equals the eye height, which must stay between these
// planes. The default 1000 gives (1000 - 1) / 9999, about 0.1.
constexpr float kMaskNear = 1.0f;
constexpr float kMaskFar = 10000.0f;

// Left-handed orthographic projection of a w x h view: depth near .. far to
// 0 .. 1.
Matrix4 OrthographicLH(float w, float h, float zNear, float zFar)
{
    Matrix4 r;
    r.m[0][0] = 2.0f / w;
    r.m[1][1] = 2.0f / h;
    r.m[2][2] = 1.0f / (zFar - zNear);
    r.m[3][2] = zNear / (zNear - zFar);
    r.m[3][3] = 1.0f;
    return r;
}

} // namespace

Matrix4 SelectionMaskOrientation()
{
    return MatrixRotationX(1.5707964f);
}

// The transpose undoes the rotation only while the orientation's rows are of unit length and at
// right angles.
Matrix4 BuildSelectionMaskView(const Matrix4& orientation, const Vector3& eye)
{
    const Vector3 r0 = orientation.Row3(0);
    const Vector3 r1 = orientation.Row3(1);
    const Vector3 r2 = orientation.Row3(2);
    Matrix4 view;
    view.SetRow(0, {r0.x, r1.x, r2.x}, 0.0f);
    view.SetRow(1, {r0.y, r1.y, r2.y}, 0.0f);
    view.SetRow(2, {r0.z, r1.z, r2.z}, 0.0f);
    view.SetRow(3, {-Dot(eye, r0), -Dot(eye, r1), -Dot(eye, r2)}, 1.0f);
    return view;
}

SelectionMaskProjection ComputeSelectionMaskProjection(const SelectionBox& box, const Matrix4& orientation,
                                                       float eyeHeight)
{
    SelectionMaskProjection mask;
    const float cx = (box.X0 + box.X1) * 0.5f;
    const float cz = (box.Z0 + box.Z1) * 0.5f;
    mask.Eye = {cx, eyeHeight, cz};
    mask.View = BuildSelectionMaskView(orientation, mask.Eye);
    // The margin keeps the box off the mask's border, whose texels clamped sampling repeats for
    // positions outside. X0 = 10 and X1 = 14 give a width of 6; an empty box still gives 2, so the
    // projection does not divide by zero.
    mask.Width = (box.X1 - box.X0) + 2.0f;
    // Z0 is the larger one, hence the reversed order.
    mask.Height = (box.Z0 - box.Z1) + 2.0f;
    mask.Projection = OrthographicLH(mask.Width, mask.Height, kMaskNear, kMaskFar);
    mask.ViewProjection = MatrixMultiply(mask.View, mask.Projection);
    mask.Quad[0] = {box.X0, 0.0f, box.Z0};
    mask.Quad[1] = {box.X1, 0.0f, box.Z0};
    mask.Quad[2] = {box.X0, 0.0f, box.Z1};
    mask.Quad[3] = {box.X1, 0.0f, box.Z1};
    return mask;
}

void SetSelectionMaskConstants(const Matrix4& viewProjection)
{
    const Matrix4 transposed = MatrixTranspose(viewProjection);
    GetShaderDevice().SetVertexConstants(kSelectionMaskRegister, &transposed.m[0][0], 4);
}
