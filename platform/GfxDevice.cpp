/*
 * Implements a device whose state lives on the CPU in m_State and goes whole to a back end with
 * each draw or clear. Buffers, and textures that are not render targets, keep a CPU copy that
 * unlocking a write sends on through the device. Setters compare, store and log; SubmitDraw then
 * numbers the draw and passes the state along. Device calls that touch the state take m_Lock, and
 * some call one another or release resources while holding it, so it has to be re-entrant. While
 * the device is lost, clears and draws are accepted but not sent on, until a Reset succeeds.
 */
#include "platform/GfxDevice.h"

#include "platform/GfxBackend.h"
#include "platform/GfxPng.h"
#include "platform/GfxProgramConstants.h"

#include <algorithm>
#include <cstring>

namespace {

uint32_t FloatBits(float f)
{
    uint32_t u;
    std::memcpy(&u, &f, 4);
    return u;
}

} // namespace

// ---------------------------------------------------------------------------
// Resources

namespace {
// Shared by the resources of all devices and counted up atomically, so two resources do not get
// the same serial even when they are made on different threads or devices. Counting starts at 1,
// which leaves 0 free.
std::atomic<uint64_t> g_NextSerial{1};
}

GfxResource::GfxResource(GfxDevice* device, uint32_t pool)
    : Serial(g_NextSerial.fetch_add(1)), m_Device(device), m_Pool(pool)
{
}

GfxResource::~GfxResource() = default;

// Drops one reference and returns how many are left. At zero the device, if there still is one,
// first forgets the resource and has the back end destroy its driver object; only then does the
// memory go. A null m_Device means that the device is gone or that creation failed, and then only
// the memory is freed.
uint32_t GfxResource::Release()
{
    const uint32_t left = --m_Refs;
    if (left != 0)
        return left;
    if (GfxDevice* device = m_Device) {
        // The lock covers the forgetting only and ends before the delete. Deleting a surface that
        // views a texture releases that texture, which comes back through this method and takes
        // the lock for itself.
        std::lock_guard<GfxDeviceLock> lock(device->m_Lock);
        device->ForgetResource(this);
    }
    delete this;
    return 0;
}

GfxBuffer::GfxBuffer(GfxDevice* device, uint32_t pool, uint32_t length, uint32_t usage, bool index)
    : GfxResource(device, pool), m_Length(length), m_Usage(usage), m_Index(index), m_Data(length, 0)
{
}

// Hands out a pointer into the CPU copy. Locks may nest: the outermost one starts a fresh dirty
// range and inner ones widen it, so locks of [0, 64) and [128, 192) send [0, 192) at the last
// Unlock. On a refused call the data pointer is left null if one was given at all.
GfxResult GfxBuffer::Lock(uint32_t offset, uint32_t size, void** data, uint32_t flags)
{
    if (!data)
        return kGfxErrInvalidCall;
    *data = nullptr;
    // A size of zero stands for everything from the offset to the end. An offset equal to the
    // length is accepted and gives an empty range.
    if (size == 0) {
        if (offset > m_Length)
            return kGfxErrInvalidCall;
        size = m_Length - offset;
    }
    // Written as a subtraction so that a large size cannot wrap: offset + size could pass 2^32 and
    // look small, while m_Length - offset cannot go below zero once the first test has passed.
    if (offset > m_Length || size > m_Length - offset)
        return kGfxErrInvalidCall;
    const uint32_t end = offset + size;
    m_LastLockFlags = flags;
    m_LastLockOffset = offset;
    if (m_LockDepth == 0) {
        m_DirtyBegin = offset;
        m_DirtyEnd = end;
        m_Discard = false;
        m_ReadOnly = true;
    } else {
        m_DirtyBegin = std::min(m_DirtyBegin, offset);
        m_DirtyEnd = std::max(m_DirtyEnd, end);
    }
    // Within a nest of locks one discard is enough to mark the whole range as discarded, while the
    // nest counts as read-only only if each lock in it was. A single writing lock therefore causes
    // the upload.
    if (flags & kLockDiscard)
        m_Discard = true;
    if (!(flags & kLockReadOnly))
        m_ReadOnly = false;
    ++m_LockDepth;
    *data = m_Data.data() + offset;
    return kGfxOk;
}

// Only the Unlock that brings the depth back to zero sends data, and only if some lock of the nest
// could write. A buffer that has outlived its device still unlocks, but there is nobody to send
// to.
GfxResult GfxBuffer::Unlock()
{
    if (m_LockDepth == 0)
        return kGfxErrInvalidCall;
    if (--m_LockDepth == 0 && !m_ReadOnly && GetDevice())
        GetDevice()->BufferUnlocked(this, m_DirtyBegin, m_DirtyEnd, m_Discard);
    return kGfxOk;
}

GfxTexture::GfxTexture(GfxDevice* device, uint32_t pool, uint32_t width, uint32_t height, uint32_t levels,
                       uint32_t usage, int32_t format)
    : GfxResource(device, pool), m_Width(width), m_Height(height), m_Levels(levels), m_Usage(usage),
      m_Format(format), m_LevelData(levels), m_Locked(levels, 0)
{
    // Render targets get no CPU copy, since their pixels live in the back end; that is why
    // LockRect refuses them. Other textures start out zeroed at every level.
    if (!IsRenderTarget()) {
        for (uint32_t l = 0; l < levels; ++l)
            m_LevelData[l].assign(static_cast<size_t>(GetWidth(l)) * GetHeight(l) * GfxBytesPerPixel(format), 0);
    }
}

// Each level halves the size, rounding down, but no side goes below one texel: a 256 x 4 texture
// is 16 x 1 at level 4, as 4 >> 4 would be 0.
uint32_t GfxTexture::GetWidth(uint32_t level) const
{
    return std::max(1u, m_Width >> level);
}

uint32_t GfxTexture::GetHeight(uint32_t level) const
{
    return std::max(1u, m_Height >> level);
}

GfxResult GfxTexture::GetLevelDesc(uint32_t level, GfxSurfaceDesc* desc) const
{
    if (level >= m_Levels || !desc)
        return kGfxErrInvalidCall;
    desc->Format = m_Format;
    desc->Usage = m_Usage;
    desc->Pool = GetPool();
    desc->MultiSampleType = 0;
    desc->MultiSampleQuality = 0;
    desc->Width = GetWidth(level);
    desc->Height = GetHeight(level);
    return kGfxOk;
}

// Makes a new surface object on each call, which views one level of this texture. The caller owns
// the surface and must release it; two calls for the same level give different pointers, which
// SameImage is there to see through.
GfxResult GfxTexture::GetSurfaceLevel(uint32_t level, GfxSurface** surface)
{
    if (!surface)
        return kGfxErrInvalidCall;
    *surface = nullptr;
    if (level >= m_Levels)
        return kGfxErrInvalidCall;
    GfxSurfaceDesc desc;
    GetLevelDesc(level, &desc);
    auto* s = new GfxSurface(GetDevice(), GetPool(), desc, !IsRenderTarget());
    s->m_Texture = this;
    s->m_Level = level;
    // The view holds a reference to its texture, given back in the surface's destructor, so the
    // texture lives at least as long as its views.
    AddRef();
    if (GetDevice()) {
        std::lock_guard<GfxDeviceLock> lock(GetDevice()->m_Lock);
        // The view is tracked like other resources although CreateSurface was not called for it.
        // The back end therefore gets a DestroyResource for it when it is released and has to cope
        // with a surface it was not asked to make.
        GetDevice()->TrackResource(s);
    }
    *surface = s;
    return kGfxOk;
}

