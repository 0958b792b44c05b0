// The OpenGL 3.3 core back end of the graphics device.
//
// Every picture lives in a texture or renderbuffer of our own; the back
// buffer is a renderbuffer (with the device's sample count) that Present
// copies into the window, turned over, since OpenGL counts rows from the
// bottom and the device from the top. Draws into any picture use clip
// positions turned the same way (the programs' epilogue does it), so pictures
// are stored top row first throughout and a texture rendered into samples
// the right way up. With the turn, faces that the device calls clockwise
// are OpenGL's counter-clockwise ones.
//
// Containers (framebuffers, vertex arrays) and sampler objects belong to one
// context and are made per context; buffers, textures, renderbuffers and
// shaders are shared between the device's contexts. Programs are linked in
// each context that draws with them, from the shared shaders.
//
// Constant registers are the programs' uniform arrays vc and pc: a program
// keeps the values it was given, so a draw gives its program only the
// registers it reads that changed since the program last drew, each run of
// them with one call (GfxConstantUpload.h). That holds for a program of one
// context only: a context draws with the values as it last took them,
// whatever another context gave a program they share since, so each context
// has programs of its own and gives them what changed since their own last
// draw.
#include "platform/GfxBackend.h"
#include "platform/GfxConstantUpload.h"
#include "platform/GfxGL.h"
#include "platform/GfxPrograms.h"

#include "platform/PlatDebug.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

class OpenGLBackend;


