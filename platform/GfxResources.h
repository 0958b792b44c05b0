#pragma once
// The objects a graphics device makes: buffers, textures, surfaces, vertex
// declarations and programs. Each is reference counted: whoever receives one
// from a Create or Get call owns one reference and gives it back with
// Release. Buffers and textures keep a copy of their contents in memory;
// Lock hands out that copy and Unlock sends the changed part to the driver.
#include "platform/GfxTypes.h"

#include <atomic>
#include <string>
#include <vector>

class GfxDevice;
class GfxSurface;

class GfxResource {
public:
    GfxResource(const GfxResource&) = delete;
    GfxResource& operator=(const GfxResource&) = delete;

    uint32_t AddRef() { return ++m_Refs; }
    // Gives one reference back; the last one destroys the object. Returns
    // the references left.
    uint32_t Release();

    GfxDevice* GetDevice() const { return m_Device; }
    uint32_t GetPool() const { return m_Pool; }

    // Unique for the life of the process (driver names are reused).
    const uint64_t Serial;
    // The driver's name for the object (0 when it has none).
    uint32_t BackendName = 0;
    uint32_t BackendName2 = 0;

protected:
    GfxResource(GfxDevice* device, uint32_t pool);
    virtual ~GfxResource();

private:
    friend class GfxDevice;
    std::atomic<uint32_t> m_Refs{1};
    GfxDevice* m_Device;
    uint32_t m_Pool;
};

// Vertex and index buffers.
class GfxBuffer : public GfxResource {
public:
    // Locks `size` bytes from `offset` (size 0: to the end). A range past the
    // end of the buffer is refused.
    GfxResult Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags);
    GfxResult Unlock();

    uint32_t GetLength() const { return m_Length; }
    uint32_t GetUsage() const { return m_Usage; }
    bool IsIndexBuffer() const { return m_Index; }
    // The flags and range of the last Lock (for checks of ring buffers).
    uint32_t LastLockFlags() const { return m_LastLockFlags; }
    uint32_t LastLockOffset() const { return m_LastLockOffset; }
    const uint8_t* GetData() const { return m_Data.data(); }

protected:
    GfxBuffer(GfxDevice* device, uint32_t pool, uint32_t length, uint32_t usage, bool index);

private:
    friend class GfxDevice;
    uint32_t m_Length;
    uint32_t m_Usage;
    bool m_Index;
    std::vector<uint8_t> m_Data;
    int m_LockDepth = 0;
    uint32_t m_DirtyBegin = 0;
    uint32_t m_DirtyEnd = 0;
    bool m_Discard = false;
    bool m_ReadOnly = true;
    uint32_t m_LastLockFlags = 0;
    uint32_t m_LastLockOffset = 0;
};

class GfxVertexBuffer : public GfxBuffer {
public:
    uint32_t GetFvf() const { return m_Fvf; }

private:
    friend class GfxDevice;
    GfxVertexBuffer(GfxDevice* device, uint32_t pool, uint32_t length, uint32_t usage, uint32_t fvf)
        : GfxBuffer(device, pool, length, usage, false), m_Fvf(fvf)
    {
    }
    uint32_t m_Fvf;
};

class GfxIndexBuffer : public GfxBuffer {
public:
    int32_t GetFormat() const { return m_Format; }
    uint32_t GetIndexSize() const { return m_Format == kFmtIndex32 ? 4u : 2u; }

private:
    friend class GfxDevice;
    GfxIndexBuffer(GfxDevice* device, uint32_t pool, uint32_t length, uint32_t usage, int32_t format)
        : GfxBuffer(device, pool, length, usage, true), m_Format(format)
    {
    }
    int32_t m_Format;
};

// A two-dimensional texture with its mipmap levels. Level 0 is the largest;
// the rows of every level run from the top of the picture down.
class GfxTexture : public GfxResource {
public:
    uint32_t GetLevelCount() const { return m_Levels; }
    GfxResult GetLevelDesc(uint32_t level, GfxSurfaceDesc* desc) const;
    // A surface standing for one level (a new reference).
    GfxResult GetSurfaceLevel(uint32_t level, GfxSurface** surface);
    GfxResult LockRect(uint32_t level, GfxLockedRect* locked, const GfxRect* rect, uint32_t flags);
    GfxResult UnlockRect(uint32_t level);