// Gives access to the CPU copy of one level. A level takes one lock at a time, unlike a buffer,
// but different levels may be locked together. The pitch is that of the full level even when a
// rectangle is given.
GfxResult GfxTexture::LockRect(uint32_t level, GfxLockedRect* locked, const GfxRect* rect, uint32_t flags)
{
    if (level >= m_Levels || !locked || IsRenderTarget() || m_Locked[level])
        return kGfxErrInvalidCall;
    const uint32_t bpp = GfxBytesPerPixel(m_Format);
    const uint32_t pitch = GetWidth(level) * bpp;
    size_t offset = 0;
    if (rect) {
        // The signs are tested first, which makes the casts to unsigned below them sound. Left and
        // Top need no upper test of their own, being no greater than Right and Bottom.
        if (rect->Left < 0 || rect->Top < 0 || rect->Left > rect->Right || rect->Top > rect->Bottom ||
            static_cast<uint32_t>(rect->Right) > GetWidth(level) ||
            static_cast<uint32_t>(rect->Bottom) > GetHeight(level))
            return kGfxErrInvalidCall;
        // The first byte of the rectangle within the level. With 4 bytes per pixel, a width of 64,
        // Left 2 and Top 3 this is 3 * 256 + 2 * 4 = 776.
        offset = static_cast<size_t>(rect->Top) * pitch + static_cast<size_t>(rect->Left) * bpp;
    }
    // 0 is unlocked, 1 is locked for writing and 2 is locked for reading only. UnlockRect uploads
    // only for 1.
    m_Locked[level] = (flags & kLockReadOnly) ? 2 : 1;
    locked->Pitch = static_cast<int32_t>(pitch);
    locked->Bits = m_LevelData[level].data() + offset;
    return kGfxOk;
}

GfxResult GfxTexture::UnlockRect(uint32_t level)
{
    if (level >= m_Levels || !m_Locked[level])
        return kGfxErrInvalidCall;
    const bool write = m_Locked[level] == 1;
    m_Locked[level] = 0;
    // The lock does not remember its rectangle, so a write to any part of a level sends the whole
    // level again.
    if (write && GetDevice())
        GetDevice()->TextureUnlocked(this, level);
    return kGfxOk;
}

GfxSurface::GfxSurface(GfxDevice* device, uint32_t pool, const GfxSurfaceDesc& desc, bool lockable)
    : GfxResource(device, pool), m_Desc(desc), m_Lockable(lockable)
{
}

GfxSurface::~GfxSurface()
{
    if (m_Texture)
        m_Texture->Release();
}

// Tells whether two surface objects stand for the same pixels: the same object, or two views of
// the same level of one texture. Surfaces without a texture match only themselves.
bool GfxSurface::SameImage(const GfxSurface* other) const
{
    if (!other)
        return false;
    if (other == this)
        return true;
    return m_Texture && m_Texture == other->m_Texture && m_Level == other->m_Level;
}

// A view passes the lock on to its texture. A standalone surface has no CPU copy, so its pixels
// are read back from the back end into m_ReadBack and the caller works on that; UnlockRect writes
// them back if the lock was not read-only. The back buffer is made as not lockable and is read
// through ReadBackBuffer instead.
GfxResult GfxSurface::LockRect(GfxLockedRect* locked, const GfxRect* rect, uint32_t flags)
{
    if (m_Texture)
        return m_Texture->IsRenderTarget() ? kGfxErrInvalidCall
                                           : m_Texture->LockRect(m_Level, locked, rect, flags);
    if (!locked || !m_Lockable || m_Locked || !GetDevice() || GfxIsDepthFormat(m_Desc.Format))
        return kGfxErrInvalidCall;
    const uint32_t bpp = GfxBytesPerPixel(m_Desc.Format);
    const uint32_t pitch = m_Desc.Width * bpp;
    size_t offset = 0;
    if (rect) {
        if (rect->Left < 0 || rect->Top < 0 || rect->Left > rect->Right || rect->Top > rect->Bottom ||
            static_cast<uint32_t>(rect->Right) > m_Desc.Width || static_cast<uint32_t>(rect->Bottom) > m_Desc.Height)
            return kGfxErrInvalidCall;
        offset = static_cast<size_t>(rect->Top) * pitch + static_cast<size_t>(rect->Left) * bpp;
    }
    // The whole surface is read even for a small rectangle, because UnlockRect writes all of
    // m_ReadBack back. Pixels outside the rectangle have to hold their present values by then.
    if (!GetDevice()->ReadSurface(this, &m_ReadBack))
        return kGfxErrInvalidCall;
    // Set only after the read-back has worked, so that a failed lock leaves nothing to unlock.
    m_Locked = true;
    m_LockedForWrite = !(flags & kLockReadOnly);
    locked->Pitch = static_cast<int32_t>(pitch);
    locked->Bits = m_ReadBack.data() + offset;
    return kGfxOk;
}

GfxResult GfxSurface::UnlockRect()
{
    if (m_Texture)
        return m_Texture->UnlockRect(m_Level);
    if (!m_Locked)
        return kGfxErrInvalidCall;
    m_Locked = false;
    if (m_LockedForWrite && GetDevice())
        GetDevice()->SurfaceUnlocked(this, m_ReadBack);
    return kGfxOk;
}

// ---------------------------------------------------------------------------
// Device

GfxDevice::GfxDevice(GfxBackendKind kind, std::shared_ptr<IDisplayAdapters> adapters, uint32_t adapter)
    : m_Kind(kind), m_Adapters(std::move(adapters)), m_Adapter(adapter)
{
    // The recording back end exists to be looked at afterwards, so logging starts switched on for
    // it. For the other kind it stays off until SetCallLogging turns it on.
    m_Logging = kind == GfxBackendKind::Recording;
}

// Takes everything down in an order that keeps the back end alive to the end: bindings go first,
// then the back buffer, then the driver objects of what is still tracked, and the back end itself
// last, since DestroyResource is called on it until then.
GfxDevice::~GfxDevice()
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    ReleaseBindings();
    GfxSafeRelease(m_BackBuffer);
    // Whatever the program still holds stays valid as memory but loses its
    // driver object.
    for (GfxResource* r : m_Resources) {
        if (m_Backend)
            m_Backend->DestroyResource(r);
        // Cuts the link to the dying device. A later Release by the program then frees the memory
        // without touching the device, and unlocks upload nothing.
        r->m_Device = nullptr;
    }
    m_Resources.clear();
    m_Backend.reset();
}

// Builds the device step by step and fills the out pointer only when all of it has worked. On an
// early return the unique_ptr destroys the half-made device, so the destructor has to cope with a
// device that has no back end or no back buffer yet.
GfxResult GfxDevice::Create(GfxBackendKind kind, std::shared_ptr<IDisplayAdapters> adapters, uint32_t adapter,
                            SDL_Window* window, uint32_t flags, const GfxPresentParameters& params,
                            std::unique_ptr<GfxDevice>* out)
{
    (void)flags;
    out->reset();
    if (params.BackBufferWidth == 0 || params.BackBufferHeight == 0 || !GfxIsColourFormat(params.BackBufferFormat))
        return kGfxErrInvalidCall;
    std::unique_ptr<GfxDevice> device(new GfxDevice(kind, std::move(adapters), adapter));
    device->m_Params = params;
    // A device window named in the parameters wins; the window argument only fills the gap.
    if (!device->m_Params.DeviceWindow)
        device->m_Params.DeviceWindow = window;
    if (kind == GfxBackendKind::Recording)
        device->m_Backend = GfxCreateRecordingBackend(device.get());
    else
        device->m_Backend = GfxCreateOpenGLBackend(device.get(), window, device->m_Params);
    if (!device->m_Backend)
        return kGfxErrNotAvailable;
    GfxResult r = device->m_Backend->Init(device->m_Params);
    if (GfxFailed(r))
        return r;
    GfxSurfaceDesc desc;
    desc.Format = params.BackBufferFormat;
    desc.Usage = kUsageRenderTarget;
    desc.Pool = kPoolDefault;
    desc.MultiSampleType = params.MultiSampleType;
    desc.MultiSampleQuality = params.MultiSampleQuality;
    desc.Width = params.BackBufferWidth;
    desc.Height = params.BackBufferHeight;
    // The back buffer is owned by the device directly and is not put into m_Resources.
    // DefaultPoolResourceCount therefore does not see it, and it does not stand in the way of a
    // Reset.
    device->m_BackBuffer = new GfxSurface(device.get(), kPoolDefault, desc, false);
    device->m_BackBuffer->m_BackBuffer = true;
    if (!device->m_Backend->CreateSurface(device->m_BackBuffer))
        return kGfxErrNotAvailable;
    // Has to come last: it binds the back buffer as the render target and takes the viewport from
    // the stored parameters.
    device->SetDefaultStates();
    *out = std::move(device);
    return kGfxOk;
}

