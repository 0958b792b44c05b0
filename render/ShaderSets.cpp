/*
 * Makes and releases the four shader sets through two templates, which rely on the sets sharing
 * the same Create and Release calls. Creation stops at the first failure and undoes nothing, so
 * the caller follows a failure with ReleaseShaderSets, which copes with a partly filled struct.
 */
#include "render/ShaderSets.h"

#include "core/AppError.h"

namespace {

// Makes one set into its slot; false (with the error code) when its Create
// fails. The set stays stored either way.
template <class Set> bool CreateSet(std::unique_ptr<Set>& slot, IShaderProgramSource* source, int32_t errorCode)
{
    // Stored before Create runs, so that a set whose Create fails can still be reached and
    // released.
    slot = std::make_unique<Set>();
    if (slot->Create(source) != 0)
        return true;
    TracePrintf("%s: a program could not be made.\n", slot->GetRuntimeClass()->ClassName);
    *GetAppErrorCode() = errorCode;
    return false;
}

template <class Set> void ReleaseSet(std::unique_ptr<Set>& slot)
{
    if (!slot)
        return;
    slot->Release();
    // Emptying the slot makes a second release do nothing.
    slot.reset();
}

} // namespace

int CreateShaderSets(ShaderSets* sets, IShaderProgramSource* source)
{
    if (!CreateSet(sets->Sky, source, kSkyShaderErrorCode))
        return 0;
    if (!CreateSet(sets->Struct, source, kStructShaderErrorCode))
        return 0;
    if (!CreateSet(sets->Map, source, kMapShaderErrorCode))
        return 0;
    if (!CreateSet(sets->Particle, source, kParticleShaderErrorCode))
        return 0;
    return 1;
}

void ReleaseShaderSets(ShaderSets* sets)
{
    ReleaseSet(sets->Sky);
    ReleaseSet(sets->Struct);
    ReleaseSet(sets->Map);
    ReleaseSet(sets->Particle);
}
