#pragma once
#include "platform/PlatAudioListener.h"

// The listener of the primary buffer. Music is not positioned, so moving the
// listener is kept for the sound device but changes nothing audible.
class CDirectSound3DListener {
public:
    CDirectSound3DListener() = default;
    virtual ~CDirectSound3DListener() = default;
    CDirectSound3DListener(const CDirectSound3DListener&) = delete;
    CDirectSound3DListener& operator=(const CDirectSound3DListener&) = delete;

    // Takes the listener of the primary buffer of CDirectSound: 1, or 0 when
    // there is no primary buffer or it has none.
    int Create();
    void Release() { m_Listener = nullptr; }

    // Both deferred until the next commit.
    void SetOrientation(const PlatVector3& front, const PlatVector3& top);
    // Sets the factor at once; when the device refuses it the previous factor
    // is set back.
    void SetRolloffFactor(float factor);

    PlatAudioListener* Get() const { return m_Listener; }

private:
    PlatAudioListener* m_Listener = nullptr;
};