// Puts the whole state back to what a new device has; used by Create and by a successful Reset.
// The bindings are released first because the assignment of a fresh GfxState would overwrite the
// pointers without giving back their references.
void GfxDevice::SetDefaultStates()
{
    ReleaseBindings();
    // The draw serial has to survive the clearing, because programs remember the serial they were
    // last given constants at. With a serial of 7 the stamps become 8, which is newer than
    // anything a program can have noted, 7 at most. Starting again from 0 would make old notes
    // look newer than new values.
    const uint64_t drawSerial = m_State.DrawSerial;
    m_State = GfxState();
    m_State.DrawSerial = drawSerial;
    // Every register is new to every program.
    m_State.VertexConstantStamps.fill(drawSerial + 1);
    m_State.PixelConstantStamps.fill(drawSerial + 1);
    auto& rs = m_State.RenderStates;
    rs[kRsZEnable] = m_Params.EnableAutoDepthStencil ? 1 : 0;
    rs[kRsFillMode] = kFillSolid;
    rs[kRsShadeMode] = 2;
    rs[kRsZWriteEnable] = 1;
    rs[kRsLastPixel] = 1;
    rs[kRsSrcBlend] = kBlendOne;
    rs[kRsDestBlend] = kBlendZero;
    rs[kRsCullMode] = kCullCcw;
    rs[kRsZFunc] = kCmpLessEqual;
    rs[kRsAlphaFunc] = kCmpAlways;
    rs[kRsFogEnd] = FloatBits(1.0f);
    rs[kRsFogDensity] = FloatBits(1.0f);
    rs[kRsStencilFail] = rs[kRsStencilZFail] = rs[kRsStencilPass] = kStencilKeep;
    rs[kRsStencilFunc] = kCmpAlways;
    rs[kRsStencilMask] = rs[kRsStencilWriteMask] = 0xFFFFFFFFu;
    rs[kRsTextureFactor] = 0xFFFFFFFFu;
    rs[kRsClipping] = 1;
    rs[kRsLighting] = 1;
    rs[kRsColorVertex] = 1;
    rs[kRsPointSize] = FloatBits(1.0f);
    rs[kRsPointSizeMin] = FloatBits(1.0f);
    rs[kRsPointSizeMax] = FloatBits(64.0f);
    rs[kRsMultisampleAntialias] = 1;
    rs[kRsMultisampleMask] = 0xFFFFFFFFu;
    rs[kRsColorWriteEnable] = 0xF;
    rs[kRsBlendOp] = kBlendOpAdd;
    rs[kRsCcwStencilFail] = rs[kRsCcwStencilZFail] = rs[kRsCcwStencilPass] = kStencilKeep;
    rs[kRsCcwStencilFunc] = kCmpAlways;
    rs[kRsBlendFactor] = 0xFFFFFFFFu;
    rs[kRsSrcBlendAlpha] = kBlendOne;
    rs[kRsDestBlendAlpha] = kBlendZero;
    rs[kRsBlendOpAlpha] = kBlendOpAdd;
    for (auto& s : m_State.SamplerStates) {
        s[kSampAddressU] = s[kSampAddressV] = s[kSampAddressW] = kAddressWrap;
        s[kSampMagFilter] = s[kSampMinFilter] = kFilterPoint;
        s[kSampMipFilter] = kFilterNone;
        s[kSampMaxAnisotropy] = 1;
    }
    // Only the first stage does any work by default: it multiplies the texture with the current
    // colour and takes its alpha from the texture. The stages after it are disabled. Each stage
    // starts with the texture coordinate set of its own number.
    for (uint32_t i = 0; i < kGfxStageCount; ++i) {
        auto& t = m_State.StageStates[i];
        t[kTssColorOp] = i == 0 ? kTopModulate : kTopDisable;
        t[kTssAlphaOp] = i == 0 ? kTopSelectArg1 : kTopDisable;
        t[kTssColorArg1] = t[kTssAlphaArg1] = kTaTexture;
        t[kTssColorArg2] = t[kTssAlphaArg2] = kTaCurrent;
        t[kTssColorArg0] = t[kTssAlphaArg0] = kTaCurrent;
        t[kTssResultArg] = kTaCurrent;
        t[kTssTexCoordIndex] = i;
    }
    m_State.Viewport = GfxViewport{0, 0, m_Params.BackBufferWidth, m_Params.BackBufferHeight, 0.0f, 1.0f};
    m_State.Scissor = GfxRect{0, 0, static_cast<int32_t>(m_Params.BackBufferWidth),
                              static_cast<int32_t>(m_Params.BackBufferHeight)};
    Bind(m_State.RenderTarget, m_BackBuffer);
}

// Puts a resource into a binding slot, which owns one reference to what it holds; null empties the
// slot. The new value is referenced and stored before the old one is released, because that
// release may delete the old resource, and by then the slot must no longer point at it.
void GfxDevice::BindTo(GfxResource*& slot, GfxResource* value)
{
    if (slot == value)
        return;
    if (value)
        value->AddRef();
    GfxResource* old = slot;
    slot = value;
    if (old)
        old->Release();
}

void GfxDevice::ReleaseBindings()
{
    for (auto& t : m_State.Textures)
        GfxSafeRelease(t);
    GfxSafeRelease(m_State.VertexShader);
    GfxSafeRelease(m_State.PixelShader);
    GfxSafeRelease(m_State.Declaration);
    for (auto& s : m_State.Streams)
        GfxSafeRelease(s.Buffer);
    GfxSafeRelease(m_State.Indices);
    GfxSafeRelease(m_State.RenderTarget);
    GfxSafeRelease(m_State.DepthStencil);
}

void GfxDevice::TrackResource(GfxResource* resource)
{
    m_Resources.insert(resource);
}

// The erase doubles as the test of whether the resource was tracked. One that is not in the set,
// such as the back buffer, gets no DestroyResource from here.
void GfxDevice::ForgetResource(GfxResource* resource)
{
    if (m_Resources.erase(resource) && m_Backend)
        m_Backend->DestroyResource(resource);
}

// Counts what blocks a Reset, namely the tracked resources of the default pool. It takes the lock
// although Reset already holds it when it calls this.
size_t GfxDevice::DefaultPoolResourceCount() const
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    size_t n = 0;
    for (GfxResource* r : m_Resources) {
        if (r->GetPool() != kPoolDefault)
            continue;
        if (auto* s = dynamic_cast<GfxSurface*>(r); s && s->GetTexture())
            continue; // a view of a texture, counted with it
        ++n;
    }
    return n;
}

// Does nothing while logging is off, but its argument has been built by then. The frequent setters
// test m_Logging before they build a call, which saves that work.
void GfxDevice::Log(GfxCall call)
{
    if (m_Logging)
        m_Log.push_back(std::move(call));
}

void GfxDevice::SetCallLogging(bool on)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    m_Logging = on;
}

// Empties the list of calls and the list of draws with their state snapshots together, so that the
// two go on describing the same stretch of time.
void GfxDevice::ClearCallLog()
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    m_Log.clear();
    m_Draws.clear();
}

GfxResult GfxDevice::GetDeviceCaps(DisplayAdapterCaps* caps) const
{
    if (!caps || !m_Adapters || !m_Adapters->GetDeviceCaps(m_Adapter, caps))
        return kGfxErrInvalidCall;
    return kGfxOk;
}

// Scenes do not nest: a second BeginScene without an EndScene is refused, as is an EndScene with
// no open scene. The draw calls do not look at this flag.
GfxResult GfxDevice::BeginScene()
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (m_InScene)
        return kGfxErrInvalidCall;
    m_InScene = true;
    Log(GfxCall(GfxCallKind::BeginScene));
    return kGfxOk;
}

GfxResult GfxDevice::EndScene()
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!m_InScene)
        return kGfxErrInvalidCall;
    m_InScene = false;
    Log(GfxCall(GfxCallKind::EndScene));
    return kGfxOk;
}

