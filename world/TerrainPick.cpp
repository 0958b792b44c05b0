/*
 * Finds the terrain point under the cursor by turning the screen position into a ray and walking
 * it across the map in steps of one cell. At each step the 3 x 3 cells around the sample are
 * tested, nearer ones first along the main axis, and the first hit ends the walk. While the height
 * cut is on, terrain above the limit is ignored and the flat cut surface can be hit in its place.
 * The result is 1 with the point written, or 0 with it left alone.
 */
#include "world/TerrainPick.h"

#include "math/Camera.h"
#include "math/MatrixMath.h"
#include "world/MapData.h"

#include <cmath>

namespace {

constexpr float kStep = 20.0f;
constexpr float kCutPlaneOffset = 0.05f;
constexpr float kVerticalRayHeight = 10000.0f;

struct PickTriangle {
    Vector3 P[3];
};

PickTriangle PickTriangleOf(const CMapData& map, int cell, int t)
{
    const TerrainVertex* v = &map.CellVertices[static_cast<size_t>(cell) * 6 + static_cast<size_t>(3 * t)];
    return PickTriangle{{{v[0].X, v[0].Y, v[0].Z}, {v[1].X, v[1].Y, v[1].Z}, {v[2].X, v[2].Y, v[2].Z}}};
}

} // namespace

int PickTerrainUnderCursor(const CCamera& camera, float x, float y, Vector3* out)
{
    if (!g_pMapData)
        return 0;
    const Vector3 ray = camera.ScreenToRay(x, y);
    // Transforming as a normal leaves out the translation, so only the camera's rotation acts on
    // the ray.
    const Vector3 direction = Vec3TransformNormal(ray, InvertRigidMatrix(camera.View));
    // The eye is shifted by half a cell in x and z to meet the cell vertices; the direction needs
    // no shift.
    const Vector3 eye{camera.Position.x + 10.0f, camera.Position.y, camera.Position.z - 10.0f};
    const Vector3 farPoint = eye + direction * camera.Far;
    return g_pMapData->PickTerrain(farPoint, eye, out);
}

int CMapData::PickTerrain(const Vector3& farPoint, const Vector3& eyePoint, Vector3* out) const
{
    if (CellVertices.size() != static_cast<size_t>(kMapCellCount) * 6)
        return 0;
    const Vector3 span = farPoint - eyePoint;
    const Vector3 d = Vec3Normalize(span);
    float ux = d.x, uz = d.z;
    const float horizontal = std::sqrt(ux * ux + uz * uz);
    if (horizontal > 0.0f) {
        ux /= horizontal;
        uz /= horizontal;
    } else {
        ux = uz = 0.0f;
    }
    // One step per 10 units of span, though each step moves 20 units horizontally: a span of 1000
    // gives 100 steps and reaches 2000 units. A span under 10 finds nothing.
    const int steps = static_cast<int>(Vec3Length(span) / 10.0f);
    if (steps < 1)
        return 0;

    const bool cut = HeightCut != 0;
    const float limit = ViewHeightLimit;
    Vector3 q;
    bool haveQ = false;
    if (cut) {
        // The plane lies 0.05 below the limit, so a point on the cut surface stays under the limit
        // itself.
        const Plane plane = PlaneFromPointNormal({0.0f, limit - kCutPlaneOffset, 0.0f}, {0.0f, 1.0f, 0.0f});
        haveQ = PlaneIntersectLine(&q, plane, eyePoint, farPoint);
    }

    const auto testCell = [&](int cx, int cy) {
        const int cell = cy * kMapCells + cx;
        for (int t = 0; t < 2; ++t) {
            const Vector3& n = FaceNormals[static_cast<size_t>(cell) * 2 + static_cast<size_t>(t)];
            // Skips faces turned away from the ray or edge-on to it.
            if (!(Dot(n, d) < 0.0f))
                continue;
            const PickTriangle tri = PickTriangleOf(*this, cell, t);
            float distance = 0.0f;
            if (!IntersectRayTriangle(&distance, eyePoint, d, tri.P[0], tri.P[1], tri.P[2]))
                continue;
            // A hit above the limit is on terrain that is cut away, so the ray goes on to what
            // lies behind.
            if (cut && !(eyePoint.y + distance * d.y <= limit))
                continue;
            *out = eyePoint + d * distance;
            return true;
        }
        if (!cut || !haveQ)
            return false;
        const TerrainVertex* v = &CellVertices[static_cast<size_t>(cell) * 6];
        const bool reaches = v[0].Y >= limit || v[1].Y >= limit || v[2].Y >= limit || v[3].Y >= limit;
        const float fx = static_cast<float>(cx), fy = static_cast<float>(cy);
        // Half-open bounds give a point on a shared border to one cell only. Cell (3, 2) holds x
        // from 60 up to but not including 80, and z from -40 down to but not including -60.
        const bool inside = 20.0f * fx <= q.x && q.x < 20.0f * fx + 20.0f && -20.0f * fy - 20.0f < q.z &&
                            q.z <= -20.0f * fy;
        if (!reaches || !inside)
            return false;
        const Vector3 top{q.x, kVerticalRayHeight, q.z};
        const Vector3 down{0.0f, -1.0f, 0.0f};
        for (int t = 0; t < 2; ++t) {
            const PickTriangle tri = PickTriangleOf(*this, cell, t);
            float distance = 0.0f;
            // A vertical ray measures the ground at q: a distance of 9900 means height 100. Only
            // ground higher than q.y has been cut there, so only then is q on the cut surface.
            if (IntersectRayTriangle(&distance, top, down, tri.P[0], tri.P[1], tri.P[2]) &&
                q.y < kVerticalRayHeight - distance) {
                *out = q;
                return true;
            }
        }
        return false;
    };

    const int sx = ux >= 0.0f ? 1 : -1;
    // Cell y grows as z falls, hence the opposite sign.
    const int sy = uz >= 0.0f ? -1 : 1;
    float px = eyePoint.x, pz = eyePoint.z;
    for (int step = 0; step < steps; ++step) {
        const int cx = static_cast<int>(px / 20.0f);
        const int cy = static_cast<int>(-pz / 20.0f);
        for (int outer = -1; outer <= 1; ++outer)
            for (int inner = -1; inner <= 1; ++inner) {
                int x, y;
                // The outer loop follows the axis the ray mostly runs along, so the row of cells
                // nearer the eye is tested before those further on.
                if (std::fabs(uz) < std::fabs(ux)) {
                    x = cx + outer * sx;
                    y = cy + inner * sy;
                } else {
                    y = cy + outer * sy;
                    x = cx + inner * sx;
                }
                // Cells off the map are skipped without ending the walk, so an eye outside the map
                // can still reach it.
                if (x < 0 || y < 0 || x >= kMapCells || y >= kMapCells)
                    continue;
                if (testCell(x, y))
                    return 1;
            }
        px += ux * kStep;
        pz += uz * kStep;
    }
    return 0;
}
