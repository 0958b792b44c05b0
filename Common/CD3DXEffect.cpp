/*
 * Ties one effect to device resets through the device object list and counts nested Begin calls,
 * so that Begin, Begin, End, End starts the effect at depth 0 and ends it when the depth is back
 * at 0.
 */
#include "Common/CD3DXEffect.h"

#include "Common/CDirectGraphics.h"

void CD3DXEffect::Register()
{
    m_BeginDepth = 0;
    CDirect3DDeviceObject::Register();
}

void CD3DXEffect::Unregister()
{
    m_pEffect.reset();
    CDirect3DDeviceObject::Unregister();
}

void CD3DXEffect::OnLostDevice()
{
    if (m_pEffect)
        m_pEffect->OnLostDevice();
}

void CD3DXEffect::OnResetDevice()
{
    if (m_pEffect)
        m_pEffect->OnResetDevice();
}

bool CD3DXEffect::CreateEffect(const char* text, size_t length, std::string* errors)
{
    // The old effect goes first, so a failed creation leaves none, and Begin and End then just
    // count.
    m_pEffect.reset();
    return g_pD3DDevice && GfxSucceeded(GfxEffect::Create(g_pD3DDevice, text, length, &m_pEffect, errors));
}

void CD3DXEffect::Begin()
{
    if (m_BeginDepth == 0 && m_pEffect) {
        m_pEffect->SetTechnique(m_hTechnique);
        m_pEffect->Begin(nullptr, GfxEffect::kDoNotSaveState);
    }
    ++m_BeginDepth;
}

void CD3DXEffect::End()
{
    // An End without its Begin leaves the depth at 0 rather than below.
    if (m_BeginDepth <= 0)
        return;
    if (--m_BeginDepth == 0 && m_pEffect)
        m_pEffect->End();
}
