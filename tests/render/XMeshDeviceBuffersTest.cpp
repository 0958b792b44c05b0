// Model meshes on the graphics device (recording back end): the buffers an
// upload makes, the draws through the material hook, the skinning ring, a
// device reset with models loaded, and textures out of packed archives.
#include "render/XMeshDeviceBuffers.h"

#include "Common/CDirect3DDeviceObject.h"
#include "Common/CDirectGraphics.h"
#include "Common/CTextureTable.h"
#include "core/AppError.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/LightConstants.h"
#include "render/MappedPackFile.h"
#include "render/ModelLoader.h"
#include "render/PackFileWriter.h"
#include "render/TextureLoaders.h"
#include "render/XFileWriter.h"
#include "render/XModel.h"
#include "settings/AppProfile.h"

#include "support/RecordingDevice.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// One texture table of real textures, standing for every package.
class DeviceTextureTables : public IModelTextureTables {
public:
    // TearDown has already called Clear while the device was alive, so this second call meets an
    // emptied table.
    ~DeviceTextureTables() override { Clear(); }
    // Before the device goes.
    void Clear() { CTextureTable::Release(&m_Table); }
    // The table keeps the reference that creation returned, and the caller gets a borrowed
    // pointer. A texture not yet used by a model therefore counts one reference.
    GfxTexture* Add(const std::string& name)
    {
        TextureTableEntry entry;
        EXPECT_EQ(g_pD3DDevice->CreateTexture(2, 2, 1, 0, kFmtA8R8G8B8, kPoolManaged, &entry.Texture), kGfxOk);
        entry.Name = name;
        m_Table.m_Entries.push_back(entry);
        // The table keeps its count apart from the vector, so it has to be brought into step after
        // each added entry.
        m_Table.m_Count = static_cast<uint32_t>(m_Table.m_Entries.size());
        return entry.Texture;
    }
    CTextureTable* GetCurrentTextureTable() override { return m_Current; }
    void SetCurrentTextureTable(CTextureTable* table) override { m_Current = table; }
    CTextureTable* GetPackageTextureTable(int) override { return &m_Table; }
    XTexture* FindTexture(CTextureTable* table, const char* name) override { return CTextureTable::Find(table, name); }

private:
    CTextureTable m_Table;
    CTextureTable* m_Current = nullptr;
};

// References held on a texture besides the caller's.
uint32_t References(GfxTexture* texture)
{
    // Release returns what is left after the drop, so the pair reads the count without changing
    // it: 1 goes to 2 and back, and 1 is returned.
    texture->AddRef();
    return texture->Release();
}

// A quad of two faces with a material each; optionally skinned to a bone
// frame, and under a frame transform.
std::string QuadModel(bool skinned, const Matrix4& transform = Matrix4::Identity())
{
    XWriteFile file;
    file.Frames.emplace_back();
    // A reference into file.Frames: adding another top-level frame could move the element and
    // leave it dangling. The bone is therefore added among the root's children.
    XWriteFrame& root = file.Frames[0];
    root.Name = "Root";
    root.HasTransform = true;
    root.Transform = transform;
    XWriteMesh mesh;
    mesh.Positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {1, 1, 0}};
    // Two triangles sharing the edge between vertices 1 and 2. Their different materials split the
    // mesh into two subsets, which is why one Draw is expected to record two draws.
    mesh.Faces = {{0, 1, 2}, {2, 1, 3}};
    mesh.TexCoords = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};
    mesh.FaceMaterials = {0, 1};
    XWriteMaterial red;
    red.FaceColor[1] = red.FaceColor[2] = 0.0f;
    red.TextureFileName = "red.tga";
    XWriteMaterial plain;
    // Values unlike the red material's, so the constants of the two draws cannot be mistaken for
    // each other. This material names no texture.
    plain.FaceColor[0] = 0.25f;
    plain.Power = 8.0f;
    mesh.Materials = {red, plain};
    if (skinned) {
        // All four vertices hang on one bone with weight 1, so a skinned vertex moves exactly as
        // the bone does. The weights name the bone's frame, and the child frame below must carry
        // the same name.
        XWriteSkinWeights weights;
        weights.FrameName = "Bone";
        weights.Vertices = {0, 1, 2, 3};
        weights.Weights = {1, 1, 1, 1};
        mesh.Skin.push_back(weights);
        XWriteFrame bone;
        bone.Name = "Bone";
        root.Children.push_back(bone);
    }
    // The mesh is copied into the frame here, so its skin and materials have to be complete before
    // this line.
    root.Meshes.push_back(mesh);
    return WriteXFile(file, XFileEncoding::Binary);
}