GfxResult GfxDevice::Clear(uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t colour, float z,
                           uint32_t stencil)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    // A count and a rectangle list have to come together or not at all; a count of zero with no
    // list is a clear without rectangles.
    if ((count != 0) != (rects != nullptr))
        return kGfxErrInvalidCall;
    if ((flags & (kClearZBuffer | kClearStencil)) && !m_State.DepthStencil)
        return kGfxErrInvalidCall;
    // DepthStencil cannot be null here, since the test before it has already refused a stencil
    // clear without a surface. Of the depth formats only D24S8 is accepted for clearing stencil.
    if ((flags & kClearStencil) && m_State.DepthStencil->Desc().Format != kFmtD24S8)
        return kGfxErrInvalidCall;
    GfxCall call(GfxCallKind::Clear, flags, colour, stencil, count);
    call.Floats = {z};
    Log(std::move(call));
    // A lost device still logs the clear and reports success, so callers need not check for loss
    // on every call. They learn of it from Present or TestCooperativeLevel.
    if (m_Loss == Loss::None)
        m_Backend->Clear(m_State, count, rects, flags, colour, z, stencil);
    return kGfxOk;
}

// Closes the frame's statistics before looking at the loss, so the counts roll over even for a
// frame that is not shown. Then it presents, and afterwards checks whether the loss plan calls for
// a loss now.
GfxResult GfxDevice::Present(const GfxRect* source, const GfxRect* dest)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    Log(GfxCall(GfxCallKind::Present));
    m_LastFrame = m_Frame;
    m_Frame = GfxFrameStats();
    if (m_Loss != Loss::None)
        return kGfxErrDeviceLost;
    const GfxResult presented = m_Backend->Present(m_BackBuffer, source, dest);
    // The thread test comes first on purpose: a present from a thread other than the owner does
    // not advance the plan's count. Neither does one made while the device is lost, which has
    // returned above. When the plan comes due, the picture has been presented already, but the
    // caller is told that the device is lost.
    if (std::this_thread::get_id() == m_OwnerThread && m_LossPlan.CountPresent()) {
        m_Loss = Loss::NotReset;
        return kGfxErrDeviceLost;
    }
    return presented;
}

// Reports where the device stands. Lost means that it cannot be reset yet, NotReset that a Reset
// may be tried, and anything else that it works. A loss made by LoseDevice or by the plan goes
// straight to NotReset.
GfxResult GfxDevice::TestCooperativeLevel()
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    switch (m_Loss) {
    case Loss::Lost:
        return kGfxErrDeviceLost;
    case Loss::NotReset:
        return kGfxErrDeviceNotReset;
    default:
        return kGfxOk;
    }
}

void GfxDevice::LoseDevice()
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    m_Loss = Loss::NotReset;
}

void GfxDevice::SetLossPlan(const GfxLossPlan& plan)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    m_LossPlan = plan;
}

GfxLossPlan GfxDevice::LossPlan() const
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    return m_LossPlan;
}

// Looks ahead without counting, so it may be asked any number of times per frame. A device that is
// already lost has no further loss due.
bool GfxDevice::PlannedLossDue() const
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    return m_Loss == Loss::None && m_LossPlan.DueAtNextPresent();
}

// Only a full-screen device is lost by minimizing. While minimized it is Lost and Reset is
// refused; restoring the window moves it on to NotReset. Restoring does not touch a device that
// was not Lost, so a stray notice cannot break a working one.
void GfxDevice::OnWindowMinimized(bool minimized)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (m_Params.Windowed)
        return;
    if (minimized)
        m_Loss = Loss::Lost;
    else if (m_Loss == Loss::Lost)
        m_Loss = Loss::NotReset;
}

// Gives the device new presenting parameters and ends a loss. The program must first release its
// default-pool resources, as one that is left makes the call fail. The bindings are dropped even
// if the call is then refused, and m_Loss goes back to None only after all steps have worked.
GfxResult GfxDevice::Reset(GfxPresentParameters* params)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!params || m_Loss == Loss::Lost)
        return m_Loss == Loss::Lost ? kGfxErrDeviceLost : kGfxErrInvalidCall;
    Log(GfxCall(GfxCallKind::Reset, params->BackBufferWidth, params->BackBufferHeight));
    // The bindings of resources that are about to go would keep them alive:
    // like the device, drop every binding first.
    ReleaseBindings();
    if (DefaultPoolResourceCount() != 0)
        return kGfxErrInvalidCall;
    if (params->BackBufferWidth == 0 || params->BackBufferHeight == 0 ||
        !GfxIsColourFormat(params->BackBufferFormat))
        return kGfxErrInvalidCall;
    GfxPresentParameters next = *params;
    if (!next.DeviceWindow)
        next.DeviceWindow = m_Params.DeviceWindow;
    GfxResult r = m_Backend->Reset(next);
    if (GfxFailed(r))
        return r;
    m_Params = next;
    // The driver surface is remade, but the surface object stays the same with a new description.
    // A pointer obtained earlier from GetBackBuffer thus remains valid and shows the new size and
    // format.
    m_Backend->DestroyResource(m_BackBuffer);
    m_BackBuffer->m_Desc.Format = next.BackBufferFormat;
    m_BackBuffer->m_Desc.Width = next.BackBufferWidth;
    m_BackBuffer->m_Desc.Height = next.BackBufferHeight;
    m_BackBuffer->m_Desc.MultiSampleType = next.MultiSampleType;
    m_BackBuffer->m_Desc.MultiSampleQuality = next.MultiSampleQuality;
    if (!m_Backend->CreateSurface(m_BackBuffer))
        return kGfxErrNotAvailable;
    m_Loss = Loss::None;
    SetDefaultStates();
    return kGfxOk;
}

GfxResult GfxDevice::SetViewport(const GfxViewport* viewport)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!viewport)
        return kGfxErrInvalidCall;
    // Compared before the assignment, while the old value is still there. The setters below keep
    // to the same order: check the arguments, pass NoteState whether something changes, store,
    // then log. The comparison is by bytes, so depths of 0.0 and -0.0 count as different.
    NoteState(std::memcmp(&m_State.Viewport, viewport, sizeof *viewport) != 0);
    m_State.Viewport = *viewport;
    GfxCall call(GfxCallKind::SetViewport, viewport->X, viewport->Y, viewport->Width, viewport->Height);
    call.Floats = {viewport->MinZ, viewport->MaxZ};
    Log(std::move(call));
    return kGfxOk;
}

GfxResult GfxDevice::GetViewport(GfxViewport* viewport)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!viewport)
        return kGfxErrInvalidCall;
    *viewport = m_State.Viewport;
    return kGfxOk;
}

GfxResult GfxDevice::SetScissorRect(const GfxRect* rect)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!rect)
        return kGfxErrInvalidCall;
    NoteState(std::memcmp(&m_State.Scissor, rect, sizeof *rect) != 0);
    m_State.Scissor = *rect;
    Log(GfxCall(GfxCallKind::SetScissorRect, static_cast<uint32_t>(rect->Left), static_cast<uint32_t>(rect->Top),
         static_cast<uint32_t>(rect->Right), static_cast<uint32_t>(rect->Bottom)));
    return kGfxOk;
}

GfxResult GfxDevice::GetScissorRect(GfxRect* rect)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!rect)
        return kGfxErrInvalidCall;
    *rect = m_State.Scissor;
    return kGfxOk;
}

GfxResult GfxDevice::SetRenderState(uint32_t state, uint32_t value)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (state >= kGfxRenderStateCount)
        return kGfxErrInvalidCall;
    NoteState(m_State.RenderStates[state] != value);
    m_State.RenderStates[state] = value;
    if (m_Logging)
        Log(GfxCall(GfxCallKind::SetRenderState, state, value));
    return kGfxOk;
}

GfxResult GfxDevice::GetRenderState(uint32_t state, uint32_t* value)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (state >= kGfxRenderStateCount || !value)
        return kGfxErrInvalidCall;
    *value = m_State.RenderStates[state];
    return kGfxOk;
}

