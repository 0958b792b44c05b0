/*
 * Turns the scene clock, precipitation, camera and light into the numbers the sky pass draws with,
 * and uploads them as shader constants. PlanSkyPass gathers the matrices, colours, background
 * corners and layer list into a SkyPassPlan without touching the device. The Set functions then
 * send parts of that plan, looking up registers by render path: pixel registers on the full path,
 * vertex registers on the simple one. Fog goes out before the stars, dome constants before the
 * domes and layer constants before each layer.
 */
#include "render/SkyPass.h"

#include "math/MatrixMath.h"
#include "render/ObjectSpaceDirection.h"
#include "render/ShaderDevice.h"

#include <algorithm>

// Indexed by SkyModel, so the names must keep the enum's order, which is not the drawing order.
const char* const kSkyModelNames[kSkyModelCount] = {"sky_star", "sky01", "sky01_cloudy", "sky02_cloudy"};

namespace {

constexpr float kStarFadeSlope = -1.0f / 60.0f;
constexpr float kDomeFadeSlope = -1.0f / 85.0f;

// Values follow the field order of SkyConstantRegisters: light direction c14, fog c10, fade line
// c9 and so on. Pixel c0 here does not collide with the transform in vertex c0.
constexpr SkyConstantRegisters kFullRegisters = {true, 14, 10, 9, 16, 0, 2, 3, 4};
// These are vertex registers, so they must stay clear of c0 to c3 and c25, which hold the
// transform and origin.
constexpr SkyConstantRegisters kSimpleRegisters = {false, 24, 37, 32, 36, 18, 20, 27, 28};

constexpr uint32_t kTransformRegister = 0;
constexpr uint32_t kOriginRegister = 25;

void SetSkyConstant(SkyPath path, uint32_t reg, const float* values)
{
    if (GetSkyConstantRegisters(path).Pixel)
        SetPixelShaderConstant4(reg, values);
    else
        SetVertexShaderConstant4(reg, values);
}

} // namespace

float StarAlpha(int hour, int minute)
{
    const int t = hour * 60 + minute;
    if (t < 300)
        return 1.0f;
    // 05:30 is minute 330, giving 1 - 30 / 60 = 0.5.
    if (t < 360)
        return 1.0f - static_cast<float>(t - 300) / 60.0f;
    if (t < 1020)
        return 0.0f;
    if (t < 1080)
        return static_cast<float>(t - 1020) / 60.0f;
    return 1.0f;
}

SkyLayerWeights ComputeSkyLayerWeights(int hour, int minute, int precipitation)
{
    // Only the upper end is capped, so the level must not be negative. Level 250 gives sky01 0.5
    // and halves the stars; 750 gives sky01 1, no stars and cloudy 0.5.
    const float clear = static_cast<float>(std::min(precipitation, 500)) / 500.0f;
    SkyLayerWeights weights;
    weights.Stars = (1.0f - clear) * StarAlpha(hour, minute);
    weights.Sky01 = clear;
    weights.Cloudy = static_cast<float>(std::max(precipitation - 500, 0)) / 500.0f;
    return weights;
}

Matrix4 ComputeSkyViewProjection(const Matrix4& view, float aspect)
{
    return MatrixMultiply(view, MatrixPerspectiveFovLH(0.62831855f, aspect, 1.0f, 3000.0f));
}

Matrix4 ComputeSkyWorldMatrix(float cameraFar, const Vector3& eye)
{
    const float scale = cameraFar / 900.0f * 5.0f;
    // Scaling comes before the translation, so the eye position itself is not scaled. A far
    // distance of 900 gives scale 5.
    return MatrixMultiply(MatrixScaling(scale, scale, scale), MatrixTranslation(eye.x, eye.y, eye.z));
}