CXMeshDeviceBuffers* BuffersOf(const CXModel& model, size_t container = 0)
{
    // Gives null when the container has no device buffers or has some of another type. A container
    // index past the end throws instead, because of at().
    return dynamic_cast<CXMeshDeviceBuffers*>(model.Meshes.at(container)->DeviceBuffers.get());
}

// The hook's record of the materials it was called with, in call order. The pointers are borrowed
// from the model and hold only while it lives.
struct HookLog {
    std::vector<const CXMaterial*> Materials;
};

// The test's material hook: the material's constants and its texture.
int RecordingHook(void* context, CXMaterial* material, XTexture* texture)
{
    static_cast<HookLog*>(context)->Materials.push_back(material);
    SetMaterialVertexConstants(material->Material);
    // Called for a null texture as well, so a material without one clears stage 0 instead of
    // drawing with the previous material's picture.
    g_pD3DDevice->SetTexture(0, texture);
    return 0;
}

size_t ListedDeviceObjects()
{
    // Walks the linked list that the device objects register themselves in; an empty list gives 0.
    // The tests use the count to see whether skinning buffers came and went with their model.
    size_t n = 0;
    for (CDirect3DDeviceObject* o = g_DeviceObjectList; o; o = o->m_pNext)
        ++n;
    return n;
}

// A recording device made through the device wrapper, the graphics device
// as the shader device, and the test's material hook.
class XMeshDeviceBuffersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        m_Device.Hw.Adapters[0].DepthFormats.insert(kFmtD24S8);
        ASSERT_TRUE(m_Device.Create());
        g_pD3DDevice->SetCallLogging(true);
        InstallGfxShaderDevice();
        g_pfnMaterialCallback = RecordingHook;
        // Points at a fixture member, so TearDown has to clear it together with the callback
        // before the fixture is destroyed.
        g_pMaterialCallbackContext = &m_Hooks;
    }
    void TearDown() override
    {
        g_pfnMaterialCallback = nullptr;
        g_pMaterialCallbackContext = nullptr;
        SetShaderDevice(nullptr);
        // The table's textures belong to the device, so they are released while it still exists.
        m_Textures.Clear();
        EXPECT_EQ(g_DeviceObjectList, nullptr) << "a model left ring buffers registered";
        // Emptied even after the check failed, so that an entry left by one test is not walked by
        // the next.
        g_DeviceObjectList = nullptr;
        m_Device.Release();
        *GetAppErrorCode() = 0;
    }

    int Load(CXModel& model, const std::string& bytes)
    {
        // Gives 1 for a model that loaded and 0 for bytes that are not one. Texture names in the
        // model are looked up in m_Textures, so a test that needs a texture adds it first.
        return LoadModelFromPackage(m_Textures, model, 0, -1, bytes.data(), bytes.size());
    }

    RecordingDevice m_Device;
    HookLog m_Hooks;
    DeviceTextureTables m_Textures;
};