GfxResult GfxDevice::SetSamplerState(uint32_t sampler, uint32_t type, uint32_t value)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (sampler >= kGfxSamplerCount || type >= kGfxSamplerStateCount)
        return kGfxErrInvalidCall;
    NoteState(m_State.SamplerStates[sampler][type] != value);
    m_State.SamplerStates[sampler][type] = value;
    if (m_Logging)
        Log(GfxCall(GfxCallKind::SetSamplerState, sampler, type, value));
    return kGfxOk;
}

GfxResult GfxDevice::GetSamplerState(uint32_t sampler, uint32_t type, uint32_t* value)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (sampler >= kGfxSamplerCount || type >= kGfxSamplerStateCount || !value)
        return kGfxErrInvalidCall;
    *value = m_State.SamplerStates[sampler][type];
    return kGfxOk;
}

GfxResult GfxDevice::SetTextureStageState(uint32_t stage, uint32_t type, uint32_t value)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (stage >= kGfxStageCount || type >= kGfxStageStateCount)
        return kGfxErrInvalidCall;
    NoteState(m_State.StageStates[stage][type] != value);
    m_State.StageStates[stage][type] = value;
    if (m_Logging)
        Log(GfxCall(GfxCallKind::SetTextureStageState, stage, type, value));
    return kGfxOk;
}

GfxResult GfxDevice::GetTextureStageState(uint32_t stage, uint32_t type, uint32_t* value)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (stage >= kGfxStageCount || type >= kGfxStageStateCount || !value)
        return kGfxErrInvalidCall;
    *value = m_State.StageStates[stage][type];
    return kGfxOk;
}

GfxResult GfxDevice::SetTexture(uint32_t stage, GfxTexture* texture)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    // The limit is the number of samplers, whereas SetTextureStageState stops at kGfxStageCount.
    if (stage >= kGfxSamplerCount)
        return kGfxErrInvalidCall;
    NoteState(m_State.Textures[stage] != texture);
    Bind(m_State.Textures[stage], texture);
    if (m_Logging) {
        GfxCall call(GfxCallKind::SetTexture, stage);
        call.Object = texture;
        Log(std::move(call));
    }
    return kGfxOk;
}

GfxResult GfxDevice::GetTexture(uint32_t stage, GfxTexture** texture)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (stage >= kGfxSamplerCount || !texture)
        return kGfxErrInvalidCall;
    *texture = m_State.Textures[stage];
    // The caller gets a reference of its own and must release it; the other getters that hand out
    // resources do the same. An empty slot gives null and still counts as success.
    if (*texture)
        (*texture)->AddRef();
    return kGfxOk;
}

// Only picks the vertex register file with its stamps, version and dirty range. The lock and the
// checks are in SetConstants, which the pixel version shares.
GfxResult GfxDevice::SetVertexShaderConstantF(uint32_t start, const float* data, uint32_t count)
{
    return SetConstants(m_State.VertexConstants.data()->data(), m_State.VertexConstantStamps.data(), kGfxVertexConstantCount,
                        m_State.VertexConstantVersion, m_State.VertexDirtyBegin, m_State.VertexDirtyEnd,
                        GfxCallKind::SetVertexShaderConstantF, start, data, count);
}

GfxResult GfxDevice::GetVertexShaderConstantF(uint32_t start, float* data, uint32_t count)
{
    return GetConstants(m_State.VertexConstants.data()->data(), kGfxVertexConstantCount, start, data, count);
}

GfxResult GfxDevice::SetPixelShaderConstantF(uint32_t start, const float* data, uint32_t count)
{
    return SetConstants(m_State.PixelConstants.data()->data(), m_State.PixelConstantStamps.data(), kGfxPixelConstantCount,
                        m_State.PixelConstantVersion, m_State.PixelDirtyBegin, m_State.PixelDirtyEnd,
                        GfxCallKind::SetPixelShaderConstantF, start, data, count);
}

GfxResult GfxDevice::GetPixelShaderConstantF(uint32_t start, float* data, uint32_t count)
{
    return GetConstants(m_State.PixelConstants.data()->data(), kGfxPixelConstantCount, start, data, count);
}

// One register file: `file` holds `registers` float4 registers.
GfxResult GfxDevice::SetConstants(float* file, uint64_t* stamps, uint32_t registers, uint64_t& version,
                                  uint32_t& dirtyBegin, uint32_t& dirtyEnd, GfxCallKind kind, uint32_t start,
                                  const float* data, uint32_t count)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    // Subtracting instead of adding keeps start + count from wrapping. A start just past the last
    // register is accepted, but only with a count of zero.
    if (!data || start > registers || count > registers - start)
        return kGfxErrInvalidCall;
    // Registers given the values they hold already change nothing; each
    // register that changes is stamped with the draw it changed before.
    // Registers compare as their bytes (a register's 16 bytes compare
    // inline, without a call); most sets are of one register that holds the
    // value already.
    const uint64_t before = m_State.DrawSerial + 1;
    // Begins as an empty range, with the begin at the top as the mark for nothing changed yet. If
    // registers 2 and 9 change, it ends as [2, 10). Those between keep their old stamps, so the
    // upload can still skip them.
    uint32_t changedBegin = registers, changedEnd = 0;
    for (uint32_t r = start; r < start + count; ++r) {
        float* held = file + r * 4;
        const float* given = data + (r - start) * 4;
        if (std::memcmp(held, given, 16) == 0)
            continue;
        std::memcpy(held, given, 16);
        stamps[r] = before;
        if (changedBegin == registers)
            changedBegin = r;
        changedEnd = r + 1;
    }
    if (changedBegin < changedEnd) {
        ++version;
        // An empty dirty range has to be replaced, not merged. After a draw it is [0, 0), and
        // merging a change of register 5 into that would give [0, 6) instead of [5, 6).
        if (dirtyBegin >= dirtyEnd) {
            dirtyBegin = changedBegin;
            dirtyEnd = changedEnd;
        } else {
            dirtyBegin = std::min(dirtyBegin, changedBegin);
            dirtyEnd = std::max(dirtyEnd, changedEnd);
        }
    }
    if (m_Logging) {
        GfxCall call(kind, start, count);
        // The log keeps the full data of the call, including registers that held the same values
        // already.
        call.Floats.assign(data, data + count * 4);
        Log(std::move(call));
    }
    return kGfxOk;
}

GfxResult GfxDevice::GetConstants(const float* file, uint32_t registers, uint32_t start, float* data,
                                  uint32_t count)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!data || start > registers || count > registers - start)
        return kGfxErrInvalidCall;
    // Counts are in registers of four floats: start * 4 steps over floats, and count * 16 is in
    // bytes.
    std::memcpy(data, file + start * 4, count * 16);
    return kGfxOk;
}

GfxResult GfxDevice::CreateShader(bool pixel, const char* text, size_t length, GfxShader** shader,
                                  std::string* error)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!shader || !text)
        return kGfxErrInvalidCall;
    *shader = nullptr;
    auto* s = new GfxShader(this, pixel, std::string(text, length));
    const uint32_t file = pixel ? kGfxPixelConstantCount : kGfxVertexConstantCount;
    // The source is searched for the registers it reads, under the name pc in pixel programs and
    // vc in vertex programs. The result is kept at one or more, also for a program that reads
    // none.
    s->ConstantRegisters = std::max(1u, GfxConstantRegistersRead(s->Source(), pixel ? "pc" : "vc", file));
    std::string message;
    if (!m_Backend->CreateShader(s, &message)) {
        if (error)
            *error = message;
        // Detached from the device first, so that Release only frees the memory: the object was
        // not tracked and there is nothing to forget. The other create methods undo a failed
        // creation in the same way.
        s->m_Device = nullptr;
        s->Release();
        return kGfxErrInvalidCall;
    }
    TrackResource(s);
    *shader = s;
    return kGfxOk;
}

GfxResult GfxDevice::CreateVertexShader(const char* text, size_t length, GfxShader** shader, std::string* error)
{
    return CreateShader(false, text, length, shader, error);
}

GfxResult GfxDevice::CreatePixelShader(const char* text, size_t length, GfxShader** shader, std::string* error)
{
    return CreateShader(true, text, length, shader, error);
}

