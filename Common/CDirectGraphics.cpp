/*
 * Chooses display mode, depth format and multisampling for a window, then creates, resets and
 * frees the graphics device. CreateGraphicsSystem comes first, then CreateDevice;
 * CreateFallbackDevice starts over with fixed sizes and no multisampling, and Release ends it.
 * System and device are owned by two function-local holders, while g_pD3D and g_pD3DDevice are
 * plain pointers to the same objects and must change together with them. CreateDevice and
 * CreateFallbackDevice return nothing and report failure through the application error code.
 */
#include "Common/CDirectGraphics.h"

#include "core/AppError.h"

GfxSystem* g_pD3D = nullptr;
GfxDevice* g_pD3DDevice = nullptr;

namespace {

// A function-local static is built on first use, so other static objects may reach it in whatever
// order they are initialised.
std::unique_ptr<GfxSystem>& SystemHolder()
{
    static std::unique_ptr<GfxSystem> system;
    return system;
}

std::unique_ptr<GfxDevice>& DeviceHolder()
{
    static std::unique_ptr<GfxDevice> device;
    return device;
}

constexpr uint32_t kBehaviourFlags = kCreateHardwareVertexProcessing | kCreateMultithreaded; // 0x44
// Order of preference, shared by ChooseDepthFormat and TryFallbackDepthFormats.
constexpr int32_t kDepthCandidates[] = {kFmtD32, kFmtD24X8, kFmtD16};

void SetError(int32_t code)
{
    *GetAppErrorCode() = code;
}

bool ProgramsTooOld(const DisplayAdapterCaps& caps)
{
    return !ProgramVersionAtLeast(caps.VertexShaderVersion, 2, 0) ||
           !ProgramVersionAtLeast(caps.PixelShaderVersion, 2, 0);
}

} // namespace

bool CreateGraphicsSystem(GfxBackendKind kind)
{
    CDirectGraphics::GetInstance(); // built first: building it clears the globals
    SystemHolder() = GfxSystem::Create(kind);
    g_pD3D = SystemHolder().get();
    return g_pD3D != nullptr;
}

void SetD3DCreateError()
{
    SetError(2);
}

CDirectGraphics* CDirectGraphics::GetInstance()
{
    // Built on first use, destroyed at exit; the destructor releases nothing
    // (the application's exit calls Release).
    static CDirectGraphics* instance = [] {
        g_pD3D = nullptr;
        g_pD3DDevice = nullptr;
        static CDirectGraphics graphics;
        return &graphics;
    }();
    return instance;
}

CDirectGraphics::~CDirectGraphics() = default;

// Full screen wants the exact size, then settles for 1024 by 768; windowed ignores width, height
// and format. The mode is written just before a true return, so a false one leaves it untouched.
bool CDirectGraphics::ChooseDisplayMode(uint32_t adapter, int32_t format, uint32_t width, uint32_t height,
                                        bool windowed, DisplayMode* mode)
{
    if (!g_pD3D)
        return false;
    if (!windowed) {
        const uint32_t count = g_pD3D->GetAdapterModeCount(adapter, format);
        for (uint32_t i = 0; i < count; ++i) {
            DisplayMode m;
            if (g_pD3D->EnumAdapterModes(adapter, format, i, &m) && m.Width == width && m.Height == height) {
                *mode = m;
                return true;
            }
        }
        for (uint32_t i = 0; i < count; ++i) {
            DisplayMode m;
            if (g_pD3D->EnumAdapterModes(adapter, format, i, &m) && m.Width == 1024 && m.Height == 768) {
                *mode = m;
                return true;
            }
        }
        return false;
    }
    // Windowed: the largest mode of the desktop format, so that the window
    // can grow to any size up to it without a reset.
    DisplayMode desktop;
    if (!g_pD3D->GetAdapterDisplayMode(adapter, &desktop))
        return false;
    const uint32_t count = g_pD3D->GetAdapterModeCount(adapter, desktop.Format);
    uint32_t bestWidth = 0, bestHeight = 0;
    for (uint32_t i = 0; i < count; ++i) {
        DisplayMode m;
        // A mode has to match or beat the best so far in both directions: after 1280 by 1024, 1600
        // by 900 is passed over because 900 is less than 1024.
        if (g_pD3D->EnumAdapterModes(adapter, desktop.Format, i, &m) && m.Width >= bestWidth &&
            m.Height >= bestHeight) {
            bestWidth = m.Width;
            bestHeight = m.Height;
        }
    }
    // Several modes can share a size, for instance with other refresh rates; the first one listed
    // is handed out.
    for (uint32_t i = 0; i < count; ++i) {
        DisplayMode m;
        if (g_pD3D->EnumAdapterModes(adapter, desktop.Format, i, &m) && m.Width == bestWidth &&
            m.Height == bestHeight) {
            *mode = m;
            return true;
        }
    }
    return false;
}

