#pragma once
// The sky pass, as far as it is arithmetic: the star fade by time of day, the
// weights of the sky layers by precipitation, the background gradient, the
// sky domes' world matrix and the shader constants of the pass on the full
// and on the simple render path. The drawing itself (states, programs, the
// four sky models) is the renderer's.
#include "math/VectorTypes.h"
#include "render/LightConstants.h"

#include <cstdint>

// Alpha of the star dome at a time of the scene clock: 1 until 05:00, fading
// to 0 by 06:00, 0 from 06:00 to 17:00, rising to 1 by 18:00, 1 after.
float StarAlpha(int hour, int minute);

// Layer weights for a precipitation level p (0..1000; 500 while the
// benchmark runs): the stars (1 - min(p, 500) / 500) x star alpha, "sky01"
// min(p, 500) / 500, each cloudy dome max(p - 500, 0) / 500.
struct SkyLayerWeights {
    float Stars;
    float Sky01;
    float Cloudy;
};
SkyLayerWeights ComputeSkyLayerWeights(int hour, int minute, int precipitation);

// The sky models: full-detail models of these rows of the structure model
// table, fetched into the renderer's slots on the first sky pass.
enum SkyModel : uint8_t { kSkyModelStars, kSkyModelSky01, kSkyModelSky01Cloudy, kSkyModelSky02Cloudy, kSkyModelCount };
extern const char* const kSkyModelNames[kSkyModelCount];

// The sky's view-projection: the view with a perspective projection of field
// of view pi / 5, the camera's aspect, near 1 and far 3000.
Matrix4 ComputeSkyViewProjection(const Matrix4& view, float aspect);

// The domes' world matrix: a uniform scale of far distance / 900 x 5, then a
// translation to the eye.
Matrix4 ComputeSkyWorldMatrix(float cameraFar, const Vector3& eye);

// A corner of the background quad in screen pixels with its colour.
struct SkyGradientVertex {
    float X;
    float Y;
    uint32_t Color;
};

// One sky layer as drawn: its model, the star programs or the dome programs,
// its weight and the slope of its fade line (1, slope).
struct SkyLayerDraw {
    SkyModel Model;
    bool Stars;
    float Weight;
    float FadeSlope;
};

struct SkyPassInput {
    int Hour = 0;
    int Minute = 0;
    int Precipitation = 0;
    float CameraFar = 900.0f;
    Vector3 Eye;
    // The light's position and its target: the light direction is taken from
    // the target toward the position.
    Vector3 LightPosition;
    Vector3 LightTarget;
    Matrix4 SkyViewProjection;
    RendererLightBlock Light;
    uint32_t SkyTopColor = 0;
    uint32_t SkyBottomColor = 0;
    float ScreenWidth = 0.0f;
    float ScreenHeight = 0.0f;
};

struct SkyPassPlan {
    Vector3 Eye;
    Matrix4 World;
    // World x sky view-projection.
    Matrix4 WorldViewProjection;
    // Toward the light, in the domes' object space.
    Vector4 LightDirection;
    // Ambient and light colours the domes are lit with (A and B of
    // LightConstants.h).
    float AmbientScaled[4];
    float LightScaled[4];
    // The background quad as a strip: top left, top right (sky top colour),
    // bottom left, bottom right (sky bottom colour).
    SkyGradientVertex Gradient[4];
    // In drawing order: stars, "sky01", "sky02_cloudy", "sky01_cloudy".
    SkyLayerDraw Layers[kSkyModelCount];
};
SkyPassPlan PlanSkyPass(const SkyPassInput& input);

// Where the pass's constants go. The full path uses pixel registers where
// the simple path, drawing with the fixed-function pixel stages, uses vertex
// registers; the transform (c0 to c3) and (0, 0, 0, 1) (c25) are vertex
// registers on both.
enum class SkyPath : uint8_t { Full, Simple };
struct SkyConstantRegisters {
    bool Pixel;
    uint32_t LightDirection;
    uint32_t FogColor;
    uint32_t FadeLine;
    uint32_t LayerWeight;
    uint32_t One;
    uint32_t Eye;
    uint32_t AmbientScaled;
    uint32_t LightScaled;
};
const SkyConstantRegisters& GetSkyConstantRegisters(SkyPath path);

// The transposed world x sky view-projection to vertex c0 to c3, (0, 0, 0, 1)
// to vertex c25 and the light direction.
void SetSkyTransformConstants(SkyPath path, const SkyPassPlan& plan);
// The fog colour (set before the stars; the domes keep it).
void SetSkyFogConstant(SkyPath path, const float fogColor[4]);
// Before the domes: (1, 1, 1, 1), (8, eye), the scaled ambient and light
// colours.
void SetSkyDomeConstants(SkyPath path, const SkyPassPlan& plan);
// Before each layer: its fade line (1, slope) and its weight (1, 1, 1, w).
void SetSkyLayerConstants(SkyPath path, const SkyLayerDraw& layer);