GfxResult GfxDevice::SetVertexShader(GfxShader* shader)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (shader && shader->IsPixelShader())
        return kGfxErrInvalidCall;
    NoteState(m_State.VertexShader != shader);
    Bind(m_State.VertexShader, shader);
    if (m_Logging) {
        GfxCall call(GfxCallKind::SetVertexShader);
        call.Object = shader;
        Log(std::move(call));
    }
    return kGfxOk;
}

GfxResult GfxDevice::GetVertexShader(GfxShader** shader)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!shader)
        return kGfxErrInvalidCall;
    *shader = m_State.VertexShader;
    if (*shader)
        (*shader)->AddRef();
    return kGfxOk;
}

GfxResult GfxDevice::SetPixelShader(GfxShader* shader)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (shader && !shader->IsPixelShader())
        return kGfxErrInvalidCall;
    NoteState(m_State.PixelShader != shader);
    Bind(m_State.PixelShader, shader);
    if (m_Logging) {
        GfxCall call(GfxCallKind::SetPixelShader);
        call.Object = shader;
        Log(std::move(call));
    }
    return kGfxOk;
}

GfxResult GfxDevice::GetPixelShader(GfxShader** shader)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!shader)
        return kGfxErrInvalidCall;
    *shader = m_State.PixelShader;
    if (*shader)
        (*shader)->AddRef();
    return kGfxOk;
}

GfxResult GfxDevice::CreateVertexDeclaration(const GfxVertexElement* elements, GfxVertexDeclaration** declaration)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!elements || !declaration)
        return kGfxErrInvalidCall;
    *declaration = nullptr;
    std::vector<GfxVertexElement> list;
    // The list ends at an element whose stream is 0xFF. A 17th element is refused, which also
    // bounds the walk when that end mark is absent. The elements are copied, so the caller's array
    // may go away afterwards.
    for (const GfxVertexElement* e = elements; e->Stream != 0xFF; ++e) {
        if (e->Stream >= kGfxStreamCount || e->Type > kDeclUByte4N || list.size() >= 16)
            return kGfxErrInvalidCall;
        list.push_back(*e);
    }
    auto* d = new GfxVertexDeclaration(this, std::move(list));
    TrackResource(d);
    *declaration = d;
    return kGfxOk;
}

GfxResult GfxDevice::SetVertexDeclaration(GfxVertexDeclaration* declaration)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    // A declaration and an FVF code exclude each other. Setting a declaration, even null, clears
    // the code; setting a code other than zero drops the declaration, while SetFVF(0) leaves it
    // bound.
    NoteState(m_State.Declaration != declaration || m_State.Fvf != 0);
    Bind(m_State.Declaration, declaration);
    m_State.Fvf = 0;
    if (m_Logging) {
        GfxCall call(GfxCallKind::SetVertexDeclaration);
        call.Object = declaration;
        Log(std::move(call));
    }
    return kGfxOk;
}

GfxResult GfxDevice::SetFVF(uint32_t fvf)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    NoteState(m_State.Fvf != fvf || (fvf && m_State.Declaration));
    m_State.Fvf = fvf;
    if (fvf)
        Bind<GfxVertexDeclaration>(m_State.Declaration, nullptr);
    if (m_Logging)
        Log(GfxCall(GfxCallKind::SetFvf, fvf));
    return kGfxOk;
}

GfxResult GfxDevice::CreateVertexBuffer(uint32_t length, uint32_t usage, uint32_t fvf, uint32_t pool,
                                        GfxVertexBuffer** buffer)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!buffer)
        return kGfxErrInvalidCall;
    *buffer = nullptr;
    // With an FVF code given, the buffer has to hold at least one vertex of that layout. A code of
    // zero says nothing about the layout, so only an empty buffer is refused.
    if (length == 0 || (fvf && length < GfxFvfVertexSize(fvf)))
        return kGfxErrInvalidCall;
    // Only the default pool is closed during a loss; buffers of other pools can still be made.
    // Textures follow the same rule.
    if (pool == kPoolDefault && m_Loss != Loss::None)
        return kGfxErrDeviceLost;
    auto* b = new GfxVertexBuffer(this, pool, length, usage, fvf);
    if (!m_Backend->CreateBuffer(b)) {
        b->m_Device = nullptr;
        b->Release();
        return kGfxErrOutOfVideoMemory;
    }
    TrackResource(b);
    *buffer = b;
    return kGfxOk;
}

GfxResult GfxDevice::CreateIndexBuffer(uint32_t length, uint32_t usage, int32_t format, uint32_t pool,
                                       GfxIndexBuffer** buffer)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!buffer)
        return kGfxErrInvalidCall;
    *buffer = nullptr;
    if (length == 0 || (format != kFmtIndex16 && format != kFmtIndex32))
        return kGfxErrInvalidCall;
    if (pool == kPoolDefault && m_Loss != Loss::None)
        return kGfxErrDeviceLost;
    auto* b = new GfxIndexBuffer(this, pool, length, usage, format);
    if (!m_Backend->CreateBuffer(b)) {
        b->m_Device = nullptr;
        b->Release();
        return kGfxErrOutOfVideoMemory;
    }
    TrackResource(b);
    *buffer = b;
    return kGfxOk;
}

GfxResult GfxDevice::SetStreamSource(uint32_t stream, GfxVertexBuffer* buffer, uint32_t offset, uint32_t stride)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (stream >= kGfxStreamCount)
        return kGfxErrInvalidCall;
    // A reference into the state and not a copy, so the comparison has to be made before the slot
    // is written.
    const GfxState::Stream& was = m_State.Streams[stream];
    NoteState(was.Buffer != buffer || was.Offset != offset || was.Stride != stride);
    Bind(m_State.Streams[stream].Buffer, buffer);
    m_State.Streams[stream].Offset = offset;
    m_State.Streams[stream].Stride = stride;
    if (m_Logging) {
        GfxCall call(GfxCallKind::SetStreamSource, stream, offset, stride);
        call.Object = buffer;
        Log(std::move(call));
    }
    return kGfxOk;
}

GfxResult GfxDevice::SetIndices(GfxIndexBuffer* buffer)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    NoteState(m_State.Indices != buffer);
    Bind(m_State.Indices, buffer);
    if (m_Logging) {
        GfxCall call(GfxCallKind::SetIndices);
        call.Object = buffer;
        Log(std::move(call));
    }
    return kGfxOk;
}

GfxResult GfxDevice::CreateTexture(uint32_t width, uint32_t height, uint32_t levels, uint32_t usage,
                                   int32_t format, uint32_t pool, GfxTexture** texture)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!texture)
        return kGfxErrInvalidCall;
    *texture = nullptr;
    DisplayAdapterCaps caps;
    // The adapter's largest texture width bounds both sides. Where the capabilities cannot be had,
    // 4096 stands in for it.
    const uint32_t maxSize = GfxSucceeded(GetDeviceCaps(&caps)) ? caps.MaxTextureWidth : 4096;
    if (width == 0 || height == 0 || width > maxSize || height > maxSize || !GfxIsColourFormat(format))
        return kGfxErrInvalidCall;
    if ((usage & kUsageRenderTarget) && pool != kPoolDefault)
        return kGfxErrInvalidCall;
    if (pool == kPoolDefault && m_Loss != Loss::None)
        return kGfxErrDeviceLost;
    // Counts the levels down to 1 x 1 by the longer side. For 256 x 64, 256 >> 8 is still 1 and
    // 256 >> 9 is 0, so full ends at 9. A request for 0 or for 12 levels then gets 9.
    uint32_t full = 1;
    while ((std::max(width, height) >> full) != 0)
        ++full;
    if (levels == 0 || levels > full)
        levels = full;
    auto* t = new GfxTexture(this, pool, width, height, levels, usage, format);
    if (!m_Backend->CreateTexture(t)) {
        t->m_Device = nullptr;
        t->Release();
        return kGfxErrOutOfVideoMemory;
    }
    TrackResource(t);
    *texture = t;
    return kGfxOk;
}

