#include "render/RailWallTriangle.h"

#include "math/MatrixMath.h"
#include "render/DrawItem.h"
#include "render/XModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// The map's outer faces: x from -10 to 5110, z from -5110 to 10.
constexpr float kRailWallMapWest = -10.0f;
constexpr float kRailWallMapNorth = 10.0f;
constexpr float kRailWallMapSpan = 5120.0f;

// The unit vector of v, or false when v has no direction (zero length or not
// finite).
bool RailWallUnit(const Vector3& v, Vector3* out)
{
    const float length = std::sqrt(Dot(v, v));
    if (!(length > 0.0f) || !std::isfinite(length))
        return false;
    *out = v * (1.0f / length);
    return true;
}

bool RailWallOnOuterFace(float cx, float cz)
{
    const float fromWest = cx - kRailWallMapWest;
    const float fromNorth = kRailWallMapNorth - cz;
    return fromWest < kRailWallVertexTolerance || std::fabs(fromWest - kRailWallMapSpan) < kRailWallVertexTolerance ||
           fromNorth < kRailWallVertexTolerance || std::fabs(fromNorth - kRailWallMapSpan) < kRailWallVertexTolerance;
}

// The pairing's grid: unit cells, and how far around a vertex its partners
// may lie (the tolerance with room for rounding).
constexpr float kRailWallCellReach = 2.0f * kRailWallVertexTolerance;

int32_t RailWallCell(float v)
{
    // Coordinates (finite: nothing else is stored) far outside the map all
    // fall into the end cells; they still pair exactly, through the full
    // test.
    const float clamped = std::clamp(v, -1.0e6f, 1.0e6f);
    return static_cast<int32_t>(std::floor(clamped));
}

uint32_t RailWallCellBucket(int32_t x, int32_t y, int32_t z)
{
    const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u ^
                       static_cast<uint32_t>(z) * 83492791u;
    return h & static_cast<uint32_t>(RailWallStore::kVertexBuckets - 1);
}

Vector3 RailWallPosition(const XVertex& v)
{
    return {v.Position[0], v.Position[1], v.Position[2]};
}

} // namespace

int AddRailWallTriangle(RailWallStore& store, const Vector3& cameraPosition, CXSubset* subset, const Matrix4& world,
                        const XVertex& v0, const XVertex& v1, const XVertex& v2)
{
    const int32_t n = store.Count;
    if (n >= kRailWallCapacity || n < 0)
        return 0;

    RailWallTriangle& t = store.Records[n];
    t.Vertices[0] = v0;
    t.Vertices[1] = v1;
    t.Vertices[2] = v2;
    const Vector3 p = RailWallPosition(v0), q = RailWallPosition(v1), r = RailWallPosition(v2);

    // A triangle without area has no face normal (normalising a zero vector
    // gives NaN): it would draw nothing and could only hide a neighbour in
    // the pairing, so it is not stored.
    Vector3 pq, pr, normal;
    if (!RailWallUnit(p - q, &pq) || !RailWallUnit(p - r, &pr) || !RailWallUnit(Cross(pq, pr), &normal))
        return 0;
    // A world matrix that flattens the triangle leaves it no normal either.
    const Vector3 worldNormal = Vec3TransformNormal(normal, world);
    Vector3 unused;
    if (!RailWallUnit(worldNormal, &unused))
        return 0;
    t.WorldNormal = {worldNormal.x, worldNormal.y, worldNormal.z, 0.0f};

    // A world matrix that is not finite places the triangle nowhere.
    Vector3 centroid;
    for (int i = 0; i < 3; ++i) {
        t.WorldPositions[i] = Vec3Transform(RailWallPosition(t.Vertices[i]), world);
        const Vector4& w = t.WorldPositions[i];
        if (!std::isfinite(w.x) || !std::isfinite(w.y) || !std::isfinite(w.z))
            return 0;
        centroid = centroid + XYZ(w);
    }
    centroid = centroid * (1.0f / 3.0f);
    t.World = world;

    if (RailWallOnOuterFace(centroid.x, centroid.z))
        return 0;

    // A camera standing on the centroid sees the triangle edge-on: away.
    Vector3 toCamera;
    const bool facing = RailWallUnit(cameraPosition - centroid, &toCamera) && Dot(worldNormal, toCamera) > 0.0f;
    t.FacesCamera = facing ? 1 : 0;
    if (facing)
        store.FacingIndices[store.FacingCount++] = n;
    else
        store.AwayIndices[store.AwayCount++] = n;
    t.Paired = 0;
    t.Subset = subset;
    store.Count = n + 1;
    return 1;
}

