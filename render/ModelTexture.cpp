/*
 * Sends texture reference counting through a replaceable pair of functions, which at first call
 * the texture's own AddRef and Release.
 */
#include "render/ModelTexture.h"

namespace {

void AddTextureReference(XTexture* texture)
{
    texture->AddRef();
}

void ReleaseTextureReference(XTexture* texture)
{
    texture->Release();
}

XTextureReferenceOps g_ReferenceOps{AddTextureReference, ReleaseTextureReference};

} // namespace

XTextureReferenceOps DefaultXTextureReferenceOps()
{
    return XTextureReferenceOps{AddTextureReference, ReleaseTextureReference};
}

void SetXTextureReferenceOps(const XTextureReferenceOps& ops)
{
    // Replaces both functions together. References taken through the old pair will be released
    // through the new one.
    g_ReferenceOps = ops;
}

XTextureReferenceOps GetXTextureReferenceOps()
{
    return g_ReferenceOps;
}

void AddXTextureRef(XTexture* texture)
{
    // A null texture or an unset function makes this a no-op.
    if (texture && g_ReferenceOps.AddRef)
        g_ReferenceOps.AddRef(texture);
}

void ReleaseXTextureRef(XTexture* texture)
{
    if (texture && g_ReferenceOps.Release)
        g_ReferenceOps.Release(texture);
}
