#pragma once
// The device side of a model mesh on the graphics device (g_pD3DDevice):
//  - the mesh's vertices in a vertex buffer of the managed pool (32-byte
//    vertices: position, normal, texture coordinate) and its faces in a
//    16-bit index buffer of the managed pool; both survive a device reset;
//  - the container's vertex declaration of that layout;
//  - for a skinned mesh, the ring of three dynamic write-only vertex buffers
//    of the default pool that skinned vertices are written into, each a
//    device object of the program-wide list, so a device reset makes them
//    again.
// Draws are indexed triangle lists from vertex 0.
//
// This is the model code's upload function unless another is installed
// (SetXMeshUploadFunction): models loaded while a device exists are drawn
// on it. Buffers are made on the thread that loads the model, which must be
// able to make device resources (the device's own thread, or one with a
// context bound). The world releases its models before the device goes.
#include "Common/CVertexBuffer.h"
#include "platform/GfxResources.h"
#include "render/XModel.h"

#include <cstdint>
#include <memory>

// Position (3 floats at 0), normal (3 floats at 12), texture coordinate
// (2 floats at 24), stream 0; with the end marker.
extern const GfxVertexElement kXVertexElements[4];
constexpr uint32_t kXVertexFvf = kFvfXyz | kFvfNormal | kFvfTex1;
constexpr uint32_t kXSkinRingSize = 3;

class CXMeshDeviceBuffers final : public IXMeshDeviceBuffers {
public:
    CXMeshDeviceBuffers() = default;
    ~CXMeshDeviceBuffers() override;
    CXMeshDeviceBuffers(const CXMeshDeviceBuffers&) = delete;
    CXMeshDeviceBuffers& operator=(const CXMeshDeviceBuffers&) = delete;

    // Makes the buffers of `mesh` on the current device; with `skinned` the
    // ring as well. False when there is no device, the mesh is empty, or
    // the managed buffers or the declaration cannot be made. A ring buffer
    // that cannot be made leaves its slot without a buffer: a skinned draw
    // into that slot draws nothing.
    bool Create(const CXMesh& mesh, bool skinned);

    void BindMeshBuffers() override;
    bool BindSkinnedBuffers(uint32_t ring, const XVertex* vertices, uint32_t count) override;
    void SetVertexDeclaration() override;
    void DrawSubset(uint32_t vertexCount, uint32_t startIndex, uint32_t primitiveCount) override;

    GfxVertexBuffer* GetVertexBuffer() const { return m_pVB; }
    GfxIndexBuffer* GetIndexBuffer() const { return m_pIB; }
    GfxVertexDeclaration* GetDeclaration() const { return m_pDecl; }
    // Ring buffer `index`, or null for an unskinned mesh or an index past
    // the ring.
    const CVertexBuffer* GetRingBuffer(uint32_t index) const;

private:
    void Release();

    GfxVertexBuffer* m_pVB = nullptr;
    GfxIndexBuffer* m_pIB = nullptr;
    GfxVertexDeclaration* m_pDecl = nullptr;
    uint32_t m_VertexCount = 0;
    std::unique_ptr<CVertexBuffer[]> m_Ring;
};

// The upload function: the device buffers of a container whose mesh is
// loaded (skinned when it has bones), or null when there is no device or
// they cannot be made; the container is then not drawn.
std::unique_ptr<IXMeshDeviceBuffers> UploadXMeshToDevice(CXMeshContainer& container);
