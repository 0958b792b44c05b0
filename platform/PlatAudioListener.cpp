/*
 * Keeps two copies of the listener settings, one in effect and one pending. The setters go through
 * Store, which checks the apply mode and then writes one or both copies; CommitDeferredSettings
 * copies the pending record over the current one. No lock guards the records, so calls from
 * several threads need ordering by the caller.
 */
#include "platform/PlatAudioListener.h"

namespace {

// A deferred setting waits in `deferred`; an immediate one takes effect at
// once (and is also what a later commit keeps), leaving other deferred
// settings waiting.
template <typename Field>
PlatAudioResult Store(PlatAudioListener::Settings& current, PlatAudioListener::Settings& deferred, Field field,
                      uint32_t apply)
{
    // An unknown mode is refused before either record is touched, so a failed call leaves no
    // trace.
    if (apply != kPlatApplyImmediate && apply != kPlatApplyDeferred)
        return PlatAudioResult::InvalidParam;
    field(deferred);
    // Example: an immediate rolloff of 2 writes both records. Were only `current` written, the
    // next commit would bring back the 1 still standing in `deferred`.
    if (apply == kPlatApplyImmediate)
        field(current);
    return PlatAudioResult::Ok;
}

} // namespace

PlatAudioResult PlatAudioListener::SetPosition(float x, float y, float z, uint32_t apply)
{
    return Store(m_Current, m_Deferred, [&](Settings& s) { s.Position = {x, y, z}; }, apply);
}

PlatAudioResult PlatAudioListener::SetVelocity(float x, float y, float z, uint32_t apply)
{
    return Store(m_Current, m_Deferred, [&](Settings& s) { s.Velocity = {x, y, z}; }, apply);
}

PlatAudioResult PlatAudioListener::SetOrientation(float frontX, float frontY, float frontZ, float topX, float topY,
                                                  float topZ, uint32_t apply)
{
    return Store(
        m_Current, m_Deferred,
        [&](Settings& s) {
            s.Front = {frontX, frontY, frontZ};
            s.Top = {topX, topY, topZ};
        },
        apply);
}

PlatAudioResult PlatAudioListener::SetRolloffFactor(float factor, uint32_t apply)
{
    // Written as a negated range test so that NaN, which fails every comparison, is refused too.
    if (!(factor >= kMinRolloffFactor && factor <= kMaxRolloffFactor))
        return PlatAudioResult::InvalidParam;
    return Store(m_Current, m_Deferred, [&](Settings& s) { s.RolloffFactor = factor; }, apply);
}

PlatAudioResult PlatAudioListener::GetRolloffFactor(float* factor) const
{
    if (!factor)
        return PlatAudioResult::InvalidParam;
    *factor = m_Current.RolloffFactor;
    return PlatAudioResult::Ok;
}

PlatAudioResult PlatAudioListener::CommitDeferredSettings()
{
    // Copies the whole record. With nothing pending the two are already equal, so an extra commit
    // changes nothing.
    m_Current = m_Deferred;
    return PlatAudioResult::Ok;
}
