/*
 * Draws batches of screen-space sprites through one effect and a ring of dynamic vertices. Create
 * looks up the handles and makes the device objects; after that a caller brackets its work with
 * Begin and End, and inside picks a technique, locks and fills vertices, unlocks them and draws.
 * Colours, texture and technique are kept in members, which Begin and SetTechnique hand to the
 * effect. Begin and End may nest, and only the outermost pair touches the device state.
 */
#include "Common/CEffect2D.h"

#include "Common/CDirectGraphics.h"

namespace {

// The position in this table is the index SetTechnique takes, so the order has to follow the
// Technique enum; entry 0 has no name because it selects no technique.
const char* const kTechniqueNames[10] = {
    nullptr,
    "PreTransformed_ConstantColor",
    "PreTransformed_VertexColor",
    "PreTransformed_ModulateConstantVertexColor",
    "PreTransformed_Textured",
    "PreTransformed_TextureConstantColor",
    "PreTransformed_TextureVertexColor",
    "PreTransformed_TextureConstantVertexColor",
    "PreTransformed_TextureModulateConstantAlha",
    "PreTransformed_DepthStencil",
};

} // namespace

// For example, 0x80FF0000 gives (1, 0, 0, 0.502): alpha is the top byte of the input but the last
// float.
void ColourToFloat4(uint32_t argb, float* out)
{
    out[0] = static_cast<float>((argb >> 16) & 0xFF) / 255.0f;
    out[1] = static_cast<float>((argb >> 8) & 0xFF) / 255.0f;
    out[2] = static_cast<float>(argb & 0xFF) / 255.0f;
    out[3] = static_cast<float>((argb >> 24) & 0xFF) / 255.0f;
}

bool CEffect2D::Create()
{
    GfxEffect* effect = m_pEffect.get();
    if (!effect || !g_pD3DDevice) {
        Unregister();
        return false;
    }
    m_hTechniques[0] = nullptr;
    for (int i = 1; i < 10; ++i)
        m_hTechniques[i] = effect->GetTechniqueByName(kTechniqueNames[i]);
    m_hTechnique = nullptr;
    m_hConstantColor = effect->GetParameterByName("ConstantColor");
    m_hTextColor = effect->GetParameterByName("TextColor");
    m_hTex = effect->GetParameterByName("Tex");
    m_hScreenSize = effect->GetParameterByName("ScreenSize");

    static const GfxVertexElement kElements[] = {{0, 0, kDeclFloat2, 0, kUsagePosition, 0},
                                                 {0, 8, kDeclColor, 0, kUsageColor, 0},
                                                 {0, 12, kDeclFloat2, 0, kUsageTexCoord, 0},
                                                 kGfxDeclEnd};
    if (GfxFailed(g_pD3DDevice->CreateVertexDeclaration(kElements, &m_pDecl))) {
        Unregister();
        return false;
    }
    // The managed pool keeps this texel across a device reset, so OnLostDevice need not release it
    // or fill it again.
    GfxLockedRect locked;
    if (GfxFailed(g_pD3DDevice->CreateTexture(1, 1, 1, 0, kFmtA8R8G8B8, kPoolManaged, &m_pWhiteTexture)) ||
        GfxFailed(m_pWhiteTexture->LockRect(0, &locked, nullptr, 0))) {
        Unregister();
        return false;
    }
    *static_cast<uint32_t*>(locked.Bits) = 0xFFFFFFFFu;
    m_pWhiteTexture->UnlockRect(0);

    m_SaveStates = 1;
    m_TechniqueIndex = 0;
    m_VertexBuffer.Register();
    if (!m_VertexBuffer.Create(kBufferLength, kUsageDynamic | kUsageWriteOnly, 0, kPoolDefault)) {
        Unregister();
        return false;
    }
    m_WritePosition = 0;
    return true;
}

// Only stores the colour: between Begin and End it reaches the effect with the next SetTechnique,
// so set colours before the technique.
void CEffect2D::SetConstantColor(uint32_t argb)
{
    ColourToFloat4(argb, m_ConstantColor);
}

void CEffect2D::SetTextColor(uint32_t argb)
{
    ColourToFloat4(argb, m_TextColor);
}

void CEffect2D::SetTechnique(int index)
{
    // An index out of range keeps the previous technique.
    if (index < 0 || index > 9)
        return;
    m_TechniqueIndex = index;
    m_hTechnique = m_hTechniques[index];
    // Inside a Begin the effect is already running, so the stored values are pushed at once;
    // outside, Begin pushes them later.
    if (m_BeginDepth > 0 && m_pEffect) {
        m_pEffect->SetTexture(m_hTex, m_pCurrentTexture);
        m_pEffect->SetVector(m_hConstantColor, m_ConstantColor);
        m_pEffect->SetVector(m_hTextColor, m_TextColor);
        m_pEffect->SetTechnique(m_hTechnique);
    }
}

