#pragma once
// For the tests that draw generated models on the graphics device: mesh
// buffers on the device (static meshes only), and the textures of one
// resource package of "Data\xpr.bin" as the model loader's texture tables.
#include "Common/CDirectGraphics.h"
#include "render/MappedPackFile.h"
#include "render/ModelTexture.h"
#include "render/ResourcePackageNames.h"
#include "render/TextureLoaders.h"
#include "render/XModel.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <string>

// A mesh in a vertex and an index buffer of the device, drawn as indexed
// triangle lists with the position-normal-texture declaration.
class DeviceMeshBuffers : public IXMeshDeviceBuffers {
public:
    static std::unique_ptr<IXMeshDeviceBuffers> Upload(CXMeshContainer& container)
    {
        const CXMesh& mesh = *container.Mesh;
        auto buffers = std::make_unique<DeviceMeshBuffers>();
        GfxDevice* d = g_pD3DDevice;
        const uint32_t vertexBytes = static_cast<uint32_t>(mesh.Vertices.size() * sizeof(XVertex));
        const uint32_t indexBytes = static_cast<uint32_t>(mesh.Indices.size() * sizeof(uint16_t));
        void* data = nullptr;
        if (!d || vertexBytes == 0 || indexBytes == 0 ||
            GfxFailed(d->CreateVertexBuffer(vertexBytes, kUsageWriteOnly, 0, kPoolManaged, &buffers->m_Vertices)) ||
            GfxFailed(d->CreateIndexBuffer(indexBytes, kUsageWriteOnly, kFmtIndex16, kPoolManaged, &buffers->m_Indices)))
            return nullptr;
        if (GfxSucceeded(buffers->m_Vertices->Lock(0, 0, &data, 0))) {
            std::memcpy(data, mesh.Vertices.data(), vertexBytes);
            buffers->m_Vertices->Unlock();
        }
        if (GfxSucceeded(buffers->m_Indices->Lock(0, 0, &data, 0))) {
            std::memcpy(data, mesh.Indices.data(), indexBytes);
            buffers->m_Indices->Unlock();
        }
        static const GfxVertexElement kElements[] = {{0, 0, kDeclFloat3, 0, kUsagePosition, 0},
                                                     {0, 12, kDeclFloat3, 0, kUsageNormal, 0},
                                                     {0, 24, kDeclFloat2, 0, kUsageTexCoord, 0},
                                                     kGfxDeclEnd};
        if (GfxFailed(d->CreateVertexDeclaration(kElements, &buffers->m_Declaration)))
            return nullptr;
        return buffers;
    }

    DeviceMeshBuffers() = default;
    ~DeviceMeshBuffers() override
    {
        GfxSafeRelease(m_Vertices);
        GfxSafeRelease(m_Indices);
        GfxSafeRelease(m_Declaration);
    }
    void BindMeshBuffers() override
    {
        g_pD3DDevice->SetStreamSource(0, m_Vertices, 0, sizeof(XVertex));
        g_pD3DDevice->SetIndices(m_Indices);
    }
    bool BindSkinnedBuffers(uint32_t, const XVertex*, uint32_t) override { return false; }
    void SetVertexDeclaration() override { g_pD3DDevice->SetVertexDeclaration(m_Declaration); }
    void DrawSubset(uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) override
    {
        g_pD3DDevice->DrawIndexedPrimitive(kPrimTriangleList, 0, 0, vertexCount, startIndex, primitiveCount);
    }

private:
    GfxVertexBuffer* m_Vertices = nullptr;
    GfxIndexBuffer* m_Indices = nullptr;
    GfxVertexDeclaration* m_Declaration = nullptr;
};

// The textures of packages of the generated "Data\xpr.bin", made on the
// device and found by name; packages not loaded have none.
class PackageTextureTables : public IModelTextureTables {
public:
    ~PackageTextureTables() override
    {
        for (auto& [package, textures] : m_Packages)
            for (auto& [name, texture] : textures)
                GfxSafeRelease(texture);
    }

    // Checked with ASSERT_NO_FATAL_FAILURE.
    void Load(const std::string& archivePath, int package)
    {
        CMappedPackFile archive;
        ASSERT_TRUE(archive.Open(archivePath.c_str()));
        const std::string prefix = std::string(g_ResourcePackageNames[package]) + "\\";
        const uint32_t count = archive.HasDirectory(prefix.c_str());
        ASSERT_GT(count, 0u);
        for (uint32_t i = 0; i < count; ++i) {
            std::string file;
            archive.GetFileNameAt(file, prefix.c_str(), i);
            GfxTexture* texture = nullptr;
            GfxImageInfo info;
            ASSERT_TRUE(LoadTextureFromMemory(0, &texture, archive.GetData(file.c_str()),
                                              archive.GetSize(file.c_str()), &info))
                << file;
            m_Packages[package][Lower(file.substr(prefix.size()))] = texture;
        }
    }

    CTextureTable* GetCurrentTextureTable() override { return m_Current; }
    void SetCurrentTextureTable(CTextureTable* table) override { m_Current = table; }
    // A table is the address of its package's map.
    CTextureTable* GetPackageTextureTable(int package) override
    {
        const auto it = m_Packages.find(package);
        return it == m_Packages.end() ? nullptr : reinterpret_cast<CTextureTable*>(&it->second);
    }
    XTexture* FindTexture(CTextureTable* table, const char* name) override
    {
        for (auto& [package, textures] : m_Packages) {
            if (table != reinterpret_cast<CTextureTable*>(&textures))
                continue;
            const auto it = textures.find(Lower(name));
            return it == textures.end() ? nullptr : reinterpret_cast<XTexture*>(it->second);
        }
        return nullptr;
    }

private:
    static std::string Lower(std::string text)
    {
        for (char& c : text)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        return text;
    }

    std::map<int, std::map<std::string, GfxTexture*>> m_Packages;
    CTextureTable* m_Current = nullptr;
};
