/*
 * Sets up and tears down what the renderers own: two one-texel textures shared through globals,
 * the shaders, the vertex and index buffers, the draw lists and the model pool. Renderer::Create
 * makes the pool first, then runs the base part, and goes on only with a device present. Its later
 * steps lean on that check and call the device directly. Release undoes the device part but leaves
 * the pool standing; only the destructor destroys that, after the buckets are emptied.
 */
#include "math/ScalarMath.h"
#include "render/Renderer.h"

#include "Common/CDirectGraphics.h"
#include "math/MatrixMath.h"
#include "render/GLib.h"
#include "settings/AppProfile.h"

#include <cstring>

GfxTexture* g_WhiteTexture = nullptr;
GfxTexture* g_SolidColorTexture = nullptr;
uint32_t g_SolidColorTextureColor = 0xFFFFFFFFu;

namespace {

// A 1 x 1 A8R8G8B8 texture of the managed pool holding one texel. The device
// result of the creation or the lock.
GfxResult MakeOneTexelTexture(uint32_t argb, GfxTexture** texture)
{
    // Checked here because BaseRenderer::Create reaches this point before Renderer::Create has
    // tested the device.
    if (!g_pD3DDevice)
        return kGfxErrInvalidCall;
    GfxResult result = g_pD3DDevice->CreateTexture(1, 1, 1, 0, kFmtA8R8G8B8, kPoolManaged, texture);
    if (GfxFailed(result))
        return result;
    GfxLockedRect locked;
    // When the lock fails, the created texture stays in *texture, and both callers release it on a
    // failed result.
    result = (*texture)->LockRect(0, &locked, nullptr, 0);
    if (GfxFailed(result))
        return result;
    // One texel is one row, so the lock's pitch plays no part.
    std::memcpy(locked.Bits, &argb, sizeof argb);
    (*texture)->UnlockRect(0);
    return kGfxOk;
}

struct BlobShadowVertex {
    float X, Y, Z;
    uint32_t Colour;
    float Unused[2];
};
// 12 bytes of position, 4 of colour and 8 unused make 24. The buffer is sized from the constant
// and filled by sizeof, so both must agree: 4 x 24 = 96 bytes.
static_assert(sizeof(BlobShadowVertex) == Renderer::kBlobShadowVertexSize);

constexpr uint32_t kBlobShadowColour = 0xFF484848u;

} // namespace

BaseRenderer::BaseRenderer() = default;

BaseRenderer::~BaseRenderer()
{
    BaseRenderer::Release();
}

// Keeps a texture that already exists. After a failure the global is null again, so a later call
// retries.
bool BaseRenderer::CreateWhiteTexture()
{
    if (g_WhiteTexture)
        return true;
    if (GfxSucceeded(MakeOneTexelTexture(0xFFFFFFFFu, &g_WhiteTexture)))
        return true;
    GfxSafeRelease(g_WhiteTexture);
    return false;
}

void BaseRenderer::CreatePostShader()
{
    if (PostShader)
        return;
    PostShader = std::make_unique<CDefaultPostRenderShader>();
    PostShader->Create(nullptr);
}

int BaseRenderer::Create()
{
    CreateWhiteTexture();
    CreatePostShader();
    View = Matrix4::Identity();
    Projection = Matrix4::Identity();
    return 0;
}

void BaseRenderer::Release()
{
    GfxSafeRelease(g_WhiteTexture);
    PostShader.reset();
}

Renderer::Renderer() = default;

// The buckets go first because their items come from the model pool, which is destroyed last. The
// base destructor then runs its own Release again, which finds its pointers already cleared.
Renderer::~Renderer()
{
    for (DrawBucket& bucket : Buckets.Buckets)
        bucket.RemoveAll();
    Renderer::Release();
    DestroyModelPool();
}

bool Renderer::CreateBlobShadowQuad()
{
    if (BlobShadowQuad)
        return true;
    if (GfxFailed(g_pD3DDevice->CreateVertexBuffer(4 * kBlobShadowVertexSize, kUsageWriteOnly, 0, kPoolManaged,
                                                   &BlobShadowQuad)))
        return false;
    void* data = nullptr;
    if (GfxFailed(BlobShadowQuad->Lock(0, 0, &data, 0)))
        return false;
    // Corners in zigzag order at height 0: vertices 0-1-2 and 1-2-3 together cover the square from
    // -10 to 10 on x and z.
    const BlobShadowVertex quad[4] = {
        {-10.0f, 0.0f, 10.0f, kBlobShadowColour, {0.0f, 0.0f}},
        {10.0f, 0.0f, 10.0f, kBlobShadowColour, {0.0f, 0.0f}},
        {-10.0f, 0.0f, -10.0f, kBlobShadowColour, {0.0f, 0.0f}},
        {10.0f, 0.0f, -10.0f, kBlobShadowColour, {0.0f, 0.0f}},
    };
    std::memcpy(data, quad, sizeof quad);
    BlobShadowQuad->Unlock();
    return true;
}