TEST_F(XMeshDeviceBuffersTest, StaticMeshesDrawIndexedTriangleListsThroughTheHook)
{
    GfxTexture* red = m_Textures.Add("red.tga");
    ASSERT_EQ(References(red), 1u);
    const std::string bytes = QuadModel(false);
    {
        // The block ends the model's life before the last check of the test, so the red texture's
        // count can be followed from 1 to 2 and back to 1.
        CXModel model;
        ASSERT_EQ(Load(model, bytes), 1);
        EXPECT_EQ(References(red), 2u) << "the material holds one reference";
        CXMeshContainer& container = *model.Meshes[0];
        const CXMesh& mesh = *container.Mesh;
        CXMeshDeviceBuffers* buffers = BuffersOf(model);
        ASSERT_NE(buffers, nullptr);

        // Managed buffers with the mesh's vertices and 16-bit indices.
        GfxVertexBuffer* vb = buffers->GetVertexBuffer();
        GfxIndexBuffer* ib = buffers->GetIndexBuffer();
        ASSERT_NE(vb, nullptr);
        ASSERT_NE(ib, nullptr);
        EXPECT_EQ(vb->GetPool(), kPoolManaged);
        EXPECT_EQ(ib->GetPool(), kPoolManaged);
        EXPECT_EQ(ib->GetFormat(), kFmtIndex16);
        // A vertex takes 32 bytes and an index 2, so the six indices of the two triangles fill 12
        // bytes. The contents are then compared byte for byte with the mesh kept in memory.
        ASSERT_EQ(vb->GetLength(), mesh.GetNumVertices() * 32u);
        EXPECT_EQ(std::memcmp(vb->GetData(), mesh.Vertices.data(), vb->GetLength()), 0);
        ASSERT_EQ(ib->GetLength(), mesh.Indices.size() * 2u);
        EXPECT_EQ(std::memcmp(ib->GetData(), mesh.Indices.data(), ib->GetLength()), 0);
        const auto& elements = buffers->GetDeclaration()->Elements();
        // At least three, since the device's list may hold more than the elements compared here.
        ASSERT_GE(elements.size(), 3u);
        for (size_t i = 0; i < 3; ++i) {
            EXPECT_EQ(elements[i].Offset, kXVertexElements[i].Offset) << i;
            EXPECT_EQ(elements[i].Type, kXVertexElements[i].Type) << i;
            EXPECT_EQ(elements[i].Usage, kXVertexElements[i].Usage) << i;
        }
        EXPECT_EQ(ListedDeviceObjects(), 0u) << "nothing of an unskinned mesh is in the default pool";

        g_pD3DDevice->ClearCallLog();
        model.Root->Draw();
        const auto& draws = g_pD3DDevice->DrawRecords();
        ASSERT_EQ(draws.size(), 2u);
        ASSERT_EQ(m_Hooks.Materials.size(), 2u);
        for (size_t i = 0; i < 2; ++i) {
            const GfxDrawRecord& draw = draws[i];
            // Draws, hook calls and subsets run in the same order, so one index serves all three.
            const CXSubset& subset = container.Subsets[i];
            EXPECT_EQ(draw.Call.Kind, GfxCallKind::DrawIndexedPrimitive);
            EXPECT_EQ(draw.Call.A, kPrimTriangleList);
            // FaceStart counts faces while the draw wants a first index, three to a face: a subset
            // starting at face 1 begins at index 3.
            EXPECT_EQ(draw.Call.B, subset.FaceStart * 3) << i;
            EXPECT_EQ(draw.Call.C, subset.FaceCount) << i;
            EXPECT_EQ(draw.Call.D, 0u) << "base vertex";
            EXPECT_EQ(draw.State.Streams[0].Buffer, vb);
            EXPECT_EQ(draw.State.Streams[0].Stride, 32u);
            EXPECT_EQ(draw.State.Indices, ib);
            EXPECT_EQ(draw.State.Declaration, buffers->GetDeclaration());
            // The hook's material constants and texture reach the draw.
            EXPECT_EQ(m_Hooks.Materials[i], subset.Material);
            const XMaterialRecord& material = subset.Material->Material;
            // Diffuse and ambient colour lie in the first two material registers; the power is the
            // first component of the register four further on.
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(draw.State.VertexConstants[kMaterialRegister][c], material.Diffuse[c]) << i;
                EXPECT_EQ(draw.State.VertexConstants[kMaterialRegister + 1][c], material.Ambient[c]) << i;
            }
            EXPECT_EQ(draw.State.VertexConstants[kMaterialRegister + 4][0], material.Power) << i;
            EXPECT_EQ(draw.State.Textures[0], subset.Material->Texture) << i;
        }
        EXPECT_EQ(draws[0].State.Textures[0], red);
        EXPECT_EQ(draws[0].State.VertexConstants[kMaterialRegister][1], 0.0f) << "red material";
        EXPECT_EQ(draws[1].State.VertexConstants[kMaterialRegister][0], 0.25f);
        EXPECT_EQ(draws[1].State.VertexConstants[kMaterialRegister + 4][0], 8.0f);

        // In a pass the declaration is the pass's own.
        EXPECT_TRUE(model.SetVertexDeclaration());
        EXPECT_EQ(g_pD3DDevice->State().Declaration, buffers->GetDeclaration());
        // Cleared on purpose: if DrawInPass set a declaration of its own, the recorded draw would
        // show it instead of null.
        g_pD3DDevice->SetVertexDeclaration(nullptr);
        g_pD3DDevice->ClearCallLog();
        model.Root->DrawInPass();
        ASSERT_EQ(g_pD3DDevice->DrawRecords().size(), 2u);
        EXPECT_EQ(g_pD3DDevice->DrawRecords()[0].State.Declaration, nullptr);
        // Empties stage 0 before the references are counted, so that no binding can play a part in
        // the result.
        g_pD3DDevice->SetTexture(0, nullptr);
    }
    EXPECT_EQ(References(red), 1u) << "the released model gives its reference back";
}

