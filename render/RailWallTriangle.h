#pragma once
// The rail-wall triangles: the camera-facing walls of the track pieces (draw
// bucket 2) are not drawn as meshes but triangle by triangle from
// world-space copies that the renderer keeps in its rail-wall store
// (kRailWallCapacity records, Renderer.h), taken when the map scene is
// built or refreshed. Each copy knows whether it faced the camera at that
// moment; a camera-facing triangle that shares an edge with an away-facing
// one is marked paired and left out of the draw.
#include "math/VectorTypes.h"
#include "render/XMesh.h"

#include <cstdint>

class Renderer;
struct CXSubset;
struct tagMODEL;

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

// Makes the renderer's record array when it has none yet (the first
// collection); false when it cannot be allocated.
bool EnsureRailWallStore(Renderer& renderer);
// Empties the store and both index lists.
void ClearRailWallStore(Renderer& renderer);

// Appends one triangle (three object-space vertices of `subset`, placed by
// `world`) classified against the camera position. 1 when stored; 0 when
// the store is full (or has no records), or the triangle lies on one of the
// map's outer faces (centroid within the tolerance of x = -10, x = 5110,
// z = 10, z = -5110, or beyond x = -10 or z = 10), or it has no area (no
// face normal).
int AddRailWallTriangle(Renderer& renderer, const Vector3& cameraPosition, CXSubset* subset, const Matrix4& world,
                        const XVertex& v0, const XVertex& v1, const XVertex& v2);

// 1 when two world vertices of `a` each match a world vertex of `b` within
// the tolerance on x, y and z; else 0.
int TrianglesShareEdge(const RailWallTriangle& a, const RailWallTriangle& b);

// For each away-facing record in order, marks the first camera-facing record
// that is not paired yet and shares an edge with it. Each away-facing record
// marks at most one, each camera-facing record is marked at most once.
void PairRailWallTriangles(Renderer& renderer);

// Rebuilds the store from a draw list: every triangle of every subset of
// every mesh of the listed items whose visibility is positive, in list,
// mesh, subset and face order, then the pairing. Faces whose indices lie
// outside the mesh's vertices are skipped. The number of records.
int CollectRailWallMeshTriangles(Renderer& renderer, tagMODEL* const* items, int32_t count,
                                 const Vector3& cameraPosition);
