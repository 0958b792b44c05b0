/*
 * Turns the value list and children of a parsed mesh object into an indexed triangle mesh with
 * materials, an attribute table and bone weights. LoadXMesh reads positions and faces, then the
 * children, splits the faces into triangles sorted by material, and merges corners that agree in
 * position and normal into vertices. The order matters: the attribute table relies on the sorted
 * triangles, and the bones rely on the record of which vertices came from each position. Counts
 * are checked against the values left before memory is sized by them.
 */
#include "render/XMesh.h"

#include "render/XFileParser.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>
#include <strings.h>

namespace {

struct Corner {
    uint32_t Position;
    uint32_t Normal; // index into the file's normals, or kNone
};
constexpr uint32_t kNone = 0xFFFFFFFFu;

struct Triangle {
    Corner Corners[3];
    uint32_t Attribute;
};

// Returns false so a caller can report and leave in one statement; `error` may be null.
bool Fail(std::string* error, const char* reason)
{
    if (error)
        *error = reason;
    return false;
}

// Reads a face list: count, then for each face its corner count and indices.
bool ReadFaces(XFileDataReader& reader, uint32_t indexLimit, std::vector<std::vector<uint32_t>>& faces)
{
    // Each face and each corner takes at least one value, so a count above Remaining() cannot be
    // met. Checking before the resize keeps a damaged count from allocating a huge block. Zero
    // faces, and faces with zero corners, pass here; LoadXMesh sets its own minimum.
    uint32_t count = 0;
    if (!reader.ReadU32(count) || count > reader.Remaining())
        return false;
    faces.resize(count);
    for (auto& face : faces) {
        uint32_t corners = 0;
        if (!reader.ReadU32(corners) || corners > reader.Remaining())
            return false;
        face.resize(corners);
        for (uint32_t& index : face)
            if (!reader.ReadU32(index) || index >= indexLimit)
                return false;
    }
    return true;
}

// Needs 4 + 1 + 3 + 3 = 11 numbers and fails without them. The texture name is optional: one that
// cannot be read is passed over, and the last readable one wins.
bool ReadMaterial(const XFileObject& object, XMeshMaterial& material)
{
    XFileDataReader reader(object);
    XMaterialRecord& record = material.Material;
    std::memset(&record, 0, sizeof record);
    float specular[3];
    float emissive[3];
    if (!reader.ReadFloats(record.Diffuse, 4) || !reader.ReadFloat(record.Power) || !reader.ReadFloats(specular, 3) ||
        !reader.ReadFloats(emissive, 3))
        return false;
    for (int i = 0; i < 3; ++i) {
        record.Specular[i] = specular[i];
        record.Emissive[i] = emissive[i];
    }
    record.Specular[3] = 1.0f;
    record.Emissive[3] = 1.0f;
    for (const auto& child : object.Children) {
        // Compared without regard to case, so "TextureFileName" matches too.
        if (strcasecmp(child->Type().c_str(), "TextureFilename") != 0)
            continue;
        XFileDataReader name(child->Target());
        std::string file;
        if (name.ReadString(file))
            material.TextureFileName = file;
    }
    return true;
}

// Used when the mesh brings no materials: white diffuse, black specular and emissive, with 1 in
// each fourth component.
XMeshMaterial DefaultMaterial()
{
    XMeshMaterial material;
    std::memset(&material.Material, 0, sizeof material.Material);
    for (int i = 0; i < 4; ++i)
        material.Material.Diffuse[i] = 1.0f;
    material.Material.Specular[3] = 1.0f;
    material.Material.Emissive[3] = 1.0f;
    return material;
}

Vector3 Sub(const Vector3& a, const Vector3& b)
{
    return Vector3{a.x - b.x, a.y - b.y, a.z - b.z};
}

Vector3 Normalized(const Vector3& v)
{
    // A zero vector is returned unchanged, since dividing by its length would give NaN. A position
    // used by no triangle, or only by triangles without area, ends up with such a normal.
    const float length = Vec3Length(v);
    if (length == 0.0f)
        return v;
    return Vector3{v.x / length, v.y / length, v.z / length};
}

// A built vertex: its position and the bits of its normal.
struct VertexKey {
    uint32_t Position;
    uint32_t NormalBits[3];
    // Comparing bits rather than floats keeps equality in step with the hash: 0.0 and -0.0 are two
    // keys, and a NaN with the same bits is found again. Texture coordinates are not part of the
    // key because there is one pair per position.
    bool operator==(const VertexKey& o) const
    {
        return Position == o.Position && NormalBits[0] == o.NormalBits[0] && NormalBits[1] == o.NormalBits[1] &&
               NormalBits[2] == o.NormalBits[2];
    }
};

uint32_t BitsOfFloat(float f)
{
    uint32_t bits;
    std::memcpy(&bits, &f, 4);
    return bits;
}

} // namespace

