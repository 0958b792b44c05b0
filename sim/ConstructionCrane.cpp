/*
 * Poses one shared crane, submits its two models and adds its lights. InitConstructionCrane must
 * run before the first draw, since the model pointers start out null. Each draw overwrites the
 * matrices of the single instance, so nothing of a site's pose outlasts the next call.
 */
#include "sim/ConstructionCrane.h"

#include "math/MatrixMath.h"
#include "math/RotationMath.h"
#include "render/LightPointSystem.h"
#include "render/ModelPlacement.h"
#include "render/ModelTables.h"

namespace {

constexpr Vector3 kCraneMastLightLeft = {-1.45f, 9.5f, 0.0f};
constexpr Vector3 kCraneMastLightRight = {1.45f, 9.5f, 0.0f};
constexpr Vector3 kCraneArmLight = {0.0f, 0.5f, -16.0f};

void CraneAddLight(const Vector3& local, const Matrix4& m)
{
    const Vector4 p = Vec3Transform(local, m);
    GetLightPointSystem().AddLight(p.x, p.y, p.z, p.w);
}

} // namespace

void CCrane::Init()
{
    Mast = g_EventObjectModels[kCraneMastModelRow].Full.Model;
    Arm = g_EventObjectModels[kCraneArmModelRow].Full.Model;
}

void CCrane::SetMatrices(const Matrix4& placement, float yaw, float pitch, float x, float y, float z)
{
    // Rotation comes before translation, so the crane turns about its own foot and not about the
    // site's origin.
    World = MatrixMultiply(MatrixMultiply(MakeRotationYMatrix(yaw), MatrixTranslation(x, y, z)), placement);
    Matrix4 rx;
    BuildRotationXMatrix(&rx, pitch);
    // Multiplying by World last makes the arm tilt in the mast's space and follow its yaw and
    // position.
    Part = MatrixMultiply(rx, World);
}

void CCrane::Draw() const
{
    SubmitDrawModel(0, Mast, 0.0f, World, 0, 0, 0, 0, 0, kCraneDrawFlags, 0, Opacity, 0);
    SubmitDrawModel(0, Arm, 0.0f, Part, 0, 0, 0, 0, 0, kCraneDrawFlags, 0, Opacity, 0);
}

CCrane& GetConstructionCrane()
{
    static CCrane crane;
    return crane;
}

void InitConstructionCrane() { GetConstructionCrane().Init(); }

void DrawConstructionCrane(const Matrix4& placement, float yaw, float pitch, float x, float y, float z)
{
    CCrane& crane = GetConstructionCrane();
    crane.SetMatrices(placement, yaw, pitch, x, y, z);
    crane.Draw();
    // The lights reuse the matrices set above, so SetMatrices has to come first. The arm light
    // takes Part and therefore moves with the pitch.
    CraneAddLight(kCraneMastLightLeft, crane.World);
    CraneAddLight(kCraneMastLightRight, crane.World);
    CraneAddLight(kCraneArmLight, crane.Part);
}