GfxResult GfxDevice::CreateRenderTarget(uint32_t width, uint32_t height, int32_t format, int32_t multiSample,
                                        uint32_t quality, bool lockable, GfxSurface** surface)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!surface)
        return kGfxErrInvalidCall;
    *surface = nullptr;
    if (width == 0 || height == 0 || !GfxIsColourFormat(format))
        return kGfxErrInvalidCall;
    // A multisampled target cannot be lockable and needs an adapter that confirms the sample type
    // for this format and window mode. Without any adapter information only plain targets can be
    // made.
    if (multiSample != 0 && (lockable || !m_Adapters ||
                             !m_Adapters->CheckDeviceMultiSampleType(m_Adapter, format, m_Params.Windowed, multiSample)))
        return kGfxErrInvalidCall;
    if (m_Loss != Loss::None)
        return kGfxErrDeviceLost;
    GfxSurfaceDesc desc{format, kUsageRenderTarget, kPoolDefault, multiSample, quality, width, height};
    // The filter, when one is installed, may turn a surface down by its description. The caller
    // then sees the same error as when the back end runs out of video memory.
    if (m_SurfaceFilter && !m_SurfaceFilter(desc))
        return kGfxErrOutOfVideoMemory;
    auto* s = new GfxSurface(this, kPoolDefault, desc, lockable);
    if (!m_Backend->CreateSurface(s)) {
        s->m_Device = nullptr;
        s->Release();
        return kGfxErrOutOfVideoMemory;
    }
    TrackResource(s);
    *surface = s;
    return kGfxOk;
}

GfxResult GfxDevice::CreateDepthStencilSurface(uint32_t width, uint32_t height, int32_t format,
                                               int32_t multiSample, uint32_t quality, bool discard,
                                               GfxSurface** surface)
{
    (void)discard;
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!surface)
        return kGfxErrInvalidCall;
    *surface = nullptr;
    if (width == 0 || height == 0 || !GfxIsDepthFormat(format))
        return kGfxErrInvalidCall;
    // The depth format has to suit the back buffer's format on this adapter. As this test also
    // refuses a missing m_Adapters, the multisample test after it can use the pointer without
    // checking.
    if (!m_Adapters || !m_Adapters->CheckDepthStencilFormat(m_Adapter, m_Params.BackBufferFormat, format))
        return kGfxErrNotAvailable;
    if (multiSample != 0 && !m_Adapters->CheckDeviceMultiSampleType(m_Adapter, format, m_Params.Windowed, multiSample))
        return kGfxErrInvalidCall;
    if (m_Loss != Loss::None)
        return kGfxErrDeviceLost;
    GfxSurfaceDesc desc{format, kUsageDepthStencil, kPoolDefault, multiSample, quality, width, height};
    if (m_SurfaceFilter && !m_SurfaceFilter(desc))
        return kGfxErrOutOfVideoMemory;
    auto* s = new GfxSurface(this, kPoolDefault, desc, false);
    if (!m_Backend->CreateSurface(s)) {
        s->m_Device = nullptr;
        s->Release();
        return kGfxErrOutOfVideoMemory;
    }
    TrackResource(s);
    *surface = s;
    return kGfxOk;
}

GfxResult GfxDevice::GetBackBuffer(GfxSurface** surface)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!surface)
        return kGfxErrInvalidCall;
    *surface = m_BackBuffer;
    m_BackBuffer->AddRef();
    return kGfxOk;
}

GfxResult GfxDevice::SetRenderTarget(uint32_t index, GfxSurface* surface)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    // There is a single target, index 0, and it cannot be set to null. The surface must be in a
    // colour format and made for use as a render target.
    if (index != 0 || !surface || !GfxIsColourFormat(surface->Desc().Format) ||
        !(surface->Desc().Usage & kUsageRenderTarget))
        return kGfxErrInvalidCall;
    NoteState(m_State.RenderTarget != surface || m_State.Viewport.X != 0 || m_State.Viewport.Y != 0 ||
              m_State.Viewport.Width != surface->Desc().Width || m_State.Viewport.Height != surface->Desc().Height);
    Bind(m_State.RenderTarget, surface);
    // A new target brings a viewport of its whole size.
    m_State.Viewport = GfxViewport{0, 0, surface->Desc().Width, surface->Desc().Height, 0.0f, 1.0f};
    // The scissor rectangle follows the new size too. Both are reset even when the same surface is
    // set again, so a caller that wants its own viewport or scissor has to set them after the
    // target.
    m_State.Scissor = GfxRect{0, 0, static_cast<int32_t>(surface->Desc().Width),
                              static_cast<int32_t>(surface->Desc().Height)};
    GfxCall call(GfxCallKind::SetRenderTarget, index);
    call.Object = surface;
    Log(std::move(call));
    return kGfxOk;
}

GfxResult GfxDevice::GetRenderTarget(uint32_t index, GfxSurface** surface)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (index != 0 || !surface)
        return kGfxErrInvalidCall;
    *surface = m_State.RenderTarget;
    if (!*surface)
        return kGfxErrNotAvailable;
    (*surface)->AddRef();
    return kGfxOk;
}

GfxResult GfxDevice::SetDepthStencilSurface(GfxSurface* surface)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    // Null is allowed and unbinds the depth surface; after that Clear refuses the depth and
    // stencil flags.
    if (surface && !GfxIsDepthFormat(surface->Desc().Format))
        return kGfxErrInvalidCall;
    NoteState(m_State.DepthStencil != surface);
    Bind(m_State.DepthStencil, surface);
    GfxCall call(GfxCallKind::SetDepthStencilSurface);
    call.Object = surface;
    Log(std::move(call));
    return kGfxOk;
}

GfxResult GfxDevice::GetDepthStencilSurface(GfxSurface** surface)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (!surface)
        return kGfxErrInvalidCall;
    *surface = m_State.DepthStencil;
    // No depth surface is an error here and not a success with null, unlike GetTexture. The out
    // pointer is null in that case.
    if (!*surface)
        return kGfxErrNotAvailable;
    (*surface)->AddRef();
    return kGfxOk;
}

bool GfxDevice::DrawAllowed() const
{
    return m_Loss == Loss::None;
}

GfxResult GfxDevice::DrawPrimitive(uint32_t type, uint32_t startVertex, uint32_t primitiveCount)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (type < kPrimPointList || type > kPrimTriangleFan)
        return kGfxErrInvalidCall;
    if (m_Logging) {
        GfxCall call(GfxCallKind::DrawPrimitive, type, startVertex, primitiveCount);
        // A recording device also keeps a copy of the whole state with each draw. The copy holds
        // plain pointers without references, so they are good only while the resources live. It is
        // taken before SubmitDraw raises the serial, and also for draws that are then not
        // submitted.
        if (m_Kind == GfxBackendKind::Recording)
            m_Draws.push_back({call, m_State});
        Log(std::move(call));
    }
    // Drawing nothing and drawing on a lost device both succeed without reaching the back end.
    if (primitiveCount == 0 || !DrawAllowed())
        return kGfxOk;
    GfxDrawCall draw;
    draw.Type = type;
    draw.PrimitiveCount = primitiveCount;
    draw.StartVertex = startVertex;
    SubmitDraw(draw);
    return kGfxOk;
}

GfxResult GfxDevice::DrawIndexedPrimitive(uint32_t type, int32_t baseVertex, uint32_t minIndex,
                                          uint32_t numVertices, uint32_t startIndex, uint32_t primitiveCount)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (type < kPrimPointList || type > kPrimTriangleFan || !m_State.Indices)
        return kGfxErrInvalidCall;
    // Checks that the draw stays inside the index buffer, in 64 bits so that a large start cannot
    // wrap. Two triangles of a list from index 6 need (6 + 6) * 2 = 24 bytes with 16-bit indices.
    // The vertex range is passed on as the caller gave it.
    const uint64_t needed =
        (static_cast<uint64_t>(startIndex) + GfxVertexCount(type, primitiveCount)) * m_State.Indices->GetIndexSize();
    if (needed > m_State.Indices->GetLength())
        return kGfxErrInvalidCall;
    if (m_Logging) {
        GfxCall call(GfxCallKind::DrawIndexedPrimitive, type, startIndex, primitiveCount,
                     static_cast<uint32_t>(baseVertex));
        if (m_Kind == GfxBackendKind::Recording)
            m_Draws.push_back({call, m_State});
        Log(std::move(call));
    }
    if (primitiveCount == 0 || !DrawAllowed())
        return kGfxOk;
    GfxDrawCall draw;
    draw.Type = type;
    draw.PrimitiveCount = primitiveCount;
    draw.Indexed = true;
    draw.BaseVertex = baseVertex;
    draw.MinIndex = minIndex;
    draw.NumVertices = numVertices;
    draw.StartIndex = startIndex;
    SubmitDraw(draw);
    return kGfxOk;
}