// The vertex input a context last set up.
struct VertexInputKey {
    uint64_t Layout = 0;   // the declaration's serial, or the FVF with the top bit set
    uint32_t UpStride = 0; // draws from memory: their stride (streams unused)
    // Serials, not OpenGL names, because OpenGL may hand the name of a deleted buffer out again
    // for a new one. A serial of 0 stands for a stream without a usable buffer.
    uint64_t StreamSerial[kGfxStreamCount] = {};
    uint32_t StreamOffset[kGfxStreamCount] = {};
    uint32_t StreamStride[kGfxStreamCount] = {};
    bool operator==(const VertexInputKey& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// The state OpenGL was last given in one context, compared before each
// change so that unchanged state costs nothing.
struct RasterState {
    // ApplyRaster leaves the blend factors and operations at 0 while blending is off, and does the
    // same for the stencil fields, so a change to a state that has no effect at the moment does
    // not count as a change.
    uint32_t Blend = 0, SrcColour = 0, DstColour = 0, SrcAlpha = 0, DstAlpha = 0, OpColour = 0, OpAlpha = 0;
    uint32_t BlendFactor = 0;
    uint32_t DepthTest = 0, DepthWrite = 0, DepthFunc = 0;
    uint32_t Cull = 0, Fill = 0, ColourMask = 0;
    // The twelve fields from Stencil to BackPass must stay next to each other with Stencil first:
    // ApplyRaster compares them with one memcmp of 12 * 4 = 48 bytes. A field put in between would
    // push BackPass out of the compared range.
    uint32_t Stencil = 0, StencilFrontFunc = 0, StencilBackFunc = 0, StencilRef = 0, StencilMask = 0,
             StencilWriteMask = 0;
    uint32_t FrontFail = 0, FrontZFail = 0, FrontPass = 0, BackFail = 0, BackZFail = 0, BackPass = 0;
    uint32_t Scissor = 0;
    GfxRect ScissorRect;
    uint32_t Multisample = 0;
    float SlopeBias = 0.0f, DepthBias = 0.0f;
    GfxViewport Viewport;
    // Compares bytes, so a float counts as changed when its bits differ, as with 0.0 and -0.0. A
    // new field needs a default value and must not bring padding, or equal states could compare as
    // different.
    bool operator==(const RasterState& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// The sampler states of one stage as the device holds them, kept raw so that ApplyTextures can
// compare them before it translates anything. Border is a packed ARGB colour and Bias holds the
// bits of a float.
struct SamplerKey {
    uint32_t AddressU = 0, AddressV = 0, Mag = 0, Min = 0, Mip = 0, Border = 0, Bias = 0, MaxLevel = 0;
    bool operator==(const SamplerKey& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

// A vertex and a pixel program linked together in one context, with the places of their uniforms
// and the values those last held. OpenGL keeps uniform values in the program, so what was given is
// remembered here and stays right while other programs draw. A Name of 0 records a pair that did
// not link.
struct ProgramInfo {
    GLuint Name = 0;
    // -1 is OpenGL's own answer for a uniform the program does not have or does not use; Draw
    // gives no value to those.
    GLint PixelAdjust = -1, PointSize = -1, Viewport = -1, AlphaTest = -1, FogColour = -1, FogEnable = -1,
          TextureFactor = -1, StageConstant = -1, PointSprite = -1;
    // Last values given.
    float LastPixelAdjust[2] = {-1, -1};
    float LastPointSize[3] = {-1, -1, -1};
    // The viewport's values are converted from unsigned numbers and cannot be negative, so the
    // first draw with the program finds a difference and sets the uniform.
    float LastViewport[4] = {-1, -1, -1, -1};
    // Draw masks the reference value to 0 to 255, so the -1 here cannot match the first pair it
    // compares.
    int LastAlphaTest[2] = {-1, -1};
    uint32_t LastFogColour = 1, LastTextureFactor = 1;
    int LastFogEnable = -1, LastPointSprite = -1;
    uint32_t LastStageConstant[kGfxStageCount] = {};
    // No colour value is free to mean "nothing given yet", so a flag tells whether
    // LastStageConstant holds values that were really sent.
    bool StageConstantValid = false;
    // Registers of each file the program reads (0: it has no such array).
    uint32_t VertexRegisters = 0, PixelRegisters = 0;
    // What the program was given of each file, and where its registers are
    // (asked for when first sent; -1: the register is not used).
    GfxConstantUpload VertexUpload, PixelUpload;
    // One entry for each register the program reads. UseProgram fills them with -2, not asked for
    // yet, which keeps them apart from the -1 OpenGL returns for a register that is not there.
    std::vector<GLint> VertexLocations, PixelLocations;
};

// One OpenGL context with the containers that cannot be shared and a record of the state it was
// last given. The Apply functions and BindTargets compare with this record and skip calls that
// change nothing, so code that changes OpenGL state by another way must also mark the matching
// part of the record as unknown.
class GLThreadContext : public GfxThreadContext {
public:
    OpenGLBackend* Backend = nullptr;
    SDL_Window* Window = nullptr; // its own surface
    // True for the hidden windows made by CreateThreadContext, which DropContext destroys with
    // their context. The main context draws to the backend's window, which the backend's
    // destructor deals with.
    bool OwnsWindow = false;
    SDL_GLContext Context = nullptr;
    // Prepare needs the context to be current, so a thread's context stays unprepared until the
    // first BindThreadContext on its thread.
    bool Prepared = false;

    // Framebuffer is the one draws go to and keeps its attachments between draws. The other two
    // serve copies only, so a copy does not disturb the attachments that BindTargets remembers,
    // only which framebuffer is bound.
    GLuint Framebuffer = 0, ReadFramebuffer = 0, DrawFramebuffer = 0;
    GLuint VertexArray = 0, StreamBuffer = 0;
    GLuint Samplers[kGfxStageCount] = {};
    bool InputValid = false;
    VertexInputKey Input;
    bool InputPreTransformed = false, InputHasPosition = false;
    // Bit i stands for attribute location i being read from an array; the other locations use the
    // constant values set in Prepare.
    uint32_t EnabledAttributes = 0;
    // The index buffer binding is part of the vertex array, and each context keeps one vertex
    // array bound, so a single serial describes it. 0 means none yet.
    uint64_t BoundIndexSerial = 0;

    // What is attached to Framebuffer while it is the one bound for drawing. Setting both to 0
    // tells BindTargets to bind and attach again, which is needed after a copy or a present has
    // bound something else.
    uint64_t ColourSerial = 0, DepthSerial = 0;
    bool FramebufferComplete = false;
    bool RasterValid = false;
    RasterState Raster;
    SamplerKey SamplerKeys[kGfxStageCount];
    bool SamplerValid[kGfxStageCount] = {};
    // The serial of the texture on each unit: 0 for none, which is how a new context starts, and
    // all bits set when another function has used the unit and its texture is no longer known.
    uint64_t BoundTexture[kGfxStageCount] = {};
    GLuint Program = 0;
    // The programs linked here, by (vertex serial, pixel serial).
    std::map<std::pair<uint64_t, uint64_t>, ProgramInfo> Programs;
};

// Shared by all backends in the process, one per thread, so Current() checks that the context is
// one of its own before it is used.
thread_local GLThreadContext* t_Context = nullptr;

// How OpenGL stores a device format (Internal) and how its pixels lie in memory (Format and Type),
// for uploads and for reading back alike.
struct FormatInfo {
    GLenum Internal, Format, Type;
    bool OpaqueAlpha; // X formats: alpha reads as one
};

// Returns false for a format without a colour equivalent, depth formats included, and then leaves
// info unset. The REV types read a pixel as one packed word with the first component in the lowest
// bits: with GL_BGRA, 0xFF102030 is alpha FF, red 10, green 20 and blue 30, as the device packs
// it.
bool TextureFormat(int32_t format, FormatInfo* info)
{
    switch (format) {
    case kFmtA8R8G8B8:
        *info = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, false};
        return true;
    case kFmtX8R8G8B8:
        *info = {GL_RGBA8, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV, true};
        return true;
    case kFmtR5G6B5:
        *info = {GL_RGB565, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, true};
        return true;
    case kFmtA1R5G5B5:
        *info = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, false};
        return true;
    case kFmtX1R5G5B5:
        *info = {GL_RGB5_A1, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV, true};
        return true;
    case kFmtA4R4G4B4:
        *info = {GL_RGBA4, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV, false};
        return true;
    // The single channel is kept in red; the swizzle set in CreateTexture makes it read as alpha,
    // with the colours as 0.
    case kFmtA8:
        *info = {GL_R8, GL_RED, GL_UNSIGNED_BYTE, false};
        return true;
    default:
        return false;
    }
}

// Anything not listed gets 16 bits of depth, so a caller asks GfxIsDepthFormat first.
// GL_DEPTH24_STENCIL8 is the one storage here with stencil bits, which is why BindTargets and
// ApplyRaster look for kFmtD24S8.
GLenum DepthStorage(int32_t format)
{
    switch (format) {
    case kFmtD32:
        return GL_DEPTH_COMPONENT32;
    case kFmtD24S8:
        return GL_DEPTH24_STENCIL8;
    case kFmtD24X8:
        return GL_DEPTH_COMPONENT24;
    default:
        return GL_DEPTH_COMPONENT16;
    }
}

GLenum Compare(uint32_t f)
{
    // The device's numbers 1 to 8 serve as the index, so 4 gives GL_LEQUAL. Entry 0 and numbers
    // above 8 give GL_ALWAYS, which lets everything pass when the state was not set to a real
    // comparison.
    static const GLenum table[] = {GL_ALWAYS, GL_NEVER,   GL_LESS,     GL_EQUAL, GL_LEQUAL,
                                   GL_GREATER, GL_NOTEQUAL, GL_GEQUAL, GL_ALWAYS};
    return f <= 8 ? table[f] : GL_ALWAYS;
}

// Translates one blend factor. The two "both" factors, which set source and destination together,
// cannot be expressed here and are taken care of in ApplyRaster before it calls this.
GLenum BlendFactor(uint32_t b)
{
    switch (b) {
    case kBlendZero:
        return GL_ZERO;
    case kBlendOne:
        return GL_ONE;
    case kBlendSrcColor:
        return GL_SRC_COLOR;
    case kBlendInvSrcColor:
        return GL_ONE_MINUS_SRC_COLOR;
    case kBlendSrcAlpha:
        return GL_SRC_ALPHA;
    case kBlendInvSrcAlpha:
        return GL_ONE_MINUS_SRC_ALPHA;
    case kBlendDestAlpha:
        return GL_DST_ALPHA;
    case kBlendInvDestAlpha:
        return GL_ONE_MINUS_DST_ALPHA;
    case kBlendDestColor:
        return GL_DST_COLOR;
    case kBlendInvDestColor:
        return GL_ONE_MINUS_DST_COLOR;
    case kBlendSrcAlphaSat:
        return GL_SRC_ALPHA_SATURATE;
    case kBlendBlendFactor:
        return GL_CONSTANT_COLOR;
    case kBlendInvBlendFactor:
        return GL_ONE_MINUS_CONSTANT_COLOR;
    default:
        return GL_ONE;
    }
}

GLenum BlendEquation(uint32_t op)
{
    switch (op) {
    case kBlendOpSubtract:
        return GL_FUNC_SUBTRACT;
    case kBlendOpRevSubtract:
        return GL_FUNC_REVERSE_SUBTRACT;
    case kBlendOpMin:
        return GL_MIN;
    case kBlendOpMax:
        return GL_MAX;
    default:
        return GL_FUNC_ADD;
    }
}

// The saturating operations stop at the ends of the range, as GL_INCR and GL_DECR do; the plain
// ones wrap, so with 8 bits GL_INCR_WRAP takes 255 to 0. Unknown values keep the stencil as it is.
GLenum StencilOp(uint32_t op)
{
    switch (op) {
    case kStencilZero:
        return GL_ZERO;
    case kStencilReplace:
        return GL_REPLACE;
    case kStencilIncrSat:
        return GL_INCR;
    case kStencilDecrSat:
        return GL_DECR;
    case kStencilInvert:
        return GL_INVERT;
    case kStencilIncr:
        return GL_INCR_WRAP;
    case kStencilDecr:
        return GL_DECR_WRAP;
    default:
        return GL_KEEP;
    }
}

// Mirror-once shares the clamp mode because OpenGL 3.3 core has no wrap mode of its own for it.
// Unknown values repeat.
GLenum Address(uint32_t a)
{
    switch (a) {
    case kAddressMirror:
        return GL_MIRRORED_REPEAT;
    case kAddressClamp:
    case kAddressMirrorOnce:
        return GL_CLAMP_TO_EDGE;
    case kAddressBorder:
        return GL_CLAMP_TO_BORDER;
    default:
        return GL_REPEAT;
    }
}

GLenum PrimitiveMode(uint32_t type)
{
    switch (type) {
    case kPrimPointList:
        return GL_POINTS;
    case kPrimLineList:
        return GL_LINES;
    case kPrimLineStrip:
        return GL_LINE_STRIP;
    case kPrimTriangleStrip:
        return GL_TRIANGLE_STRIP;
    case kPrimTriangleFan:
        return GL_TRIANGLE_FAN;
    default:
        return GL_TRIANGLES;
    }
}

// Float render and sampler states travel as the bits of a uint32_t. Copying the bytes reads them
// without breaking the aliasing rules: 0x3F800000 becomes 1.0, where a cast would give 1065353216.
float AsFloat(uint32_t u)
{
    float f;
    std::memcpy(&f, &u, 4);
    return f;
}

// Attribute location of an element (-1: not fed to programs).
int AttributeLocation(uint8_t usage, uint8_t index)
{
    // These numbers are a contract with the vertex programs' inputs and with the constant values
    // set in Prepare. Both kinds of position share 0, colours take 2 and 3 and texture coordinates
    // 4 to 11, so the fourth set (index 3) is at 7. From 12 on the usage index is ignored, and
    // ApplyVertexInput keeps the first element it can set up.
    switch (usage) {
    case kUsagePosition:
    case kUsagePositionT:
        return index == 0 ? 0 : -1;
    case kUsageNormal:
        return index == 0 ? 1 : -1;
    case kUsageColor:
        return index < 2 ? 2 + index : -1;
    case kUsageTexCoord:
        return index < 8 ? 4 + index : -1;
    case kUsagePSize:
        return 12;
    case kUsageBlendWeight:
        return 13;
    case kUsageBlendIndices:
        return 14;
    case kUsageTangent:
        return 15;
    default:
        return -1;
    }
}

// Spells an FVF code out as elements of stream 0, packed in the fixed order position, normal,
// point size, colours, texture coordinates. For a plain position, a diffuse colour and one texture
// set the offsets are 0, 12 and 16, and the vertex takes 24 bytes. The order of the blocks must
// stay, since each offset is the sum of the sizes before it.
std::vector<GfxVertexElement> ElementsOfFvf(uint32_t fvf)
{
    std::vector<GfxVertexElement> e;
    uint16_t offset = 0;
    if ((fvf & kFvfPositionMask) == kFvfXyzRhw) {
        e.push_back({0, offset, kDeclFloat4, 0, kUsagePositionT, 0});
        offset += 16;
    } else if ((fvf & kFvfPositionMask) == kFvfXyz) {
        e.push_back({0, offset, kDeclFloat3, 0, kUsagePosition, 0});
        offset += 12;
    }
    if (fvf & kFvfNormal) {
        e.push_back({0, offset, kDeclFloat3, 0, kUsageNormal, 0});
        offset += 12;
    }
    if (fvf & kFvfPSize) {
        e.push_back({0, offset, kDeclFloat1, 0, kUsagePSize, 0});
        offset += 4;
    }
    if (fvf & kFvfDiffuse) {
        e.push_back({0, offset, kDeclColor, 0, kUsageColor, 0});
        offset += 4;
    }
    if (fvf & kFvfSpecular) {
        e.push_back({0, offset, kDeclColor, 0, kUsageColor, 1});
        offset += 4;
    }
    // Each set counts as two floats, 8 bytes, and sets past the eighth are left out because the
    // attribute locations end there.
    const uint32_t texCount = (fvf & kFvfTexCountMask) >> kFvfTexCountShift;
    for (uint32_t i = 0; i < texCount && i < 8; ++i) {
        e.push_back({0, offset, kDeclFloat2, 0, kUsageTexCoord, static_cast<uint8_t>(i)});
        offset += 8;
    }
    return e;
}

// For programs the layer writes itself, where going on would only draw nothing. The text goes to
// the debug output first, so that it is there when the debugger stops or the process ends.
[[noreturn]] void EndForBrokenProgram(const std::string& error)
{
    PlatDebugOutput(("graphics: a program of the layer does not compile:\n" + error + "\n").c_str());
    if (PlatIsDebuggerPresent())
        PlatDebugBreak();
    // _Exit runs no destructors and no exit handlers, so the process ends here without touching
    // OpenGL or other threads again.
    std::_Exit(EXIT_FAILURE);
}


// Carries out the device's work in OpenGL. Start makes the main context; worker threads may get
// contexts of their own that share its objects. A draw goes through BindTargets, ApplyVertexInput,
// UseProgram, UploadConstants, ApplyRaster and ApplyTextures, each comparing with what the
// thread's context was last given. Resources carry their OpenGL names in BackendName, and deleting
// goes through the m_Deletes queue, since it needs a current context. Most methods begin with
// Current() and do nothing on a thread without a context of this backend.
class OpenGLBackend : public GfxBackend {
public:
    OpenGLBackend(GfxDevice* device, SDL_Window* window) : m_Device(device), m_Window(window) {}

    // Takes down whatever Start managed to make, so it also serves a start that failed half way:
    // each part is checked before it is released. Worker contexts go first and the main one last,
    // then the windows, then SDL's video part.
    ~OpenGLBackend() override
    {
        if (m_Main && m_Main->Context) {
            // OpenGL names can be deleted only with a context current, and the main one may be
            // parked on another window at this point.
            MakeCurrent(m_Main, m_Window);
            FlushDeletes();
            for (GLThreadContext* c : m_Contexts)
                for (auto& [key, info] : c->Programs)
                    gl.DeleteProgram(info.Name);
            for (auto& [key, shader] : m_StageShaders)
                gl.DeleteShader(shader);
            if (m_FixedVertexShader)
                gl.DeleteShader(m_FixedVertexShader);
        }
        // Walks over a copy of the set, because DropContext erases from m_Contexts and would
        // invalidate the iterator of this loop.
        for (GLThreadContext* c : std::set<GLThreadContext*>(m_Contexts))
            if (c != m_Main)
                DropContext(c);
        if (m_Main)
            DropContext(m_Main);
        if (m_Parking)
            SDL_DestroyWindow(m_Parking);
        if (m_OwnWindow && m_Window)
            SDL_DestroyWindow(m_Window);
        if (m_VideoStarted)
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Does the part of the construction that can fail. On false the object is left partly built
    // and its destructor cleans up; Init and the other methods may be used only after true.
    bool Start(const GfxPresentParameters& params)
    {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
            return false;
        m_VideoStarted = true;
        if (!GfxKeepDriverLoaded())
            return false;
        // SDL reads these attributes when it makes an OpenGL window as well as a context, so they
        // must be set before both.
        SetContextAttributes(false);
        if (!m_Window) {
            // Without a window from the caller, a hidden one is made so that there is still a
            // surface for the main context.
            m_Window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                                        static_cast<int>(params.BackBufferWidth),
                                        static_cast<int>(params.BackBufferHeight),
                                        SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            m_OwnWindow = true;
            if (!m_Window)
                return false;
        }
        SDL_GLContext context = SDL_GL_CreateContext(m_Window);
        if (!context) {
            PlatDebugOutput("graphics: no OpenGL 3.3 context: ");
            PlatDebugOutput(SDL_GetError());
            PlatDebugOutput("\n");
            return false;
        }
        m_Main = new GLThreadContext;
        m_Main->Backend = this;
        m_Main->Window = m_Window;
        m_Main->Context = context;
        m_Contexts.insert(m_Main);
        t_Context = m_Main;
        m_WindowHolder = m_Main;
        // Loading the function pointers needs a current context on some platforms, so it comes
        // after the context is made and before Prepare, the first user of gl.
        if (!GfxLoadGL())
            return false;
        Prepare(m_Main);
        return true;
    }

    // The swap interval belongs to the current context, so this runs with the main context that
    // Start left current. Every interval but the immediate one waits for a single refresh.
    GfxResult Init(const GfxPresentParameters& params) override
    {
        ApplyWindowMode(params);
        SDL_GL_SetSwapInterval(params.PresentationInterval == kPresentIntervalImmediate ? 0 : 1);
        return kGfxOk;
    }

    GfxResult Reset(const GfxPresentParameters& params) override
    {
        if (!Current())
            return kGfxErrInvalidCall;
        // The device makes the back buffer again under the serial it had: a
        // context whose framebuffer still holds the old picture (one that
        // drew and has not presented since) must attach the new one.
        for (GLThreadContext* c : m_Contexts)
            c->ColourSerial = c->DepthSerial = 0;
        ApplyWindowMode(params);
        SDL_GL_SetSwapInterval(params.PresentationInterval == kPresentIntervalImmediate ? 0 : 1);
        return kGfxOk;
    }

    // Serves vertex and index buffers alike. The name is stored before the result is known, so
    // that DestroyResource can release it even if the storage could not be made.
    bool CreateBuffer(GfxBuffer* buffer) override
    {
        GLThreadContext* c = Current();
        if (!c)
            return false;
        DrainErrors();
        GLuint name = 0;
        gl.GenBuffers(1, &name);
        // GL_ARRAY_BUFFER is used for index data too: binding GL_ELEMENT_ARRAY_BUFFER would change
        // the bound vertex array and make BoundIndexSerial wrong. The array binding is not part of
        // the vertex array, and draws bind it afresh before they set pointers.
        gl.BindBuffer(GL_ARRAY_BUFFER, name);
        gl.BufferData(GL_ARRAY_BUFFER, buffer->GetLength(), buffer->GetData(),
                      (buffer->GetUsage() & kUsageDynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        buffer->BackendName = name;
        return gl.GetError() == GL_NO_ERROR;
    }

    // Sends the bytes from begin up to but not including end out of the buffer's copy in memory.
    void UpdateBuffer(GfxBuffer* buffer, uint32_t begin, uint32_t end, bool discard) override
    {
        if (!Current() || !buffer->BackendName)
            return;
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer->BackendName);
        // New storage under the same name lets the driver keep the old one for draws still reading
        // it, instead of waiting for them. Bytes outside begin to end are undefined afterwards, so
        // a caller that discards must send all that later draws read.
        if (discard)
            gl.BufferData(GL_ARRAY_BUFFER, buffer->GetLength(), nullptr,
                          (buffer->GetUsage() & kUsageDynamic) ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW);
        if (end > begin)
            gl.BufferSubData(GL_ARRAY_BUFFER, begin, end - begin, buffer->GetData() + begin);
    }

    // Makes all levels at once. A render target gets storage without contents; other textures are
    // filled from their copy in memory.
    bool CreateTexture(GfxTexture* texture) override
    {
        FormatInfo f;
        if (!Current() || !TextureFormat(texture->GetFormat(), &f))
            return false;
        DrainErrors();
        GLuint name = 0;
        gl.GenTextures(1, &name);
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, name);
        // Unit 0 now holds this texture instead of the one the context remembers; without this the
        // next ApplyTextures could skip a bind it needs.
        InvalidateTextureUnit(0);
        // The rows in memory follow each other without padding. OpenGL's default alignment of 4
        // would misread narrow ones: a row of three 16-bit pixels has 6 bytes and would be taken
        // as 8.
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        for (uint32_t l = 0; l < texture->GetLevelCount(); ++l) {
            const void* data = texture->IsRenderTarget() ? nullptr : texture->LevelData(l).data();
            gl.TexImage2D(GL_TEXTURE_2D, static_cast<GLint>(l), static_cast<GLint>(f.Internal),
                          static_cast<GLsizei>(texture->GetWidth(l)), static_cast<GLsizei>(texture->GetHeight(l)), 0,
                          f.Format, f.Type, data);
        }
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
        // OpenGL expects levels down to 1 by 1 unless told otherwise, and a texture with missing
        // levels would count as incomplete and sample as black when a mip filter is used.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(texture->GetLevelCount() - 1));
        if (texture->GetFormat() == kFmtA8) {
            const GLint swizzle[4] = {GL_ZERO, GL_ZERO, GL_ZERO, GL_RED};
            gl.TexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
        } else if (f.OpaqueAlpha) {
            gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_ONE);
        }
        texture->BackendName = name;
        return gl.GetError() == GL_NO_ERROR;
    }

    void UpdateTextureLevel(GfxTexture* texture, uint32_t level) override
    {
        FormatInfo f;
        if (!Current() || !texture->BackendName || !TextureFormat(texture->GetFormat(), &f))
            return;
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, texture->BackendName);
        InvalidateTextureUnit(0);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl.TexSubImage2D(GL_TEXTURE_2D, static_cast<GLint>(level), 0, 0, static_cast<GLsizei>(texture->GetWidth(level)),
                         static_cast<GLsizei>(texture->GetHeight(level)), f.Format, f.Type,
                         texture->LevelData(level).data());
    }

    // Textures other than render targets keep their pixels in memory, so those are copied without
    // OpenGL. A render target's pixels are fetched into tightly packed rows: a 256 by 128 level of
    // a 2-byte format takes 65,536 bytes.
    bool ReadTextureLevel(GfxTexture* texture, uint32_t level, std::vector<uint8_t>* pixels) override
    {
        if (!texture->IsRenderTarget()) {
            *pixels = texture->LevelData(level);
            return true;
        }
        FormatInfo f;
        if (!Current() || !texture->BackendName || !TextureFormat(texture->GetFormat(), &f))
            return false;
        DrainErrors();
        pixels->assign(static_cast<size_t>(texture->GetWidth(level)) * texture->GetHeight(level) *
                           GfxBytesPerPixel(texture->GetFormat()),
                       0);
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, texture->BackendName);
        InvalidateTextureUnit(0);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
        gl.GetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), f.Format, f.Type, pixels->data());
        return gl.GetError() == GL_NO_ERROR;
    }