SpriteVertex* CEffect2D::LockVertices(uint32_t count)
{
    return static_cast<SpriteVertex*>(LockVertexRing(m_VertexBuffer, kVertexSize, count, m_WritePosition, m_LockStart));
}

void CEffect2D::UnlockVertices()
{
    if (GfxVertexBuffer* vb = m_VertexBuffer.GetBuffer())
        vb->Unlock();
}

void CEffect2D::DrawVertices(uint32_t primitiveType, uint32_t primitiveCount)
{
    if (!m_pEffect || !g_pD3DDevice)
        return;
    // Each draw opens and closes its own pass, so SetTechnique can change the parameters between
    // two draws while no pass is open.
    m_pEffect->BeginPass(0);
    g_pD3DDevice->SetStreamSource(0, m_VertexBuffer.GetBuffer(), 0, kVertexSize);
    g_pD3DDevice->DrawPrimitive(primitiveType, m_LockStart, primitiveCount);
    m_pEffect->EndPass();
}

void CEffect2D::Begin()
{
    if (m_BeginDepth > 0) {
        ++m_BeginDepth;
        return;
    }
    // The depth rises even with nothing to draw with, so that the matching End still balances.
    if (!g_pD3DDevice || !m_pEffect) {
        ++m_BeginDepth;
        return;
    }
    if (m_SaveStates) {
        g_pD3DDevice->GetRenderState(kRsFillMode, &m_SavedFillMode);
        g_pD3DDevice->GetRenderState(kRsCullMode, &m_SavedCullMode);
        g_pD3DDevice->GetRenderState(kRsZEnable, &m_SavedZEnable);
        g_pD3DDevice->GetRenderState(kRsStencilEnable, &m_SavedStencilEnable);
    }
    g_pD3DDevice->SetRenderState(kRsFillMode, kFillSolid);
    g_pD3DDevice->SetRenderState(kRsCullMode, kCullCcw);
    g_pD3DDevice->SetRenderState(kRsZEnable, 0);
    g_pD3DDevice->SetRenderState(kRsStencilEnable, 0);
    g_pD3DDevice->SetVertexDeclaration(m_pDecl);
    m_pEffect->SetTexture(m_hTex, m_pCurrentTexture);
    m_pEffect->SetVector(m_hConstantColor, m_ConstantColor);
    m_pEffect->SetVector(m_hTextColor, m_TextColor);
    // The screen size is read once here, for example (800, 600, 0, 0); a viewport changed before
    // the outermost End is not noticed.
    GfxViewport viewport;
    g_pD3DDevice->GetViewport(&viewport);
    const float screen[4] = {static_cast<float>(viewport.Width), static_cast<float>(viewport.Height), 0.0f, 0.0f};
    m_pEffect->SetVector(m_hScreenSize, screen);
    m_pEffect->SetTechnique(m_hTechnique);
    // The effect is told not to save the device state, which is why the four render states are
    // read by hand above and put back in End.
    m_pEffect->Begin(nullptr, GfxEffect::kDoNotSaveState);
    ++m_BeginDepth;
}

void CEffect2D::End()
{
    // An End without its Begin leaves the depth at 0 rather than below.
    if (m_BeginDepth <= 0)
        return;
    if (--m_BeginDepth != 0)
        return;
    if (m_pEffect)
        m_pEffect->End();
    if (m_SaveStates && g_pD3DDevice) {
        g_pD3DDevice->SetTexture(0, nullptr);
        g_pD3DDevice->SetVertexShader(nullptr);
        g_pD3DDevice->SetPixelShader(nullptr);
        g_pD3DDevice->SetRenderState(kRsFillMode, m_SavedFillMode);
        g_pD3DDevice->SetRenderState(kRsCullMode, m_SavedCullMode);
        g_pD3DDevice->SetRenderState(kRsZEnable, m_SavedZEnable);
        g_pD3DDevice->SetRenderState(kRsStencilEnable, m_SavedStencilEnable);
    }
}

void CEffect2D::OnLostDevice()
{
    // Managed textures outlive the loss, so only one from the default pool is swapped out.
    if (m_pCurrentTexture && m_pCurrentTexture->GetPool() == kPoolDefault)
        m_pCurrentTexture = m_pWhiteTexture;
    CD3DXEffect::OnLostDevice();
}

void CEffect2D::Unregister()
{
    GfxSafeRelease(m_pDecl);
    GfxSafeRelease(m_pWhiteTexture);
    m_VertexBuffer.Unregister();
    CD3DXEffect::Unregister();
}
