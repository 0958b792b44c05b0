/*
 * Keeps the list of needed OpenGL functions in one macro, which is expanded once here into the
 * pointer members of a table and once in the loader into the lookups that fill them. Platform code
 * then calls OpenGL through the shared object, as in gl.Clear(...). The order matters: a context
 * has to be current on the calling thread, then GfxLoadGL has to return true, and only then can
 * the pointers be relied on. GfxKeepDriverLoaded stands apart from that path, since it needs no
 * context and leaves the table untouched.
 */
#pragma once
// The OpenGL 3.3 core entry points the graphics layer uses, loaded through
// SDL once a context exists. Only platform sources include this header.
#include <GL/glcorearb.h>

// X stands for a macro the user of the list passes in; it receives the pointer type and the
// function's name without its gl prefix. For the row (PFNGLCLEARPROC, Clear) the loader glues the
// prefix back on, asks SDL for "glClear" and stores the answer in gl.Clear. One new row is
// therefore enough to add a function, but it also becomes a requirement: GfxLoadGL returns false
// where the lookup gives null. The name must match OpenGL's spelling exactly, and the type must
// belong to that name, because the loader's reinterpret_cast accepts a mismatched pair without
// complaint.
#define GFX_GL_FUNCTIONS(X)                                                                                  \
    X(PFNGLGETSTRINGPROC, GetString)                                                                         \
    X(PFNGLGETINTEGERVPROC, GetIntegerv)                                                                     \
    X(PFNGLGETFLOATVPROC, GetFloatv)                                                                         \
    X(PFNGLGETERRORPROC, GetError)                                                                           \
    X(PFNGLENABLEPROC, Enable)                                                                               \
    X(PFNGLDISABLEPROC, Disable)                                                                             \
    X(PFNGLBLENDFUNCSEPARATEPROC, BlendFuncSeparate)                                                         \
    X(PFNGLBLENDEQUATIONSEPARATEPROC, BlendEquationSeparate)                                                 \
    X(PFNGLBLENDCOLORPROC, BlendColor)                                                                       \
    X(PFNGLDEPTHFUNCPROC, DepthFunc)                                                                         \
    X(PFNGLDEPTHMASKPROC, DepthMask)                                                                         \
    X(PFNGLCOLORMASKPROC, ColorMask)                                                                         \
    X(PFNGLCULLFACEPROC, CullFace)                                                                           \
    X(PFNGLFRONTFACEPROC, FrontFace)                                                                         \
    X(PFNGLPOLYGONMODEPROC, PolygonMode)                                                                     \
    X(PFNGLPOLYGONOFFSETPROC, PolygonOffset)                                                                 \
    X(PFNGLSTENCILFUNCSEPARATEPROC, StencilFuncSeparate)                                                     \
    X(PFNGLSTENCILOPSEPARATEPROC, StencilOpSeparate)                                                         \
    X(PFNGLSTENCILMASKSEPARATEPROC, StencilMaskSeparate)                                                     \
    X(PFNGLVIEWPORTPROC, Viewport)                                                                           \
    X(PFNGLSCISSORPROC, Scissor)                                                                             \
    X(PFNGLDEPTHRANGEPROC, DepthRange)                                                                       \
    X(PFNGLCLEARCOLORPROC, ClearColor)                                                                       \
    X(PFNGLCLEARDEPTHPROC, ClearDepth)                                                                       \
    X(PFNGLCLEARSTENCILPROC, ClearStencil)                                                                   \
    X(PFNGLCLEARPROC, Clear)                                                                                 \
    X(PFNGLFLUSHPROC, Flush)                                                                                 \
    X(PFNGLFINISHPROC, Finish)                                                                               \
    X(PFNGLPIXELSTOREIPROC, PixelStorei)                                                                     \
    X(PFNGLREADPIXELSPROC, ReadPixels)                                                                       \
    X(PFNGLREADBUFFERPROC, ReadBuffer)                                                                       \
    X(PFNGLDRAWBUFFERPROC, DrawBuffer)                                                                       \
    X(PFNGLPOINTSIZEPROC, PointSize)                                                                         \
    X(PFNGLLINEWIDTHPROC, LineWidth)                                                                         \
    X(PFNGLGENBUFFERSPROC, GenBuffers)                                                                       \
    X(PFNGLDELETEBUFFERSPROC, DeleteBuffers)                                                                 \
    X(PFNGLBINDBUFFERPROC, BindBuffer)                                                                       \
    X(PFNGLBUFFERDATAPROC, BufferData)                                                                       \
    X(PFNGLBUFFERSUBDATAPROC, BufferSubData)                                                                 \
    X(PFNGLBINDBUFFERBASEPROC, BindBufferBase)                                                               \
    X(PFNGLBINDBUFFERRANGEPROC, BindBufferRange)                                                             \
    X(PFNGLMAPBUFFERRANGEPROC, MapBufferRange)                                                               \
    X(PFNGLUNMAPBUFFERPROC, UnmapBuffer)                                                                     \
    X(PFNGLGENVERTEXARRAYSPROC, GenVertexArrays)                                                             \
    X(PFNGLDELETEVERTEXARRAYSPROC, DeleteVertexArrays)                                                       \
    X(PFNGLBINDVERTEXARRAYPROC, BindVertexArray)                                                             \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, EnableVertexAttribArray)                                             \
    X(PFNGLDISABLEVERTEXATTRIBARRAYPROC, DisableVertexAttribArray)                                           \
    X(PFNGLVERTEXATTRIBPOINTERPROC, VertexAttribPointer)                                                     \
    X(PFNGLVERTEXATTRIB4FPROC, VertexAttrib4f)                                                               \
    X(PFNGLGENTEXTURESPROC, GenTextures)                                                                     \
    X(PFNGLDELETETEXTURESPROC, DeleteTextures)                                                               \
    X(PFNGLBINDTEXTUREPROC, BindTexture)                                                                     \
    X(PFNGLACTIVETEXTUREPROC, ActiveTexture)                                                                 \
    X(PFNGLTEXIMAGE2DPROC, TexImage2D)                                                                       \
    X(PFNGLTEXSUBIMAGE2DPROC, TexSubImage2D)                                                                 \
    X(PFNGLTEXPARAMETERIPROC, TexParameteri)                                                                 \
    X(PFNGLTEXPARAMETERIVPROC, TexParameteriv)                                                               \
    X(PFNGLGETTEXIMAGEPROC, GetTexImage)                                                                     \
    X(PFNGLGENSAMPLERSPROC, GenSamplers)                                                                     \
    X(PFNGLDELETESAMPLERSPROC, DeleteSamplers)                                                               \
    X(PFNGLBINDSAMPLERPROC, BindSampler)                                                                     \
    X(PFNGLSAMPLERPARAMETERIPROC, SamplerParameteri)                                                         \
    X(PFNGLSAMPLERPARAMETERFPROC, SamplerParameterf)                                                         \
    X(PFNGLSAMPLERPARAMETERFVPROC, SamplerParameterfv)                                                       \
    X(PFNGLGENRENDERBUFFERSPROC, GenRenderbuffers)                                                           \
    X(PFNGLDELETERENDERBUFFERSPROC, DeleteRenderbuffers)                                                     \
    X(PFNGLBINDRENDERBUFFERPROC, BindRenderbuffer)                                                           \
    X(PFNGLRENDERBUFFERSTORAGEMULTISAMPLEPROC, RenderbufferStorageMultisample)                               \
    X(PFNGLGETRENDERBUFFERPARAMETERIVPROC, GetRenderbufferParameteriv)                                       \
    X(PFNGLGENFRAMEBUFFERSPROC, GenFramebuffers)                                                             \
    X(PFNGLDELETEFRAMEBUFFERSPROC, DeleteFramebuffers)                                                       \
    X(PFNGLBINDFRAMEBUFFERPROC, BindFramebuffer)                                                             \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, FramebufferTexture2D)                                                   \
    X(PFNGLFRAMEBUFFERRENDERBUFFERPROC, FramebufferRenderbuffer)                                             \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, CheckFramebufferStatus)                                               \
    X(PFNGLBLITFRAMEBUFFERPROC, BlitFramebuffer)                                                             \
    X(PFNGLCREATESHADERPROC, CreateShader)                                                                   \
    X(PFNGLDELETESHADERPROC, DeleteShader)                                                                   \
    X(PFNGLSHADERSOURCEPROC, ShaderSource)                                                                   \
    X(PFNGLCOMPILESHADERPROC, CompileShader)                                                                 \
    X(PFNGLGETSHADERIVPROC, GetShaderiv)                                                                     \
    X(PFNGLGETSHADERINFOLOGPROC, GetShaderInfoLog)                                                           \
    X(PFNGLCREATEPROGRAMPROC, CreateProgram)                                                                 \
    X(PFNGLDELETEPROGRAMPROC, DeleteProgram)                                                                 \
    X(PFNGLATTACHSHADERPROC, AttachShader)                                                                   \
    X(PFNGLDETACHSHADERPROC, DetachShader)                                                                   \
    X(PFNGLLINKPROGRAMPROC, LinkProgram)                                                                     \
    X(PFNGLGETPROGRAMIVPROC, GetProgramiv)                                                                   \
    X(PFNGLGETPROGRAMINFOLOGPROC, GetProgramInfoLog)                                                         \
    X(PFNGLUSEPROGRAMPROC, UseProgram)                                                                       \
    X(PFNGLBINDATTRIBLOCATIONPROC, BindAttribLocation)                                                       \
    X(PFNGLBINDFRAGDATALOCATIONPROC, BindFragDataLocation)                                                   \
    X(PFNGLGETUNIFORMLOCATIONPROC, GetUniformLocation)                                                       \
    X(PFNGLUNIFORM1IPROC, Uniform1i)                                                                         \
    X(PFNGLUNIFORM4FVPROC, Uniform4fv)                                                                       \
    X(PFNGLUNIFORM2FVPROC, Uniform2fv)                                                                       \
    X(PFNGLUNIFORM2IVPROC, Uniform2iv)                                                                       \
    X(PFNGLPOINTPARAMETERIPROC, PointParameteri)                                                             \
    X(PFNGLGETUNIFORMBLOCKINDEXPROC, GetUniformBlockIndex)                                                   \
    X(PFNGLUNIFORMBLOCKBINDINGPROC, UniformBlockBinding)                                                     \
    X(PFNGLDRAWARRAYSPROC, DrawArrays)                                                                       \
    X(PFNGLDRAWELEMENTSBASEVERTEXPROC, DrawElementsBaseVertex)

