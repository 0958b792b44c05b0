/*
 * Holds the fixed output format and, on request, a listener.
 */
#include "platform/PlatAudioPrimary.h"

PlatAudioPrimary::PlatAudioPrimary(uint32_t flags, const PlatWaveFormat& mixFormat)
    : m_Flags(flags), m_Format(mixFormat)
{
    // Without this flag m_Listener stays null, so callers of GetListener must test the result.
    if (flags & kPlatBufferCtrl3D)
        m_Listener = std::make_unique<PlatAudioListener>();
}

PlatAudioResult PlatAudioPrimary::SetFormat(const PlatWaveFormat& format)
{
    const bool same = format.FormatTag == m_Format.FormatTag && format.Channels == m_Format.Channels &&
                      format.SamplesPerSec == m_Format.SamplesPerSec && format.BlockAlign == m_Format.BlockAlign &&
                      format.BitsPerSample == m_Format.BitsPerSample;
    // A different format is reported as Failed, and m_Format stays as it was.
    return same ? PlatAudioResult::Ok : PlatAudioResult::Failed;
}
