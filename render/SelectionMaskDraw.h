#pragma once
// The selection mask of the simple render path drawn: the area selection box
// seen from straight above, drawn into the mask's render target, and the
// mask's view-projection loaded for the simple terrain pass, which maps
// world positions into the mask with it (SelectionMask.h has the maths).
#include "math/VectorTypes.h"
#include "render/SelectionMask.h"

class CRenderTargetTexture;
class CSimpleShaders;
class GfxDevice;

// Saves the viewport, empties texture stage 0 and turns depth testing and
// writing off; clears the target to 0 and draws the box at height 0 in the
// mask colour (blended by its alpha) with the simple-geometry effect; then
// restores the viewport, turns depth testing and writing on and loads the
// transposed mask view-projection into vertex c44 to c47. Without a target
// or an effect nothing is drawn, but the constants are still loaded. The
// mask camera looks from `eyeHeight` above the box's centre.
void RenderSelectionMask(CRenderTargetTexture* target, CSimpleShaders* simple, const Matrix4& orientation,
                         const SelectionBox& box, float eyeHeight = kSelectionMaskEyeHeight);

// The mask on texture stage `stage` of the simple passes: added to the colour
// so far, sampled with clamped addressing.
void BindSelectionMaskStage(GfxDevice& device, const CRenderTargetTexture& target, uint32_t stage);