int32_t CDirectGraphics::ChooseDepthFormat(uint32_t adapter, int32_t backBufferFormat)
{
    if (!g_pD3D)
        return 0;
    for (int32_t candidate : kDepthCandidates) {
        // Being supported is not enough: the format must also work together with the back buffer.
        // A result of 0 tells the caller that no candidate passed.
        if (g_pD3D->CheckDepthFormat(adapter, backBufferFormat, candidate) &&
            g_pD3D->CheckDepthStencilMatch(adapter, backBufferFormat, backBufferFormat, candidate))
            return candidate;
    }
    return 0;
}

void CDirectGraphics::ChooseMultiSampleType(uint32_t adapter, bool windowed, int32_t backBufferFormat,
                                            int32_t depthFormat, int32_t* type, uint32_t* quality)
{
    // A request of 4 tries 4, 3 and 2. Back buffer and depth format must both support the type;
    // the quality comes from the depth format's levels, so 4 levels give quality 3.
    for (int32_t t = *type; t >= 2; --t) {
        uint32_t levels = 0;
        if (g_pD3D && g_pD3D->CheckDeviceMultiSampleType(adapter, backBufferFormat, windowed, t, nullptr) &&
            g_pD3D->CheckDeviceMultiSampleType(adapter, depthFormat, windowed, t, &levels)) {
            *type = t;
            *quality = levels - 1;
            return;
        }
    }
    *type = 0;
    *quality = 0;
}

bool CDirectGraphics::CreateDepthStencil(int32_t depthFormat)
{
    if (!g_pD3DDevice)
        return false;
    GfxSurface* surface = nullptr;
    // Direct3D wants the depth surface at least as large as the back buffer and equally
    // multisampled. The old surface is kept until the new one exists.
    if (GfxFailed(g_pD3DDevice->CreateDepthStencilSurface(m_BackBufferWidth, m_BackBufferHeight, depthFormat,
                                                          m_Params.MultiSampleType, m_Params.MultiSampleQuality,
                                                          false, &surface)))
        return false;
    GfxSafeRelease(m_DepthStencil);
    m_DepthStencil = surface;
    return GfxSucceeded(g_pD3DDevice->SetDepthStencilSurface(m_DepthStencil));
}

bool CDirectGraphics::MakeDevice(uint32_t adapter)
{
    std::unique_ptr<GfxDevice> device;
    // The holder changes after success, so a failed attempt leaves the present device in place.
    if (!g_pD3D || GfxFailed(g_pD3D->CreateDevice(adapter, m_Window, kBehaviourFlags, &m_Params, &device)))
        return false;
    DeviceHolder() = std::move(device);
    g_pD3DDevice = DeviceHolder().get();
    return true;
}

void CDirectGraphics::StoreAspectAndViewport()
{
    // Based on the requested size, because a windowed back buffer can be larger than the part
    // drawn to.
    m_Aspect = static_cast<float>(m_RequestedWidth) / static_cast<float>(m_RequestedHeight);
    m_Viewport = GfxViewport{0, 0, m_RequestedWidth, m_RequestedHeight, 0.0f, 1.0f};
}

