// Model loading figures: reading X files of building size in both encodings,
// opening a packed archive of a few hundred models in nested folders, and the
// software skinning that runs once for every draw of a skinned mesh.

#include "render/MappedPackFile.h"
#include "render/PackFileWriter.h"
#include "render/XFileWriter.h"
#include "render/XModel.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

// A wall of `side` x `side` quads with their own normals and texture
// coordinates, the faces alternating over four textured materials.
XWriteFile Wall(uint32_t side)
{
    XWriteMesh mesh;
    mesh.Name = "Wall";
    for (uint32_t y = 0; y <= side; ++y)
        for (uint32_t x = 0; x <= side; ++x) {
            mesh.Positions.push_back(Vector3{static_cast<float>(x), static_cast<float>(y), 0.0f});
            mesh.TexCoords.push_back({static_cast<float>(x) / side, static_cast<float>(y) / side});
        }
    mesh.Normals = {Vector3{0, 0, -1}};
    for (uint32_t y = 0; y < side; ++y)
        for (uint32_t x = 0; x < side; ++x) {
            const uint32_t a = y * (side + 1) + x;
            mesh.Faces.push_back({a, a + side + 1, a + side + 2, a + 1});
            mesh.FaceNormals.push_back({0, 0, 0, 0});
            mesh.FaceMaterials.push_back((x + y) % 4);
        }
    for (const char* texture : {"_w_b100.tga", "_s_roof01.tga", "_h_tree01.tga", "concrete.tga"}) {
        XWriteMaterial material;
        material.TextureFileName = texture;
        mesh.Materials.push_back(material);
    }
    XWriteFile file;
    file.Frames.emplace_back();
    file.Frames[0].Name = "Root";
    file.Frames[0].HasTransform = true;
    file.Frames[0].Meshes.push_back(mesh);
    return file;
}

// Meshes stay on the processor: these figures are the loader's alone.
class NoUpload {
public:
    NoUpload() : m_Previous(GetXMeshUploadFunction()) { SetXMeshUploadFunction(nullptr); }
    ~NoUpload() { SetXMeshUploadFunction(m_Previous); }

private:
    XMeshUploadFunction m_Previous;
};

void BM_LoadXModel(benchmark::State& state)
{
    NoUpload noUpload;
    const auto encoding = state.range(0) == 0 ? XFileEncoding::Text : XFileEncoding::Binary;
    const std::string bytes = WriteXFile(Wall(static_cast<uint32_t>(state.range(1))), encoding);
    for (auto _ : state) {
        CXModel model;
        benchmark::DoNotOptimize(model.LoadFromMemory(bytes.data(), bytes.size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
    state.SetLabel(encoding == XFileEncoding::Text ? "text" : "binary");
}
BENCHMARK(BM_LoadXModel)->ArgsProduct({{0, 1}, {8, 64}})->Unit(benchmark::kMicrosecond);

void BM_OpenModelArchive(benchmark::State& state)
{
    // Structure-table sized: 640 models at the root and a texture archive's
    // worth of package folders nested two deep.
    const std::string model = WriteXFile(Wall(2), XFileEncoding::Binary);
    CPackFileWriter writer;
    for (int i = 0; i < 640; ++i) {
        // Appended: a literal + std::to_string draws a wrong -Wrestrict
        // warning from GCC 12 in optimised builds.
        std::string name = "m";
        name += std::to_string(i);
        name += ".x";
        writer.AddFile(name, model.data(), model.size());
    }
    for (int package = 0; package < 100; ++package)
        for (int i = 0; i < 6; ++i)
            writer.AddFile("models\\xpr\\p" + std::to_string(package) + "\\t" + std::to_string(i) + ".tga", "tga", 3);
    const std::vector<unsigned char> archive = writer.Build();
    const std::string path =
        (std::filesystem::temp_directory_path() / ("dovrin-bench-" + std::to_string(::getpid()) + ".bin")).string();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(archive.data(), 1, archive.size(), file) != archive.size()) {
        if (file)
            std::fclose(file);
        state.SkipWithError("cannot write the archive");
        return;
    }
    std::fclose(file);
    for (auto _ : state) {
        CMappedPackFile pack;
        benchmark::DoNotOptimize(pack.Open(path.c_str()));
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * (640 + 600));
}
BENCHMARK(BM_OpenModelArchive)->Unit(benchmark::kMicrosecond);

void BM_SkinVertices(benchmark::State& state)
{
    NoUpload noUpload;
    // Every vertex follows two of four bones, the way limbs bend at joints.
    XWriteFile file = Wall(static_cast<uint32_t>(state.range(0)));
    XWriteMesh& mesh = file.Frames[0].Meshes[0];
    const uint32_t count = static_cast<uint32_t>(mesh.Positions.size());
    for (int b = 0; b < 4; ++b) {
        XWriteFrame bone;
        bone.Name = "Bone" + std::to_string(b);
        bone.HasTransform = true;
        bone.Transform = MatrixTranslation(static_cast<float>(b), 0.0f, 0.0f);
        file.Frames[0].Children.push_back(bone);
        XWriteSkinWeights weights;
        weights.FrameName = bone.Name;
        for (uint32_t v = 0; v < count; ++v)
            if (v % 4 == static_cast<uint32_t>(b) || (v + 1) % 4 == static_cast<uint32_t>(b)) {
                weights.Vertices.push_back(v);
                weights.Weights.push_back(0.5f);
            }
        mesh.Skin.push_back(weights);
    }
    const std::string bytes = WriteXFile(file, XFileEncoding::Binary);
    CXModel model;
    if (!model.LoadFromMemory(bytes.data(), bytes.size()) || model.Meshes.empty() || !model.Meshes[0]->Mesh) {
        state.SkipWithError("the skinned model did not load");
        return;
    }
    model.Root->UpdateMatrices(Matrix4::Identity());
    const CXMeshContainer& container = *model.Meshes[0];
    std::vector<XVertex> out(container.VertexCount);
    for (auto _ : state) {
        container.SkinVertices(out.data());
        benchmark::DoNotOptimize(out.data());
    }
    state.SetItemsProcessed(state.iterations() * container.VertexCount);
}
BENCHMARK(BM_SkinVertices)->Arg(16)->Arg(64);

} // namespace
