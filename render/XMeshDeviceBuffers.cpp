/*
 * Puts a mesh into device buffers and draws from them. UploadXMeshToDevice runs Create, which
 * fills the static vertex and index buffers and, for a mesh with bones, adds a ring of dynamic
 * vertex buffers. A draw binds either the static vertices or one ring slot, then the declaration
 * where needed, then issues DrawSubset calls. Both bindings share the one index buffer, because
 * skinning moves vertices but leaves the faces alone.
 */
#include "render/XMeshDeviceBuffers.h"

#include "Common/CDirectGraphics.h"

#include <cstring>

const GfxVertexElement kXVertexElements[4] = {{0, 0, kDeclFloat3, 0, kUsagePosition, 0},
                                              {0, 12, kDeclFloat3, 0, kUsageNormal, 0},
                                              {0, 24, kDeclFloat2, 0, kUsageTexCoord, 0},
                                              kGfxDeclEnd};

namespace {

constexpr uint32_t kStride = sizeof(XVertex);

// Copies `size` bytes into a whole buffer.
bool Fill(GfxBuffer* buffer, const void* data, uint32_t size)
{
    void* locked = nullptr;
    // True comes back only when the lock gave a pointer and the unlock succeeded too, so Create
    // treats a half-finished copy as a failure.
    if (GfxFailed(buffer->Lock(0, size, &locked, 0)) || !locked)
        return false;
    std::memcpy(locked, data, size);
    return GfxSucceeded(buffer->Unlock());
}

} // namespace

CXMeshDeviceBuffers::~CXMeshDeviceBuffers()
{
    Release();
}

void CXMeshDeviceBuffers::Release()
{
    // Unregister has to run on each element before the array is freed, or the device list would
    // keep entries for destroyed objects.
    if (m_Ring) {
        // Unregistering releases each buffer and leaves the list.
        for (uint32_t i = 0; i < kXSkinRingSize; ++i)
            m_Ring[i].Unregister();
        m_Ring.reset();
    }
    GfxSafeRelease(m_pDecl);
    GfxSafeRelease(m_pIB);
    GfxSafeRelease(m_pVB);
    m_VertexCount = 0;
}

bool CXMeshDeviceBuffers::Create(const CXMesh& mesh, bool skinned)
{
    // Releasing first lets Create run again on the same object; after a failure the object holds
    // no buffers at all.
    Release();
    GfxDevice* device = g_pD3DDevice;
    const uint32_t vertexCount = mesh.GetNumVertices();
    // A 16-bit index reaches 0 to 65,535, so 65,536 vertices is the most it can address.
    if (!device || vertexCount == 0 || mesh.Indices.empty() || vertexCount > 0x10000u)
        return false;
    const uint32_t vertexBytes = vertexCount * kStride;
    // Three 2-byte indices per face: 100 faces take 600 bytes.
    const uint32_t indexBytes = static_cast<uint32_t>(mesh.Indices.size() * sizeof(uint16_t));
    if (GfxFailed(device->CreateVertexBuffer(vertexBytes, kUsageWriteOnly, kXVertexFvf, kPoolManaged, &m_pVB)) ||
        !Fill(m_pVB, mesh.Vertices.data(), vertexBytes) ||
        GfxFailed(device->CreateIndexBuffer(indexBytes, kUsageWriteOnly, kFmtIndex16, kPoolManaged, &m_pIB)) ||
        !Fill(m_pIB, mesh.Indices.data(), indexBytes) ||
        GfxFailed(device->CreateVertexDeclaration(kXVertexElements, &m_pDecl))) {
        Release();
        return false;
    }
    // Set only once the static buffers and declaration exist; BindSkinnedBuffers compares its
    // count with it.
    m_VertexCount = vertexCount;
    if (skinned) {
        m_Ring = std::make_unique<CVertexBuffer[]>(kXSkinRingSize);
        for (uint32_t i = 0; i < kXSkinRingSize; ++i) {
            m_Ring[i].Register();
            // The result is not checked: a slot without a buffer is caught by the null test in
            // BindSkinnedBuffers.
            m_Ring[i].Create(vertexBytes, kUsageDynamic | kUsageWriteOnly, 0, kPoolDefault);
        }
    }
    return true;
}

const CVertexBuffer* CXMeshDeviceBuffers::GetRingBuffer(uint32_t index) const
{
    return m_Ring && index < kXSkinRingSize ? &m_Ring[index] : nullptr;
}

void CXMeshDeviceBuffers::BindMeshBuffers()
{
    if (!g_pD3DDevice)
        return;
    g_pD3DDevice->SetStreamSource(0, m_pVB, 0, kStride);
    g_pD3DDevice->SetIndices(m_pIB);
}

bool CXMeshDeviceBuffers::BindSkinnedBuffers(uint32_t ring, const XVertex* vertices, uint32_t count)
{
    // Each ring buffer holds exactly m_VertexCount vertices, so insisting on the same count keeps
    // the copy within it.
    if (!g_pD3DDevice || !m_Ring || ring >= kXSkinRingSize || count != m_VertexCount)
        return false;
    GfxVertexBuffer* buffer = m_Ring[ring].GetBuffer();
    if (!buffer)
        return false;
    // The buffer was last written three draws ago; nothing in flight reads
    // the part written now.
    void* locked = nullptr;
    if (GfxFailed(buffer->Lock(0, count * kStride, &locked, kLockNoOverwrite)) || !locked)
        return false;
    std::memcpy(locked, vertices, count * kStride);
    buffer->Unlock();
    // The stream is switched only after the copy has succeeded; on failure the earlier bindings
    // stay and the caller skips its draw.
    g_pD3DDevice->SetStreamSource(0, buffer, 0, kStride);
    g_pD3DDevice->SetIndices(m_pIB);
    return true;
}

void CXMeshDeviceBuffers::SetVertexDeclaration()
{
    if (g_pD3DDevice)
        g_pD3DDevice->SetVertexDeclaration(m_pDecl);
}

void CXMeshDeviceBuffers::DrawSubset(uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount)
{
    if (g_pD3DDevice)
        g_pD3DDevice->DrawIndexedPrimitive(kPrimTriangleList, 0, 0, vertexCount, startIndex, primitiveCount);
}

std::unique_ptr<IXMeshDeviceBuffers> UploadXMeshToDevice(CXMeshContainer& container)
{
    if (!container.Mesh || !g_pD3DDevice)
        return nullptr;
    auto buffers = std::make_unique<CXMeshDeviceBuffers>();
    // Bones decide whether a ring is made, so the container's bones must be filled in before the
    // upload.
    if (!buffers->Create(*container.Mesh, !container.Bones.empty()))
        return nullptr;
    return buffers;
}
