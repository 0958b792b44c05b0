#pragma once
// The sampler set-up the sky and the preview models draw with.

class GfxDevice;

// Linear minification, magnification and mip filtering on sampler 0, its
// texture coordinates wrapping in u, v and w.
void SetLinearWrapSampler(GfxDevice& device);
