// The cranes of the construction sites of the scene object list, swinging
// with the game clock during working hours (world/ConstructionAnimation).
#include "render/MapScene.h"

#include "core/GameHooks.h"
#include "core/WorldPointers.h"
#include "render/MapSceneItems.h"
#include "render/ModelTables.h"
#include "world/ConstructionAnimation.h"
#include "world/StructCatalog.h"
#include "world/StructMap.h"

#include <numbers>

namespace {

constexpr float kCraneRestTower = -1.6f;

// Jib angle A and tower angle B at minute t (0..199) of the swing cycle.
void CraneSwing(int t, float* jib, float* tower)
{
    *jib = 0.0f;
    *tower = kCraneRestTower;
    // Six phases of 25 minutes whose ends meet: the tower angle goes from -1.6 to 0.9, the jib
    // goes to -0.5 and back, the tower returns, and the jib swings once more. Minutes 150 to 199
    // keep the rest pose set above.
    const float ft = static_cast<float>(t);
    if (t < 25) {
        *tower = 0.1f * ft - 1.6f;
    } else if (t < 50) {
        *tower = 0.9f;
        *jib = (ft - 25.0f) / -50.0f;
    } else if (t < 75) {
        *tower = 0.9f;
        *jib = -0.5f - (ft - 50.0f) / -50.0f;
    } else if (t < 100) {
        *tower = 2.5f - 0.1f * (ft - 75.0f) - 1.6f;
    } else if (t < 125) {
        *jib = (ft - 100.0f) / -50.0f;
    } else if (t < 150) {
        *jib = -0.5f - (ft - 125.0f) / -50.0f;
    }
}

} // namespace

int GetCraneSwingMinute(int hour, int minute, int x, int y)
{
    // Odd columns lag by 20 minutes and odd rows by 30, so neighbouring cranes are out of step. At
    // 8:10 a cell with both odd gets 10 - 50 = -40, wrapped to 160.
    int t = ((hour - 8) * 60 + minute) % 200;
    if ((x & 1) != 0)
        t -= 20;
    if ((y & 1) != 0)
        t -= 30;
    if (t < 0)
        t += 200;
    return t;
}

void GetCranePose(int x, int y, float* jib, float* tower)
{
    *jib = 0.0f;
    *tower = kCraneRestTower;
    // The swing as the last minute step left it.
    const ConstructionAnimationState& swing = g_ConstructionAnimation;
    // Outside working hours the rest pose stays, but the jib offset below is added either way.
    if (swing.Working != 0)
        CraneSwing(GetCraneSwingMinute(swing.Hour, swing.Minute, x, y), jib, tower);
    *jib += std::numbers::pi_v<float> / 3.0f;
}

void SubmitSiteCranes(int kind, int index, int x, int y, int level, int direction, int stage)
{
    // Groups of three site indices share a crane type; index 4 gives 19. That type supplies both
    // the model size and the crane positions.
    const int craneIndex = index <= 2 ? 14 : index <= 5 ? 19 : index <= 8 ? 24 : 29;
    const StructTypeRecord* record = GetStructRecord(kind, craneIndex);
    if (!record)
        return;
    const ModelTableRow* model = GetStructureModelRow(record->modelIndex);
    if (!model)
        return;
    const Vector3* points = nullptr;
    const int count = FindStructPointList(kind, craneIndex, &points);
    if (count <= 0 || !points)
        return;
    // The stage raises the cranes: level 2 at stage 3 places them at level 5.
    Matrix4 site;
    MakeCellWorldMatrix(&site, x, y, level + stage, direction, model->SizeX, model->SizeY);
    float jib, tower;
    GetCranePose(x, y, &jib, &tower);
    const auto drawCrane = g_GameHooks.DrawConstructionCrane;
    if (!drawCrane)
        return;
    for (int i = 0; i < count; ++i) {
        // The first crane turns opposite to the others. At rest, with tower at -1.6, it gets about
        // 2.12 and the others about -0.58.
        const float towerAngle = (i == 0 ? -tower : tower + 0.5f) + std::numbers::pi_v<float> / 6.0f;
        drawCrane(site, towerAngle, jib, points[i].x, points[i].y, points[i].z);
    }
}

void SubmitConstructionCranes()
{
    const CStructMap* grid = g_pStructMap;
    if (!grid)
        return;
    // The stored count is capped so that the loop stays inside the list.
    const int count = std::min(grid->SceneObjectCount, kSceneListCapacity);
    for (int i = 0; i < count; ++i) {
        const SceneObjectEntry& e = grid->SceneObjects[i];
        if (e.Done == 0)
            SubmitSiteCranes(static_cast<int>(e.Kind), static_cast<int>(e.Index), e.X, e.Y, e.Level, e.Direction,
                             e.Stage);
    }
}

void SubmitStructureLightPoints() { SubmitConstructionCranes(); }
