#pragma once
// The graphics device: the one object through which the program draws. It
// keeps the state that draws use (render, sampler and texture stage states,
// textures, programs, constant registers, vertex input, targets and the
// viewport) and hands each draw to a back end: OpenGL 3.3, or the recording
// back end that keeps the calls without drawing anything.
//
// Conventions at this boundary (the engine's, whatever the driver does):
// - depth runs from 0 to 1 after projection;
// - pre-transformed screen positions put pixel centres on whole numbers;
// - pictures (textures, render targets, the back buffer) are stored from the
//   top row down, so a picture drawn into a texture samples the right way up;
// - culling names the faces' winding as seen on screen in a left-handed
//   world: kCullCcw removes counter-clockwise faces;
// - vertex colours are bytes B, G, R, A; colour values are 0xAARRGGBB.
//
// Every call is serialised by the device's lock, so several threads may call
// it; a thread that draws or makes resources must first bind a context of
// its own (GfxThreadContext) unless it is the thread that made the device.
// A run of many calls (a drawing pass) holds the device once (Hold), so that
// each call of the run does not take the lock anew.
#include "platform/DisplayAdapters.h"
#include "platform/GfxDeviceLock.h"
#include "platform/GfxLossPlan.h"
#include "platform/GfxResources.h"
#include "platform/GfxTypes.h"

#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

class GfxBackend;
class GfxThreadContext;
struct GfxDrawCall;

// What a draw or a clear reads.
struct GfxState {
    std::array<uint32_t, kGfxRenderStateCount> RenderStates{};
    std::array<std::array<uint32_t, kGfxSamplerStateCount>, kGfxSamplerCount> SamplerStates{};
    std::array<std::array<uint32_t, kGfxStageStateCount>, kGfxStageCount> StageStates{};
    std::array<GfxTexture*, kGfxSamplerCount> Textures{};
    std::array<std::array<float, 4>, kGfxVertexConstantCount> VertexConstants{};
    std::array<std::array<float, 4>, kGfxPixelConstantCount> PixelConstants{};
    GfxShader* VertexShader = nullptr;
    GfxShader* PixelShader = nullptr;
    GfxVertexDeclaration* Declaration = nullptr;
    uint32_t Fvf = 0;
    struct Stream {
        GfxVertexBuffer* Buffer = nullptr;
        uint32_t Offset = 0;
        uint32_t Stride = 0;
    };
    std::array<Stream, kGfxStreamCount> Streams{};
    GfxIndexBuffer* Indices = nullptr;
    GfxViewport Viewport;
    GfxRect Scissor;
    GfxSurface* RenderTarget = nullptr;
    GfxSurface* DepthStencil = nullptr;
    // Raised by each change of the constant registers.
    uint64_t VertexConstantVersion = 1;
    uint64_t PixelConstantVersion = 1;
    // Per register, the draw (DrawSerial) before which it last took a new
    // value: a program that last drew with draw n has every register whose
    // stamp is at most n; the others changed since. Raised for every
    // register when the state is set to its defaults.
    std::array<uint64_t, kGfxVertexConstantCount> VertexConstantStamps{};
    std::array<uint64_t, kGfxPixelConstantCount> PixelConstantStamps{};
    // The registers of each file written since the previous draw handed to
    // the back end: [begin, end), none when begin >= end. A back end sends
    // the driver registers only when a draw's program reads some of these.
    uint32_t VertexDirtyBegin = 0, VertexDirtyEnd = kGfxVertexConstantCount;
    uint32_t PixelDirtyBegin = 0, PixelDirtyEnd = kGfxPixelConstantCount;
    // Draws handed to the back end so far, this one included (kept across
    // resets): a back end context that did not see the previous one knows
    // that written registers went past it.
    uint64_t DrawSerial = 0;
};