    // Makes a renderbuffer for a depth or colour surface that stands on its own. Surfaces that are
    // levels of a texture draw through the texture's name instead (see BindTargets).
    bool CreateSurface(GfxSurface* surface) override
    {
        if (!Current())
            return false;
        const GfxSurfaceDesc& d = surface->Desc();
        GLenum storage;
        if (GfxIsDepthFormat(d.Format)) {
            storage = DepthStorage(d.Format);
        } else {
            FormatInfo f;
            if (!TextureFormat(d.Format, &f))
                return false;
            storage = f.Internal;
        }
        DrainErrors();
        GLuint name = 0;
        gl.GenRenderbuffers(1, &name);
        gl.BindRenderbuffer(GL_RENDERBUFFER, name);
        // Sample types 0 and 1 both mean a picture without multisampling, for which OpenGL wants a
        // count of 0.
        gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, d.MultiSampleType >= 2 ? d.MultiSampleType : 0, storage,
                                          static_cast<GLsizei>(d.Width), static_cast<GLsizei>(d.Height));
        surface->BackendName = name;
        if (d.MultiSampleType >= 2 && GfxIsColourFormat(d.Format)) {
            // Where a multisampled picture is resolved before it is shown or read.
            GLuint resolve = 0;
            gl.GenRenderbuffers(1, &resolve);
            gl.BindRenderbuffer(GL_RENDERBUFFER, resolve);
            gl.RenderbufferStorageMultisample(GL_RENDERBUFFER, 0, storage, static_cast<GLsizei>(d.Width),
                                              static_cast<GLsizei>(d.Height));
            surface->BackendName2 = resolve;
        }
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
        return gl.GetError() == GL_NO_ERROR;
    }

    // Depth surfaces fail here, since TextureFormat knows only colours. Rows come out top first
    // without any turning, because that is how the pictures are stored.
    bool ReadSurface(GfxSurface* surface, std::vector<uint8_t>* pixels) override
    {
        GLThreadContext* c = Current();
        if (!c)
            return false;
        if (surface->GetTexture())
            return ReadTextureLevel(surface->GetTexture(), surface->GetLevel(), pixels);
        const GfxSurfaceDesc& d = surface->Desc();
        FormatInfo f;
        if (!TextureFormat(d.Format, &f) || !surface->BackendName)
            return false;
        DrainErrors();
        GLuint source = surface->BackendName;
        const GLint w = static_cast<GLint>(d.Width), h = static_cast<GLint>(d.Height);
        // glReadPixels cannot read a multisampled framebuffer, so the samples are first resolved
        // into the second renderbuffer.
        if (surface->BackendName2) {
            BlitRenderbuffers(c, surface->BackendName, surface->BackendName2, w, h);
            source = surface->BackendName2;
        }
        // Binds only the read side. Without a resolve, the framebuffer for drawing stays bound and
        // the serials BindTargets compares stay true.
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, c->ReadFramebuffer);
        gl.FramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, source);
        gl.ReadBuffer(GL_COLOR_ATTACHMENT0);
        pixels->assign(static_cast<size_t>(w) * h * GfxBytesPerPixel(d.Format), 0);
        gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
        gl.PixelStorei(GL_PACK_ROW_LENGTH, 0);
        gl.ReadPixels(0, 0, w, h, f.Format, f.Type, pixels->data());
        gl.FramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        return gl.GetError() == GL_NO_ERROR;
    }

    // OpenGL has no call that writes pixels straight into a renderbuffer, so they go through a
    // temporary texture and a copy. Multisampled surfaces and levels of textures are left alone.
    // The pixels must fill the whole surface in packed rows, since no size is checked here.
    void WriteSurface(GfxSurface* surface, const std::vector<uint8_t>& pixels) override
    {
        GLThreadContext* c = Current();
        FormatInfo f;
        if (!c || surface->GetTexture() || !TextureFormat(surface->Desc().Format, &f) || surface->BackendName2)
            return;
        const GLint w = static_cast<GLint>(surface->Desc().Width), h = static_cast<GLint>(surface->Desc().Height);
        GLuint texture = 0;
        gl.GenTextures(1, &texture);
        gl.ActiveTexture(GL_TEXTURE0);
        gl.BindTexture(GL_TEXTURE_2D, texture);
        InvalidateTextureUnit(0);
        gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
        gl.PixelStorei(GL_UNPACK_ROW_LENGTH, 0);
        gl.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(f.Internal), w, h, 0, f.Format, f.Type, pixels.data());
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, c->ReadFramebuffer);
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, c->DrawFramebuffer);
        gl.FramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, surface->BackendName);
        // The scissor test also clips copies between framebuffers, so a rectangle left from a draw
        // would cut the picture.
        DisableScissor(c);
        gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.FramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
        gl.FramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        gl.DeleteTextures(1, &texture);
        // Framebuffer 0 is bound now, so the next draw or clear has to bind its targets again.
        c->ColourSerial = c->DepthSerial = 0;
    }

    // Compiles the shader with its constant array as short as the register count allows, which is
    // what keeps the uploads small. The count that worked is written back, because UseProgram
    // sizes its location tables by it.
    bool CreateShader(GfxShader* shader, std::string* error) override
    {
        if (!Current())
            return false;
        const bool pixel = shader->IsPixelShader();
        const uint32_t file = pixel ? kGfxPixelConstantCount : kGfxVertexConstantCount;
        auto text = [&](uint32_t registers) {
            return pixel ? GfxPixelProgramText(shader->Source(), registers)
                         : GfxVertexProgramText(shader->Source(), registers);
        };
        const GLenum type = pixel ? GL_FRAGMENT_SHADER : GL_VERTEX_SHADER;
        // At least 1, since GLSL has no arrays of length 0, and at most the whole register file.
        uint32_t registers = std::clamp<uint32_t>(shader->ConstantRegisters, 1, file);
        GLuint name = Compile(type, text(registers), error);
        if (!name && registers < file) {
            // The count read from the text fell short of what the compiler
            // found: the program gets its whole file.
            registers = file;
            name = Compile(type, text(registers), error);
        }
        if (!name)
            return false;
        shader->ConstantRegisters = registers;
        shader->BackendName = name;
        return true;
    }

    // Queues the resource's OpenGL names and empties them, so a second call for the same resource
    // does nothing. With a context current the queue is emptied at once; otherwise the names wait
    // for the next flush.
    void DestroyResource(GfxResource* resource) override
    {
        if (!resource->BackendName && !resource->BackendName2)
            return;
        if (dynamic_cast<GfxBuffer*>(resource)) {
            m_Deletes.push_back({Kind::Buffer, resource->BackendName});
        } else if (dynamic_cast<GfxTexture*>(resource)) {
            m_Deletes.push_back({Kind::Texture, resource->BackendName});
        } else if (auto* shader = dynamic_cast<GfxShader*>(resource)) {
            m_Deletes.push_back({Kind::Shader, resource->BackendName});
            // Programs linked with this shader can never be asked for again, in any context, since
            // the key holds its serial. They are taken out here, or they would pile up as shaders
            // come and go.
            for (GLThreadContext* c : m_Contexts) {
                for (auto it = c->Programs.begin(); it != c->Programs.end();) {
                    if (it->first.first == shader->Serial || it->first.second == shader->Serial) {
                        m_Deletes.push_back({Kind::Program, it->second.Name});
                        it = c->Programs.erase(it);
                    } else {
                        ++it;
                    }
                }
            }
        } else if (auto* surface = dynamic_cast<GfxSurface*>(resource); surface && !surface->GetTexture()) {
            m_Deletes.push_back({Kind::Renderbuffer, resource->BackendName});
            if (resource->BackendName2)
                m_Deletes.push_back({Kind::Renderbuffer, resource->BackendName2});
        }
        resource->BackendName = 0;
        resource->BackendName2 = 0;
        // A thread without a context can still destroy resources; the deletes are then done by a
        // later call that has one.
        if (Current())
            FlushDeletes();
    }

    // Clears the given rectangles, or the whole viewport when count is 0, each cut to the
    // viewport. OpenGL's clear knows only the scissor rectangle, so each one becomes a scissor and
    // a clear.
    void Clear(const GfxState& state, uint32_t count, const GfxRect* rects, uint32_t flags, uint32_t colour, float z,
               uint32_t stencil) override
    {
        GLThreadContext* c = Current();
        if (!c || !BindTargets(c, state))
            return;
        GLbitfield mask = 0;
        if (flags & kClearTarget) {
            // OpenGL's clear obeys the write masks, so a mask left from a draw would hold back
            // part of it. The same goes for the depth and stencil masks below.
            gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
            gl.ClearColor(((colour >> 16) & 255) / 255.0f, ((colour >> 8) & 255) / 255.0f, (colour & 255) / 255.0f,
                          (colour >> 24) / 255.0f);
            mask |= GL_COLOR_BUFFER_BIT;
        }
        if ((flags & kClearZBuffer) && state.DepthStencil) {
            gl.DepthMask(GL_TRUE);
            gl.ClearDepth(std::clamp(z, 0.0f, 1.0f));
            mask |= GL_DEPTH_BUFFER_BIT;
        }
        if ((flags & kClearStencil) && state.DepthStencil) {
            gl.StencilMaskSeparate(GL_FRONT_AND_BACK, 0xFFFFFFFFu);
            gl.ClearStencil(static_cast<GLint>(stencil));
            mask |= GL_STENCIL_BUFFER_BIT;
        }
        // Masks and scissor no longer match what the context remembers, so the next ApplyRaster
        // has to give everything again.
        c->RasterValid = false;
        if (!mask)
            return;
        gl.Enable(GL_SCISSOR_TEST);
        const GfxViewport& v = state.Viewport;
        // With a viewport from 100 to 300 across, a rectangle from 50 to 150 clears 100 to 150;
        // one that ends up empty is dropped. Top and bottom go to OpenGL as they are, since row 0
        // of a stored picture is its top.
        auto clearRect = [&](int32_t l, int32_t t, int32_t r, int32_t b) {
            l = std::max<int32_t>(l, static_cast<int32_t>(v.X));
            t = std::max<int32_t>(t, static_cast<int32_t>(v.Y));
            r = std::min<int32_t>(r, static_cast<int32_t>(v.X + v.Width));
            b = std::min<int32_t>(b, static_cast<int32_t>(v.Y + v.Height));
            if (r <= l || b <= t)
                return;
            gl.Scissor(l, t, r - l, b - t);
            gl.Clear(mask);
        };
        // The largest int32_t stands for "no limit", so the cut in clearRect leaves exactly the
        // viewport.
        if (count == 0)
            clearRect(0, 0, 0x7FFFFFFF, 0x7FFFFFFF);
        for (uint32_t i = 0; i < count; ++i)
            clearRect(rects[i].Left, rects[i].Top, rects[i].Right, rects[i].Bottom);
    }

    void Draw(const GfxState& state, const GfxDrawCall& draw, GfxFrameStats* stats) override;

    // Copies the back buffer to the window and swaps. An absent source means the whole picture, an
    // absent dest the whole window, measured in its drawable pixels, which can differ from its
    // size in screen units.
    GfxResult Present(GfxSurface* backBuffer, const GfxRect* source, const GfxRect* dest) override
    {
        GLThreadContext* c = Current();
        if (!c)
            return kGfxErrInvalidCall;
        // Only the context that holds the window shows a picture. For another one a present just
        // hands its commands to the driver.
        if (c != m_WindowHolder) {
            gl.Flush();
            return kGfxOk;
        }
        SDL_Window* window = m_Window;
        // A worker's context normally draws to its own hidden window. It moves to the real one for
        // the copy and the swap and goes back afterwards.
        if (c != m_Main)
            SDL_GL_MakeCurrent(window, c->Context);
        int ww = 0, wh = 0;
        SDL_GL_GetDrawableSize(window, &ww, &wh);
        const GfxSurfaceDesc& d = backBuffer->Desc();
        GfxRect src{0, 0, static_cast<int32_t>(d.Width), static_cast<int32_t>(d.Height)};
        if (source)
            src = *source;
        GfxRect dst{0, 0, ww, wh};
        if (dest)
            dst = *dest;
        GLuint picture = backBuffer->BackendName;
        // Samples can be resolved only between rectangles of the same size and way up, while the
        // copy to the window turns the rows and may scale, so the two are separate steps.
        if (backBuffer->BackendName2) {
            BlitRenderbuffers(c, backBuffer->BackendName, backBuffer->BackendName2, static_cast<GLint>(d.Width),
                              static_cast<GLint>(d.Height));
            picture = backBuffer->BackendName2;
        }
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, c->ReadFramebuffer);
        gl.FramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, picture);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        DisableScissor(c);
        gl.ColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        c->RasterValid = false;
        // Rows of the picture run from the top; the window's from the bottom.
        const GLenum filter = (src.Right - src.Left == dst.Right - dst.Left && src.Bottom - src.Top == dst.Bottom - dst.Top)
                                  ? GL_NEAREST
                                  : GL_LINEAR;
        // Giving the destination's first row as the higher one makes the copy turn the picture. In
        // a window 480 high, a dest from 100 to 300 is written from 380 down to 180.
        gl.BlitFramebuffer(src.Left, src.Top, src.Right, src.Bottom, dst.Left, wh - dst.Top, dst.Right,
                           wh - dst.Bottom, GL_COLOR_BUFFER_BIT, filter);
        gl.FramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        gl.BindFramebuffer(GL_FRAMEBUFFER, 0);
        c->ColourSerial = c->DepthSerial = 0;
        SDL_GL_SwapWindow(window);
        if (c != m_Main)
            SDL_GL_MakeCurrent(c->Window, c->Context);
        return kGfxOk;
    }

    // Makes a context that shares objects with the main one. SDL shares with whichever context is
    // current, so the main one must be current here. The new context is not prepared yet; the
    // worker's first BindThreadContext does that.
    GfxThreadContext* CreateThreadContext() override
    {
        if (Current() != m_Main)
            return nullptr;
        SetContextAttributes(true);
        // A context needs a window to be made current, and two threads cannot well share one, so
        // each gets a small hidden window.
        SDL_Window* window = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        SDL_GLContext context = window ? SDL_GL_CreateContext(window) : nullptr;
        SetContextAttributes(false);
        // Making the context made it current here: the main one comes back.
        MakeCurrent(m_Main, m_WindowHolder == m_Main ? m_Window : m_Parking);
        if (!context) {
            if (window)
                SDL_DestroyWindow(window);
            return nullptr;
        }
        auto* c = new GLThreadContext;
        c->Backend = this;
        c->Window = window;
        c->OwnsWindow = true;
        c->Context = context;
        m_Contexts.insert(c);
        return c;
    }

    // The worker must have unbound the context before this is called, since a context in use by
    // another thread cannot be deleted properly. The main context and unknown handles are ignored.
    void DestroyThreadContext(GfxThreadContext* handle) override
    {
        GLThreadContext* context = Find(handle);
        if (!context || context == m_Main || !m_Contexts.count(context))
            return;
        // Takes the window back first, so that m_WindowHolder does not point to a deleted context.
        if (m_WindowHolder == context)
            LendWindow(nullptr);
        DropContext(context);
    }

    // Called on the worker's own thread, since being current belongs to a thread. The main context
    // is refused, so it stays with the thread that uses it.
    bool BindThreadContext(GfxThreadContext* handle) override
    {
        GLThreadContext* context = Find(handle);
        if (!context || !m_Contexts.count(context) || context == m_Main)
            return false;
        SDL_Window* surface = context->Window;
        if (SDL_GL_MakeCurrent(surface, context->Context) != 0)
            return false;
        t_Context = context;
        if (!context->Prepared)
            Prepare(context);
        return true;
    }

    // Does nothing on the main context. After it the context is free to be bound elsewhere or
    // destroyed.
    void UnbindThreadContext() override
    {
        GLThreadContext* c = Current();
        if (!c || c == m_Main)
            return;
        // Waits until the worker's commands are done, so that other contexts find the shared
        // buffers and textures complete.
        gl.Finish();
        SDL_GL_MakeCurrent(nullptr, nullptr);
        t_Context = nullptr;
        // The worker is about to end: what SDL keeps for this thread goes.
        SDL_TLSCleanup();
    }

    // Gives the window to a worker's context for presenting, or takes it back when the handle is
    // null, the main context's or unknown. It works only where the main context is current,
    // because that context has to change windows on its own thread.
    void LendWindow(GfxThreadContext* handle) override
    {
        GLThreadContext* context = Find(handle);
        if (Current() != m_Main)
            return;
        if (context && m_Contexts.count(context) && context != m_Main) {
            // The main context needs some window while its own is lent. The parking window is made
            // at the first loan and kept for later ones; if it cannot be made, the window stays
            // where it was.
            if (!m_Parking) {
                SetContextAttributes(false);
                m_Parking = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 16, 16,
                                             SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
            }
            if (!m_Parking)
                return;
            // The main context's commands must be finished before another thread starts to use the
            // window it drew to.
            gl.Finish();
            MakeCurrent(m_Main, m_Parking);
            m_WindowHolder = context;
        } else {
            m_WindowHolder = m_Main;
            MakeCurrent(m_Main, m_Window);
        }
    }

