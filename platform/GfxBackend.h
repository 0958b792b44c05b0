#pragma once
// What a graphics device asks of its back end. Internal to the layer.
#include "platform/GfxDevice.h"

#include <memory>
#include <string>
#include <vector>

struct GfxDrawCall {
    uint32_t Type = 0;
    uint32_t PrimitiveCount = 0;
    bool Indexed = false;
    uint32_t StartVertex = 0; // not indexed
    int32_t BaseVertex = 0;   // indexed
    uint32_t MinIndex = 0;
    uint32_t NumVertices = 0;
    uint32_t StartIndex = 0;
    const void* UpData = nullptr; // drawn from memory
    uint32_t UpStride = 0;
};

// A worker thread's context, as each back end makes it.
class GfxThreadContext {
public:
    virtual ~GfxThreadContext() = default;
};

class GfxBackend {
public:
    virtual ~GfxBackend() = default;
    // Makes what presenting needs (the context, the window's size) for the
    // parameters; the back buffer itself is made through CreateSurface.
    virtual GfxResult Init(const GfxPresentParameters& params) = 0;
    virtual GfxResult Reset(const GfxPresentParameters& params) = 0;

    virtual bool CreateBuffer(GfxBuffer* buffer) = 0;
    virtual void UpdateBuffer(GfxBuffer* buffer, uint32_t begin, uint32_t end, bool discard) = 0;
    virtual bool CreateTexture(GfxTexture* texture) = 0;
    virtual void UpdateTextureLevel(GfxTexture* texture, uint32_t level) = 0;
    virtual bool ReadTextureLevel(GfxTexture* texture, uint32_t level, std::vector<uint8_t>* pixels) = 0;
    virtual bool CreateSurface(GfxSurface* surface) = 0;
    virtual bool ReadSurface(GfxSurface* surface, std::vector<uint8_t>* pixels) = 0;
    virtual void WriteSurface(GfxSurface* surface, const std::vector<uint8_t>& pixels) = 0;
    virtual bool CreateShader(GfxShader* shader, std::string* error) = 0;
    virtual void DestroyResource(GfxResource* resource) = 0;

    virtual void Clear(const GfxState& state, uint32_t count, const GfxRect* rects, uint32_t flags,
                       uint32_t colour, float z, uint32_t stencil) = 0;
    // Draws; adds what it sent of the constant registers to `stats`.
    virtual void Draw(const GfxState& state, const GfxDrawCall& draw, GfxFrameStats* stats) = 0;
    virtual GfxResult Present(GfxSurface* backBuffer, const GfxRect* source, const GfxRect* dest) = 0;

    virtual GfxThreadContext* CreateThreadContext() = 0;
    virtual void DestroyThreadContext(GfxThreadContext* context) = 0;
    virtual bool BindThreadContext(GfxThreadContext* context) = 0;
    virtual void UnbindThreadContext() = 0;
    virtual void LendWindow(GfxThreadContext* context) = 0;
};

std::unique_ptr<GfxBackend> GfxCreateRecordingBackend(GfxDevice* device);
// Null when no OpenGL 3.3 context can be made for the window (or a hidden
// window of the back buffer's size when `window` is null).
std::unique_ptr<GfxBackend> GfxCreateOpenGLBackend(GfxDevice* device, SDL_Window* window,
                                                   const GfxPresentParameters& params);