// Works in a fixed order, as later steps use earlier results: mode, back buffer format, depth
// format, multisampling, capabilities, device, depth surface. The error codes are 20 for the mode,
// 31 for the depth format, 10 for old program versions, 3 for the device and 4 for the depth
// surface.
void CDirectGraphics::CreateDevice(SDL_Window* window, uint32_t width, uint32_t height, int32_t format,
                                   int32_t multiSampleType, uint32_t adapter, bool windowed)
{
    m_Window = window;
    m_RequestedWidth = width;
    m_RequestedHeight = height;

    DisplayMode mode;
    if (!ChooseDisplayMode(adapter, format, width, height, windowed, &mode)) {
        // A secondary adapter without a fitting mode gives way to adapter 0, which the later steps
        // then use.
        if (adapter == 0 || !ChooseDisplayMode(0, format, width, height, windowed, &mode)) {
            SetError(20);
            return;
        }
        adapter = 0;
    }
    m_BackBufferWidth = mode.Width;
    m_BackBufferHeight = mode.Height;
    // Full screen uses the whole back buffer, so a request for an unlisted size that became 1024
    // by 768 is replaced by it.
    if (!windowed) {
        m_RequestedWidth = mode.Width;
        m_RequestedHeight = mode.Height;
    }
    m_Aspect = static_cast<float>(m_RequestedWidth) / static_cast<float>(m_RequestedHeight);

    m_Params = GfxPresentParameters();
    m_Params.BackBufferWidth = mode.Width;
    m_Params.BackBufferHeight = mode.Height;
    m_Params.BackBufferCount = 1;
    m_Params.DeviceWindow = window;
    m_Params.Windowed = windowed;
    // CreateDepthStencil makes the depth surface separately, so the device must not add one.
    m_Params.EnableAutoDepthStencil = false;
    m_Params.PresentationInterval = kPresentIntervalOne;
    if (windowed) {
        DisplayMode desktop;
        g_pD3D->GetAdapterDisplayMode(adapter, &desktop);
        m_Params.BackBufferFormat = desktop.Format;
        m_Params.SwapEffect = kSwapDiscard;
    } else {
        m_Params.BackBufferFormat = format;
        m_Params.SwapEffect = kSwapFlip;
    }

    m_DepthFormat = ChooseDepthFormat(adapter, m_Params.BackBufferFormat);
    if (m_DepthFormat == 0) {
        SetError(31);
        return;
    }

    m_Params.MultiSampleType = multiSampleType;
    if (multiSampleType != 0) {
        ChooseMultiSampleType(adapter, windowed, m_Params.BackBufferFormat, m_DepthFormat, &m_Params.MultiSampleType,
                              &m_Params.MultiSampleQuality);
        // Direct3D allows multisampling with the discard swap effect alone, so full screen gives
        // up flipping here.
        if (m_Params.MultiSampleType != 0)
            m_Params.SwapEffect = kSwapDiscard;
    }

    m_Caps = DisplayAdapterCaps();
    g_pD3D->GetDeviceCaps(adapter, &m_Caps);
    if (ProgramsTooOld(m_Caps)) {
        SetError(10);
        return;
    }

    if (!MakeDevice(adapter)) {
        if (adapter == 0 || !MakeDevice(0)) {
            SetError(3);
            return;
        }
    }
    if (!CreateDepthStencil(m_DepthFormat)) {
        SetError(4);
        return;
    }
    g_pD3DDevice->SetRenderState(kRsMultisampleAntialias, m_Params.MultiSampleType != 0 ? 1 : 0);
    m_Viewport = GfxViewport{0, 0, m_RequestedWidth, m_RequestedHeight, 0.0f, 1.0f};
    g_pD3DDevice->SetViewport(&m_Viewport);
}

bool CDirectGraphics::TryFallbackDepthFormats()
{
    for (int32_t candidate : kDepthCandidates) {
        GfxSurface* surface = nullptr;
        if (GfxFailed(g_pD3DDevice->CreateDepthStencilSurface(m_Params.BackBufferWidth, m_Params.BackBufferHeight,
                                                              candidate, 0, 0, false, &surface)))
            continue;
        // A surface can be created and still be refused by the device; it is released here because
        // m_DepthStencil does not hold it yet.
        if (GfxFailed(g_pD3DDevice->SetDepthStencilSurface(surface))) {
            surface->Release();
            continue;
        }
        GfxSafeRelease(m_DepthStencil);
        m_DepthStencil = surface;
        // Kept for Reset, which rebuilds the depth surface in this format.
        m_DepthFormat = candidate;
        return true;
    }
    return false;
}

