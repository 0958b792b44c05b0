// X files, text and binary (render/XFileParser), read as the model tables
// read them (render/XModel, XMesh, XAnimation): parse, build the frames,
// meshes, bones and animation, then animate, skin and bake what was built.
#include "fuzz/FuzzSupport.h"

#include "render/XAnimation.h"
#include "render/XFileParser.h"
#include "render/XFileWriter.h"
#include "render/XModel.h"

DOVRIN_FUZZ_TARGET(XFile)
{
    FuzzSetUp();
    // The data objects as they are, references resolved.
    XFileDocument document;
    if (!ParseXFile(data, size, document))
        return 0;
    for (const auto& object : document.Objects) {
        XFileDataReader reader(*object);
        uint32_t word;
        float value;
        std::string text;
        while (reader.Remaining() != 0 && !reader.Failed())
            if (!reader.ReadU32(word) && !reader.ReadFloat(value))
                (void)reader.ReadString(text);
    }

    // No device: meshes are built without their buffers.
    const XMeshUploadFunction upload = GetXMeshUploadFunction();
    SetXMeshUploadFunction(nullptr);
    {
        CXModel model;
        if (model.LoadFromMemory(data, size)) {
            if (model.Animation)
                model.Animation->Advance(1.0f);
            if (model.Root)
                model.Root->UpdateMatrices(Matrix4::Identity());
            for (CXMeshContainer* container : model.Meshes) {
                // As the draw does: skinned meshes only.
                if (!container->Bones.empty()) {
                    std::vector<XVertex> skinned(container->VertexCount);
                    container->SkinVertices(skinned.data());
                }
                container->MergeSubsets();
            }
            model.BakeFrameTransforms();
            model.ComputeBoundingBox();
            model.ComputeBoundingRadius();
        }
    }
    SetXMeshUploadFunction(upload);
    return 0;
}

namespace {

// A skinned, animated model of every template the model code reads.
XWriteFile SampleModel()
{
    XWriteFile file;
    file.Frames.emplace_back();
    XWriteFrame& root = file.Frames[0];
    root.Name = "Root";
    root.HasTransform = true;
    root.Transform.m[3][1] = 2.0f;
    XWriteMesh mesh;
    mesh.Name = "Body";
    mesh.Positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    mesh.Faces = {{0, 1, 2}, {1, 3, 2}, {0, 1, 3, 2}};
    mesh.Normals = {{0, 0, 1}};
    mesh.FaceNormals = {{0, 0, 0}, {0, 0, 0}, {0, 0, 0, 0}};
    mesh.TexCoords = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    XWriteMaterial plain;
    XWriteMaterial textured;
    textured.TextureFileName = "body.tga";
    mesh.Materials = {plain, textured};
    mesh.FaceMaterials = {0, 1, 1};
    mesh.Skin = {XWriteSkinWeights{"Arm", {0, 3}, {0.5f, 1.0f}, Matrix4::Identity()}};
    root.Meshes.push_back(mesh);
    root.Children.emplace_back();
    root.Children[0].Name = "Arm";
    file.AnimationSets.push_back(XWriteAnimationSet{
        "Wave",
        {XWriteAnimation{"A", "Arm",
                         {XWriteAnimationKey{0, {{0, {1, 0, 0, 0}}, {30, {0, 1, 0, 0}}}},
                          XWriteAnimationKey{1, {{0, {1, 1, 1}}, {30, {2, 2, 2}}}},
                          XWriteAnimationKey{2, {{0, {0, 0, 0}}, {30, {0, 1, 0}}}}}}}});
    return file;
}

} // namespace

DOVRIN_FUZZ_SEEDS(XFile)
{
    // Models of the sample data's archives (text and binary), and one of every
    // template through the engine's writer in both encodings.
    AddArchiveEntrySeeds(context, "Data/special.bin", ".x", 8, 1, seeds);
    AddArchiveEntrySeeds(context, "Data/xbg.bin", ".x", 24, 7, seeds);
    const XWriteFile model = SampleModel();
    for (const auto encoding : {XFileEncoding::Text, XFileEncoding::Binary}) {
        const std::string bytes = WriteXFile(model, encoding);
        AddSeed(encoding == XFileEncoding::Text ? "sample-text.x" : "sample-binary.x",
                std::vector<uint8_t>(bytes.begin(), bytes.end()), seeds);
    }
}