// What one frame cost the device: counted from one Present to the next.
struct GfxFrameStats {
    uint32_t DrawCalls = 0;       // draws handed to the back end
    uint64_t Primitives = 0;
    uint32_t StateChanges = 0;    // state set to a new value (render, sampler and stage states,
                                  // textures, programs, vertex input, targets, viewport, scissor)
    uint32_t RedundantStates = 0; // state set to the value it had: nothing reaches the driver
    uint32_t ConstantUploads = 0; // register ranges sent to the driver
    uint64_t ConstantBytes = 0;   // bytes of those
};

// One call as the device's log keeps it.
enum class GfxCallKind : uint8_t {
    SetRenderState,
    SetSamplerState,
    SetTextureStageState,
    SetTexture,
    SetVertexShaderConstantF,
    SetPixelShaderConstantF,
    SetVertexShader,
    SetPixelShader,
    SetVertexDeclaration,
    SetFvf,
    SetStreamSource,
    SetIndices,
    SetViewport,
    SetScissorRect,
    SetRenderTarget,
    SetDepthStencilSurface,
    Clear,
    BeginScene,
    EndScene,
    DrawPrimitive,
    DrawIndexedPrimitive,
    DrawPrimitiveUP,
    Present,
    Reset,
};
struct GfxCall {
    explicit GfxCall(GfxCallKind kind, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, uint32_t d = 0)
        : Kind(kind), A(a), B(b), C(c), D(d)
    {
    }
    GfxCallKind Kind;
    uint32_t A = 0, B = 0, C = 0, D = 0;
    const void* Object = nullptr;
    std::vector<float> Floats;
};
// A draw as the recording back end keeps it: the call and the whole state
// it drew with.
struct GfxDrawRecord {
    GfxCall Call;
    GfxState State;
};

enum class GfxBackendKind { OpenGL, Recording };

// Decides whether a surface of a description may be made (tests).
using GfxSurfaceFilter = std::function<bool(const GfxSurfaceDesc& desc)>;

class GfxDevice {
public:
    ~GfxDevice();
    GfxDevice(const GfxDevice&) = delete;
    GfxDevice& operator=(const GfxDevice&) = delete;

    // Made by GfxSystem::CreateDevice. `adapters` answers the format and
    // capability questions of the adapter the device is made on.
    static GfxResult Create(GfxBackendKind kind, std::shared_ptr<IDisplayAdapters> adapters, uint32_t adapter,
                            SDL_Window* window, uint32_t flags, const GfxPresentParameters& params,
                            std::unique_ptr<GfxDevice>* device);

    GfxBackendKind Kind() const { return m_Kind; }
    const GfxPresentParameters& PresentParameters() const { return m_Params; }
    GfxResult GetDeviceCaps(DisplayAdapterCaps* caps) const;

    // Scene, clear and present.
    GfxResult BeginScene();
    GfxResult EndScene();
    GfxResult Clear(uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t colour, float z,
                    uint32_t stencil);
    GfxResult Present(const GfxRect* source, const GfxRect* dest);

    // Device loss. OpenGL loses nothing, so the layer loses the device when
    // told: by LoseDevice (tests, a display change), or when a full-screen
    // device's window is minimised (it can be reset once the window is back).
    GfxResult TestCooperativeLevel();
    void LoseDevice();
    void OnWindowMinimized(bool minimized);
    // Resets a device whose resources of the default pool are all released;
    // otherwise fails. Every state returns to its default.
    GfxResult Reset(GfxPresentParameters* params);
    // Simulated losses at planned frames (long-run checks): each present
    // made on the thread that made the device counts against the plan, and
    // the present that takes a loss shows its frame, then leaves the device
    // waiting for a reset, as LoseDevice does, and answers kGfxErrDeviceLost.
    void SetLossPlan(const GfxLossPlan& plan);
    GfxLossPlan LossPlan() const;
    // The next present of that thread takes a planned loss.
    bool PlannedLossDue() const;

    GfxResult SetViewport(const GfxViewport* viewport);
    GfxResult GetViewport(GfxViewport* viewport);
    GfxResult SetScissorRect(const GfxRect* rect);
    GfxResult GetScissorRect(GfxRect* rect);