GfxResult GfxDevice::DrawPrimitiveUP(uint32_t type, uint32_t primitiveCount, const void* data, uint32_t stride)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    if (type < kPrimPointList || type > kPrimTriangleFan || !data || stride == 0)
        return kGfxErrInvalidCall;
    if (m_Logging) {
        GfxCall call(GfxCallKind::DrawPrimitiveUP, type, primitiveCount, stride);
        if (m_Kind == GfxBackendKind::Recording)
            m_Draws.push_back({call, m_State});
        Log(std::move(call));
    }
    if (primitiveCount != 0 && DrawAllowed()) {
        GfxDrawCall draw;
        draw.Type = type;
        draw.PrimitiveCount = primitiveCount;
        // The draw carries the caller's own pointer, not a copy, so the memory has to stay valid
        // during the call.
        draw.UpData = data;
        draw.UpStride = stride;
        SubmitDraw(draw);
    }
    // Drawing from memory leaves stream 0 empty, also when nothing was submitted. A caller that
    // goes back to vertex buffers has to set stream 0 again.
    Bind<GfxVertexBuffer>(m_State.Streams[0].Buffer, nullptr);
    m_State.Streams[0].Offset = 0;
    m_State.Streams[0].Stride = 0;
    return kGfxOk;
}

// The one way to the back end for all three draw calls. The serial goes up first so that it meets
// the stamps: with a serial of 7, a register set now is stamped 8, and this draw becomes number 8.
// A program last given its registers at 7 then sees 8 > 7 and is sent it.
void GfxDevice::SubmitDraw(const GfxDrawCall& draw)
{
    ++m_State.DrawSerial;
    ++m_Frame.DrawCalls;
    m_Frame.Primitives += draw.PrimitiveCount;
    m_Backend->Draw(m_State, draw, &m_Frame);
    // Cleared only after the draw, which needs the ranges to find what to send. Draws that do not
    // get here leave both the serial and the ranges alone, so their changes carry over to the next
    // one that does.
    m_State.VertexDirtyBegin = m_State.PixelDirtyBegin = 0;
    m_State.VertexDirtyEnd = m_State.PixelDirtyEnd = 0;
}

GfxFrameStats GfxDevice::GetFrameStats() const
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    return m_Frame;
}

GfxFrameStats GfxDevice::GetLastFrameStats() const
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    return m_LastFrame;
}

// Called from the last Unlock, which does not hold the device lock itself; it is taken here around
// the back end.
void GfxDevice::BufferUnlocked(GfxBuffer* buffer, uint32_t begin, uint32_t end, bool discard)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    m_Backend->UpdateBuffer(buffer, begin, end, discard);
}

void GfxDevice::TextureUnlocked(GfxTexture* texture, uint32_t level)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    m_Backend->UpdateTextureLevel(texture, level);
}

bool GfxDevice::ReadTextureLevel(GfxTexture* texture, uint32_t level, std::vector<uint8_t>* pixels)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    return m_Backend->ReadTextureLevel(texture, level, pixels);
}

bool GfxDevice::ReadSurface(GfxSurface* surface, std::vector<uint8_t>* pixels)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    return m_Backend->ReadSurface(surface, pixels);
}

void GfxDevice::SurfaceUnlocked(GfxSurface* surface, const std::vector<uint8_t>& pixels)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    m_Backend->WriteSurface(surface, pixels);
}

// Gives the back buffer as four bytes per pixel in the order blue, green, red, alpha, with alpha
// set to opaque. The out values are written only when the read has worked.
bool GfxDevice::ReadBackBuffer(std::vector<uint8_t>* pixels, uint32_t* width, uint32_t* height)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    std::vector<uint8_t> raw;
    if (!m_Backend->ReadSurface(m_BackBuffer, &raw))
        return false;
    const GfxSurfaceDesc& d = m_BackBuffer->Desc();
    *width = d.Width;
    *height = d.Height;
    if (d.Format == kFmtR5G6B5) {
        pixels->resize(static_cast<size_t>(d.Width) * d.Height * 4);
        for (size_t i = 0; i < static_cast<size_t>(d.Width) * d.Height; ++i) {
            // The 16-bit pixel is put together from its low and high byte, with red in the top 5
            // bits, green in the middle 6 and blue in the low 5. Adding half the divisor rounds to
            // the nearest value: red 16 gives (4080 + 15) / 31 = 132, and 31 gives 255.
            const uint16_t v = static_cast<uint16_t>(raw[i * 2] | (raw[i * 2 + 1] << 8));
            const uint32_t r = (v >> 11) & 31, g = (v >> 5) & 63, b = v & 31;
            (*pixels)[i * 4 + 0] = static_cast<uint8_t>((b * 255 + 15) / 31);
            (*pixels)[i * 4 + 1] = static_cast<uint8_t>((g * 255 + 31) / 63);
            (*pixels)[i * 4 + 2] = static_cast<uint8_t>((r * 255 + 15) / 31);
            (*pixels)[i * 4 + 3] = 255;
        }
    } else {
        *pixels = std::move(raw);
        // Other formats are taken as four bytes per pixel already; only each fourth byte, the
        // alpha, is overwritten.
        for (size_t i = 3; i < pixels->size(); i += 4)
            (*pixels)[i] = 255;
    }
    return true;
}

// Writes the back buffer, or the part of it inside the given area, to a PNG file. The device lock
// is held only while the pixels are read, so the slower file writing does not block other threads.
bool GfxDevice::SaveScreenshot(const std::string& path, const GfxRect* area)
{
    std::vector<uint8_t> pixels;
    uint32_t w = 0, h = 0;
    if (!ReadBackBuffer(&pixels, &w, &h))
        return false;
    uint32_t left = 0, top = 0, right = w, bottom = h;
    if (area) {
        // The clamps run in 64 bits because signed edges meet unsigned sizes. In a picture 640
        // wide, an area from -10 to 100 becomes 0 to 100. The right edge is clamped no lower than
        // the left, so the width cannot go negative, and an area wholly outside comes out empty
        // and is refused.
        left = static_cast<uint32_t>(std::clamp<int64_t>(area->Left, 0, w));
        top = static_cast<uint32_t>(std::clamp<int64_t>(area->Top, 0, h));
        right = static_cast<uint32_t>(std::clamp<int64_t>(area->Right, left, w));
        bottom = static_cast<uint32_t>(std::clamp<int64_t>(area->Bottom, top, h));
        if (right == left || bottom == top)
            return false;
    }
    const uint8_t* first = pixels.data() + (static_cast<size_t>(top) * w + left) * 4;
    // The rows of the part still lie a full picture row apart, hence the stride of w * 4 and not
    // of the cut width.
    return GfxWritePng(path, first, right - left, bottom - top, w * 4);
}

// The context belongs to the back end that made it and goes back through DestroyThreadContext.
// This and the calls after it add only the device lock around the back end.
GfxThreadContext* GfxDevice::CreateThreadContext()
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    return m_Backend->CreateThreadContext();
}

void GfxDevice::DestroyThreadContext(GfxThreadContext* context)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    m_Backend->DestroyThreadContext(context);
}

bool GfxDevice::BindThreadContext(GfxThreadContext* context)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    return m_Backend->BindThreadContext(context);
}

void GfxDevice::UnbindThreadContext()
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    m_Backend->UnbindThreadContext();
}

void GfxDevice::LendWindow(GfxThreadContext* context)
{
    std::lock_guard<GfxDeviceLock> lock(m_Lock);
    m_Backend->LendWindow(context);
}
