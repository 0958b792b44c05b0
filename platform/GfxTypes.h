/*
 * Defines the constants and plain records through which callers describe formats, states, vertex
 * layouts and surfaces to the graphics layer. Enumerators name the raw numbers, while the records
 * and helper functions take plain integers, so a value can come straight from a table or a
 * settings file without a cast, and the compiler does not check that it belongs to the right enum.
 * The count constants give sizes for tables indexed directly by a state number, gaps included.
 * Numbering differs between groups: some are bits to combine, some start at 1 and some at 0, so a
 * zeroed field does not always name a valid choice.
 */
#pragma once
// The numbers and records of the graphics layer. The engine was written
// against a device interface whose constants it stores and passes around as
// raw numbers (formats in the settings file, render state values in tables),
// so the layer keeps those numbers: a format is 21 or 22, a render state 27.
#include <cstdint>

// Declared only, so that code using these records need not include the SDL headers; a pointer is
// all that is needed here.
struct SDL_Window;

using GfxResult = int32_t;
constexpr GfxResult kGfxOk = 0;
// The error codes have their top bit set, so the cast to a signed 32-bit value makes them
// negative. GfxSucceeded and GfxFailed rely on that sign.
constexpr GfxResult kGfxErrDeviceLost = static_cast<int32_t>(0x88760868u);
constexpr GfxResult kGfxErrDeviceNotReset = static_cast<int32_t>(0x88760869u);
constexpr GfxResult kGfxErrNotAvailable = static_cast<int32_t>(0x8876086Au);
constexpr GfxResult kGfxErrInvalidCall = static_cast<int32_t>(0x8876086Cu);
constexpr GfxResult kGfxErrOutOfVideoMemory = static_cast<int32_t>(0x8876017Cu);
constexpr GfxResult kGfxErrFail = static_cast<int32_t>(0x80004005u);
// Tests the sign, not equality with kGfxOk, so a positive result also counts as success.
constexpr bool GfxSucceeded(GfxResult r) { return r >= 0; }
constexpr bool GfxFailed(GfxResult r) { return r < 0; }

// Surface formats.
enum GfxFormat : int32_t {
    // Zero is also the default of the Format fields in the records below, so a record nobody has
    // filled in reads as unknown.
    kFmtUnknown = 0,
    kFmtA8R8G8B8 = 21,
    // Takes 4 bytes a pixel like kFmtA8R8G8B8; the X marks bits that carry no alpha.
    kFmtX8R8G8B8 = 22,
    kFmtR5G6B5 = 23,
    kFmtX1R5G5B5 = 24,
    kFmtA1R5G5B5 = 25,
    kFmtA4R4G4B4 = 26,
    kFmtA8 = 28,
    // The depth formats start here. GfxBytesPerPixel gives 0 for them, so it cannot be used to
    // size a depth surface.
    kFmtD32 = 71,
    kFmtD24S8 = 75,
    kFmtD24X8 = 77,
    kFmtD16 = 80,
    // Index formats are neither colour nor depth: GfxIsColourFormat and GfxIsDepthFormat both
    // return false for them.
    kFmtIndex16 = 101,
    kFmtIndex32 = 102,
};
// Bytes per pixel of a colour format (0 for others).
uint32_t GfxBytesPerPixel(int32_t format);
bool GfxIsDepthFormat(int32_t format);
bool GfxIsColourFormat(int32_t format);

// Pools are plain numbers, not bits: 3 is the scratch pool, not managed and system memory
// together.
enum GfxPool : uint32_t { kPoolDefault = 0, kPoolManaged = 1, kPoolSystemMem = 2, kPoolScratch = 3 };

// Bits that may be combined: a dynamic, write-only resource is 0x208.
enum GfxUsage : uint32_t {
    kUsageRenderTarget = 0x1,
    kUsageDepthStencil = 0x2,
    kUsageWriteOnly = 0x8,
    kUsageDynamic = 0x200,
};

// Bits as well, so test them with a mask rather than by equality.
enum GfxLockFlags : uint32_t {
    kLockReadOnly = 0x10,
    kLockNoSysLock = 0x800,
    kLockNoOverwrite = 0x1000,
    kLockDiscard = 0x2000,
};

// One bit for each buffer: 3 clears colour and depth and leaves the stencil alone.
enum GfxClearFlags : uint32_t { kClearTarget = 1, kClearZBuffer = 2, kClearStencil = 4 };