TEST_F(XMeshDeviceBuffersTest, SkinnedDrawsWriteTheRingOfDefaultPoolBuffersInTurn)
{
    // Skinned vertices change from draw to draw, so they go to three dynamic buffers used in turn,
    // while the index buffer stays the same. The test moves the bone, draws, and compares the
    // buffer with vertices skinned separately.
    const std::string bytes = QuadModel(true);
    CXModel model;
    ASSERT_EQ(Load(model, bytes), 1);
    CXMeshContainer& container = *model.Meshes[0];
    ASSERT_FALSE(container.Bones.empty());
    CXMeshDeviceBuffers* buffers = BuffersOf(model);
    ASSERT_NE(buffers, nullptr);
    // Each of the three ring buffers registers itself, as default-pool buffers have to be dropped
    // and remade around a device reset.
    EXPECT_EQ(ListedDeviceObjects(), 3u);
    const GfxVertexBuffer* ring[3];
    for (uint32_t i = 0; i < 3; ++i) {
        const CVertexBuffer* slot = buffers->GetRingBuffer(i);
        ASSERT_NE(slot, nullptr);
        ring[i] = slot->GetBuffer();
        ASSERT_NE(ring[i], nullptr);
        EXPECT_EQ(ring[i]->GetPool(), kPoolDefault);
        EXPECT_EQ(ring[i]->GetUsage(), kUsageDynamic | kUsageWriteOnly);
        EXPECT_EQ(ring[i]->GetLength(), container.VertexCount * 32u);
    }
    // An index past the ring gives null rather than wrapping round.
    EXPECT_EQ(buffers->GetRingBuffer(3), nullptr);

    // Four draws, each with the bone moved on: buffers 0, 1, 2, 0, each
    // holding the vertices skinned for its draw.
    CXFrame* bone = model.Root->FindByName("Bone");
    ASSERT_NE(bone, nullptr);
    g_pD3DDevice->ClearCallLog();
    const GfxVertexBuffer* expected[4] = {ring[0], ring[1], ring[2], ring[0]};
    for (int i = 0; i < 4; ++i) {
        bone->Local = MatrixTranslation(10.0f * static_cast<float>(i + 1), 0, 0);
        // The bone's new local matrix reaches the skinning only through this update; without it
        // the draw would use the earlier pose.
        model.Root->UpdateMatrices(Matrix4::Identity());
        // The log is not cleared inside the loop, so the new draws are counted from here.
        const size_t before = g_pD3DDevice->DrawRecords().size();
        model.Root->Draw();
        const auto& draws = g_pD3DDevice->DrawRecords();
        ASSERT_EQ(draws.size(), before + 2) << i;
        // The last record is the second subset's. It still uses this turn's buffer, so the ring
        // moves on once per Draw and not once per subset.
        EXPECT_EQ(draws.back().State.Streams[0].Buffer, expected[i]) << i;
        EXPECT_EQ(draws.back().State.Indices, buffers->GetIndexBuffer()) << i;
        // No-overwrite promises the device that data it may still be reading is left alone.
        EXPECT_EQ(expected[i]->LastLockFlags(), kLockNoOverwrite) << i;
        std::vector<XVertex> skinned(container.VertexCount);
        container.SkinVertices(skinned.data());
        // Compared inside the loop, because the fourth draw writes buffer 0 again and the first
        // draw's vertices are gone by then.
        EXPECT_EQ(std::memcmp(expected[i]->GetData(), skinned.data(), skinned.size() * 32), 0) << i;
        // Vertex 0 is stored at x = 0, so the four draws must put it at 10, 20, 30 and 40. Without
        // this the comparison above would also hold if neither side had moved.
        EXPECT_EQ(skinned[0].Position[0], 10.0f * static_cast<float>(i + 1)) << i;
    }
    // Released by hand so that the empty list can be checked while the model object still exists.
    model.Release();
    EXPECT_EQ(ListedDeviceObjects(), 0u) << "releasing the model unregisters its ring";
}