private:
    enum class Kind { Buffer, Texture, Renderbuffer, Shader, Program, Sampler };
    // An OpenGL name waiting for a current context. The kind is kept with it because each sort of
    // object has its own delete call and names of different sorts can be the same number.
    struct PendingDelete {
        Kind What;
        GLuint Name;
    };

    // OpenGL keeps an error until it is asked for, so old ones are read away before a step that
    // judges itself by glGetError. The limit of 16 ends the loop in a context that keeps reporting
    // errors.
    static void DrainErrors()
    {
        for (int i = 0; i < 16 && gl.GetError() != GL_NO_ERROR; ++i) {
        }
    }

    // The context of this thread if it belongs to this backend. The pointer is looked up in
    // m_Contexts before anybody follows it, so one that belongs to another backend or was already
    // dropped gives null.
    GLThreadContext* Current() const
    {
        GLThreadContext* c = t_Context;
        return c && m_Contexts.count(c) ? c : nullptr;
    }
    // The context of ours that a handle of the device names, if any.
    GLThreadContext* Find(GfxThreadContext* handle) const
    {
        // Compares addresses only and does not follow the handle, so a null or foreign one simply
        // finds nothing.
        for (GLThreadContext* c : m_Contexts)
            if (c == handle)
                return c;
        return nullptr;
    }

    // SDL keeps these attributes for the whole process until they are changed, so sharing must be
    // switched off again after a worker's context is made.
    static void SetContextAttributes(bool shared)
    {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, shared ? 1 : 0);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    }

    // Changes SDL's current context and t_Context together. They must agree, because the rest of
    // the backend trusts t_Context to say where its calls go.
    void MakeCurrent(GLThreadContext* c, SDL_Window* window)
    {
        SDL_GL_MakeCurrent(window, c->Context);
        t_Context = c;
    }

    // Brings the window to the size and mode asked for. The hidden window of the backend only gets
    // the size; the caller's window is left at its size when windowed, apart from leaving full
    // screen.
    void ApplyWindowMode(const GfxPresentParameters& params)
    {
        if (m_OwnWindow) {
            SDL_SetWindowSize(m_Window, static_cast<int>(params.BackBufferWidth),
                              static_cast<int>(params.BackBufferHeight));
            return;
        }
        if (params.Windowed) {
            if (SDL_GetWindowFlags(m_Window) & SDL_WINDOW_FULLSCREEN)
                SDL_SetWindowFullscreen(m_Window, 0);
            return;
        }
        SDL_DisplayMode mode;
        // SDL gives a negative index when it cannot tell the display; the first display is used
        // then.
        const int display = std::max(0, SDL_GetWindowDisplayIndex(m_Window));
        if (SDL_GetDesktopDisplayMode(display, &mode) == 0) {
            // Starting from the desktop's mode keeps its pixel format, and its refresh rate too
            // when none is asked for. SDL then picks the nearest mode the display really has.
            mode.w = static_cast<int>(params.BackBufferWidth);
            mode.h = static_cast<int>(params.BackBufferHeight);
            if (params.FullScreenRefreshRateInHz)
                mode.refresh_rate = static_cast<int>(params.FullScreenRefreshRateInHz);
            SDL_DisplayMode closest;
            if (SDL_GetClosestDisplayMode(display, &mode, &closest))
                SDL_SetWindowDisplayMode(m_Window, &closest);
        }
        SDL_SetWindowSize(m_Window, static_cast<int>(params.BackBufferWidth), static_cast<int>(params.BackBufferHeight));
        SDL_SetWindowFullscreen(m_Window, SDL_WINDOW_FULLSCREEN);
    }

    // Makes the containers of a context and sets the state that stays the same for its life. It
    // must run once, with the context current, before anything is drawn in it.
    void Prepare(GLThreadContext* c)
    {
        gl.GenFramebuffers(1, &c->Framebuffer);
        gl.GenFramebuffers(1, &c->ReadFramebuffer);
        gl.GenFramebuffers(1, &c->DrawFramebuffer);
        gl.GenVertexArrays(1, &c->VertexArray);
        gl.GenBuffers(1, &c->StreamBuffer);
        gl.GenSamplers(kGfxStageCount, c->Samplers);
        // A sampler object bound to a unit overrides the parameters of the texture there. Stage i
        // keeps sampler i for good, so ApplyTextures only changes the sampler's parameters.
        for (uint32_t i = 0; i < kGfxStageCount; ++i)
            gl.BindSampler(i, c->Samplers[i]);
        // OpenGL core cannot draw without a vertex array. This one stays bound, and
        // ApplyVertexInput changes it in place.
        gl.BindVertexArray(c->VertexArray);
        // Attributes that a vertex layout does not supply read these constants. Most get 0, 0, 0,
        // 1; a missing first colour is opaque white, so it leaves a texture's colours alone when
        // multiplied, and a missing second colour is 0 and adds nothing.
        for (GLuint i = 0; i < 16; ++i)
            gl.VertexAttrib4f(i, 0.0f, 0.0f, 0.0f, 1.0f);
        gl.VertexAttrib4f(2, 1.0f, 1.0f, 1.0f, 1.0f);
        gl.VertexAttrib4f(3, 0.0f, 0.0f, 0.0f, 0.0f);
        gl.Enable(GL_PROGRAM_POINT_SIZE);
        gl.FrontFace(GL_CCW);
        // Point sprites count their texture coordinates from the picture's top.
        gl.PointParameteri(GL_POINT_SPRITE_COORD_ORIGIN, GL_LOWER_LEFT);
        c->Prepared = true;
    }

    // Deletes a context, its window if it owns one, and the record c itself, which must not be
    // used afterwards. Framebuffers and vertex arrays go with the context by themselves; the
    // shared objects are queued below.
    void DropContext(GLThreadContext* c)
    {
        if (c->Context) {
            // A current context is released first. This covers the calling thread only, so a
            // worker has to unbind its context before another thread drops it.
            if (t_Context == c) {
                SDL_GL_MakeCurrent(nullptr, nullptr);
                t_Context = nullptr;
            }
            SDL_GL_DeleteContext(c->Context);
        }
        if (c->OwnsWindow && c->Window)
            SDL_DestroyWindow(c->Window);
        m_Contexts.erase(c);
        // Buffers, samplers and programs belong to all the contexts together
        // and outlive the one that made them: a thread's context gives its
        // own back here, through the contexts that stay. (The main context
        // goes last, and everything with it.)
        if (c != m_Main && c->Prepared) {
            m_Deletes.push_back({Kind::Buffer, c->StreamBuffer});
            for (GLuint sampler : c->Samplers)
                m_Deletes.push_back({Kind::Sampler, sampler});
            for (const auto& [key, info] : c->Programs)
                if (info.Name)
                    m_Deletes.push_back({Kind::Program, info.Name});
        }
        delete c;
        if (Current())
            FlushDeletes();
    }

    // Deletes all queued names. The caller makes sure that a context of this backend is current;
    // any of them will do, since the queued kinds are shared between contexts.
    void FlushDeletes()
    {
        for (const PendingDelete& d : m_Deletes) {
            switch (d.What) {
            case Kind::Buffer:
                gl.DeleteBuffers(1, &d.Name);
                break;
            case Kind::Texture:
                gl.DeleteTextures(1, &d.Name);
                break;
            case Kind::Renderbuffer:
                gl.DeleteRenderbuffers(1, &d.Name);
                break;
            case Kind::Shader:
                gl.DeleteShader(d.Name);
                break;
            case Kind::Program:
                gl.DeleteProgram(d.Name);
                break;
            case Kind::Sampler:
                gl.DeleteSamplers(1, &d.Name);
                break;
            }
        }
        m_Deletes.clear();
    }

    // Marks the unit with a serial that no texture has, so that ApplyTextures binds again whatever
    // the next draw needs. To be called after each direct bind on a unit.
    void InvalidateTextureUnit(uint32_t unit)
    {
        if (GLThreadContext* c = Current())
            c->BoundTexture[unit] = ~0ull;
    }

    // For copies, which the scissor test would clip. The raster record is marked unknown, so the
    // next draw switches the test on again if it needs it.
    void DisableScissor(GLThreadContext* c)
    {
        gl.Disable(GL_SCISSOR_TEST);
        c->RasterValid = false;
    }

    // Copies colour between two renderbuffers of the same size, and so turns samples into single
    // pixels when from is multisampled. It leaves framebuffer 0 bound for drawing, hence the
    // cleared serials at the end; callers attach their own picture to the read framebuffer
    // afterwards.
    void BlitRenderbuffers(GLThreadContext* c, GLuint from, GLuint to, GLint w, GLint h)
    {
        gl.BindFramebuffer(GL_READ_FRAMEBUFFER, c->ReadFramebuffer);
        gl.FramebufferRenderbuffer(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, from);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, c->DrawFramebuffer);
        gl.FramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, to);
        DisableScissor(c);
        gl.BlitFramebuffer(0, 0, w, h, 0, 0, w, h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
        gl.FramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, 0);
        gl.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        c->ColourSerial = c->DepthSerial = 0;
    }

    // Returns the name of the compiled shader, or 0 after putting the driver's log into error,
    // which may be null. A failed shader is deleted here, so the caller has nothing to release.
    GLuint Compile(GLenum type, const std::string& text, std::string* error)
    {
        GLuint name = gl.CreateShader(type);
        const char* source = text.c_str();
        const GLint length = static_cast<GLint>(text.size());
        gl.ShaderSource(name, 1, &source, &length);
        gl.CompileShader(name);
        GLint ok = 0;
        gl.GetShaderiv(name, GL_COMPILE_STATUS, &ok);
        if (!ok) {
            GLint logLength = 0;
            gl.GetShaderiv(name, GL_INFO_LOG_LENGTH, &logLength);
            // A driver may report a log length of 0; one character keeps the string valid to write
            // to. Taking it back through c_str() cuts it at the first zero byte, so the terminator
            // does not end up in the message.
            std::string log(static_cast<size_t>(std::max(logLength, 1)), '\0');
            gl.GetShaderInfoLog(name, logLength, nullptr, log.data());
            if (error)
                *error = log.c_str();
            gl.DeleteShader(name);
            return 0;
        }
        return name;
    }

    bool BindTargets(GLThreadContext* c, const GfxState& state);
    ProgramInfo* UseProgram(GLThreadContext* c, const GfxState& state, bool preTransformed);
    void ApplyRaster(GLThreadContext* c, const GfxState& state);
    void ApplyTextures(GLThreadContext* c, const GfxState& state);
    void UploadConstants(const GfxState& state, ProgramInfo& p, GfxFrameStats* stats);
    bool ApplyVertexInput(GLThreadContext* c, const GfxState& state, const GfxDrawCall& draw,
                          bool* preTransformed);

    GfxDevice* m_Device;
    SDL_Window* m_Window;
    bool m_OwnWindow = false;
    bool m_VideoStarted = false;
    // Where the main context stays while a worker has the real window; null until the first loan.
    SDL_Window* m_Parking = nullptr;
    GLThreadContext* m_Main = nullptr;
    // The context whose Present reaches the window. It is the main one unless LendWindow has given
    // the window away.
    GLThreadContext* m_WindowHolder = nullptr;
    std::set<GLThreadContext*> m_Contexts;
    std::vector<PendingDelete> m_Deletes;
    // Pixel programs made from texture stage settings, by the key of those settings. The shaders
    // are shared, so one table serves all contexts, while each context links its own programs from
    // them.
    std::map<std::string, GLuint> m_StageShaders;
    std::map<std::string, uint64_t> m_StageShaderKeys; // stage program key -> pseudo serial
    GLuint m_FixedVertexShader = 0;
    // Stage programs have no shader object and so no serial. Numbers from 2^62 up stand in for
    // one, so that they do not meet the serials of real pixel shaders in the Programs keys.
    uint64_t m_NextPseudoSerial = 1ull << 62;
    bool m_ReportedIncomplete = false;
};

