/*
 * Answers questions about displays, their modes and the graphics driver's abilities through SDL
 * and OpenGL. Start reads the displays and modes into m_Displays once, and queries for an adapter
 * check its index against that list. The driver is asked separately, on the first query that needs
 * it, by means of a short-lived hidden window and context. Its answers are kept for the whole
 * process and are the same for each adapter. CreateSdlDisplayAdapters hands out an object after a
 * successful Start, and InstallSdlDisplayAdapters registers that as the factory.
 */
#include "platform/SdlDisplayAdapters.h"

#include "platform/GfxGL.h"

#include <SDL.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace {

// What the OpenGL driver answered, asked once per process.
struct DriverAnswers {
    bool Usable = false; // a 3.3 core context could be made
    std::string Renderer;
    std::map<int32_t, std::set<int32_t>> ColourSamples; // colour format -> sample counts (2..16)
    std::map<int32_t, std::set<int32_t>> DepthSamples;  // depth format -> sample counts (0 = single)
    // Keeps its defaults when no usable context could be made.
    DisplayAdapterCaps Caps;
};

GLenum ColourStorage(int32_t format)
{
    return format == kDisplayFormatR5G6B5 ? GL_RGB565 : GL_RGBA8;
}

GLenum DepthStorage(int32_t format)
{
    switch (format) {
    case kDepthFormatD32:
        return GL_DEPTH_COMPONENT32;
    case kDepthFormatD24S8:
        return GL_DEPTH24_STENCIL8;
    case kDepthFormatD24X8:
        return GL_DEPTH_COMPONENT24;
    case kDepthFormatD16:
        return GL_DEPTH_COMPONENT16;
    default:
        // No storage for an unlisted format; AskDriver passes just the four depth formats above.
        return 0;
    }
}

// True when a renderbuffer of `storage` with `samples` samples can be made
// and attached as `attachment` of a complete framebuffer.
bool CanRender(GLenum storage, GLenum attachment, int32_t samples)
{
    // Errors left by earlier calls are cleared first, or the check below would put them down to
    // this renderbuffer.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    GLuint rb = 0, fb = 0;
    gl.GenRenderbuffers(1, &rb);
    gl.BindRenderbuffer(GL_RENDERBUFFER, rb);
    gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, samples, storage, 64, 64);
    GLint got = -1;
    gl.GetRenderbufferParameteriv(GL_RENDERBUFFER, GL_RENDERBUFFER_SAMPLES, &got);
    // A driver may round the sample count up: when 3 are asked for and 4 are given, 3 does not
    // count as supported. The start value of -1 matches no count if the query fails.
    bool ok = gl.GetError() == GL_NO_ERROR && got == samples;
    if (ok) {
        gl.GenFramebuffers(1, &fb);
        gl.BindFramebuffer(GL_FRAMEBUFFER, fb);
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, rb);
        // With a depth attachment alone, OpenGL 3.3 can call the framebuffer incomplete while a
        // colour buffer is still selected for drawing or reading.
        if (attachment != GL_COLOR_ATTACHMENT0) {
            gl.DrawBuffer(GL_NONE);
            gl.ReadBuffer(GL_NONE);
        }
        ok = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.DeleteFramebuffers(1, &fb);
    }
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    gl.DeleteRenderbuffers(1, &rb);
    // A refused format may have raised errors; they are taken away so that later code does not
    // find them.
    while (gl.GetError() != GL_NO_ERROR) {
    }
    return ok;
}