    GfxResult SetRenderState(uint32_t state, uint32_t value);
    GfxResult GetRenderState(uint32_t state, uint32_t* value);
    GfxResult SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value);
    GfxResult GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value);
    GfxResult SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value);
    GfxResult GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value);
    GfxResult SetTexture(uint32_t stage, GfxTexture* texture);
    GfxResult GetTexture(uint32_t stage, GfxTexture** texture);

    GfxResult SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count);
    GfxResult GetVertexShaderConstantF(uint32_t start, float* data, uint32_t count);
    GfxResult SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count);
    GfxResult GetPixelShaderConstantF(uint32_t start, float* data, uint32_t count);

    // Programs from GLSL text (GfxPrograms.h). A text the driver refuses
    // fails with its message in `error`.
    GfxResult CreateVertexShader(const char* text, size_t length, GfxShader** shader, std::string* error = nullptr);
    GfxResult CreatePixelShader(const char* text, size_t length, GfxShader** shader, std::string* error = nullptr);
    GfxResult SetVertexShader(GfxShader* shader);
    GfxResult GetVertexShader(GfxShader** shader);
    GfxResult SetPixelShader(GfxShader* shader);
    GfxResult GetPixelShader(GfxShader** shader);

    GfxResult CreateVertexDeclaration(const GfxVertexElement* elements, GfxVertexDeclaration** declaration);
    GfxResult SetVertexDeclaration(GfxVertexDeclaration* declaration);
    GfxResult SetFVF(uint32_t fvf);

    GfxResult CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                 GfxVertexBuffer** buffer);
    GfxResult CreateIndexBuffer(uint32_t length, uint32_t usage, int32_t format, uint32_t pool,
                                GfxIndexBuffer** buffer);
    GfxResult SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride);
    GfxResult SetIndices(GfxIndexBuffer* buffer);

    GfxResult CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage, int32_t format,
                            uint32_t pool, GfxTexture** texture);
    GfxResult CreateRenderTarget(uint32_t width, uint32_t height, int32_t format, int32_t multiSample,
                                 uint32_t quality, bool lockable, GfxSurface** surface);
    GfxResult CreateDepthStencilSurface(uint32_t width, uint32_t height, int32_t format, int32_t multiSample,
                                        uint32_t quality, bool discard, GfxSurface** surface);
    GfxResult GetBackBuffer(GfxSurface** surface);
    GfxResult SetRenderTarget(uint32_t index, GfxSurface* surface);
    GfxResult GetRenderTarget(uint32_t index, GfxSurface** surface);
    GfxResult SetDepthStencilSurface(GfxSurface* surface);
    GfxResult GetDepthStencilSurface(GfxSurface** surface);

    GfxResult DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount);
    GfxResult DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex, uint32_t numVertices,
                                   uint32_t startIndex, uint32_t primitiveCount);
    // Draws from memory; afterwards stream 0 is unbound, as the device does.
    GfxResult DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* data, uint32_t stride);

    // The back buffer's picture as bytes B, G, R, A, top row first.
    bool ReadBackBuffer(std::vector<uint8_t>* pixels, uint32_t* width, uint32_t* height);
    // Writes the back buffer to a PNG file: the whole of it, or the part of
    // it inside `area` (what a window smaller than the buffer shows).
    bool SaveScreenshot(const std::string& path, const GfxRect* area = nullptr);

    // Worker threads. A context is made and destroyed on the thread that made
    // the device (it comes with a hidden 16 x 16 window); the worker binds it
    // before its first call and unbinds it before it ends.
    GfxThreadContext* CreateThreadContext();
    void DestroyThreadContext(GfxThreadContext* context);
    bool BindThreadContext(GfxThreadContext* context);
    void UnbindThreadContext();
    // Lets a worker's context present to the device window (null gives the
    // window back to the thread that made the device). Called on that thread.
    void LendWindow(GfxThreadContext* context);

    // Holds the device for a run of calls on this thread: other threads'
    // calls wait until the hold ends. Holds nest.
    [[nodiscard]] std::unique_lock<GfxDeviceLock> Hold() const { return std::unique_lock<GfxDeviceLock>(m_Lock); }

    // The call log: every state change, clear, draw and present, in order.
    // The recording back end keeps it from the start; others on request.
    void SetCallLogging(bool on);
    const std::vector<GfxCall>& CallLog() const { return m_Log; }
    const std::vector<GfxDrawRecord>& DrawRecords() const { return m_Draws; }
    void ClearCallLog();

    // Tests: render targets and depth-stencil surfaces the filter refuses
    // fail to be made, as when video memory runs out.
    void SetSurfaceFilter(GfxSurfaceFilter filter) { m_SurfaceFilter = std::move(filter); }

    // The counts of the frame being drawn (since the last Present), and of
    // the frame the last Present ended.
    GfxFrameStats GetFrameStats() const;
    GfxFrameStats GetLastFrameStats() const;

    // The current state (as draws would see it).
    const GfxState& State() const { return m_State; }
    // Resources of the default pool alive now (the back buffer not counted).
    size_t DefaultPoolResourceCount() const;
    IDisplayAdapters* Adapters() const { return m_Adapters.get(); }
    uint32_t AdapterIndex() const { return m_Adapter; }