// Attaches the render target and depth surface of the state, if they are not attached already, and
// returns whether they can be drawn into. False without a render target; Draw and Clear then do
// nothing.
bool OpenGLBackend::BindTargets(GLThreadContext* c, const GfxState& state)
{
    GfxSurface* rt = state.RenderTarget;
    GfxSurface* ds = state.DepthStencil;
    if (!rt)
        return false;
    // The level sits in the low 5 bits, which leaves room for levels 0 to 31: level 2 of the
    // texture with serial 7 gives 7 * 32 + 2 = 226. This tells two levels of one texture apart,
    // and relies on textures and surfaces not sharing serials.
    const uint64_t colourSerial = rt->GetTexture() ? (rt->GetTexture()->Serial << 5) | rt->GetLevel() : rt->Serial << 5;
    const uint64_t depthSerial = ds ? ds->Serial : 0;
    // Whatever binds another framebuffer for drawing clears the serials.
    if (c->ColourSerial == colourSerial && c->DepthSerial == depthSerial)
        return c->FramebufferComplete;
    gl.BindFramebuffer(GL_FRAMEBUFFER, c->Framebuffer);
    if (rt->GetTexture())
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, rt->GetTexture()->BackendName,
                                static_cast<GLint>(rt->GetLevel()));
    else
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, rt->BackendName);
    // Clears depth and stencil together first. Otherwise the stencil part of an earlier D24S8
    // surface would stay attached beside a new surface that has depth only.
    gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, 0);
    if (ds) {
        const GLenum attachment =
            ds->Desc().Format == kFmtD24S8 ? GL_DEPTH_STENCIL_ATTACHMENT : GL_DEPTH_ATTACHMENT;
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, attachment, GL_RENDERBUFFER, ds->BackendName);
    }
    gl.DrawBuffer(GL_COLOR_ATTACHMENT0);
    c->ColourSerial = colourSerial;
    c->DepthSerial = depthSerial;
    // The check is costly in some drivers, so its answer is kept with the serials and returned
    // while the same targets stay attached. A bad pair is reported only once.
    c->FramebufferComplete = gl.CheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!c->FramebufferComplete && !m_ReportedIncomplete) {
        m_ReportedIncomplete = true;
        PlatDebugOutput("graphics: render target and depth surface cannot be drawn into together\n");
    }
    return c->FramebufferComplete;
}

