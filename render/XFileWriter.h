#pragma once
#include "render/XMath.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Writes X files with the standard templates the model code reads: frames
// with transform matrices, meshes with normals, texture coordinates,
// material lists, materials with texture file names and skin weights, and
// animation sets with their keys. Text ("xof 0303txt 0032") or binary
// ("xof 0303bin 0032") encoding, 32-bit floats. Same input, same bytes.

struct XWriteMaterial {
    float FaceColor[4] = {1, 1, 1, 1};
    float Power = 0.0f;
    float Specular[3] = {0, 0, 0};
    float Emissive[3] = {0, 0, 0};
    // Empty: no TextureFilename.
    std::string TextureFileName;
};

struct XWriteSkinWeights {
    std::string FrameName;
    std::vector<uint32_t> Vertices;
    std::vector<float> Weights;
    Matrix4 Offset = Matrix4::Identity();
};

struct XWriteMesh {
    std::string Name;
    std::vector<Vector3> Positions;
    std::vector<std::vector<uint32_t>> Faces;
    // Optional: normals with one normal index per face corner.
    std::vector<Vector3> Normals;
    std::vector<std::vector<uint32_t>> FaceNormals;
    // Optional: one pair per position.
    std::vector<std::array<float, 2>> TexCoords;
    // Optional: one material index per face, and the materials.
    std::vector<uint32_t> FaceMaterials;
    std::vector<XWriteMaterial> Materials;
    std::vector<XWriteSkinWeights> Skin;
};

struct XWriteFrame {
    std::string Name;
    bool HasTransform = false;
    Matrix4 Transform = Matrix4::Identity();
    std::vector<XWriteMesh> Meshes;
    std::vector<XWriteFrame> Children;
};

struct XWriteKey {
    uint32_t Tick = 0;
    std::vector<float> Values;
};

struct XWriteAnimationKey {
    // 0 rotation (w, x, y, z), 1 scale, 2 position, 3 matrix.
    uint32_t Type = 0;
    std::vector<XWriteKey> Keys;
};

struct XWriteAnimation {
    std::string Name;
    std::string FrameName;
    std::vector<XWriteAnimationKey> Keys;
};

struct XWriteAnimationSet {
    std::string Name;
    std::vector<XWriteAnimation> Animations;
};

struct XWriteFile {
    std::vector<XWriteFrame> Frames;
    std::vector<XWriteAnimationSet> AnimationSets;
};

enum class XFileEncoding { Text, Binary };

std::string WriteXFile(const XWriteFile& file, XFileEncoding encoding);
