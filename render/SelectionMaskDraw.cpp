/*
 * Draws the selection box into the mask texture and sets up a texture stage that adds this mask to
 * the colour. Drawing and later sampling use the same view-projection, which is what makes the
 * mask line up with the world. The mask has to be rendered before a pass binds it.
 */
#include "render/SelectionMaskDraw.h"

#include "Common/CDirectGraphics.h"
#include "Common/CRenderTargetTexture.h"
#include "Common/CSimpleShaders.h"

void RenderSelectionMask(CRenderTargetTexture* target, CSimpleShaders* simple, const Matrix4& orientation,
                         const SelectionBox& box, float eyeHeight)
{
    const SelectionMaskProjection mask = ComputeSelectionMaskProjection(box, orientation, eyeHeight);
    GfxDevice* device = g_pD3DDevice;
    if (device) {
        GfxViewport saved;
        device->GetViewport(&saved);
        device->SetTexture(0, nullptr);
        device->SetRenderState(kRsZEnable, 0);
        device->SetRenderState(kRsZWriteEnable, 0);

        GfxEffect* effect = simple ? simple->GetEffect() : nullptr;
        if (target && target->GetTexture() && effect) {
            target->Begin(0, 1.0f);
            // When the lock fails the box is skipped, but the target is still ended below, leaving
            // a cleared mask.
            if (SimpleVertex* v = simple->LockVertices(4)) {
                for (int i = 0; i < 4; ++i)
                    v[i] = SimpleVertex{mask.Quad[i].x, mask.Quad[i].y, mask.Quad[i].z, kSelectionMaskColor, 0.0f, 0.0f};
                simple->UnlockVertices();
                // Set before Begin: an effect parameter changed inside an open pass does not reach
                // the device without a separate commit.
                effect->SetMatrix(simple->m_hWorldViewProj, &mask.ViewProjection.m[0][0]);
                simple->Begin(simple->m_hVertexColorTechnique);
                device->SetStreamSource(0, simple->GetVertexBuffer(), 0, CSimpleShaders::kVertexSize);
                device->DrawPrimitive(kPrimTriangleStrip, simple->m_LockStart, 2);
                effect->EndPass();
                effect->End();
            }
            target->End();
        }
        device->SetViewport(&saved);
        // Depth states are switched on, not put back to what they were.
        device->SetRenderState(kRsZEnable, 1);
        device->SetRenderState(kRsZWriteEnable, 1);
    }
    SetSelectionMaskConstants(mask.ViewProjection);
}

void BindSelectionMaskStage(GfxDevice& device, const CRenderTargetTexture& target, uint32_t stage)
{
    device.SetTexture(stage, target.GetTexture());
    // Adding leaves the colour unchanged where the mask is black.
    device.SetTextureStageState(stage, kTssColorOp, kTopAdd);
    device.SetTextureStageState(stage, kTssColorArg1, kTaCurrent);
    device.SetTextureStageState(stage, kTssColorArg2, kTaTexture);
    device.SetSamplerState(stage, kSampAddressU, kAddressClamp);
    device.SetSamplerState(stage, kSampAddressV, kAddressClamp);
}