// Finds or links the program for the state's shaders in this context and makes it the current one.
// Null means that the pair does not link, and the draw is left out.
ProgramInfo* OpenGLBackend::UseProgram(GLThreadContext* c, const GfxState& state, bool preTransformed)
{
    uint64_t vertexSerial, pixelSerial;
    GLuint vertexName, pixelName;
    std::string error;
    // Positions that come already transformed pass by the vertex shader and take the fixed
    // program, which has serial 0 in the keys.
    if (state.VertexShader && !preTransformed) {
        vertexSerial = state.VertexShader->Serial;
        vertexName = state.VertexShader->BackendName;
    } else {
        if (!m_FixedVertexShader)
            m_FixedVertexShader =
                Compile(GL_VERTEX_SHADER, GfxVertexProgramText(GfxFixedVertexProgramBody(), 1), &error);
        vertexSerial = 0;
        vertexName = m_FixedVertexShader;
    }
    if (state.PixelShader) {
        pixelSerial = state.PixelShader->Serial;
        pixelName = state.PixelShader->BackendName;
    } else {
        // Without a pixel shader the texture stage settings decide. The key sums them up, so the
        // program's text is built and compiled only the first time a combination comes up.
        const std::string key = GfxStageProgramKey(state);
        auto it = m_StageShaders.find(key);
        if (it == m_StageShaders.end()) {
            GLuint name = Compile(GL_FRAGMENT_SHADER, GfxPixelProgramText(GfxStageProgramBody(state), 1), &error);
            it = m_StageShaders.emplace(key, name).first;
            m_StageShaderKeys[key] = m_NextPseudoSerial++;
        }
        pixelSerial = m_StageShaderKeys[key];
        pixelName = it->second;
    }
    // A program that does not compile here is one of the layer's own (the
    // fixed vertex program or one made of the texture stages): a programming
    // error, which ends the program.
    if (!vertexName || !pixelName)
        EndForBrokenProgram(error);
    auto key = std::make_pair(vertexSerial, pixelSerial);
    auto it = c->Programs.find(key);
    if (it == c->Programs.end()) {
        ProgramInfo info;
        info.Name = gl.CreateProgram();
        gl.AttachShader(info.Name, vertexName);
        gl.AttachShader(info.Name, pixelName);
        gl.LinkProgram(info.Name);
        GLint ok = 0;
        gl.GetProgramiv(info.Name, GL_LINK_STATUS, &ok);
        // Once linked, the program no longer needs its shaders. Detaching them lets a shader
        // deleted later go at once instead of living on with each program.
        gl.DetachShader(info.Name, vertexName);
        gl.DetachShader(info.Name, pixelName);
        if (!ok) {
            char log[2048] = {};
            gl.GetProgramInfoLog(info.Name, sizeof log - 1, nullptr, log);
            PlatDebugOutput("graphics: programs do not link: ");
            PlatDebugOutput(log);
            PlatDebugOutput("\n");
            gl.DeleteProgram(info.Name);
            // The failed pair is stored with name 0 as well, so later draws find it and stop at
            // once instead of linking and reporting it again.
            info.Name = 0;
        } else {
            if (gl.GetUniformLocation(info.Name, "vc") >= 0) {
                // A shader's array has the length CreateShader settled on; the fixed program was
                // built with a single register. -2 in the table leaves each location to be asked
                // for at its first upload.
                info.VertexRegisters =
                    vertexSerial != 0 && state.VertexShader ? state.VertexShader->ConstantRegisters : 1;
                info.VertexLocations.assign(info.VertexRegisters, -2);
            }
            if (gl.GetUniformLocation(info.Name, "pc") >= 0) {
                info.PixelRegisters = state.PixelShader ? state.PixelShader->ConstantRegisters : 1;
                info.PixelLocations.assign(info.PixelRegisters, -2);
            }
            // glUniform calls work on the program in use, so it is made current here, and
            // c->Program has to follow.
            gl.UseProgram(info.Name);
            c->Program = info.Name;
            // Sampler uniform s0 reads unit 0, s1 unit 1 and so on, matching how ApplyTextures
            // binds stage i to unit i. The pairing does not change, so it is set once after
            // linking.
            for (int i = 0; i < 8; ++i) {
                // Appended: a literal + std::to_string draws a wrong
                // -Wrestrict warning from GCC 12 in optimised builds.
                std::string name = "s";
                name += std::to_string(i);
                const GLint loc = gl.GetUniformLocation(info.Name, name.c_str());
                if (loc >= 0)
                    gl.Uniform1i(loc, i);
            }
            info.PixelAdjust = gl.GetUniformLocation(info.Name, "dv_PixelAdjust");
            info.PointSize = gl.GetUniformLocation(info.Name, "dv_PointSize");
            info.Viewport = gl.GetUniformLocation(info.Name, "dv_Viewport");
            info.AlphaTest = gl.GetUniformLocation(info.Name, "dv_AlphaTest");
            info.FogColour = gl.GetUniformLocation(info.Name, "dv_FogColour");
            info.FogEnable = gl.GetUniformLocation(info.Name, "dv_FogEnable");
            info.TextureFactor = gl.GetUniformLocation(info.Name, "dv_TextureFactor");
            info.StageConstant = gl.GetUniformLocation(info.Name, "dv_StageConstant");
            info.PointSprite = gl.GetUniformLocation(info.Name, "dv_PointSprite");
        }
        it = c->Programs.emplace(key, info).first;
    }
    // Entries of a std::map keep their address when others are added, so the pointer stays good
    // for the rest of the draw.
    ProgramInfo* p = &it->second;
    if (!p->Name)
        return nullptr;
    if (c->Program != p->Name) {
        gl.UseProgram(p->Name);
        c->Program = p->Name;
    }
    return p;
}

// Translates the render states into a RasterState, compares it with what the context was last
// given and sends only the groups that differ. After anything else has changed this state,
// RasterValid must be false, or the comparison would hide the difference.
void OpenGLBackend::ApplyRaster(GLThreadContext* c, const GfxState& state)
{
    const auto& rs = state.RenderStates;
    RasterState r;
    r.Blend = rs[kRsAlphaBlendEnable] ? 1 : 0;
    if (r.Blend) {
        r.SrcColour = rs[kRsSrcBlend];
        r.DstColour = rs[kRsDestBlend];
        r.OpColour = rs[kRsBlendOp];
        if (rs[kRsSeparateAlphaBlendEnable]) {
            r.SrcAlpha = rs[kRsSrcBlendAlpha];
            r.DstAlpha = rs[kRsDestBlendAlpha];
            r.OpAlpha = rs[kRsBlendOpAlpha];
        } else {
            // Without separate alpha blending the alpha channel follows the colour states, so both
            // halves can be sent by the same calls.
            r.SrcAlpha = r.SrcColour;
            r.DstAlpha = r.DstColour;
            r.OpAlpha = r.OpColour;
        }
        r.BlendFactor = rs[kRsBlendFactor];
    }
    const bool depth = state.DepthStencil != nullptr;
    // Depth test and writing need a depth surface, and writing counts only while the test is on.
    r.DepthTest = depth && rs[kRsZEnable] ? 1 : 0;
    r.DepthWrite = depth && rs[kRsZEnable] && rs[kRsZWriteEnable] ? 1 : 0;
    r.DepthFunc = rs[kRsZFunc];
    r.Cull = rs[kRsCullMode];
    r.Fill = rs[kRsFillMode];
    r.ColourMask = rs[kRsColorWriteEnable] & 0xF;
    // D24S8 is the only format here with stencil bits, so the test stays off with other depth
    // surfaces.
    const bool stencil = depth && state.DepthStencil->Desc().Format == kFmtD24S8 && rs[kRsStencilEnable];
    r.Stencil = stencil ? 1 : 0;
    if (stencil) {
        const bool twoSided = rs[kRsTwoSidedStencilMode] != 0;
        r.StencilFrontFunc = rs[kRsStencilFunc];
        // With one-sided stencil the front settings apply to both faces. The counter-clockwise
        // states belong to OpenGL's back faces, as the rows are turned.
        r.StencilBackFunc = twoSided ? rs[kRsCcwStencilFunc] : rs[kRsStencilFunc];
        r.StencilRef = rs[kRsStencilRef];
        r.StencilMask = rs[kRsStencilMask];
        r.StencilWriteMask = rs[kRsStencilWriteMask];
        r.FrontFail = rs[kRsStencilFail];
        r.FrontZFail = rs[kRsStencilZFail];
        r.FrontPass = rs[kRsStencilPass];
        r.BackFail = twoSided ? rs[kRsCcwStencilFail] : r.FrontFail;
        r.BackZFail = twoSided ? rs[kRsCcwStencilZFail] : r.FrontZFail;
        r.BackPass = twoSided ? rs[kRsCcwStencilPass] : r.FrontPass;
    }
    r.Scissor = rs[kRsScissorTestEnable] ? 1 : 0;
    if (r.Scissor)
        r.ScissorRect = state.Scissor;
    r.Multisample = rs[kRsMultisampleAntialias] ? 1 : 0;
    r.SlopeBias = AsFloat(rs[kRsSlopeScaleDepthBias]);
    r.DepthBias = AsFloat(rs[kRsDepthBias]);
    r.Viewport = state.Viewport;
    if (c->RasterValid && r == c->Raster)
        return;
    // This refers to the remembered state itself, so c->Raster may be overwritten only after the
    // last comparison below.
    const RasterState& o = c->Raster;
    const bool all = !c->RasterValid;
    if (all || r.Blend != o.Blend || r.SrcColour != o.SrcColour || r.DstColour != o.DstColour ||
        r.SrcAlpha != o.SrcAlpha || r.DstAlpha != o.DstAlpha || r.OpColour != o.OpColour || r.OpAlpha != o.OpAlpha ||
        r.BlendFactor != o.BlendFactor) {
        if (r.Blend) {
            gl.Enable(GL_BLEND);
            // The two "both" source factors fix the destination factor too, and whatever the state
            // says for the destination is then ignored.
            auto factors = [](uint32_t src, uint32_t dst, GLenum* s, GLenum* d) {
                if (src == kBlendBothSrcAlpha) {
                    *s = GL_SRC_ALPHA;
                    *d = GL_ONE_MINUS_SRC_ALPHA;
                } else if (src == kBlendBothInvSrcAlpha) {
                    *s = GL_ONE_MINUS_SRC_ALPHA;
                    *d = GL_SRC_ALPHA;
                } else {
                    *s = BlendFactor(src);
                    *d = BlendFactor(dst);
                }
            };
            GLenum sc, dc, sa, da;
            factors(r.SrcColour, r.DstColour, &sc, &dc);
            factors(r.SrcAlpha, r.DstAlpha, &sa, &da);
            gl.BlendFuncSeparate(sc, dc, sa, da);
            gl.BlendEquationSeparate(BlendEquation(r.OpColour), BlendEquation(r.OpAlpha));
            const uint32_t f = r.BlendFactor;
            gl.BlendColor(((f >> 16) & 255) / 255.0f, ((f >> 8) & 255) / 255.0f, (f & 255) / 255.0f,
                          (f >> 24) / 255.0f);
        } else {
            gl.Disable(GL_BLEND);
        }
    }
    if (all || r.DepthTest != o.DepthTest || r.DepthWrite != o.DepthWrite || r.DepthFunc != o.DepthFunc) {
        if (r.DepthTest) {
            gl.Enable(GL_DEPTH_TEST);
            gl.DepthFunc(Compare(r.DepthFunc));
        } else {
            gl.Disable(GL_DEPTH_TEST);
        }
        // Writing has its own switch in OpenGL and is set even when the test is off, so that the
        // mask always matches the record.
        gl.DepthMask(r.DepthWrite ? GL_TRUE : GL_FALSE);
    }
    if (all || r.Cull != o.Cull) {
        // With rows turned, the device's clockwise faces are OpenGL's
        // counter-clockwise (front) ones.
        if (r.Cull == kCullCw) {
            gl.Enable(GL_CULL_FACE);
            gl.CullFace(GL_FRONT);
        } else if (r.Cull == kCullCcw) {
            gl.Enable(GL_CULL_FACE);
            gl.CullFace(GL_BACK);
        } else {
            gl.Disable(GL_CULL_FACE);
        }
    }
    if (all || r.Fill != o.Fill)
        gl.PolygonMode(GL_FRONT_AND_BACK, r.Fill == kFillWireframe ? GL_LINE : r.Fill == kFillPoint ? GL_POINT : GL_FILL);
    if (all || r.ColourMask != o.ColourMask)
        gl.ColorMask((r.ColourMask & 1) != 0, (r.ColourMask & 2) != 0, (r.ColourMask & 4) != 0,
                     (r.ColourMask & 8) != 0);
    if (all || std::memcmp(&r.Stencil, &o.Stencil, sizeof(uint32_t) * 12) != 0) {
        if (r.Stencil) {
            gl.Enable(GL_STENCIL_TEST);
            gl.StencilFuncSeparate(GL_FRONT, Compare(r.StencilFrontFunc), static_cast<GLint>(r.StencilRef),
                                   r.StencilMask);
            gl.StencilFuncSeparate(GL_BACK, Compare(r.StencilBackFunc), static_cast<GLint>(r.StencilRef),
                                   r.StencilMask);
            gl.StencilOpSeparate(GL_FRONT, StencilOp(r.FrontFail), StencilOp(r.FrontZFail), StencilOp(r.FrontPass));
            gl.StencilOpSeparate(GL_BACK, StencilOp(r.BackFail), StencilOp(r.BackZFail), StencilOp(r.BackPass));
            gl.StencilMaskSeparate(GL_FRONT_AND_BACK, r.StencilWriteMask);
        } else {
            gl.Disable(GL_STENCIL_TEST);
        }
    }
    if (all || r.Scissor != o.Scissor || std::memcmp(&r.ScissorRect, &o.ScissorRect, sizeof r.ScissorRect) != 0) {
        if (r.Scissor) {
            gl.Enable(GL_SCISSOR_TEST);
            // OpenGL refuses negative sizes, so a rectangle with its sides crossed becomes an
            // empty one, and nothing is drawn.
            gl.Scissor(r.ScissorRect.Left, r.ScissorRect.Top, std::max(0, r.ScissorRect.Right - r.ScissorRect.Left),
                       std::max(0, r.ScissorRect.Bottom - r.ScissorRect.Top));
        } else {
            gl.Disable(GL_SCISSOR_TEST);
        }
    }
    if (all || r.Multisample != o.Multisample) {
        if (r.Multisample)
            gl.Enable(GL_MULTISAMPLE);
        else
            gl.Disable(GL_MULTISAMPLE);
    }
    if (all || r.SlopeBias != o.SlopeBias || r.DepthBias != o.DepthBias) {
        if (r.SlopeBias != 0.0f || r.DepthBias != 0.0f) {
            gl.Enable(GL_POLYGON_OFFSET_FILL);
            // The device gives the bias as a part of the depth range, OpenGL counts in smallest
            // depth steps. The factor is 2^24 - 1, for 24 bits of depth: a bias of 0.0001 becomes
            // about 1,678 steps.
            gl.PolygonOffset(r.SlopeBias, r.DepthBias * 16777215.0f);
        } else {
            gl.Disable(GL_POLYGON_OFFSET_FILL);
        }
    }
    if (all || std::memcmp(&r.Viewport, &o.Viewport, sizeof r.Viewport) != 0) {
        // The viewport goes in without turning its Y, because pictures are stored top row first
        // and the device's distance from the top is the row number OpenGL counts.
        gl.Viewport(static_cast<GLint>(r.Viewport.X), static_cast<GLint>(r.Viewport.Y),
                    static_cast<GLsizei>(r.Viewport.Width), static_cast<GLsizei>(r.Viewport.Height));
        gl.DepthRange(r.Viewport.MinZ, r.Viewport.MaxZ);
    }
    c->Raster = r;
    c->RasterValid = true;
}

