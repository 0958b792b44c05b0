// The renderer's share of the sky pass, the selection mask and the light
// colours: it hands the passes its own state (clock, sky and light colours,
// fog colour, sky view-projection, the mask target and camera) and its
// owner's sprite effect, simple-geometry effect and sky programs.
#include "render/Renderer.h"

#include "Common/CDirectGraphics.h"
#include "math/Camera.h"
#include "render/GLib.h"
#include "render/SelectionMaskDraw.h"

namespace {

Vector3 Point3(const Vector4& p)
{
    return {p.x, p.y, p.z};
}

SkyPassInput MakeSkyInput(const Renderer& renderer, const CCamera& camera, const Vector4& lightPosition,
                          const Vector4& lightTarget, int precipitation)
{
    SkyPassInput input;
    input.Hour = renderer.ClockHour;
    input.Minute = renderer.ClockMinute;
    input.Precipitation = precipitation;
    input.CameraFar = camera.Far;
    input.Eye = Point3(camera.Position);
    input.LightPosition = Point3(lightPosition);
    input.LightTarget = Point3(lightTarget);
    input.SkyViewProjection = renderer.SkyViewProjection;
    input.Light = renderer.Light;
    input.SkyTopColor = renderer.SkyColor1;
    input.SkyBottomColor = renderer.SkyColor2;
    // The gradient covers the screen the 2D effect draws on: the viewport.
    GfxViewport viewport;
    if (g_pD3DDevice && GfxSucceeded(g_pD3DDevice->GetViewport(&viewport))) {
        input.ScreenWidth = static_cast<float>(viewport.Width);
        input.ScreenHeight = static_cast<float>(viewport.Height);
    }
    return input;
}

SkyDrawContext MakeSkyContext(Renderer& renderer)
{
    SkyDrawContext context;
    if (renderer.Owner) {
        context.SpriteEffect = renderer.Owner->GetSpriteEffect();
        context.Shaders = renderer.Owner->GetShaderSets().Sky.get();
    }
    context.Models = &renderer.SkyModels;
    context.WhiteTexture = g_WhiteTexture;
    return context;
}

} // namespace

void Renderer::DrawSky(const CCamera& camera, const Vector4& lightPosition, const Vector4& lightTarget,
                       int precipitation)
{
    ::DrawSky(MakeSkyContext(*this), MakeSkyInput(*this, camera, lightPosition, lightTarget, precipitation),
              FogColor);
}

void Renderer::DrawSkySimple(const CCamera& camera, const Vector4& lightPosition, const Vector4& lightTarget,
                             int precipitation)
{
    ::DrawSkySimple(MakeSkyContext(*this), MakeSkyInput(*this, camera, lightPosition, lightTarget, precipitation),
                    FogColor);
}

void Renderer::RenderSelectionMask(const SelectionBox& box)
{
    CSimpleShaders* simple = Owner ? &Owner->GetSimpleShaders() : nullptr;
    ::RenderSelectionMask(&SelectionMaskTarget, simple, SelectionMaskView, box, SelectionMaskDepth);
}

Matrix4 Renderer::BuildSelectionMaskView(const Vector3& eye) const
{
    return ::BuildSelectionMaskView(SelectionMaskView, eye);
}

void Renderer::ScaleAmbientColor(float out[4]) const
{
    ::ScaleAmbientColor(Light, out);
}

void Renderer::ScaleLightColor(float out[4]) const
{
    ::ScaleLightColor(Light, out);
}

void Renderer::NormalizeAmbientColor(float out[4]) const
{
    ::NormalizeAmbientColor(Light, out);
}