private:
    friend class GfxResource;
    friend class GfxBuffer;
    friend class GfxTexture;
    friend class GfxSurface;
    GfxDevice(GfxBackendKind kind, std::shared_ptr<IDisplayAdapters> adapters, uint32_t adapter);

    void SetDefaultStates();
    void Log(GfxCall call);
    void NoteState(bool changed) { ++(changed ? m_Frame.StateChanges : m_Frame.RedundantStates); }
    // Hands a draw to the back end with the state it reads.
    void SubmitDraw(const GfxDrawCall& draw);
    GfxResult SetConstants(float* file, uint64_t* stamps, uint32_t registers, uint64_t& version,
                           uint32_t& dirtyBegin, uint32_t& dirtyEnd, GfxCallKind kind, uint32_t start,
                           const float* data, uint32_t count);
    GfxResult GetConstants(const float* file, uint32_t registers, uint32_t start, float* data, uint32_t count);
    void TrackResource(GfxResource* resource);
    void ForgetResource(GfxResource* resource);
    void BindTo(GfxResource*& slot, GfxResource* value);
    template <class T> void Bind(T*& slot, T* value)
    {
        GfxResource* r = slot;
        BindTo(r, value);
        slot = static_cast<T*>(r);
    }
    void ReleaseBindings();
    bool DrawAllowed() const;
    GfxResult CreateShader(bool pixel, const char* text, size_t length, GfxShader** shader, std::string* error);

    // Called by the resources.
    void BufferUnlocked(GfxBuffer* buffer, uint32_t begin, uint32_t end, bool discard);
    void TextureUnlocked(GfxTexture* texture, uint32_t level);
    bool ReadTextureLevel(GfxTexture* texture, uint32_t level, std::vector<uint8_t>* pixels);
    bool ReadSurface(GfxSurface* surface, std::vector<uint8_t>* pixels);
    void SurfaceUnlocked(GfxSurface* surface, const std::vector<uint8_t>& pixels);

    mutable GfxDeviceLock m_Lock;
    GfxBackendKind m_Kind;
    std::shared_ptr<IDisplayAdapters> m_Adapters;
    uint32_t m_Adapter;
    GfxPresentParameters m_Params;
    std::unique_ptr<GfxBackend> m_Backend;
    GfxState m_State;
    GfxSurface* m_BackBuffer = nullptr;
    std::set<GfxResource*> m_Resources;
    enum class Loss { None, Lost, NotReset } m_Loss = Loss::None;
    GfxLossPlan m_LossPlan;
    std::thread::id m_OwnerThread = std::this_thread::get_id();
    bool m_InScene = false;
    bool m_Logging = false;
    std::vector<GfxCall> m_Log;
    std::vector<GfxDrawRecord> m_Draws;
    GfxSurfaceFilter m_SurfaceFilter;
    GfxFrameStats m_Frame;
    GfxFrameStats m_LastFrame;
};