// Binds each stage's texture and brings its sampler up to date, in both cases only where something
// changed. A stage without a texture leaves its sampler as it is, so the settings are compared
// again when a texture comes back.
void OpenGLBackend::ApplyTextures(GLThreadContext* c, const GfxState& state)
{
    for (uint32_t i = 0; i < kGfxStageCount; ++i) {
        GfxTexture* t = state.Textures[i];
        const uint64_t serial = t ? t->Serial : 0;
        if (c->BoundTexture[i] != serial) {
            gl.ActiveTexture(GL_TEXTURE0 + i);
            gl.BindTexture(GL_TEXTURE_2D, t ? t->BackendName : 0);
            c->BoundTexture[i] = serial;
        }
        if (!t)
            continue;
        const auto& s = state.SamplerStates[i];
        SamplerKey k{s[kSampAddressU], s[kSampAddressV], s[kSampMagFilter], s[kSampMinFilter], s[kSampMipFilter],
                     s[kSampBorderColor], s[kSampMipMapLodBias], s[kSampMaxMipLevel]};
        if (c->SamplerValid[i] && k == c->SamplerKeys[i])
            continue;
        const GLuint sampler = c->Samplers[i];
        gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_S, static_cast<GLint>(Address(k.AddressU)));
        gl.SamplerParameteri(sampler, GL_TEXTURE_WRAP_T, static_cast<GLint>(Address(k.AddressV)));
        // Filters from linear upwards count as linear, so the anisotropic kinds are drawn with
        // plain linear filtering. This relies on the order of the filter values.
        const bool magLinear = k.Mag >= kFilterLinear, minLinear = k.Min >= kFilterLinear;
        gl.SamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, magLinear ? GL_LINEAR : GL_NEAREST);
        GLenum min;
        // OpenGL packs the filter within a level and the choice between levels into one value.
        // Without a mip filter only the first level is read.
        if (k.Mip == kFilterNone)
            min = minLinear ? GL_LINEAR : GL_NEAREST;
        else if (k.Mip == kFilterPoint)
            min = minLinear ? GL_LINEAR_MIPMAP_NEAREST : GL_NEAREST_MIPMAP_NEAREST;
        else
            min = minLinear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_LINEAR;
        gl.SamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(min));
        const float border[4] = {((k.Border >> 16) & 255) / 255.0f, ((k.Border >> 8) & 255) / 255.0f,
                                 (k.Border & 255) / 255.0f, (k.Border >> 24) / 255.0f};
        gl.SamplerParameterfv(sampler, GL_TEXTURE_BORDER_COLOR, border);
        gl.SamplerParameterf(sampler, GL_TEXTURE_LOD_BIAS, AsFloat(k.Bias));
        // The device's "max" level is the largest picture it may use, which is the lowest level
        // number. A value of 2 therefore becomes a minimum of 2, and levels 0 and 1 are not read.
        gl.SamplerParameterf(sampler, GL_TEXTURE_MIN_LOD, static_cast<float>(k.MaxLevel));
        c->SamplerKeys[i] = k;
        c->SamplerValid[i] = true;
    }
}

// Points the context's vertex array at the buffers of this draw and tells through preTransformed
// whether positions are already in screen space. Returns false, and the draw is left out, when
// there is no layout or no position in it that can be read.
bool OpenGLBackend::ApplyVertexInput(GLThreadContext* c, const GfxState& state, const GfxDrawCall& draw,
                                     bool* preTransformed)
{
    VertexInputKey key;
    if (state.Declaration)
        key.Layout = state.Declaration->Serial;
    else if (state.Fvf)
        key.Layout = state.Fvf | (1ull << 63);
    else
        return false;
    if (draw.UpData) {
        key.UpStride = draw.UpStride;
        const size_t bytes = static_cast<size_t>(draw.UpStride) * GfxVertexCount(draw.Type, draw.PrimitiveCount);
        // The vertices are sent before the comparison below, since their contents can be new while
        // the layout is the same. The buffer keeps its name, so pointers set up earlier stay good
        // for the new data.
        gl.BindBuffer(GL_ARRAY_BUFFER, c->StreamBuffer);
        gl.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), draw.UpData, GL_STREAM_DRAW);
    } else {
        for (uint32_t i = 0; i < kGfxStreamCount; ++i) {
            const GfxState::Stream& st = state.Streams[i];
            key.StreamSerial[i] = st.Buffer && st.Buffer->BackendName ? st.Buffer->Serial : 0;
            key.StreamOffset[i] = st.Offset;
            key.StreamStride[i] = st.Stride;
        }
    }
    // The same layout from the same buffers: the vertex array has it already.
    if (c->InputValid && key == c->Input) {
        *preTransformed = c->InputPreTransformed;
        return c->InputHasPosition;
    }

    std::vector<GfxVertexElement> fromFvf;
    const std::vector<GfxVertexElement>* elements;
    if (state.Declaration) {
        elements = &state.Declaration->Elements();
    } else {
        fromFvf = ElementsOfFvf(state.Fvf);
        elements = &fromFvf;
    }
    *preTransformed = false;
    bool used[16] = {};
    for (const GfxVertexElement& e : *elements) {
        const int loc = AttributeLocation(e.Usage, e.UsageIndex);
        // Where two elements aim at one location the first usable one wins. used is set only after
        // a pointer was really given, so an element that is skipped leaves the location to a later
        // one.
        if (loc < 0 || used[loc])
            continue;
        if (e.Usage == kUsagePositionT)
            *preTransformed = true;
        GLuint buffer;
        size_t offset;
        GLsizei stride;
        if (draw.UpData) {
            // Vertices from memory form a single stream, so elements of other streams have no data
            // and fall back to the constant values.
            if (e.Stream != 0)
                continue;
            buffer = c->StreamBuffer;
            offset = e.Offset;
            stride = static_cast<GLsizei>(draw.UpStride);
        } else {
            const GfxState::Stream& s = state.Streams[e.Stream];
            if (!s.Buffer || !s.Buffer->BackendName)
                continue;
            buffer = s.Buffer->BackendName;
            offset = static_cast<size_t>(s.Offset) + e.Offset;
            stride = static_cast<GLsizei>(s.Stride);
        }
        // glVertexAttribPointer takes the buffer bound at the time of the call, so the bind has to
        // come first for each element. The pointer argument is then an offset in bytes into that
        // buffer.
        gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
        const void* pointer = reinterpret_cast<const void*>(offset);
        const GLuint index = static_cast<GLuint>(loc);
        switch (e.Type) {
        case kDeclFloat1:
        case kDeclFloat2:
        case kDeclFloat3:
        case kDeclFloat4:
            // The float types follow each other in value, so the difference gives the component
            // count: kDeclFloat3 gives 3.
            gl.VertexAttribPointer(index, e.Type - kDeclFloat1 + 1, GL_FLOAT, GL_FALSE, stride, pointer);
            break;
        case kDeclColor:
            // A packed ARGB colour lies in memory as blue, green, red, alpha; GL_BGRA puts the
            // bytes in order, and the normalising turns 255 into 1.0.
            gl.VertexAttribPointer(index, GL_BGRA, GL_UNSIGNED_BYTE, GL_TRUE, stride, pointer);
            break;
        case kDeclUByte4:
            gl.VertexAttribPointer(index, 4, GL_UNSIGNED_BYTE, GL_FALSE, stride, pointer);
            break;
        case kDeclUByte4N:
            gl.VertexAttribPointer(index, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, pointer);
            break;
        case kDeclShort2:
            gl.VertexAttribPointer(index, 2, GL_SHORT, GL_FALSE, stride, pointer);
            break;
        case kDeclShort4:
            gl.VertexAttribPointer(index, 4, GL_SHORT, GL_FALSE, stride, pointer);
            break;
        default:
            continue;
        }
        used[loc] = true;
    }
    uint32_t enabled = 0;
    // A layout with position, first colour and first texture set uses locations 0, 2 and 4, which
    // gives 1 + 4 + 16 = 21. Only bits that differ from the last mask lead to a call below.
    for (GLuint i = 0; i < 16; ++i)
        enabled |= used[i] ? 1u << i : 0u;
    for (GLuint i = 0; i < 16; ++i) {
        const uint32_t bit = 1u << i;
        if ((enabled & bit) == (c->EnabledAttributes & bit))
            continue;
        if (enabled & bit)
            gl.EnableVertexAttribArray(i);
        else
            gl.DisableVertexAttribArray(i);
    }
    c->EnabledAttributes = enabled;
    c->Input = key;
    c->InputValid = true;
    c->InputPreTransformed = *preTransformed;
    // Kept with the key, so that a repeated layout gives the same answers without walking its
    // elements, also when the answer is no.
    c->InputHasPosition = used[0];
    return used[0];
}