// GfxVertexCount switches on these values; a new type needs a case there, or its vertex count
// comes out as 0.
enum GfxPrimitiveType : uint32_t {
    kPrimPointList = 1,
    kPrimLineList = 2,
    kPrimLineStrip = 3,
    kPrimTriangleList = 4,
    kPrimTriangleStrip = 5,
    kPrimTriangleFan = 6,
};
// Vertices needed for `count` primitives of a type.
uint32_t GfxVertexCount(uint32_t type, uint32_t count);

// Numbered from 1, while SwapEffect in GfxPresentParameters defaults to 0, so the caller has to
// choose one.
enum GfxSwapEffect : uint32_t { kSwapDiscard = 1, kSwapFlip = 2, kSwapCopy = 3 };
constexpr uint32_t kPresentIntervalOne = 1;
constexpr uint32_t kPresentIntervalImmediate = 0x80000000u;

// Device behaviour flags of creation.
constexpr uint32_t kCreateMultithreaded = 0x4;
constexpr uint32_t kCreateHardwareVertexProcessing = 0x40;

// Render states.
enum GfxRenderState : uint32_t {
    // State numbers are sparse; a table indexed by them has unused entries between the named ones.
    kRsZEnable = 7,
    kRsFillMode = 8,
    kRsShadeMode = 9,
    kRsZWriteEnable = 14,
    kRsAlphaTestEnable = 15,
    kRsLastPixel = 16,
    kRsSrcBlend = 19,
    kRsDestBlend = 20,
    kRsCullMode = 22,
    kRsZFunc = 23,
    kRsAlphaRef = 24,
    kRsAlphaFunc = 25,
    kRsDitherEnable = 26,
    kRsAlphaBlendEnable = 27,
    kRsFogEnable = 28,
    kRsSpecularEnable = 29,
    kRsFogColor = 34,
    kRsFogTableMode = 35,
    kRsFogStart = 36,
    kRsFogEnd = 37,
    kRsFogDensity = 38,
    kRsRangeFogEnable = 48,
    kRsStencilEnable = 52,
    kRsStencilFail = 53,
    kRsStencilZFail = 54,
    kRsStencilPass = 55,
    kRsStencilFunc = 56,
    kRsStencilRef = 57,
    kRsStencilMask = 58,
    kRsStencilWriteMask = 59,
    kRsTextureFactor = 60,
    kRsClipping = 136,
    kRsLighting = 137,
    kRsAmbient = 139,
    kRsFogVertexMode = 140,
    kRsColorVertex = 141,
    kRsPointSize = 154,
    kRsPointSizeMin = 155,
    kRsPointSpriteEnable = 156,
    kRsPointScaleEnable = 157,
    kRsMultisampleAntialias = 161,
    kRsMultisampleMask = 162,
    kRsPointSizeMax = 166,
    kRsColorWriteEnable = 168,
    kRsBlendOp = 171,
    kRsScissorTestEnable = 174,
    kRsSlopeScaleDepthBias = 175,
    kRsTwoSidedStencilMode = 185,
    kRsCcwStencilFail = 186,
    kRsCcwStencilZFail = 187,
    kRsCcwStencilPass = 188,
    kRsCcwStencilFunc = 189,
    kRsBlendFactor = 193,
    kRsDepthBias = 195,
    kRsSeparateAlphaBlendEnable = 206,
    kRsSrcBlendAlpha = 207,
    kRsDestBlendAlpha = 208,
    kRsBlendOpAlpha = 209,
};
// One more than the highest state, kRsBlendOpAlpha (209), so a table of this size can be indexed
// by each state above. Raise it when adding a higher state.
constexpr uint32_t kGfxRenderStateCount = 210;

enum GfxFillMode : uint32_t { kFillPoint = 1, kFillWireframe = 2, kFillSolid = 3 };
enum GfxCull : uint32_t { kCullNone = 1, kCullCw = 2, kCullCcw = 3 };
// The value less one is a set of bits: 1 for less, 2 for equal, 4 for greater. kCmpGreaterEqual is
// 7, and 7 - 1 = 6 = 4 + 2. Renumbering would break that pattern.
enum GfxCmp : uint32_t {
    kCmpNever = 1,
    kCmpLess = 2,
    kCmpEqual = 3,
    kCmpLessEqual = 4,
    kCmpGreater = 5,
    kCmpNotEqual = 6,
    kCmpGreaterEqual = 7,
    kCmpAlways = 8,
};
// Numbered from 1, so a zeroed render state is not kBlendZero.
enum GfxBlend : uint32_t {
    kBlendZero = 1,
    kBlendOne = 2,
    kBlendSrcColor = 3,
    kBlendInvSrcColor = 4,
    kBlendSrcAlpha = 5,
    kBlendInvSrcAlpha = 6,
    kBlendDestAlpha = 7,
    kBlendInvDestAlpha = 8,
    kBlendDestColor = 9,
    kBlendInvDestColor = 10,
    kBlendSrcAlphaSat = 11,
    kBlendBothSrcAlpha = 12,
    kBlendBothInvSrcAlpha = 13,
    kBlendBlendFactor = 14,
    kBlendInvBlendFactor = 15,
};
enum GfxBlendOp : uint32_t {
    kBlendOpAdd = 1,
    kBlendOpSubtract = 2,
    kBlendOpRevSubtract = 3,
    kBlendOpMin = 4,
    kBlendOpMax = 5,
};
enum GfxStencilOp : uint32_t {
    kStencilKeep = 1,
    kStencilZero = 2,
    kStencilReplace = 3,
    // The Sat forms stop at the end of the stencil range; kStencilIncr and kStencilDecr wrap
    // round.
    kStencilIncrSat = 4,
    kStencilDecrSat = 5,
    kStencilInvert = 6,
    kStencilIncr = 7,
    kStencilDecr = 8,
};
// Here 0 is a real choice, no fog, unlike in the blend and compare enums.
enum GfxFogMode : uint32_t { kFogNone = 0, kFogExp = 1, kFogExp2 = 2, kFogLinear = 3 };

