// The warning lights of the finished tall structures of the scene object
// list, collected into the static light list when the map scene is built.
#include "render/MapScene.h"

#include "math/MatrixMath.h"
#include "render/LightPointSystem.h"
#include "render/MapSceneItems.h"
#include "render/ModelTables.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <algorithm>

namespace {
// Moves a light 1% outward from the model's vertical axis, leaving its height alone: local x 10
// becomes 10.1.
constexpr float kWarningLightSpread = 1.01f;
} // namespace

// Spreads phases 0 to 9 over the map so neighbours differ. Cell (5, 3) gives 773, then 773 % 31 =
// 29, then 29 % 10 = 9.
int GetWarningLightPhase(int x, int y) { return ((y * 256 + x) % 31) % 10; }

void CollectStructureLightPoints(CStructMap* grid)
{
    CParticleSystem2& lights = GetLightPointSystem();
    // Cleared before the grid test, so a null grid leaves an empty list rather than the previous
    // map's lights.
    lights.ClearStaticLights();
    if (!grid)
        return;
    const int count = std::min(grid->SceneObjectCount, kSceneListCapacity);
    for (int i = 0; i < count; ++i) {
        const SceneObjectEntry& e = grid->SceneObjects[i];
        if (e.Done != 1)
            continue;
        const int kind = static_cast<int>(e.Kind), index = static_cast<int>(e.Index);
        const Vector3* points = nullptr;
        const uint8_t* blinks = nullptr;
        const int lightCount = FindStructLightList(kind, index, &points, &blinks);
        if (lightCount <= 0 || !points)
            continue;
        const int row = GetStructModelIndex(GetStructRecordNumber(kind, index), 0, kind);
        const ModelTableRow* model = GetStructureModelRow(row);
        Matrix4 site;
        // Without a model row the footprint is passed as 0 by 0.
        MakeCellWorldMatrix(&site, e.X, e.Y, e.Level, e.Direction, model ? model->SizeX : 0,
                            model ? model->SizeY : 0);
        // Taken from the object's cell, so the lights of one structure share a phase.
        const int phase = GetWarningLightPhase(e.X, e.Y);
        for (int k = 0; k < lightCount; ++k) {
            const Vector3 local = {points[k].x * kWarningLightSpread, points[k].y, points[k].z * kWarningLightSpread};
            const Vector4 p = Vec3Transform(local, site);
            // A refused light ends the whole collection, so objects later in the list get none.
            if (!lights.AddStaticLight(LightPoint{p.x, p.y, p.z, p.w, phase, blinks ? blinks[k] : 0}))
                return;
        }
    }
}