TEST_F(XMeshDeviceBuffersTest, DeviceResetKeepsMeshesAndRemakesTheRing)
{
    m_Textures.Add("red.tga");
    const std::string plainBytes = QuadModel(false);
    const std::string skinnedBytes = QuadModel(true);
    CXModel plain, skinned;
    ASSERT_EQ(Load(plain, plainBytes), 1);
    ASSERT_EQ(Load(skinned, skinnedBytes), 1);
    CXMeshDeviceBuffers* plainBuffers = BuffersOf(plain);
    CXMeshDeviceBuffers* skinBuffers = BuffersOf(skinned);
    ASSERT_NE(plainBuffers, nullptr);
    ASSERT_NE(skinBuffers, nullptr);
    // Kept to compare addresses after the reset: managed buffers and declarations must come
    // through as the very same objects.
    GfxVertexBuffer* vb = plainBuffers->GetVertexBuffer();
    GfxIndexBuffer* ib = skinBuffers->GetIndexBuffer();
    GfxVertexDeclaration* declaration = skinBuffers->GetDeclaration();
    // This one skinned draw uses ring buffer 0 and so leaves buffer 1 next, which the check after
    // the reset relies on.
    skinned.Root->Draw();
    plain.Root->Draw();

    // Lost: the ring lets its buffers go, and a skinned draw draws nothing.
    g_pD3DDevice->LoseDevice();
    // The order is fixed: the objects let go of their default-pool buffers, the device is reset,
    // and then they make them again.
    DeviceObjectsOnLostDevice();
    for (uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(skinBuffers->GetRingBuffer(i)->GetBuffer(), nullptr) << i;
    g_pD3DDevice->ClearCallLog();
    skinned.Root->Draw();
    EXPECT_TRUE(g_pD3DDevice->DrawRecords().empty());
    // The reset fails while any default-pool resource is left.
    ASSERT_TRUE(CDirectGraphics::GetInstance()->Reset());
    ASSERT_EQ(*GetAppErrorCode(), 0);
    // Runs after the reset has succeeded, because default-pool buffers cannot be made on a device
    // that is still lost.
    DeviceObjectsOnResetDevice();

    // The managed buffers are the same objects; the ring is made again.
    EXPECT_EQ(plainBuffers->GetVertexBuffer(), vb);
    EXPECT_EQ(skinBuffers->GetIndexBuffer(), ib);
    EXPECT_EQ(skinBuffers->GetDeclaration(), declaration);
    for (uint32_t i = 0; i < 3; ++i) {
        const GfxVertexBuffer* buffer = skinBuffers->GetRingBuffer(i)->GetBuffer();
        ASSERT_NE(buffer, nullptr) << i;
        EXPECT_EQ(buffer->GetLength(), skinned.Meshes[0]->VertexCount * 32u) << i;
    }
    g_pD3DDevice->ClearCallLog();
    skinned.Root->Draw();
    plain.Root->Draw();
    const auto& draws = g_pD3DDevice->DrawRecords();
    // Two subsets for each model, the skinned one first: records 0 and 1 are its draws, 2 and 3
    // the plain model's.
    ASSERT_EQ(draws.size(), 4u);
    EXPECT_EQ(draws[0].State.Streams[0].Buffer, skinBuffers->GetRingBuffer(1)->GetBuffer())
        << "the ring goes on where it stood: the draw while lost wrote nothing";
    EXPECT_EQ(draws[2].State.Streams[0].Buffer, vb);
    // Nothing uploads the plain mesh again after the reset, so its managed buffer has to have kept
    // its bytes.
    EXPECT_EQ(std::memcmp(vb->GetData(), plain.Meshes[0]->Mesh->Vertices.data(), vb->GetLength()), 0);
    g_pD3DDevice->SetTexture(0, nullptr);
}

TEST_F(XMeshDeviceBuffersTest, ModelsWithoutDeviceMeshesCannotHeadADrawList)
{
    // Three kinds of model meet the same checks: one without mesh data, one with mesh data but no
    // device buffers, and a complete one. The last alone counts as drawable.
    const std::string bytes = QuadModel(false);
    // A file that is not a model: kept without mesh data.
    CXModel damaged;
    const std::string junk = "not an x file";
    EXPECT_EQ(Load(damaged, junk), 0);
    EXPECT_FALSE(damaged.HasMeshData());
    EXPECT_EQ(damaged.FirstDrawableContainer(), nullptr);

    // Loaded while no upload is installed: mesh data on the processor only.
    const XMeshUploadFunction upload = GetXMeshUploadFunction();
    // The upload function is global and is read while a model loads, so it is taken away for this
    // one load and put back at once. Models loaded before or after keep their device buffers.
    SetXMeshUploadFunction(nullptr);
    CXModel processorOnly;
    ASSERT_EQ(Load(processorOnly, bytes), 1);
    SetXMeshUploadFunction(upload);
    // Mesh data alone does not make a model drawable; a drawable container needs its device
    // buffers as well.
    EXPECT_TRUE(processorOnly.HasMeshData());
    EXPECT_EQ(processorOnly.FirstDrawableContainer(), nullptr);

    CXModel good;
    ASSERT_EQ(Load(good, bytes), 1);
    ASSERT_NE(good.FirstDrawableContainer(), nullptr);

    EXPECT_FALSE(IsDrawableModel(nullptr));
    EXPECT_FALSE(IsDrawableModel(&damaged));
    EXPECT_FALSE(IsDrawableModel(&processorOnly));
    EXPECT_TRUE(IsDrawableModel(&good));

    // Starting from null shows that a refused SetVertexDeclaration leaves the device as it was.
    g_pD3DDevice->SetVertexDeclaration(nullptr);
    for (CXModel* model : {&damaged, &processorOnly}) {
        EXPECT_FALSE(model->SetVertexDeclaration());
        EXPECT_EQ(g_pD3DDevice->State().Declaration, nullptr);
        g_pD3DDevice->ClearCallLog();
        // A model that failed to load may have no root frame at all.
        if (model->Root)
            model->Root->Draw();
        EXPECT_TRUE(g_pD3DDevice->DrawRecords().empty());
    }
    EXPECT_TRUE(good.SetVertexDeclaration());
    EXPECT_EQ(g_pD3DDevice->State().Declaration, BuffersOf(good)->GetDeclaration());
}

TEST_F(XMeshDeviceBuffersTest, BakingUploadsTheBakedVertices)
{
    // The root frame moves the quad up by 5. Loading leaves that in the frame; baking moves it
    // into the vertices, and the device's copy has to follow.
    const std::string bytes = QuadModel(false, MatrixTranslation(0, 5, 0));
    CXModel model;
    ASSERT_EQ(Load(model, bytes), 1);
    auto storedY = [&](uint32_t vertex) {
        float y = 0;
        // Looks the buffer up anew at each call, since baking may replace it. Y is the second
        // float of a 32-byte vertex, so vertex 0 has it at byte 4 and vertex 1 at byte 36.
        std::memcpy(&y, BuffersOf(model)->GetVertexBuffer()->GetData() + vertex * 32 + 4, sizeof y);
        return y;
    };
    EXPECT_EQ(storedY(0), 0.0f) << "loaded as stored";
    model.BakeFrameTransforms();
    const CXMesh& mesh = *model.Meshes[0]->Mesh;
    EXPECT_EQ(mesh.Vertices[0].Position[1], 5.0f);
    // Fetched after the bake, never before, for the same reason as in storedY.
    GfxVertexBuffer* vb = BuffersOf(model)->GetVertexBuffer();
    ASSERT_EQ(vb->GetLength(), mesh.GetNumVertices() * 32u);
    EXPECT_EQ(std::memcmp(vb->GetData(), mesh.Vertices.data(), vb->GetLength()), 0);
    EXPECT_EQ(storedY(0), 5.0f);
}

// A 4 x 2 true-colour TGA, top row first.
std::vector<uint8_t> Tga()
{
    std::vector<uint8_t> b = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 2, 0, 32, 0x28};
    // Adding i makes the eight pixels differ. The cast lets the last byte wrap: 0xFF + 1 becomes
    // 0.
    for (int i = 0; i < 8; ++i)
        for (uint8_t v : {0x10, 0x20, 0x30, 0xFF})
            b.push_back(static_cast<uint8_t>(v + i));
    return b;
}