// Sampler states.
enum GfxSamplerState : uint32_t {
    kSampAddressU = 1,
    kSampAddressV = 2,
    kSampAddressW = 3,
    kSampBorderColor = 4,
    kSampMagFilter = 5,
    kSampMinFilter = 6,
    kSampMipFilter = 7,
    kSampMipMapLodBias = 8,
    kSampMaxMipLevel = 9,
    kSampMaxAnisotropy = 10,
};
// Larger than the highest sampler state named above (10), so a table of this size has entries 0 to
// 13.
constexpr uint32_t kGfxSamplerStateCount = 14;
enum GfxTextureAddress : uint32_t {
    kAddressWrap = 1,
    kAddressMirror = 2,
    kAddressClamp = 3,
    kAddressBorder = 4,
    kAddressMirrorOnce = 5,
};
enum GfxTextureFilter : uint32_t { kFilterNone = 0, kFilterPoint = 1, kFilterLinear = 2, kFilterAnisotropic = 3 };

// Texture stage states.
enum GfxStageState : uint32_t {
    kTssColorOp = 1,
    kTssColorArg1 = 2,
    kTssColorArg2 = 3,
    kTssAlphaOp = 4,
    kTssAlphaArg1 = 5,
    kTssAlphaArg2 = 6,
    kTssTexCoordIndex = 11,
    kTssTextureTransformFlags = 24,
    kTssColorArg0 = 26,
    kTssAlphaArg0 = 27,
    kTssResultArg = 28,
    kTssConstant = 32,
};
// One more than kTssConstant (32), for tables indexed by the stage state.
constexpr uint32_t kGfxStageStateCount = 33;
// The values have gaps (17, 22 and 23), so a table indexed by operation must allow for them.
enum GfxTextureOp : uint32_t {
    kTopDisable = 1,
    kTopSelectArg1 = 2,
    kTopSelectArg2 = 3,
    kTopModulate = 4,
    kTopModulate2x = 5,
    kTopModulate4x = 6,
    kTopAdd = 7,
    kTopAddSigned = 8,
    kTopAddSigned2x = 9,
    kTopSubtract = 10,
    kTopAddSmooth = 11,
    kTopBlendDiffuseAlpha = 12,
    kTopBlendTextureAlpha = 13,
    kTopBlendFactorAlpha = 14,
    kTopBlendTextureAlphaPm = 15,
    kTopBlendCurrentAlpha = 16,
    kTopModulateAlphaAddColor = 18,
    kTopModulateColorAddAlpha = 19,
    kTopModulateInvAlphaAddColor = 20,
    kTopModulateInvColorAddAlpha = 21,
    kTopDotProduct3 = 24,
    kTopMultiplyAdd = 25,
    kTopLerp = 26,
};
// The low four bits choose the source and the higher bits modify it: 0x12 is the texture
// complemented. Mask with kTaSelectMask before comparing with a source.
enum GfxTextureArg : uint32_t {
    kTaDiffuse = 0,
    kTaCurrent = 1,
    kTaTexture = 2,
    kTaTFactor = 3,
    kTaSpecular = 4,
    kTaTemp = 5,
    kTaConstant = 6,
    kTaSelectMask = 0x0F,
    kTaComplement = 0x10,
    kTaAlphaReplicate = 0x20,
};