void AskDriver(DriverAnswers* out)
{
    // Returning here leaves Usable false, and the queries then report no multisampling and no
    // depth formats.
    if (!GfxKeepDriverLoaded())
        return;
    // Making a context also makes it current, so the caller's window and context are remembered
    // and put back at the end.
    SDL_Window* previousWindow = SDL_GL_GetCurrentWindow();
    SDL_GLContext previousContext = SDL_GL_GetCurrentContext();

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                          SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
    if (context && GfxLoadGL()) {
        out->Usable = true;
        const char* renderer = reinterpret_cast<const char*>(gl.GetString(GL_RENDERER));
        // GetString may give null, which a std::string cannot be assigned from.
        out->Renderer = renderer ? renderer : "OpenGL";

        GLint maxSamples = 0, maxTexture = 0;
        gl.GetIntegerv(GL_MAX_SAMPLES, &maxSamples);
        gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTexture);
        GLfloat pointRange[2] = {1.0f, 1.0f};
        gl.GetFloatv(GL_POINT_SIZE_RANGE, pointRange);
        // A driver with 8 samples is tried from 2 to 8, one with 32 stops at 16; with fewer than 2
        // the sample loops do not run.
        const int32_t top = std::min<int32_t>(16, maxSamples);

        for (int32_t format : {kDisplayFormatX8R8G8B8, kDisplayFormatR5G6B5}) {
            for (int32_t n = 2; n <= top; ++n)
                if (CanRender(ColourStorage(format), GL_COLOR_ATTACHMENT0, n))
                    out->ColourSamples[format].insert(n);
        }
        for (int32_t depth : {kDepthFormatD32, kDepthFormatD24S8, kDepthFormatD24X8, kDepthFormatD16}) {
            // The packed format is attached as depth and stencil together, so both uses have to
            // work.
            const GLenum attachment =
                depth == kDepthFormatD24S8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
            // A format that fails without multisampling gets no entry at all, and
            // CheckDepthStencilFormat relies on that.
            if (!CanRender(DepthStorage(depth), attachment, 0))
                continue;
            out->DepthSamples[depth].insert(0);
            for (int32_t n = 2; n <= top; ++n)
                if (CanRender(DepthStorage(depth), attachment, n))
                    out->DepthSamples[depth].insert(n);
        }

        // OpenGL 3.3 programs do at least what version 3.0 programs did; 32-bit
        // indices have no practical limit.
        out->Caps.VertexShaderVersion = MakeVertexProgramVersion(3, 0);
        out->Caps.PixelShaderVersion = MakePixelProgramVersion(3, 0);
        out->Caps.MaxVertexIndex = 0xFFFFFF;
        out->Caps.MaxTextureWidth = static_cast<uint32_t>(maxTexture);
        out->Caps.MaxTextureHeight = static_cast<uint32_t>(maxTexture);
        out->Caps.MaxVertexShaderConst = 256;
        // The range holds the smallest and the largest size; the start value of 1 stays if the
        // query writes nothing.
        out->Caps.MaxPointSize = pointRange[1];
    }
    // Also reached when the context or the OpenGL functions could not be had, so each handle is
    // tested. The context goes before the window it was made for.
    if (context)
        SDL_GL_DeleteContext(context);
    if (window)
        SDL_DestroyWindow(window);
    if (previousContext)
        SDL_GL_MakeCurrent(previousWindow, previousContext);
}

const DriverAnswers& Driver()
{
    static std::once_flag once;
    static DriverAnswers answers;
    // A second thread waits here until the first has its answers. An unusable driver is remembered
    // too and not asked again. The first call creates an SDL window on the calling thread.
    std::call_once(once, [] { AskDriver(&answers); });
    return answers;
}

int32_t FormatOfSdl(Uint32 format)
{
    // Just an exact 16 gives the 16-bit format; other depths, 0 for an unknown format included,
    // count as X8R8G8B8.
    return SDL_BITSPERPIXEL(format) == 16 ? kDisplayFormatR5G6B5 : kDisplayFormatX8R8G8B8;
}

bool IsListedFormat(int32_t format)
{
    return format == kDisplayFormatX8R8G8B8 || format == kDisplayFormatR5G6B5;
}

class SdlDisplayAdapters : public IDisplayAdapters {
public:
    SdlDisplayAdapters() = default;
    ~SdlDisplayAdapters() override
    {
        // Balances the start made in Start; without one there is nothing to give back.
        if (m_Started)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool Start()
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        m_Started = true;
        const int displays = SDL_GetNumVideoDisplays();
        for (int d = 0; d < displays; ++d) {
            Display display;
            SDL_DisplayMode desktop;
            // A skipped display moves the later ones down: if display 0 fails, display 1 becomes
            // adapter 0. An adapter index is therefore not SDL's display number.
            if (SDL_GetDesktopDisplayMode(d, &desktop) != 0)
                continue;
            const char* name = SDL_GetDisplayName(d);
            display.Name = name ? name : "";
            // A refresh rate of 0 means unknown. Negative values are raised to 0, as the unsigned
            // cast would make them huge.
            display.Desktop =
                DisplayMode{static_cast<uint32_t>(desktop.w), static_cast<uint32_t>(desktop.h),
                            static_cast<uint32_t>(std::max(0, desktop.refresh_rate)), FormatOfSdl(desktop.format)};
            // The set orders the modes by width, height and refresh rate and drops repeats: 1920 x
            // 1080 at 60 Hz listed in two pixel formats is kept once.
            std::set<std::tuple<uint32_t, uint32_t, uint32_t>> sizes;
            const int count = SDL_GetNumDisplayModes(d);
            for (int i = 0; i < count; ++i) {
                SDL_DisplayMode mode;
                if (SDL_GetDisplayMode(d, i, &mode) != 0 || mode.w <= 0 || mode.h <= 0)
                    continue;
                // A depth of 0 is unknown and is let through; known depths below 16 are left out.
                if (SDL_BITSPERPIXEL(mode.format) != 0 && SDL_BITSPERPIXEL(mode.format) < 16)
                    continue;
                sizes.insert({static_cast<uint32_t>(mode.w), static_cast<uint32_t>(mode.h),
                              static_cast<uint32_t>(std::max(0, mode.refresh_rate))});
            }
            // Some drivers (the offscreen one) list no usable mode: the
            // desktop is then the one mode there is.
            if (sizes.empty() && display.Desktop.Width > 0 && display.Desktop.Height > 0)
                sizes.insert({display.Desktop.Width, display.Desktop.Height, display.Desktop.RefreshRate});
            // The format stays 0 in the list, because one list serves both formats;
            // EnumAdapterModes fills in the one it was asked for.
            for (auto [w, h, r] : sizes)
                display.Modes.push_back(DisplayMode{w, h, r, 0});
            m_Displays.push_back(std::move(display));
        }
        return true;
    }