SkyPassPlan PlanSkyPass(const SkyPassInput& input)
{
    SkyPassPlan plan{};
    plan.Eye = input.Eye;
    // The world matrix must come first: both the combined transform and the object-space light
    // direction are derived from it.
    plan.World = ComputeSkyWorldMatrix(input.CameraFar, input.Eye);
    plan.WorldViewProjection = MatrixMultiply(plan.World, input.SkyViewProjection);
    plan.LightDirection = CalcObjectSpaceDirection(input.LightPosition, input.LightTarget, plan.World);
    ScaleAmbientColor(input.Light, plan.AmbientScaled);
    ScaleLightColor(input.Light, plan.LightScaled);

    const float w = input.ScreenWidth;
    const float h = input.ScreenHeight;
    plan.Gradient[0] = {0.0f, 0.0f, input.SkyTopColor};
    plan.Gradient[1] = {w, 0.0f, input.SkyTopColor};
    plan.Gradient[2] = {0.0f, h, input.SkyBottomColor};
    plan.Gradient[3] = {w, h, input.SkyBottomColor};

    const SkyLayerWeights weights = ComputeSkyLayerWeights(input.Hour, input.Minute, input.Precipitation);
    plan.Layers[0] = {kSkyModelStars, true, weights.Stars, kStarFadeSlope};
    plan.Layers[1] = {kSkyModelSky01, false, weights.Sky01, kDomeFadeSlope};
    // Both cloudy domes share one weight, and 02 is drawn before 01, so a layer's index is not its
    // SkyModel value.
    plan.Layers[2] = {kSkyModelSky02Cloudy, false, weights.Cloudy, kDomeFadeSlope};
    plan.Layers[3] = {kSkyModelSky01Cloudy, false, weights.Cloudy, kDomeFadeSlope};
    return plan;
}

const SkyConstantRegisters& GetSkyConstantRegisters(SkyPath path)
{
    return path == SkyPath::Full ? kFullRegisters : kSimpleRegisters;
}

void SetSkyTransformConstants(SkyPath path, const SkyPassPlan& plan)
{
    const Matrix4 transposed = MatrixTranspose(plan.WorldViewProjection);
    GetShaderDevice().SetVertexConstants(kTransformRegister, &transposed.m[0][0], 4);
    // The domes are centred on the eye, so the eye in their object space is the origin.
    // SetModelPassTransforms also writes c25, so it must be set again here.
    const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    SetVertexShaderConstant4(kOriginRegister, origin);
    const float direction[4] = {plan.LightDirection.x, plan.LightDirection.y, plan.LightDirection.z,
                                plan.LightDirection.w};
    SetSkyConstant(path, GetSkyConstantRegisters(path).LightDirection, direction);
}

void SetSkyFogConstant(SkyPath path, const float fogColor[4])
{
    SetSkyConstant(path, GetSkyConstantRegisters(path).FogColor, fogColor);
}

void SetSkyDomeConstants(SkyPath path, const SkyPassPlan& plan)
{
    const SkyConstantRegisters& registers = GetSkyConstantRegisters(path);
    const float one[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // The eye is shifted by one component: eye (1, 2, 3) is sent as (8, 1, 2, 3).
    const float eye[4] = {8.0f, plan.Eye.x, plan.Eye.y, plan.Eye.z};
    SetSkyConstant(path, registers.One, one);
    SetSkyConstant(path, registers.Eye, eye);
    SetSkyConstant(path, registers.AmbientScaled, plan.AmbientScaled);
    SetSkyConstant(path, registers.LightScaled, plan.LightScaled);
}

void SetSkyLayerConstants(SkyPath path, const SkyLayerDraw& layer)
{
    const SkyConstantRegisters& registers = GetSkyConstantRegisters(path);
    const float fadeLine[4] = {1.0f, layer.FadeSlope, 0.0f, 0.0f};
    const float weight[4] = {1.0f, 1.0f, 1.0f, layer.Weight};
    SetSkyConstant(path, registers.FadeLine, fadeLine);
    SetSkyConstant(path, registers.LayerWeight, weight);
}