// There are more samplers than fixed-function stages, so a sampler index may be too large for a
// stage table.
constexpr uint32_t kGfxSamplerCount = 16;
constexpr uint32_t kGfxStageCount = 8;
constexpr uint32_t kGfxVertexConstantCount = 256;
constexpr uint32_t kGfxPixelConstantCount = 32;
constexpr uint32_t kGfxStreamCount = 4;

// Flexible vertex format bits.
enum GfxFvf : uint32_t {
    kFvfXyz = 0x002,
    kFvfXyzRhw = 0x004,
    // The position is a number within these bits, not a set of flags: 0x006 contains both the
    // kFvfXyz and kFvfXyzRhw bits yet is a layout of its own. Compare the whole masked value.
    kFvfPositionMask = 0x400E,
    kFvfNormal = 0x010,
    kFvfPSize = 0x020,
    kFvfDiffuse = 0x040,
    kFvfSpecular = 0x080,
    // Holds a count, not flags: 0x200 masked and shifted right by kFvfTexCountShift gives 2 sets.
    kFvfTexCountMask = 0xF00,
    // A shift distance, not a format bit; it must match the lowest bit of kFvfTexCountMask.
    kFvfTexCountShift = 8,
    kFvfTex1 = 0x100,
    kFvfTex2 = 0x200,
};
// Size in bytes of one vertex of a flexible vertex format (plain two-float
// texture coordinates).
uint32_t GfxFvfVertexSize(uint32_t fvf);

// Vertex declarations.
enum GfxDeclType : uint8_t {
    kDeclFloat1 = 0,
    kDeclFloat2 = 1,
    kDeclFloat3 = 2,
    kDeclFloat4 = 3,
    kDeclColor = 4, // bytes B, G, R, A, read as a normalised colour
    kDeclUByte4 = 5,
    kDeclShort2 = 6,
    kDeclShort4 = 7,
    kDeclUByte4N = 8,
    kDeclUnused = 17,
};
// Value 8 has no name here, so the usages do not form an unbroken range.
enum GfxDeclUsage : uint8_t {
    kUsagePosition = 0,
    kUsageBlendWeight = 1,
    kUsageBlendIndices = 2,
    kUsageNormal = 3,
    kUsagePSize = 4,
    kUsageTexCoord = 5,
    kUsageTangent = 6,
    kUsageBinormal = 7,
    kUsagePositionT = 9,
    kUsageColor = 10,
    kUsageFog = 11,
};
// One input of a vertex declaration, 8 bytes long. A declaration is an array of these closed by
// kGfxDeclEnd, whose stream 0xFF lies beyond the kGfxStreamCount real ones.
struct GfxVertexElement {
    uint16_t Stream;
    uint16_t Offset;
    uint8_t Type;
    uint8_t Method;
    uint8_t Usage;
    uint8_t UsageIndex;
};
// The element that ends a declaration.
constexpr GfxVertexElement kGfxDeclEnd{0xFF, 0, kDeclUnused, 0, 0, 0};

// A default viewport has no area but already spans the full depth range from 0 to 1.
struct GfxViewport {
    uint32_t X = 0;
    uint32_t Y = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
    float MinZ = 0.0f;
    float MaxZ = 1.0f;
};

// Holds edges, not a size: the width is Right - Left. The coordinates are signed, so an edge may
// be negative.
struct GfxRect {
    int32_t Left = 0;
    int32_t Top = 0;
    int32_t Right = 0;
    int32_t Bottom = 0;
};

// The defaults are placeholders, not a usable setup: no size, no format and full screen.
struct GfxPresentParameters {
    uint32_t BackBufferWidth = 0;
    uint32_t BackBufferHeight = 0;
    int32_t BackBufferFormat = 0;
    uint32_t BackBufferCount = 0;
    int32_t MultiSampleType = 0;
    uint32_t MultiSampleQuality = 0;
    uint32_t SwapEffect = 0;
    // A plain pointer; this record neither owns nor destroys the window.
    SDL_Window* DeviceWindow = nullptr;
    bool Windowed = false;
    bool EnableAutoDepthStencil = false;
    int32_t AutoDepthStencilFormat = 0;
    uint32_t Flags = 0;
    uint32_t FullScreenRefreshRateInHz = 0;
    uint32_t PresentationInterval = 0;
};

struct GfxSurfaceDesc {
    int32_t Format = 0;
    uint32_t Usage = 0;
    uint32_t Pool = 0;
    int32_t MultiSampleType = 0;
    uint32_t MultiSampleQuality = 0;
    uint32_t Width = 0;
    uint32_t Height = 0;
};

struct GfxLockedRect {
    // Bytes from one row to the next. Step rows by this and not by width times pixel size, since
    // rows may be padded.
    int32_t Pitch = 0;
    void* Bits = nullptr;
};