int TrianglesShareEdge(const RailWallTriangle& a, const RailWallTriangle& b)
{
    int shared = 0;
    for (const Vector4& i : a.WorldPositions) {
        for (const Vector4& j : b.WorldPositions) {
            if (std::fabs(i.x - j.x) <= kRailWallVertexTolerance && std::fabs(i.y - j.y) <= kRailWallVertexTolerance &&
                std::fabs(i.z - j.z) <= kRailWallVertexTolerance && ++shared == 2)
                return 1;
        }
    }
    return 0;
}

void PairRailWallTriangles(RailWallStore& store)
{
    if (store.Count <= 0 || store.AwayCount <= 0 || store.FacingCount <= 0)
        return;

    // The camera-facing vertices by grid cell.
    int32_t* heads = store.VertexBucketHeads.get();
    int32_t* next = store.VertexEntryNext.get();
    int32_t* facingOf = store.VertexEntryFacing.get();
    std::fill(heads, heads + RailWallStore::kVertexBuckets, -1);
    int32_t entries = 0;
    for (int32_t f = 0; f < store.FacingCount; ++f) {
        for (const Vector4& v : store.Records[store.FacingIndices[f]].WorldPositions) {
            const uint32_t bucket = RailWallCellBucket(RailWallCell(v.x), RailWallCell(v.y), RailWallCell(v.z));
            next[entries] = heads[bucket];
            facingOf[entries] = f;
            heads[bucket] = entries++;
        }
    }

    for (int32_t a = 0; a < store.AwayCount; ++a) {
        const RailWallTriangle& away = store.Records[store.AwayIndices[a]];
        // The first camera-facing record in list order that is unpaired and
        // shares an edge: any such record has a vertex in a cell next to one
        // of this record's vertices.
        int32_t best = store.FacingCount;
        for (const Vector4& v : away.WorldPositions) {
            const int32_t x0 = RailWallCell(v.x - kRailWallCellReach), x1 = RailWallCell(v.x + kRailWallCellReach);
            const int32_t y0 = RailWallCell(v.y - kRailWallCellReach), y1 = RailWallCell(v.y + kRailWallCellReach);
            const int32_t z0 = RailWallCell(v.z - kRailWallCellReach), z1 = RailWallCell(v.z + kRailWallCellReach);
            for (int32_t x = x0; x <= x1; ++x)
                for (int32_t y = y0; y <= y1; ++y)
                    for (int32_t z = z0; z <= z1; ++z)
                        for (int32_t e = heads[RailWallCellBucket(x, y, z)]; e >= 0; e = next[e]) {
                            const int32_t f = facingOf[e];
                            if (f < best && !store.Records[store.FacingIndices[f]].Paired &&
                                TrianglesShareEdge(store.Records[store.FacingIndices[f]], away))
                                best = f;
                        }
        }
        if (best < store.FacingCount)
            store.Records[store.FacingIndices[best]].Paired = 1;
    }
}

int CollectRailWallMeshTriangles(RailWallStore& store, tagMODEL* const* items, int32_t count,
                                 const Vector3& cameraPosition)
{
    store.Clear();
    if (!items || count <= 0)
        return 0;
    for (int32_t n = 0; n < count; ++n) {
        const tagMODEL* item = items[n];
        if (!item || item->Visibility <= 0 || !item->Model)
            continue;
        Matrix4 world;
        std::memcpy(world.m, item->World, sizeof(world.m));
        for (CXMeshContainer* container : item->Model->Meshes) {
            const CXMesh* mesh = container ? container->Mesh.get() : nullptr;
            if (!mesh)
                continue;
            const size_t vertexCount = mesh->Vertices.size();
            const size_t indexCount = mesh->Indices.size();
            for (CXSubset& subset : container->Subsets) {
                for (uint32_t face = 0; face < subset.FaceCount; ++face) {
                    const size_t first = (static_cast<size_t>(subset.FaceStart) + face) * 3;
                    if (first + 3 > indexCount)
                        break;
                    const uint16_t* index = &mesh->Indices[first];
                    // A face that names a vertex the mesh does not have is
                    // skipped.
                    if (index[0] >= vertexCount || index[1] >= vertexCount || index[2] >= vertexCount)
                        continue;
                    AddRailWallTriangle(store, cameraPosition, &subset, world, mesh->Vertices[index[0]],
                                        mesh->Vertices[index[1]], mesh->Vertices[index[2]]);
                }
            }
        }
    }
    PairRailWallTriangles(store);
    return store.Count;
}