// Replaces the texture on every call, unlike the white one, so it picks up the present value of
// g_SolidColorTextureColor. The global is null after a failure.
int Renderer::CreateSolidColorTexture()
{
    GfxSafeRelease(g_SolidColorTexture);
    const GfxResult result = MakeOneTexelTexture(g_SolidColorTextureColor, &g_SolidColorTexture);
    if (GfxFailed(result))
        GfxSafeRelease(g_SolidColorTexture);
    return result;
}

int Renderer::Create()
{
    // The pool every submitter takes its draw items from.
    if (!CreateModelPool(PoolAllocator))
        return kCreatePoolFailed;
    if (const int result = BaseRenderer::Create(); result != 0)
        return result;
    if (!g_pD3DDevice)
        return kCreateBufferFailed;

    const float fixed[3][4] = {{0.7f, 0.7f, 0.7f, 1.0f}, {0.3f, 0.3f, 0.3f, 1.0f}, {0.7f, 0.7f, 0.7f, 1.0f}};
    std::memcpy(FixedColors, fixed, sizeof fixed);
    EventLightPoint.Target = Vector4{0.0f, 0.0f, 0.0f, 0.0f};
    EventLightPoint.Yaw = -0.34906587f;
    EventLightPoint.Pitch = -0.43633232f;
    EventLightPoint.Roll = 0.0f;
    EventLightPoint.Distance = 80.0f;
    EventLightPoint.Update();
    Owner = g_pGLib;

    for (int32_t& count : DrawListCounts)
        count = 0;
    if (!DepthShader) {
        DepthShader = std::make_unique<CDepthShader>();
        DepthShader->Create(nullptr);
    }
    // Each list gets its full length here, filled with null, so its size is the capacity;
    // DrawListCounts tells how many entries are in use.
    for (int k = 0; k < kDrawBucketCount; ++k)
        DrawLists[k].assign(static_cast<size_t>(kDrawListCapacity[k]), nullptr);

    if (!PntDeclaration) {
        // Byte offsets 0, 12 and 24: two three-float fields followed by a two-float one, ending at
        // 32.
        static const GfxVertexElement kElements[] = {{0, 0, kDeclFloat3, 0, kUsagePosition, 0},
                                                     {0, 12, kDeclFloat3, 0, kUsageNormal, 0},
                                                     {0, 24, kDeclFloat2, 0, kUsageTexCoord, 0},
                                                     kGfxDeclEnd};
        g_pD3DDevice->CreateVertexDeclaration(kElements, &PntDeclaration);
    }
    CreateBlobShadowQuad();

    DynamicVertices.Register();
    if (!DynamicVertices.Create())
        return kCreateBufferFailed;
    DynamicIndices.Register();
    // The format and the index size describe the same thing and must change together: 32-bit
    // indices are 4 bytes each. They are set before Create, along with the capacity.
    DynamicIndices.m_Format = kFmtIndex32;
    DynamicIndices.m_IndexSize = 4;
    DynamicIndices.m_Capacity = kDynamicIndexCapacity;
    if (!DynamicIndices.Create())
        return kCreateBufferFailed;

    Simple = GetAppProfile().Simple;

    if (const int result = CreateSolidColorTexture(); result != 0)
        return result;

    SelectionMaskTarget.Register();
    SelectionMaskTarget.Create(kFmtR5G6B5, true);
    // A quarter turn about the x axis gives the look-down orientation.
    SelectionMaskView = MatrixRotationX(kHalfPi);
    SelectionMaskDepth = 1000.0f;
    return 0;
}

// Leaves the draw lists with no elements at all, so Create must size them again before anything
// writes to them by index.
void Renderer::Release()
{
    BaseRenderer::Release();
    GfxSafeRelease(BlobShadowQuad);
    GfxSafeRelease(PntDeclaration);
    for (std::vector<tagMODEL*>& list : DrawLists) {
        list.clear();
        list.shrink_to_fit();
    }
    DepthShader.reset();
    DynamicVertices.Unregister();
    DynamicIndices.Unregister();
    GfxSafeRelease(g_SolidColorTexture);
    SelectionMaskTarget.Unregister();
}
