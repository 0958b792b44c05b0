// The construction preview drawn before the running frame's scene.
#include "app/ConstructionPreview.h"

#include "Common/CDirectGraphics.h"
#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "platform/GfxDevice.h"
#include "render/GLib.h"
#include "render/ModelPlacement.h"
#include "render/ModelTables.h"
#include "ui/BuildItemPreview.h"
#include "world/StructCatalog.h"

namespace {

// The construction preview: its camera and light, and the categories that
// draw differently.
constexpr float kPreviewCameraFar = 400.0f;
constexpr float kPreviewLightYaw = -0.3490658700466156f;
constexpr float kPreviewLightPitch = -0.6108652949333191f;
constexpr float kPreviewLightDistance = 80.0f;
constexpr int32_t kPreviewFootprintCategory = 40;
constexpr int32_t kPreviewStationCategory = 5;
constexpr int32_t kPreviewRailCategory = 6;
// The cell pitch of the footprint preview.
constexpr float kPreviewCellSize = 20.0f;
// The alpha reference the preview draws with.
constexpr uint32_t kPreviewAlphaRef = 0x80;

} // namespace

int32_t ConstructionPreviewModelRow(const BuildPreviewRequest& request)
{
    const int32_t record = GetStructRecordNumber(request.Category, request.Item);
    int32_t row = GetStructModelIndex(record, 0, request.Category);
    // Tested before the offsets: a station with row -1 and variant 1 would otherwise become row 9.
    if (row < 0)
        return -1;
    if (request.Category == kPreviewStationCategory) {
        // Variants 1 to 3 move ten rows on for each step, and a level above 5 moves five more;
        // other variants add nothing. From row 200, variant 2 at level 6 gives 200 + 20 + 5 = 225.
        if (request.Variant >= 1 && request.Variant <= 3)
            row += 10 * request.Variant;
        if (request.Level > 5)
            row += 5;
    }
    return row;
}

// Draws the requested item and reports the row used through request.ModelIndex, which is written
// although the request is const. The two alpha states and the viewport are saved first and
// restored on the way out, so the scene that follows does not inherit them; a return added in
// between must restore them too.
void RenderConstructionPreview(GfxDevice& device, const BuildPreviewRequest& request)
{
    GLib* glib = g_pGLib;
    if (!glib)
        return;
    uint32_t savedAlphaTest = 0, savedAlphaRef = 0;
    device.GetRenderState(kRsAlphaTestEnable, &savedAlphaTest);
    device.GetRenderState(kRsAlphaRef, &savedAlphaRef);
    device.SetRenderState(kRsAlphaTestEnable, 1);
    device.SetRenderState(kRsAlphaRef, kPreviewAlphaRef);
    GfxViewport savedViewport;
    device.GetViewport(&savedViewport);

    UpdateBuildItemPreview();

    CCamera camera;
    camera.SetProjection(1.0f, 1.0f, kPreviewCameraFar);
    camera.Yaw = 0.0f;
    camera.Pitch = request.Pitch;
    camera.Distance = request.Distance;
    camera.Target = Vector4{request.TargetX, request.TargetY, request.TargetZ, 0.0f};
    camera.UpdateMatrices();
    CLight light;
    light.Target = Vector4{0.0f, 0.0f, 0.0f, 0.0f};
    light.Yaw = kPreviewLightYaw;
    light.Pitch = kPreviewLightPitch;
    light.Roll = 0.0f;
    light.Distance = kPreviewLightDistance;
    light.Update();
    // The request's angle turns the model while the camera yaw and the light stay fixed, so the
    // lighting does not turn with it.
    const Matrix4 rotation = MatrixRotationY(request.Angle);

    // Set first, so a withdrawn request or a row out of range leaves -1.
    request.ModelIndex = -1;
    if (request.Category == 0) {
        // The window withdrew its request: nothing to draw.
    } else if (request.Category == kPreviewFootprintCategory) {
        const int32_t width = GetStructSizeX(request.Category, request.Item, 0);
        const int32_t depth = GetStructSizeY(request.Category, request.Item, 0);
        // The size comes from the requested item, but the model is that of item 0, repeated once
        // per cell.
        const int32_t row = GetStructModelIndex(GetStructRecordNumber(kPreviewFootprintCategory, 0), 0,
                                                kPreviewFootprintCategory);
        CXModel* model = (row >= 0 && row < kStructureModelRows) ? g_StructureModels[row].Full.Model : nullptr;
        request.ModelIndex = model != nullptr ? row : -1;
        glib->BeginPreviewTarget();
        glib->GetRenderer().SetViewMatrix(camera.View);
        glib->GetRenderer().SetProjectionMatrix(camera.Projection);
        for (int32_t x = 0; x < width; ++x) {
            for (int32_t y = 0; y < depth; ++y) {
                // Centres the grid on the origin: width 3 puts cells at x = 20, 0, -20, and depth
                // 2 at z = -10, 10. The 10 is half of kPreviewCellSize, so the two must change
                // together.
                const Matrix4 cell = MatrixTranslation(static_cast<float>(width - 1) * 10.0f - kPreviewCellSize * x,
                                                       0.0f,
                                                       kPreviewCellSize * y - static_cast<float>(depth - 1) * 10.0f);
                glib->DrawPreviewModel(camera, light, model, MatrixMultiply(rotation, cell));
            }
        }
        glib->EndPreviewTarget();
    } else {
        const int32_t row = ConstructionPreviewModelRow(request);
        const bool rail = request.Category == kPreviewRailCategory;
        // Rails have their own table, so the limit must match the array indexed below.
        const int32_t rows = rail ? kRailModelRows : kStructureModelRows;
        if (row >= 0 && row < rows) {
            CXModel* model = rail ? g_RailModels[row].Full.Model : g_StructureModels[row].Full.Model;
            glib->RenderModelPreview(camera, light, model, rotation);
            // An in-range row with no model still reports -1.
            request.ModelIndex = model != nullptr ? row : -1;
        }
    }

    device.SetRenderState(kRsAlphaTestEnable, savedAlphaTest);
    device.SetRenderState(kRsAlphaRef, savedAlphaRef);
    device.SetViewport(&savedViewport);
}
