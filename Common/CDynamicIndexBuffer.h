#pragma once
// A ring of indices that the terrain draw code fills: each Lock reserves room
// for 30,000 indices behind the last reservation, or starts again at the
// front (discarding the old contents) when they do not fit. The owner sets
// the format, the index size and the capacity, registers it and calls
// Create.
#include "Common/CDirect3DDeviceObject.h"
#include "platform/GfxResources.h"

#include <cstdint>

class CDynamicIndexBuffer : public CDirect3DDeviceObject {
public:
    static constexpr uint32_t kLockCount = 30000;

    void Unregister() override;
    void OnLostDevice() override;
    void OnResetDevice() override;

    // Makes the buffer of capacity x index size bytes; false on failure.
    bool Create();
    // A write pointer to room for 30,000 indices, or null when the lock
    // fails or the buffer cannot hold that many. The user unlocks the buffer.
    void* Lock();

    GfxIndexBuffer* GetBuffer() const { return m_pIB; }

    GfxIndexBuffer* m_pIB = nullptr;
    int32_t m_Format = kFmtIndex32;
    uint32_t m_IndexSize = 4;
    uint32_t m_Capacity = 0;
    uint32_t m_LockStart = 0;
    uint32_t m_NextPosition = 0;
    uint32_t m_IndicesWritten = 0;
    uint32_t m_LockedCount = 0;
    void* m_pLocked = nullptr;
};