// The table has one pointer per row of the list, each with the exact signature and calling
// convention that glcorearb.h gives it, so arguments are checked by the compiler as in a direct
// call. The pointers are plain members with no check in front of them: calling one that is still
// null is undefined behaviour and normally crashes. After a failed load the table can be partly
// filled, for instance with Clear set and DrawElementsBaseVertex null, so a single non-null member
// says nothing about the rest. The result of GfxLoadGL is what tells whether the table is
// complete.
struct GfxGLFunctions {
// Takes the same two arguments in the same order as the loader's macro, because both are handed to
// the one list. The semicolon belongs in here, since the rows have no separator between them: the
// row for Flush becomes `PFNGLFLUSHPROC Flush = nullptr;`. The null initialisers are constants, so
// the global table is already all null before constructors of other globals run, and a pointer
// that was not loaded can be told from one that was.
#define GFX_GL_DECLARE(type, name) type name = nullptr;
    // Members come out in the order of the rows. Moving a row changes the layout of the struct but
    // not the meaning of any call, since the loader and the callers reach members by name. Two
    // rows with the same name would declare the same member twice and fail to compile. Within the
    // list, a backslash has to end each line but the last, and a // comment between rows would
    // swallow the rows after it, because lines are joined before comments are removed.
    GFX_GL_FUNCTIONS(GFX_GL_DECLARE)
#undef GFX_GL_DECLARE
};

// The entry points. GfxLoadGL fills them from the context current on the
// calling thread (once; later calls return the first result). False when an
// entry point is missing.
extern GfxGLFunctions gl;
// Call it with the context already current: the first result is final, so a first call that comes
// too early and fails is not tried again when a context appears later. If several threads arrive
// together, one does the lookups and the others wait for it, so none returns while the table is
// half written. One missing function is enough for false, although the others found are still
// stored. The pointers are not looked up again for a second context; calls made there go through
// the ones found with the first.
bool GfxLoadGL();

// Starts SDL's video and loads the OpenGL driver once for the life of the
// process: unloading and reloading it costs time and leaves the driver's own
// allocations without an owner. False when either cannot be done.
bool GfxKeepDriverLoaded();
