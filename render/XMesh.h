#pragma once
#include "render/XMath.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class XFileObject;

// The vertex of every model mesh: position, normal, one texture coordinate
// pair; 32 bytes.
struct XVertex {
    float Position[3];
    float Normal[3];
    float TexCoord[2];
};
static_assert(sizeof(XVertex) == 32, "model vertices are 32 bytes");

// One run of faces with the same attribute (material) id, with the range of
// vertices they use.
struct XAttributeRange {
    uint32_t AttribId;
    uint32_t FaceStart;
    uint32_t FaceCount;
    uint32_t VertexStart;
    uint32_t VertexCount;
};

// A material record as the draw hooks read it: diffuse, ambient, specular and
// emissive colours (r, g, b, a), then the power.
struct XMaterialRecord {
    float Diffuse[4];
    float Ambient[4];
    float Specular[4];
    float Emissive[4];
    float Power;
};

// A triangle mesh held on the processor: vertices, 16-bit indices (three per
// face), one attribute id per face, and the attribute table. Faces are sorted
// by attribute id, so every attribute's faces form one range.
class CXMesh {
public:
    std::vector<XVertex> Vertices;
    std::vector<uint16_t> Indices;
    std::vector<uint32_t> FaceAttributes;
    std::vector<XAttributeRange> AttributeTable;

    uint32_t GetNumVertices() const { return static_cast<uint32_t>(Vertices.size()); }
    uint32_t GetNumFaces() const { return static_cast<uint32_t>(FaceAttributes.size()); }
    static constexpr uint32_t GetNumBytesPerVertex() { return sizeof(XVertex); }
};

struct XMeshMaterial {
    XMaterialRecord Material;
    // As stored in the file; empty when the material names no texture.
    std::string TextureFileName;
};

// The weights of one bone of a skinned mesh, with vertex indices of the built
// mesh.
struct XMeshBone {
    std::string Name;
    Matrix4 Offset;
    std::vector<uint32_t> Vertices;
    std::vector<float> Weights;
};

struct XMeshLoadResult {
    std::unique_ptr<CXMesh> Mesh;
    std::vector<XMeshMaterial> Materials;
    std::vector<XMeshBone> Bones;
};

// Builds a mesh from a Mesh data object: polygons are split into triangles,
// vertices are made one per distinct pair of position and normal (texture
// coordinates belong to positions in the format), normals are computed when
// the file has none (or none that fit), faces are sorted by material (a stable
// sort), vertices are numbered in the order the sorted faces first use them
// (unused positions are dropped), and the attribute table is built from the
// sorted faces. Skin weights are carried over to the built vertices.
// A mesh without a material list gets one plain white material.
// False, with a reason in `error`, for a damaged or empty mesh and for one
// that needs more than 65,535 vertices.
bool LoadXMesh(const XFileObject& mesh, XMeshLoadResult& result, std::string* error = nullptr);