bool CDirectGraphics::CreateFallbackWindowed()
{
    static const uint32_t kSizes[][2] = {{1600, 1200}, {1600, 1024}, {1600, 900}, {1360, 768},
                                         {1280, 1024}, {1280, 960},  {1280, 800}, {1280, 768}};
    for (const auto& size : kSizes) {
        m_Params.BackBufferWidth = size[0];
        m_Params.BackBufferHeight = size[1];
        if (!MakeDevice(0))
            continue;
        if (TryFallbackDepthFormats())
            return true;
        // A device without a usable depth surface is torn down before the next size is tried.
        GfxSafeRelease(m_DepthStencil);
        DeviceHolder().reset();
        g_pD3DDevice = nullptr;
    }
    return false;
}

bool CDirectGraphics::CreateFallbackFullScreen()
{
    m_Params.BackBufferWidth = 1024;
    m_Params.BackBufferHeight = 768;
    if (!MakeDevice(0))
        return false;
    return TryFallbackDepthFormats();
}

void CDirectGraphics::CreateFallbackDevice(uint32_t adapter, uint32_t width, uint32_t height, int32_t format,
                                           bool windowed, SDL_Window* window)
{
    GfxSafeRelease(m_DepthStencil);
    DeviceHolder().reset();
    g_pD3DDevice = nullptr;
    if (!g_pD3D) {
        SetError(windowed ? 32 : 33);
        return;
    }

    m_Caps = DisplayAdapterCaps();
    g_pD3D->GetDeviceCaps(adapter, &m_Caps);
    if (ProgramsTooOld(m_Caps)) {
        SetError(10);
        return;
    }

    m_Window = window;
    m_RequestedWidth = width;
    m_RequestedHeight = height;
    m_Params = GfxPresentParameters();
    m_Params.BackBufferCount = 1;
    m_Params.DeviceWindow = window;
    m_Params.Windowed = windowed;
    m_Params.EnableAutoDepthStencil = false;
    m_Params.PresentationInterval = kPresentIntervalOne;

    if (windowed) {
        DisplayMode desktop;
        g_pD3D->GetAdapterDisplayMode(adapter, &desktop);
        m_Params.BackBufferFormat = desktop.Format;
        m_Params.SwapEffect = kSwapDiscard;
        if (!CreateFallbackWindowed()) {
            SetError(32);
            return;
        }
    } else {
        m_Params.BackBufferFormat = format;
        m_Params.SwapEffect = kSwapFlip;
        if (!CreateFallbackFullScreen()) {
            SetError(33);
            return;
        }
    }

    m_BackBufferWidth = m_Params.BackBufferWidth;
    m_BackBufferHeight = m_Params.BackBufferHeight;
    if (!windowed) {
        m_RequestedWidth = m_BackBufferWidth;
        m_RequestedHeight = m_BackBufferHeight;
    }
    StoreAspectAndViewport();
    g_pD3DDevice->SetViewport(&m_Viewport);
    // The fallback depth surfaces are made with multisample type 0, so antialiasing is switched
    // off to match.
    g_pD3DDevice->SetRenderState(kRsMultisampleAntialias, 0);
}

bool CDirectGraphics::Reset()
{
    // Direct3D refuses a reset while default-pool surfaces exist, so the depth surface goes first.
    // Other such resources have to be dropped beforehand through DeviceObjectsOnLostDevice, which
    // is not called here.
    GfxSafeRelease(m_DepthStencil);
    if (!g_pD3DDevice || GfxFailed(g_pD3DDevice->Reset(&m_Params))) {
        SetError(5);
        return false;
    }
    // A missing depth surface is reported as error 4, yet the return value stays true because the
    // device itself was reset.
    if (!CreateDepthStencil(m_DepthFormat))
        SetError(4);
    // A reset puts the viewport back to its default, so the requested one is set again.
    SetViewport();
    return true;
}

void CDirectGraphics::SetViewport()
{
    m_Viewport = GfxViewport{0, 0, m_RequestedWidth, m_RequestedHeight, 0.0f, 1.0f};
    if (g_pD3DDevice)
        g_pD3DDevice->SetViewport(&m_Viewport);
}

void CDirectGraphics::Release()
{
    // Reverse order of creation: depth surface, device, system. The globals are cleared along with
    // their holders, so the null tests in the other methods still hold afterwards.
    GfxSafeRelease(m_DepthStencil);
    DeviceHolder().reset();
    g_pD3DDevice = nullptr;
    SystemHolder().reset();
    g_pD3D = nullptr;
}
