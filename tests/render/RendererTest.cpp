// The renderer's own resources: what Create makes and Release lets go.
#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "render/ModelPool.h"
#include "render/Renderer.h"
#include "settings/AppProfile.h"

#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Tests make their renderers as locals, so these are destroyed before TearDown runs. TearDown can
// then require an empty g_DeviceObjectList, with no device object still registered, before it
// releases the device.
class RendererTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        ASSERT_TRUE(m_Device.Create());
        // The application profile is global and a test may change Simple, so the value is kept
        // here and put back in TearDown.
        m_Simple = GetAppProfile().Simple;
    }
    void TearDown() override
    {
        GetAppProfile().Simple = m_Simple;
        EXPECT_EQ(g_DeviceObjectList, nullptr);
        m_Device.Release();
        *GetAppErrorCode() = 0;
    }

    // Takes the first four bytes of level 0, so the texture needs 32-bit texels; memcpy avoids
    // reading byte data through a uint32_t pointer.
    static uint32_t Texel(GfxTexture* texture)
    {
        uint32_t texel = 0;
        std::memcpy(&texel, texture->LevelData(0).data(), 4);
        return texel;
    }

private:
    RecordingDevice m_Device;
    int32_t m_Simple = 0;
};

TEST_F(RendererTest, CreateMakesThePoolBucketsAndResources)
{
    GetAppProfile().Simple = 1;
    {
        // The inner scope ends the renderer's life before the last check, which expects its
        // destructor to have cleared g_pModelPool.
        Renderer renderer;
        // An identity matrix has 0 here, so finding 0 later proves that Create reset the matrix.
        renderer.View.m[3][0] = 5.0f;
        ASSERT_EQ(renderer.Create(), 0);
        EXPECT_NE(g_pModelPool, nullptr);
        EXPECT_EQ(renderer.View.m[3][0], 0.0f);
        EXPECT_EQ(renderer.Projection.m[0][0], 1.0f);
        const size_t capacities[kDrawBucketCount] = {4200, 12600, 2100, 4200, 4200, 4200};
        for (int k = 0; k < kDrawBucketCount; ++k) {
            // The lists have their full size from the start; the number of entries in use is held
            // apart in DrawListCounts and begins at 0.
            EXPECT_EQ(renderer.DrawLists[k].size(), capacities[k]) << k;
            EXPECT_EQ(renderer.DrawListCounts[k], 0) << k;
            EXPECT_TRUE(renderer.Buckets.Buckets[k].IsEmpty());
        }
        ASSERT_NE(g_WhiteTexture, nullptr);
        EXPECT_EQ(Texel(g_WhiteTexture), 0xFFFFFFFFu);
        ASSERT_NE(g_SolidColorTexture, nullptr);
        EXPECT_EQ(Texel(g_SolidColorTexture), g_SolidColorTextureColor);
        EXPECT_NE(renderer.PostShader, nullptr);
        EXPECT_NE(renderer.DepthShader, nullptr);
        EXPECT_NE(renderer.PntDeclaration, nullptr);
        // Streamed geometry: the dynamic buffers, 32,767 indices of 32 bits.
        ASSERT_NE(renderer.DynamicIndices.GetBuffer(), nullptr);
        // 32,767 indices * 4 bytes = 131,068.
        EXPECT_EQ(renderer.DynamicIndices.GetBuffer()->GetLength(), 131068u);
        EXPECT_EQ(renderer.DynamicIndices.GetBuffer()->GetFormat(), kFmtIndex32);
        EXPECT_NE(renderer.DynamicVertices.GetBuffer(), nullptr);
        // The blob-shadow quad: 20 x 20 on the ground, dark grey.
        ASSERT_NE(renderer.BlobShadowQuad, nullptr);
        // A vertex starts with three position floats, so quad[0] is x and quad[2] is z, each half
        // of 20 from the centre. The colour follows at byte 12.
        const float* quad = reinterpret_cast<const float*>(renderer.BlobShadowQuad->GetData());
        EXPECT_EQ(quad[0], -10.0f);
        EXPECT_EQ(quad[2], 10.0f);
        uint32_t colour = 0;
        std::memcpy(&colour, renderer.BlobShadowQuad->GetData() + 12, 4);
        EXPECT_EQ(colour, 0xFF484848u);
        EXPECT_EQ(renderer.Simple, 1);
        // The selection mask: R5G6B5 on the current depth surface, seen from
        // straight above.
        ASSERT_NE(renderer.SelectionMaskTarget.GetTexture(), nullptr);
        EXPECT_EQ(renderer.SelectionMaskTarget.GetTexture()->GetFormat(), kFmtR5G6B5);
        EXPECT_EQ(renderer.SelectionMaskTarget.m_pDepth, nullptr);
        EXPECT_FLOAT_EQ(renderer.SelectionMaskView.m[1][2], 1.0f);
        EXPECT_EQ(renderer.SelectionMaskDepth, 1000.0f);
        // The event light point stands where Create put it.
        EXPECT_NEAR(renderer.EventLightPoint.Yaw, -0.34906587f, 1e-7f);
        EXPECT_EQ(renderer.EventLightPoint.Distance, 80.0f);
        EXPECT_EQ(renderer.FixedColors[1][0], 0.3f);

        // A second release after the first changes nothing.
        renderer.Release();
        renderer.Release();
        EXPECT_EQ(g_WhiteTexture, nullptr);
        EXPECT_EQ(g_SolidColorTexture, nullptr);
        EXPECT_EQ(g_DeviceObjectList, nullptr);
    }
    EXPECT_EQ(g_pModelPool, nullptr);
}

TEST_F(RendererTest, ASecondBaseCreateKeepsTheWhiteTexture)
{
    Renderer renderer;
    ASSERT_EQ(renderer.Create(), 0);
    GfxTexture* white = g_WhiteTexture;
    CDefaultPostRenderShader* post = renderer.PostShader.get();
    // The qualified name runs only the base part of Create, on a renderer that is already set up.
    // Equal pointers show that it kept the texture and shader instead of making second ones.
    EXPECT_EQ(renderer.BaseRenderer::Create(), 0);
    EXPECT_EQ(g_WhiteTexture, white);
    EXPECT_EQ(renderer.PostShader.get(), post);
}

TEST_F(RendererTest, FailuresAreReported)
{
    {
        // The streamed buffers cannot be made on a lost device.
        Renderer renderer;
        g_pD3DDevice->LoseDevice();
        EXPECT_EQ(renderer.Create(), Renderer::kCreateBufferFailed);
    }
    {
        // No block for the pool: the pool's own error code.
        Renderer renderer;
        // Nothing here restores the device lost in the block above, so getting kCreatePoolFailed
        // and not kCreateBufferFailed shows that the pool's failure is reported first.
        renderer.PoolAllocator = [](size_t) -> void* { return nullptr; };
        EXPECT_EQ(renderer.Create(), Renderer::kCreatePoolFailed);
        EXPECT_EQ(*GetAppErrorCode(), kModelPoolErrorCode);
        EXPECT_EQ(g_pModelPool, nullptr);
    }
}

} // namespace
