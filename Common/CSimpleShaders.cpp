/*
 * Draws simple geometry with one effect and one vertex buffer filled as a ring. After Register and
 * Create, a batch goes through LockVertices, filling, UnlockVertices and Begin, and its draw call
 * starts at the vertex in m_LockStart.
 */
#include "Common/CSimpleShaders.h"

#include "Common/CDirectGraphics.h"

CSimpleShaders* g_pSimpleShaders = nullptr;

CSimpleShaders::CSimpleShaders()
{
    g_pSimpleShaders = this;
}

CSimpleShaders::~CSimpleShaders()
{
    // If a newer instance has taken over the pointer, destroying an older one must not clear it.
    if (g_pSimpleShaders == this)
        g_pSimpleShaders = nullptr;
}

void CSimpleShaders::Register()
{
    CDirect3DDeviceObject::Register();
    m_Effect.Register();
}

void CSimpleShaders::Unregister()
{
    GfxSafeRelease(m_pDecl);
    m_VertexBuffer.Unregister();
    m_Effect.Unregister();
    CDirect3DDeviceObject::Unregister();
}

bool CSimpleShaders::Create(const char* text, size_t length)
{
    if (!m_Effect.CreateEffect(text, length))
        return false;
    GfxEffect* effect = m_Effect.GetEffect();
    m_hConstantColorTechnique = effect->GetTechniqueByName("Transformed_ConstantColor");
    m_hVertexColorTechnique = effect->GetTechniqueByName("Transformed_VertexColor");
    m_hWorldViewProj = effect->GetParameterByName("world_view_proj_matrix");
    m_hConstantColor = effect->GetParameterByName("simpleshader_constant_color");
    m_hTex = effect->GetParameterByName("Tex");
    // The offsets mirror SimpleVertex: 12 bytes of position, 4 of colour at 12 and 8 of texture
    // coordinates at 16 make 24. Change both together.
    static const GfxVertexElement kElements[] = {{0, 0, kDeclFloat3, 0, kUsagePosition, 0},
                                                 {0, 12, kDeclColor, 0, kUsageColor, 0},
                                                 {0, 16, kDeclFloat2, 0, kUsageTexCoord, 0},
                                                 kGfxDeclEnd};
    GfxSafeRelease(m_pDecl);
    if (GfxFailed(g_pD3DDevice->CreateVertexDeclaration(kElements, &m_pDecl)))
        return false;
    // Register sets the buffer pointer to null, so it has to come before Create; the other way
    // round the new buffer would be lost.
    m_VertexBuffer.Register();
    // The format code is 0 because the declaration above describes the vertices. The buffer's own
    // stride is therefore no guide, and locking uses kVertexSize.
    if (!m_VertexBuffer.Create(kBufferLength, kUsageDynamic | kUsageWriteOnly, 0, kPoolDefault))
        return false;
    m_WritePosition = 0;
    return true;
}

SimpleVertex* CSimpleShaders::LockVertices(uint32_t count)
{
    // Both positions count vertices, not bytes.
    return static_cast<SimpleVertex*>(LockVertexRing(m_VertexBuffer, kVertexSize, count, m_WritePosition, m_LockStart));
}

void CSimpleShaders::UnlockVertices()
{
    if (GfxVertexBuffer* vb = m_VertexBuffer.GetBuffer())
        vb->Unlock();
}

void CSimpleShaders::Begin(GfxEffect::Handle technique)
{
    GfxEffect* effect = m_Effect.GetEffect();
    if (!effect || !g_pD3DDevice)
        return;
    g_pD3DDevice->SetVertexDeclaration(m_pDecl);
    effect->SetTechnique(technique);
    // With this flag the effect does not save the device state, so what the pass sets stays set
    // after the effect ends.
    effect->Begin(nullptr, GfxEffect::kDoNotSaveState);
    effect->BeginPass(0);
}
