/*
 * Borrows the primary buffer's listener and forwards orientation and rolloff to it, doing nothing
 * while no listener is held.
 */
#include "Common/DirectSound3DListener.h"

#include "Common/DirectSound.h"

int CDirectSound3DListener::Create()
{
    PlatAudioPrimary* primary = CDirectSound::GetInstance().GetPrimaryBuffer();
    if (!primary)
        return 0;
    m_Listener = primary->GetListener();
    return m_Listener ? 1 : 0;
}

void CDirectSound3DListener::SetOrientation(const PlatVector3& front, const PlatVector3& top)
{
    if (m_Listener)
        m_Listener->SetOrientation(front.X, front.Y, front.Z, top.X, top.Y, top.Z, kPlatApplyDeferred);
}

void CDirectSound3DListener::SetRolloffFactor(float factor)
{
    if (!m_Listener)
        return;
    float previous = 0.0f;
    // The old factor must be read before the set, because it is what a refused change puts back.
    m_Listener->GetRolloffFactor(&previous);
    if (!PlatSucceeded(m_Listener->SetRolloffFactor(factor, kPlatApplyImmediate)))
        m_Listener->SetRolloffFactor(previous, kPlatApplyImmediate);
}