    uint32_t GetAdapterCount() override { return static_cast<uint32_t>(m_Displays.size()); }

    std::string GetAdapterDescription(uint32_t adapter) override
    {
        if (adapter >= m_Displays.size())
            return std::string();
        const DriverAnswers& driver = Driver();
        std::string text = driver.Usable ? driver.Renderer : std::string("No OpenGL 3.3");
        // The display's name tells adapters on the same driver apart.
        if (!m_Displays[adapter].Name.empty())
            text += " (" + m_Displays[adapter].Name + ")";
        return text;
    }

    bool GetAdapterDisplayMode(uint32_t adapter, DisplayMode* mode) override
    {
        if (adapter >= m_Displays.size())
            return false;
        *mode = m_Displays[adapter].Desktop;
        return true;
    }

    uint32_t GetAdapterModeCount(uint32_t adapter, int32_t format) override
    {
        if (adapter >= m_Displays.size() || !IsListedFormat(format))
            return 0;
        return static_cast<uint32_t>(m_Displays[adapter].Modes.size());
    }

    bool EnumAdapterModes(uint32_t adapter, int32_t format, uint32_t index, DisplayMode* mode) override
    {
        // The count is 0 for a bad adapter or an unlisted format, so this one test covers all
        // three arguments.
        if (index >= GetAdapterModeCount(adapter, format))
            return false;
        *mode = m_Displays[adapter].Modes[index];
        mode->Format = format;
        return true;
    }

    bool CheckDeviceMultiSampleType(uint32_t adapter, int32_t surfaceFormat, bool windowed, int32_t type) override
    {
        return GetMultiSampleQualityLevels(adapter, surfaceFormat, windowed, type) != 0;
    }

    uint32_t GetMultiSampleQualityLevels(uint32_t adapter, int32_t surfaceFormat, bool, int32_t type) override
    {
        if (adapter >= m_Displays.size())
            return 0;
        const DriverAnswers& driver = Driver();
        if (!driver.Usable)
            return 0;
        // Type 0 means no multisampling and has one level on a usable driver, whatever the surface
        // format. Other types are looked up as sample counts.
        if (type == 0)
            return 1;
        // Colour formats answer for the back buffer, depth formats for the
        // depth surface that goes with it.
        auto colour = driver.ColourSamples.find(surfaceFormat == 21 ? kDisplayFormatX8R8G8B8 : surfaceFormat);
        // A colour format for which no sample count worked has no entry; it falls through to the
        // depth lookup, is not found there either and ends at 0.
        if (colour != driver.ColourSamples.end())
            return colour->second.count(type) ? 1u : 0u;
        auto depth = driver.DepthSamples.find(surfaceFormat);
        if (depth != driver.DepthSamples.end())
            return depth->second.count(type) ? 1u : 0u;
        return 0;
    }

    bool CheckDepthStencilFormat(uint32_t adapter, int32_t adapterFormat, int32_t depthFormat) override
    {
        if (adapter >= m_Displays.size() || !IsListedFormat(adapterFormat))
            return false;
        const DriverAnswers& driver = Driver();
        return driver.Usable && driver.DepthSamples.count(depthFormat) != 0;
    }

    // True says that the adapter exists, not that the driver is usable: without a 3.3 context the
    // defaults are copied out.
    bool GetDeviceCaps(uint32_t adapter, DisplayAdapterCaps* caps) override
    {
        if (adapter >= m_Displays.size())
            return false;
        *caps = Driver().Caps;
        return true;
    }

private:
    struct Display {
        std::string Name;
        DisplayMode Desktop;
        std::vector<DisplayMode> Modes; // ascending by width, height, refresh
    };
    bool m_Started = false;
    // The position in this list is the adapter index of the interface.
    std::vector<Display> m_Displays;
};

} // namespace

std::unique_ptr<IDisplayAdapters> CreateSdlDisplayAdapters()
{
    auto adapters = std::make_unique<SdlDisplayAdapters>();
    // Null when SDL's video cannot start. With video up but no display listed, the object is still
    // returned and its count is 0.
    if (!adapters->Start())
        return nullptr;
    return adapters;
}

void InstallSdlDisplayAdapters()
{
    // SDL is not touched here; the displays are read when the factory is run.
    SetDisplayAdaptersFactory([] { return CreateSdlDisplayAdapters(); });
}