// Bad geometry, materials or skin weights fail the load, while unusable normals or texture
// coordinates are dropped and the load goes on. On failure result.Mesh stays unset, though
// Materials may already hold entries.
bool LoadXMesh(const XFileObject& mesh, XMeshLoadResult& result, std::string* error)
{
    result = XMeshLoadResult();
    XFileDataReader reader(mesh);

    uint32_t positionCount = 0;
    // Dividing Remaining() avoids an overflow: 0x55555556 * 3 wraps to 2 in 32 bits and would pass
    // a check by multiplication.
    if (!reader.ReadU32(positionCount) || positionCount == 0 || positionCount > reader.Remaining() / 3)
        return Fail(error, "bad vertex list");
    std::vector<Vector3> positions(positionCount);
    for (Vector3& p : positions)
        if (!reader.ReadFloat(p.x) || !reader.ReadFloat(p.y) || !reader.ReadFloat(p.z))
            return Fail(error, "bad vertex list");
    std::vector<std::vector<uint32_t>> faces;
    if (!ReadFaces(reader, positionCount, faces) || faces.empty())
        return Fail(error, "bad face list");
    for (const auto& face : faces)
        if (face.size() < 3)
            return Fail(error, "face with fewer than three corners");

    // Children: normals, texture coordinates, materials, skin weights.
    std::vector<Vector3> normals;
    std::vector<std::vector<uint32_t>> faceNormals;
    std::vector<float> texCoords;
    std::vector<uint32_t> faceMaterials;
    bool hasMaterialList = false;
    struct SkinWeights {
        std::string Frame;
        std::vector<uint32_t> Vertices;
        std::vector<float> Weights;
        Matrix4 Offset;
    };
    std::vector<SkinWeights> skins;

    for (const auto& child : mesh.Children) {
        // Follows a resolved reference, so the child's data may stand elsewhere in the file.
        const XFileObject& object = child->Target();
        const std::string& type = child->Type();
        XFileDataReader data(object);
        if (type == "MeshNormals") {
            uint32_t count = 0;
            std::vector<Vector3> read;
            std::vector<std::vector<uint32_t>> readFaces;
            bool ok = data.ReadU32(count) && count <= data.Remaining() / 3;
            if (ok) {
                read.resize(count);
                for (Vector3& n : read)
                    ok = ok && data.ReadFloat(n.x) && data.ReadFloat(n.y) && data.ReadFloat(n.z);
            }
            // The normals' face list must have the same number of faces, and of corners in each
            // face, because the triangle code below looks up faceNormals with the face and corner
            // numbers of the position faces.
            ok = ok && ReadFaces(data, count, readFaces) && readFaces.size() == faces.size();
            for (size_t f = 0; ok && f < faces.size(); ++f)
                ok = readFaces[f].size() == faces[f].size();
            // Normals that do not fit the faces are computed instead.
            if (ok) {
                // Both are set together. As there is at least one face, an empty faceNormals means
                // from here on that there are no usable normals.
                normals = std::move(read);
                faceNormals = std::move(readFaces);
            }
        } else if (type == "MeshTextureCoords") {
            uint32_t count = 0;
            if (data.ReadU32(count) && count == positionCount && count <= data.Remaining() / 2) {
                std::vector<float> read(static_cast<size_t>(count) * 2);
                if (data.ReadFloats(read.data(), read.size()))
                    texCoords = std::move(read);
            }
        } else if (type == "MeshMaterialList") {
            uint32_t materialCount = 0;
            uint32_t indexCount = 0;
            // materialCount is read only to step past it; the Material children found below decide
            // the number.
            if (!data.ReadU32(materialCount) || !data.ReadU32(indexCount) || indexCount > data.Remaining())
                return Fail(error, "bad material list");
            faceMaterials.resize(indexCount);
            for (uint32_t& m : faceMaterials)
                if (!data.ReadU32(m))
                    return Fail(error, "bad material list");
            for (const auto& material : object.Children) {
                if (material->Type() != "Material")
                    continue;
                XMeshMaterial read;
                if (!ReadMaterial(material->Target(), read))
                    return Fail(error, "bad material");
                result.Materials.push_back(std::move(read));
            }
            hasMaterialList = true;
        } else if (type == "SkinWeights") {
            SkinWeights skin;
            uint32_t count = 0;
            // Half of what remains, because each entry has an index and a weight.
            if (!data.ReadString(skin.Frame) || !data.ReadU32(count) || count > data.Remaining() / 2)
                return Fail(error, "bad skin weights");
            skin.Vertices.resize(count);
            skin.Weights.resize(count);
            // This range check is what lets verticesOfPosition be indexed without one later.
            for (uint32_t& v : skin.Vertices)
                if (!data.ReadU32(v) || v >= positionCount)
                    return Fail(error, "bad skin weights");
            if (!data.ReadFloats(skin.Weights.data(), count) || !data.ReadFloats(&skin.Offset.m[0][0], 16))
                return Fail(error, "bad skin weights");
            skins.push_back(std::move(skin));
        }
    }

    if (!hasMaterialList || result.Materials.empty())
        result.Materials.assign(1, DefaultMaterial());
    // Faces past the end of the list take the last entry's material.
    if (faceMaterials.empty())
        faceMaterials.push_back(0);
    // With 5 faces, a list {0, 2} grows to {0, 2, 2, 2, 2}, and a missing list, made {0} above,
    // becomes all zeros. Entries beyond the number of faces are ignored.
    if (faceMaterials.size() < faces.size())
        faceMaterials.resize(faces.size(), faceMaterials.back());
    for (size_t f = 0; f < faces.size(); ++f)
        if (faceMaterials[f] >= result.Materials.size())
            return Fail(error, "face material out of range");

    // Split polygons into triangle fans, each triangle with its material.
    std::vector<Triangle> triangles;
    for (size_t f = 0; f < faces.size(); ++f) {
        const auto& face = faces[f];
        // A face of n corners gives n - 2 triangles around its first corner: {4, 5, 6, 7} becomes
        // (4, 5, 6) and (4, 6, 7).
        for (size_t k = 1; k + 1 < face.size(); ++k) {
            Triangle t;
            const size_t corners[3] = {0, k, k + 1};
            for (int c = 0; c < 3; ++c) {
                t.Corners[c].Position = face[corners[c]];
                t.Corners[c].Normal = faceNormals.empty() ? kNone : faceNormals[f][corners[c]];
            }
            t.Attribute = faceMaterials[f];
            triangles.push_back(t);
        }
    }
    // Groups the triangles by material for the attribute table. Being stable, the sort keeps file
    // order within a material.
    std::stable_sort(triangles.begin(), triangles.end(),
                     [](const Triangle& a, const Triangle& b) { return a.Attribute < b.Attribute; });

    // Without usable normals, each position gets the normalised sum of the
    // normals of its triangles (larger triangles weigh more).
    std::vector<Vector3> positionNormals;
    if (faceNormals.empty()) {
        positionNormals.assign(positionCount, Vector3{0, 0, 0});
        for (const Triangle& t : triangles) {
            const Vector3& a = positions[t.Corners[0].Position];
            // Left at its own length, twice the triangle's area, which is what gives larger
            // triangles more weight.
            const Vector3 n = Cross(Sub(positions[t.Corners[1].Position], a), Sub(positions[t.Corners[2].Position], a));
            for (const Corner& c : t.Corners) {
                Vector3& sum = positionNormals[c.Position];
                sum = Vector3{sum.x + n.x, sum.y + n.y, sum.z + n.z};
            }
        }
        for (Vector3& n : positionNormals)
            n = Normalized(n);
    }

    // One vertex per distinct (position, normal), numbered by first use.
    auto built = std::make_unique<CXMesh>();
    struct KeyHash {
        size_t operator()(const VertexKey& k) const
        {
            uint64_t h = k.Position * 0x9E3779B97F4A7C15ull;
            for (uint32_t bits : k.NormalBits)
                h = (h ^ bits) * 0x100000001B3ull;
            return static_cast<size_t>(h ^ (h >> 29));
        }
    };
    std::unordered_map<VertexKey, uint32_t, KeyHash> vertexOf;
    vertexOf.reserve(triangles.size() * 3);
    std::vector<std::vector<uint32_t>> verticesOfPosition(positionCount);
    built->Indices.reserve(triangles.size() * 3);
    built->FaceAttributes.reserve(triangles.size());
    for (const Triangle& t : triangles) {
        for (const Corner& c : t.Corners) {
            const Vector3 normal = faceNormals.empty() ? positionNormals[c.Position] : normals[c.Normal];
            const VertexKey key{c.Position, {BitsOfFloat(normal.x), BitsOfFloat(normal.y), BitsOfFloat(normal.z)}};
            // Offers the next free index with the key. For a known key emplace changes nothing,
            // and `it` leads to the index given earlier.
            auto [it, inserted] = vertexOf.emplace(key, static_cast<uint32_t>(built->Vertices.size()));
            if (inserted) {
                // Stops at 65535 vertices, so the highest index is 65534 and the cast to uint16_t
                // below loses nothing.
                if (built->Vertices.size() >= 0xFFFF)
                    return Fail(error, "more vertices than 16-bit indices can reach");
                const Vector3& p = positions[c.Position];
                XVertex v{};
                v.Position[0] = p.x;
                v.Position[1] = p.y;
                v.Position[2] = p.z;
                v.Normal[0] = normal.x;
                v.Normal[1] = normal.y;
                v.Normal[2] = normal.z;
                if (!texCoords.empty()) {
                    v.TexCoord[0] = texCoords[c.Position * 2];
                    v.TexCoord[1] = texCoords[c.Position * 2 + 1];
                }
                built->Vertices.push_back(v);
                // One position gives several vertices when its corners have different normals, as
                // on a hard edge; the skin weights need all of them.
                verticesOfPosition[c.Position].push_back(it->second);
            }
            built->Indices.push_back(static_cast<uint16_t>(it->second));
        }
        built->FaceAttributes.push_back(t.Attribute);
    }

    // The attribute table of the sorted faces.
    for (uint32_t face = 0; face < built->FaceAttributes.size();) {
        // VertexStart begins at the highest value so that the first index replaces it. The inner
        // loop moves `face` on by at least one, which is why the outer loop has no step of its
        // own.
        XAttributeRange range{built->FaceAttributes[face], face, 0, 0xFFFFFFFFu, 0};
        uint32_t last = 0;
        while (face < built->FaceAttributes.size() && built->FaceAttributes[face] == range.AttribId) {
            for (int c = 0; c < 3; ++c) {
                const uint32_t v = built->Indices[face * 3 + c];
                range.VertexStart = std::min(range.VertexStart, v);
                last = std::max(last, v);
            }
            ++range.FaceCount;
            ++face;
        }
        // Indices from 2 to 7 give start 2 and count 6. The span can include vertices this
        // material does not use, since materials may share vertices.
        range.VertexCount = last - range.VertexStart + 1;
        built->AttributeTable.push_back(range);
    }

    // Skin weights follow their positions to every vertex made from them.
    for (const SkinWeights& skin : skins) {
        XMeshBone bone;
        bone.Name = skin.Frame;
        bone.Offset = skin.Offset;
        for (size_t i = 0; i < skin.Vertices.size(); ++i) {
            // If position 3 became vertices 5 and 9, its weight is stored for both. A position no
            // face uses has no vertices, so its weight is dropped.
            for (uint32_t v : verticesOfPosition[skin.Vertices[i]]) {
                bone.Vertices.push_back(v);
                bone.Weights.push_back(skin.Weights[i]);
            }
        }
        result.Bones.push_back(std::move(bone));
    }

    result.Mesh = std::move(built);
    return true;
}
