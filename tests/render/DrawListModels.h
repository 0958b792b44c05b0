#pragma once
// Models the draw lists and passes accept, made without a graphics device:
// a one-quad X file loaded with an upload that gives each mesh device
// buffers which draw nothing. Installed for the fixture's lifetime.
#include "render/ModelLoader.h"
#include "render/XFileWriter.h"
#include "render/XModel.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class DrawListModels {
public:
    DrawListModels() : m_Saved(GetXMeshUploadFunction()) { SetXMeshUploadFunction(&Upload); }
    ~DrawListModels() { SetXMeshUploadFunction(m_Saved); }
    DrawListModels(const DrawListModels&) = delete;
    DrawListModels& operator=(const DrawListModels&) = delete;

    // A unit quad in the x-y plane: bounding radius about 1.41.
    static std::string QuadFile()
    {
        XWriteFile file;
        file.Frames.emplace_back();
        XWriteFrame& root = file.Frames[0];
        root.Name = "Root";
        XWriteMesh mesh;
        mesh.Positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
        mesh.Faces = {{0, 1, 2}, {2, 1, 3}};
        mesh.TexCoords = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
        mesh.FaceMaterials = {0, 0};
        mesh.Materials.emplace_back();
        root.Meshes.push_back(mesh);
        return WriteXFile(file, XFileEncoding::Text);
    }

    // Checked with ASSERT_NO_FATAL_FAILURE.
    void Load(CXModel& model)
    {
        const std::string bytes = QuadFile();
        ASSERT_EQ(LoadModelFromPackage(m_Tables, model, -1, -1, bytes.data(), bytes.size()), 1);
        ASSERT_TRUE(IsDrawableModel(&model));
    }

private:
    class Buffers : public IXMeshDeviceBuffers {
    public:
        void BindMeshBuffers() override {}
        bool BindSkinnedBuffers(uint32_t, const XVertex*, uint32_t) override { return true; }
        void SetVertexDeclaration() override {}
        void DrawSubset(uint32_t, uint32_t, uint32_t) override {}
    };
    static std::unique_ptr<IXMeshDeviceBuffers> Upload(CXMeshContainer&) { return std::make_unique<Buffers>(); }

    class NoTextures : public IModelTextureTables {
    public:
        CTextureTable* GetCurrentTextureTable() override { return nullptr; }
        void SetCurrentTextureTable(CTextureTable*) override {}
        CTextureTable* GetPackageTextureTable(int) override { return nullptr; }
        XTexture* FindTexture(CTextureTable*, const char*) override { return nullptr; }
    };

    XMeshUploadFunction m_Saved;
    NoTextures m_Tables;
};
