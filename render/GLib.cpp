#include "render/GLib.h"

#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/ShaderConstantDefaults.h"
#include "render/PackedFiles.h"
#include "render/ShaderArchive.h"

#include <string>

GLib* g_pGLib = nullptr;

GLib::GLib() = default;

GLib::~GLib()
{
    Release();
}

int GLib::Init()
{
    // 1, 2: the simple-geometry effect.
    m_SimpleShaders.Register();
    const uint8_t* text = nullptr;
    uint32_t length = 0;
    if (!FindShaderEntry(GetShaderArchive(), "SimpleShaders.fx", &text, &length) ||
        !m_SimpleShaders.Create(reinterpret_cast<const char*>(text), length)) {
        *GetAppErrorCode() = kSimpleShadersErrorCode;
        return 0;
    }
    // 3: the sprite effect.
    if (!CreateSpriteEffect()) {
        *GetAppErrorCode() = kSpriteEffectErrorCode;
        return 0;
    }
    // 4: the shader sets set their own codes. Their programs and constants go
    // to this device from now on.
    InstallGfxShaderDevice();
    if (!CreateShaders())
        return 0;
    // 5: the weather particles and the light points with their buffers.
    CreateParticleSystems();
    // 6: the renderer. Its passes draw through what it makes, so a failure
    // ends the start-up; a pool that cannot be had has set its own code.
    if (const int result = m_Renderer.Create(); result != 0) {
        TracePrintf("The renderer could not be made (%d).\n", result);
        if (result != Renderer::kCreatePoolFailed)
            *GetAppErrorCode() = kRendererErrorCode;
        return 0;
    }
    // 7: the bitmap fonts; the font set-up stores its own code (15, or 29
    // for a file exception).
    if (!InitBitmapFonts(m_BitmapFonts, &m_FontSink))
        return 0;
    // 8.
    ResetRenderStates();
    // 9: the structure preview's target, with a depth surface of its own.
    m_pPreviewTarget = std::make_unique<CRenderTargetTexture>();
    m_pPreviewTarget->Register();
    if (!m_pPreviewTarget->Create(kFmtA8R8G8B8, false)) {
        TracePrintf("The preview render target could not be made.\n");
        *GetAppErrorCode() = kPreviewTargetErrorCode;
        return 0;
    }
    return 1;
}

void GLib::Release()
{
    ReleaseResourcePackages();
    ReleaseBitmapFonts();
    if (m_pSpriteEffect) {
        m_FontSink.SetEffect(nullptr);
        m_pSpriteEffect->Unregister();
        m_pSpriteEffect.reset();
    }
    ReleaseParticleSystems();
    ReleaseShaders();
    m_SimpleShaders.Unregister();
    if (m_pPreviewTarget) {
        m_pPreviewTarget->Unregister();
        m_pPreviewTarget.reset();
    }
}

int GLib::CreateSpriteEffect()
{
    m_pSpriteEffect = std::make_unique<CEffect2D>();
    m_pSpriteEffect->Register();
    m_FontSink.SetEffect(m_pSpriteEffect.get());
    const uint8_t* text = nullptr;
    uint32_t length = 0;
    if (!FindShaderEntry(GetShaderArchive(), "SpriteShaders.fx", &text, &length))
        return 0;
    std::string errors;
    if (!m_pSpriteEffect->CreateEffect(reinterpret_cast<const char*>(text), length, &errors)) {
        TracePrintf("SpriteShaders.fx: %s\n", errors.c_str());
        return 0;
    }
    return m_pSpriteEffect->Create() ? 1 : 0;
}

int GLib::CreateShaders()
{
    // The sets take their programs from the shader archive; the whole-file
    // pack is only probed.
    CPackedFiles pack;
    pack.Open(CPackedFiles::kShaderPackPath);
    ArchiveProgramSource source;
    const int result = CreateShaderSets(&m_Shaders, &source);
    pack.Close();
    return result;
}

void GLib::ReleaseShaders()
{
    ReleaseShaderSets(&m_Shaders);
}

void GLib::ResetRenderStates()
{
    GfxDevice* device = g_pD3DDevice;
    if (!device)
        return;
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    device->SetVertexShader(nullptr);
    device->SetPixelShader(nullptr);

    device->SetRenderState(kRsAlphaTestEnable, 1);
    device->SetRenderState(kRsAlphaRef, 128);
    device->SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
    device->SetRenderState(kRsAlphaBlendEnable, 1);
    device->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    device->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    device->SetRenderState(kRsZEnable, 1);
    device->SetRenderState(kRsZWriteEnable, 1);
    device->SetRenderState(kRsZFunc, kCmpLessEqual);

    device->SetRenderState(kRsStencilEnable, 0);
    device->SetRenderState(kRsStencilMask, 0xFFFFFFFFu);
    device->SetRenderState(kRsStencilWriteMask, 0xFFFFFFFFu);
    device->SetRenderState(kRsStencilRef, 1);
    device->SetRenderState(kRsStencilFunc, kCmpAlways);
    device->SetRenderState(kRsStencilPass, kStencilDecr);
    device->SetRenderState(kRsStencilZFail, kStencilKeep);
    device->SetRenderState(kRsStencilFail, kStencilKeep);
    device->SetRenderState(kRsTwoSidedStencilMode, 1);

    device->SetRenderState(kRsFillMode, kFillSolid);
    device->SetRenderState(kRsCullMode, kCullCcw);
    device->SetRenderState(kRsColorWriteEnable, 0xF);
    device->SetRenderState(kRsSlopeScaleDepthBias, 0);

    for (uint32_t sampler = 0; sampler < 4; ++sampler) {
        device->SetSamplerState(sampler, kSampMinFilter, kFilterLinear);
        device->SetSamplerState(sampler, kSampMagFilter, kFilterLinear);
        device->SetSamplerState(sampler, kSampMipFilter, kFilterLinear);
        device->SetSamplerState(sampler, kSampAddressU, kAddressClamp);
        device->SetSamplerState(sampler, kSampAddressV, kAddressClamp);
        device->SetTexture(sampler, nullptr);
    }

    device->SetTextureStageState(0, kTssAlphaOp, kTopModulate);
    device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
    device->SetTextureStageState(0, kTssColorArg2, kTaDiffuse);

    // The constant registers our programs read before any pass sets them
    // (a reset empties every register).
    SetDefaultShaderConstants();
}
