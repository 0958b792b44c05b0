#include "render/ModelTexture.h"

namespace {
XTextureReferenceOps g_ReferenceOps{nullptr, nullptr};
}

void SetXTextureReferenceOps(const XTextureReferenceOps& ops)
{
    g_ReferenceOps = ops;
}

void AddXTextureRef(XTexture* texture)
{
    if (texture && g_ReferenceOps.AddRef)
        g_ReferenceOps.AddRef(texture);
}

void ReleaseXTextureRef(XTexture* texture)
{
    if (texture && g_ReferenceOps.Release)
        g_ReferenceOps.Release(texture);
}
