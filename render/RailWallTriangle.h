#pragma once
// The rail-wall triangle store: the camera-facing walls of the track pieces
// (draw bucket 2) are not drawn as meshes but triangle by triangle from
// world-space copies that the renderer keeps here, taken when the map scene
// is built or refreshed. Each copy knows whether it faced the camera at that
// moment; a camera-facing triangle that shares an edge with an away-facing
// one is marked paired and left out of the draw.
#include "math/VectorTypes.h"
#include "render/XMesh.h"

#include <cstdint>
#include <memory>

struct CXSubset;
struct tagMODEL;

// Records of one store; later triangles of a rebuild are dropped.
inline constexpr int32_t kRailWallCapacity = 4800;
// Two world vertices are the same point when they differ by at most this on
// each axis.
inline constexpr float kRailWallVertexTolerance = 0.03f;

struct RailWallTriangle {
    // Object-space vertices in the 32-byte position-normal-texture layout,
    // so a record draws straight from memory.
    XVertex Vertices[3];
    // The vertex positions through the world matrix (w = 1).
    Vector4 WorldPositions[3];
    Matrix4 World;
    // normalise(normalise(p - q) x normalise(p - r)) of the object-space
    // positions p, q, r, through the world matrix as a direction (w = 0).
    Vector4 WorldNormal;
    // 1 when the world normal pointed toward the camera at collection time.
    int32_t FacesCamera = 0;
    // 1 when the triangle faces the camera and shares an edge with one that
    // faces away; it is not drawn.
    int32_t Paired = 0;
    // The mesh subset the triangle came from: its material and texture draw
    // it.
    CXSubset* Subset = nullptr;
};

// The fixed store the renderer holds: the records, how many are in use, and
// the indices of the away-facing and the camera-facing records in the order
// they were added. The three arrays (about 1.2 MB) are allocated once, when
// the store is made; collecting and drawing never allocate.
struct RailWallStore {
    // Buckets of the pairing's table of camera-facing vertices (a power of
    // two) and its entries (three per record).
    static constexpr int32_t kVertexBuckets = 16384;
    static constexpr int32_t kVertexEntries = 3 * kRailWallCapacity;

    RailWallStore()
        : Records(std::make_unique<RailWallTriangle[]>(kRailWallCapacity)),
          AwayIndices(std::make_unique<int32_t[]>(kRailWallCapacity)),
          FacingIndices(std::make_unique<int32_t[]>(kRailWallCapacity)),
          VertexBucketHeads(std::make_unique<int32_t[]>(kVertexBuckets)),
          VertexEntryNext(std::make_unique<int32_t[]>(kVertexEntries)),
          VertexEntryFacing(std::make_unique<int32_t[]>(kVertexEntries))
    {
    }

    std::unique_ptr<RailWallTriangle[]> Records;
    int32_t Count = 0;
    std::unique_ptr<int32_t[]> AwayIndices;
    int32_t AwayCount = 0;
    std::unique_ptr<int32_t[]> FacingIndices;
    int32_t FacingCount = 0;

    // The pairing's table: the world vertices of the camera-facing records
    // by unit grid cell, each entry naming its record's place in the
    // camera-facing list, so an away-facing record is tested only against
    // the records that have a vertex near one of its own.
    std::unique_ptr<int32_t[]> VertexBucketHeads;
    std::unique_ptr<int32_t[]> VertexEntryNext;
    std::unique_ptr<int32_t[]> VertexEntryFacing;

    // Empties the store and both index lists.
    void Clear()
    {
        Count = 0;
        AwayCount = 0;
        FacingCount = 0;
    }
};

// Appends one triangle (three object-space vertices of `subset`, placed by
// `world`) classified against the camera position. 1 when stored; 0 when
// the store is full, or the triangle lies on one of the
// map's outer faces (centroid within the tolerance of x = -10, x = 5110,
// z = 10, z = -5110, or beyond x = -10 or z = 10), or it has no area (no
// face normal), or the world matrix puts it at no finite place.
int AddRailWallTriangle(RailWallStore& store, const Vector3& cameraPosition, CXSubset* subset, const Matrix4& world,
                        const XVertex& v0, const XVertex& v1, const XVertex& v2);

// 1 when two world vertices of `a` each match a world vertex of `b` within
// the tolerance on x, y and z; else 0.
int TrianglesShareEdge(const RailWallTriangle& a, const RailWallTriangle& b);

// For each away-facing record in order, marks the first camera-facing record
// (in list order) that is not paired yet and shares an edge with it. Each
// away-facing record marks at most one, each camera-facing record is marked
// at most once. Candidates are found through the store's vertex table, so
// the cost grows with the records near each other, not with the product of
// the two lists.
void PairRailWallTriangles(RailWallStore& store);

// Rebuilds the store from a draw list: every triangle of every subset of
// every mesh of the listed items whose visibility is positive, in list,
// mesh, subset and face order, then the pairing. Faces whose indices lie
// outside the mesh's vertices are skipped. The number of records.
int CollectRailWallMeshTriangles(RailWallStore& store, tagMODEL* const* items, int32_t count,
                                 const Vector3& cameraPosition);