// Gives the program the constant registers that changed since it last drew. Sync picks the runs
// and calls back for each with begin and end, the end not included.
void OpenGLBackend::UploadConstants(const GfxState& state, ProgramInfo& p, GfxFrameStats* stats)
{
    // The program is in use: its uniforms are set directly.
    auto upload = [&](GfxConstantUpload& given, uint32_t registers, const uint64_t* stamps, uint32_t dirtyBegin,
                      uint32_t dirtyEnd, const float* file, std::vector<GLint>& locations, const char* name) {
        given.Sync(stamps, registers, state.DrawSerial, dirtyBegin, dirtyEnd, [&](uint32_t begin, uint32_t end) {
            GLint& at = locations[begin];
            // The location is asked for by name, such as vc[4], only when a run first starts at
            // that register, and then kept.
            if (at == -2) {
                std::string element = name;
                element += '[';
                element += std::to_string(begin);
                element += ']';
                at = gl.GetUniformLocation(p.Name, element.c_str());
            }
            // Registers past the last one the program uses are dropped by
            // the driver; a run that starts there has nothing to give.
            if (at < 0)
                return;
            // A register is four floats, 16 bytes. A run from 4 up to 10 sends 6 registers from
            // float 16 on and counts 96 bytes.
            gl.Uniform4fv(at, static_cast<GLsizei>(end - begin), file + begin * 4);
            ++stats->ConstantUploads;
            stats->ConstantBytes += (end - begin) * 16u;
        });
    };
    upload(p.VertexUpload, p.VertexRegisters, state.VertexConstantStamps.data(), state.VertexDirtyBegin,
           state.VertexDirtyEnd, state.VertexConstants.data()->data(), p.VertexLocations, "vc");
    upload(p.PixelUpload, p.PixelRegisters, state.PixelConstantStamps.data(), state.PixelDirtyBegin,
           state.PixelDirtyEnd, state.PixelConstants.data()->data(), p.PixelLocations, "pc");
}

// Makes one draw call, or nothing when the targets, the vertex layout, the program or the index
// buffer cannot be used. The vertex input comes before the program, because it finds out whether
// positions are transformed, and the program before the uniforms, which go to the one in use.
void OpenGLBackend::Draw(const GfxState& state, const GfxDrawCall& draw, GfxFrameStats* stats)
{
    GLThreadContext* c = Current();
    if (!c)
        return;
    if (!BindTargets(c, state))
        return;
    bool preTransformed = false;
    if (!ApplyVertexInput(c, state, draw, &preTransformed))
        return;
    ProgramInfo* p = UseProgram(c, state, preTransformed);
    if (!p)
        return;
    UploadConstants(state, *p, stats);

    const auto& rs = state.RenderStates;
    // Clip space is 2 wide across the viewport, so 1 / width is half a pixel there: 640 gives
    // 0.0015625. An empty viewport gives 0 instead of a division by zero.
    const float adjust[2] = {state.Viewport.Width ? 1.0f / static_cast<float>(state.Viewport.Width) : 0.0f,
                             state.Viewport.Height ? 1.0f / static_cast<float>(state.Viewport.Height) : 0.0f};
    if (p->PixelAdjust >= 0 && std::memcmp(adjust, p->LastPixelAdjust, sizeof adjust) != 0) {
        gl.Uniform2fv(p->PixelAdjust, 1, adjust);
        std::memcpy(p->LastPixelAdjust, adjust, sizeof adjust);
    }
    // The upper limit is raised to the lower one if it is below it, so that the range stays in
    // order: a minimum of 4 with a maximum of 1 gives 4 and 4.
    const float point[3] = {AsFloat(rs[kRsPointSize]), AsFloat(rs[kRsPointSizeMin]),
                            std::max(AsFloat(rs[kRsPointSizeMin]), AsFloat(rs[kRsPointSizeMax]))};
    if (p->PointSize >= 0 && std::memcmp(point, p->LastPointSize, sizeof point) != 0) {
        const float v[4] = {point[0], point[1], point[2], 0.0f};
        gl.Uniform4fv(p->PointSize, 1, v);
        std::memcpy(p->LastPointSize, point, sizeof point);
    }
    // The fixed vertex program serves both kinds of position. The width is 0 unless they come
    // transformed, so changing between the kinds changes the uniform and it is sent again.
    const float viewport[4] = {static_cast<float>(state.Viewport.X), static_cast<float>(state.Viewport.Y),
                               preTransformed ? static_cast<float>(state.Viewport.Width) : 0.0f,
                               static_cast<float>(state.Viewport.Height)};
    if (p->Viewport >= 0 && std::memcmp(viewport, p->LastViewport, sizeof viewport) != 0) {
        gl.Uniform4fv(p->Viewport, 1, viewport);
        std::memcpy(p->LastViewport, viewport, sizeof viewport);
    }
    // OpenGL core has no alpha test, so the pixel program does it. A test that is off becomes the
    // comparison that always passes, which spares a second switch.
    const int alpha[2] = {rs[kRsAlphaTestEnable] ? static_cast<int>(rs[kRsAlphaFunc]) : static_cast<int>(kCmpAlways),
                          static_cast<int>(rs[kRsAlphaRef] & 0xFF)};
    if (p->AlphaTest >= 0 && std::memcmp(alpha, p->LastAlphaTest, sizeof alpha) != 0) {
        gl.Uniform2iv(p->AlphaTest, 1, alpha);
        std::memcpy(p->LastAlphaTest, alpha, sizeof alpha);
    }
    const int fog = rs[kRsFogEnable] ? 1 : 0;
    if (p->FogEnable >= 0 && fog != p->LastFogEnable) {
        gl.Uniform1i(p->FogEnable, fog);
        p->LastFogEnable = fog;
    }
    auto colour4 = [](uint32_t v, float* out) {
        out[0] = ((v >> 16) & 255) / 255.0f;
        out[1] = ((v >> 8) & 255) / 255.0f;
        out[2] = (v & 255) / 255.0f;
        out[3] = (v >> 24) / 255.0f;
    };
    if (p->FogColour >= 0 && rs[kRsFogColor] != p->LastFogColour) {
        float v[4];
        colour4(rs[kRsFogColor], v);
        gl.Uniform4fv(p->FogColour, 1, v);
        p->LastFogColour = rs[kRsFogColor];
    }
    if (p->TextureFactor >= 0 && rs[kRsTextureFactor] != p->LastTextureFactor) {
        float v[4];
        colour4(rs[kRsTextureFactor], v);
        gl.Uniform4fv(p->TextureFactor, 1, v);
        p->LastTextureFactor = rs[kRsTextureFactor];
    }
    if (p->StageConstant >= 0) {
        // All stages' constants are gathered and compared as one block, because the uniform is an
        // array sent with a single call.
        uint32_t constants[kGfxStageCount];
        for (uint32_t i = 0; i < kGfxStageCount; ++i)
            constants[i] = state.StageStates[i][kTssConstant];
        if (!p->StageConstantValid || std::memcmp(constants, p->LastStageConstant, sizeof constants) != 0) {
            float v[kGfxStageCount * 4];
            for (uint32_t i = 0; i < kGfxStageCount; ++i)
                colour4(constants[i], v + i * 4);
            gl.Uniform4fv(p->StageConstant, kGfxStageCount, v);
            std::memcpy(p->LastStageConstant, constants, sizeof constants);
            p->StageConstantValid = true;
        }
    }
    // The sprite state has an effect on point lists only, so it must not reach a program that
    // draws triangles with the state left on.
    const int sprite = rs[kRsPointSpriteEnable] && draw.Type == kPrimPointList ? 1 : 0;
    if (p->PointSprite >= 0 && sprite != p->LastPointSprite) {
        gl.Uniform1i(p->PointSprite, sprite);
        p->LastPointSprite = sprite;
    }
    ApplyRaster(c, state);
    ApplyTextures(c, state);

    const GLenum mode = PrimitiveMode(draw.Type);
    const GLsizei count = static_cast<GLsizei>(GfxVertexCount(draw.Type, draw.PrimitiveCount));
    if (draw.Indexed) {
        GfxIndexBuffer* ib = state.Indices;
        if (!ib || !ib->BackendName)
            return;
        // The binding lives in the context's vertex array and survives changes of the vertex
        // layout, so it is renewed only for another index buffer.
        if (c->BoundIndexSerial != ib->Serial) {
            gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, ib->BackendName);
            c->BoundIndexSerial = ib->Serial;
        }
        const size_t size = ib->GetIndexSize();
        // The start is given in bytes: index 6 of a 16-bit buffer is at byte 12. BaseVertex is
        // added to each index after it is read.
        gl.DrawElementsBaseVertex(mode, count, size == 4 ? GL_UNSIGNED_INT : GL_UNSIGNED_SHORT,
                                  reinterpret_cast<const void*>(static_cast<size_t>(draw.StartIndex) * size),
                                  draw.BaseVertex);
    } else {
        // Vertices from memory were copied to the start of the stream buffer, so those draws begin
        // at 0 whatever StartVertex says.
        gl.DrawArrays(mode, draw.UpData ? 0 : static_cast<GLint>(draw.StartVertex), count);
    }
}

} // namespace

// Makes and starts the backend, or returns null if OpenGL cannot be had; the destructor then
// releases what Start had made. The caller still has to call Init. A window passed in stays the
// caller's, and with a null one the backend makes a hidden window of its own.
std::unique_ptr<GfxBackend> GfxCreateOpenGLBackend(GfxDevice* device, SDL_Window* window,
                                                   const GfxPresentParameters& params)
{
    auto backend = std::make_unique<OpenGLBackend>(device, window);
    if (!backend->Start(params))
        return nullptr;
    return backend;
}