TEST_F(XMeshDeviceBuffersTest, ArchiveTexturesHaveOneLevelAndLeaveTheViewUnmapped)
{
    TempDir dir(true);
    const std::vector<uint8_t> tga = Tga();
    CPackFileWriter writer;
    ASSERT_TRUE(writer.AddFile("models\\xpr\\share_b\\a.tga", tga.data(), tga.size()));
    ASSERT_TRUE(writer.AddFile("models\\xpr\\share_b\\B.tga", tga.data(), tga.size()));
    // 13 is the length of the text without its closing zero, which is not stored. Reading it back
    // therefore needs the length as well.
    ASSERT_TRUE(writer.AddFile("readme.txt", "not a picture", 13));
    ASSERT_TRUE(writer.WriteFile("pack.bin"));
    const int savedMipmap = GetAppProfile().Mipmap;
    // Mipmaps are switched on so that the single level found below comes from the archive loader
    // and not from the setting.
    GetAppProfile().Mipmap = 1;

    CMappedPackFile pack;
    ASSERT_EQ(pack.Open("pack.bin"), 1);
    GfxTexture* texture = pack.CreateTexture("models\\xpr\\share_b\\a.tga");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->GetLevelCount(), 1u) << "archive textures have one level whatever the settings";
    EXPECT_EQ(texture->GetWidth(), 4u);
    EXPECT_EQ(texture->GetHeight(), 2u);
    EXPECT_EQ(texture->GetPool(), kPoolManaged);
    EXPECT_EQ(References(texture), 1u);
    // The view is dropped after a texture was made and, as checked below, after a picture could
    // not be read.
    EXPECT_FALSE(pack.IsViewMapped());
    texture->Release();
    EXPECT_EQ(pack.CreateTexture("readme.txt"), nullptr);
    EXPECT_FALSE(pack.IsViewMapped());
    EXPECT_EQ(pack.CreateTexture("missing.tga"), nullptr);
    // Bytes are still there after texture creation unmapped the view.
    const unsigned char* text = pack.GetData("readme.txt");
    // GetData has to map the file again by itself, since the texture calls left it unmapped.
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text), 13), "not a picture");

    // The archive as a source of texture packages.
    CMappedPackTextureSource source(pack);
    CTextureTable table;
    const bool loaded = CTextureTable::LoadPackage(
        &source, "models\\xpr\\share_b", &table, 0,
        [](const void* data, uint32_t size, uint32_t, TextureTableEntry* entry) {
            // The callback puts the new texture into the table's entry, and releasing the table
            // later gives it back.
            return LoadTextureFromMemory(0, &entry->Texture, data, size, nullptr);
        });
    EXPECT_TRUE(loaded);
    ASSERT_EQ(table.m_Count, 2u);
    // The files were added as a.tga, then B.tga. In byte order B (0x42) comes before a (0x61), so
    // the table does not follow the order of adding.
    EXPECT_EQ(table.m_Entries[0].Name, "B.tga") << "ascending byte order";
    EXPECT_EQ(table.m_Entries[1].Name, "a.tga");
    // Entries are sorted with regard to case but found without it.
    EXPECT_NE(CTextureTable::Find(&table, "A.TGA"), nullptr);
    // A closing backslash on the folder makes no difference, and files in a subfolder do not count
    // for the folder above it.
    EXPECT_EQ(source.CountFiles("models\\xpr\\share_b\\"), 2u);
    EXPECT_EQ(source.CountFiles("models\\xpr"), 0u);
    // Two files have the indices 0 and 1, so 2 is past the end and gives an empty path.
    EXPECT_EQ(source.GetFilePath("models\\xpr\\share_b", 2), "");
    CTextureTable::Release(&table);
    GetAppProfile().Mipmap = savedMipmap;
}

} // namespace