    int32_t GetFormat() const { return m_Format; }
    uint32_t GetUsage() const { return m_Usage; }
    uint32_t GetWidth(uint32_t level = 0) const;
    uint32_t GetHeight(uint32_t level = 0) const;
    bool IsRenderTarget() const { return (m_Usage & kUsageRenderTarget) != 0; }
    // The kept contents of a level (empty for render targets).
    const std::vector<uint8_t>& LevelData(uint32_t level) const { return m_LevelData[level]; }

private:
    friend class GfxDevice;
    GfxTexture(GfxDevice* device, uint32_t pool, uint32_t width, uint32_t height, uint32_t levels,
               uint32_t usage, int32_t format);
    uint32_t m_Width, m_Height, m_Levels, m_Usage;
    int32_t m_Format;
    std::vector<std::vector<uint8_t>> m_LevelData;
    std::vector<uint8_t> m_ReadBack; // a render target level while locked
    std::vector<int> m_Locked;       // per level: 0 none, 1 for writing, 2 read-only
};

// A picture to draw into or read from: the back buffer, a render target, a
// depth-stencil surface, or one level of a texture.
class GfxSurface : public GfxResource {
public:
    GfxResult GetDesc(GfxSurfaceDesc* desc) const
    {
        *desc = m_Desc;
        return kGfxOk;
    }
    const GfxSurfaceDesc& Desc() const { return m_Desc; }
    // Lockable render targets, and texture levels.
    GfxResult LockRect(GfxLockedRect* locked, const GfxRect* rect, uint32_t flags);
    GfxResult UnlockRect();

    GfxTexture* GetTexture() const { return m_Texture; }
    uint32_t GetLevel() const { return m_Level; }
    bool IsLockable() const { return m_Lockable; }
    bool IsBackBuffer() const { return m_BackBuffer; }
    // True when both stand for the same picture.
    bool SameImage(const GfxSurface* other) const;
    // The contents the recording device keeps of a render target.
    std::vector<uint8_t>& Pixels() { return m_Pixels; }

private:
    friend class GfxDevice;
    friend class GfxTexture;
    GfxSurface(GfxDevice* device, uint32_t pool, const GfxSurfaceDesc& desc, bool lockable);
    ~GfxSurface() override;
    GfxSurfaceDesc m_Desc;
    GfxTexture* m_Texture = nullptr; // holds a reference when set
    uint32_t m_Level = 0;
    bool m_Lockable = false;
    bool m_BackBuffer = false;
    GfxSurface* m_Owner = nullptr; // the surface whose image this one shows
    std::vector<uint8_t> m_Pixels;
    std::vector<uint8_t> m_ReadBack;
    bool m_LockedForWrite = false;
    bool m_Locked = false;
};

class GfxVertexDeclaration : public GfxResource {
public:
    const std::vector<GfxVertexElement>& Elements() const { return m_Elements; }

private:
    friend class GfxDevice;
    GfxVertexDeclaration(GfxDevice* device, std::vector<GfxVertexElement> elements)
        : GfxResource(device, kPoolManaged), m_Elements(std::move(elements))
    {
    }
    std::vector<GfxVertexElement> m_Elements;
};

// A vertex or pixel program: GLSL text written to the layer's conventions
// (GfxPrograms.h).
class GfxShader : public GfxResource {
public:
    bool IsPixelShader() const { return m_Pixel; }
    const std::string& Source() const { return m_Source; }
    // How many registers of its file (vertex or pixel constants) the program
    // is given: one more than the highest it reads (at least 1). Found from
    // the text when the program is made; the whole file when unsure.
    uint32_t ConstantRegisters = 0;

private:
    friend class GfxDevice;
    GfxShader(GfxDevice* device, bool pixel, std::string source)
        : GfxResource(device, kPoolManaged), m_Pixel(pixel), m_Source(std::move(source))
    {
    }
    bool m_Pixel;
    std::string m_Source;
};

// Releases and clears a pointer to a resource.
template <class T> void GfxSafeRelease(T*& p)
{
    if (p) {
        p->Release();
        p = nullptr;
    }
}
