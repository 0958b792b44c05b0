// The selection mask drawn into its render target: what the draw is made
// with and what it leaves (recording back end), and what the mask holds
// (OpenGL).
#include "render/SelectionMaskDraw.h"

#include "Common/CEffect2D.h"
#include "Common/CRenderTargetTexture.h"
#include "Common/CSimpleShaders.h"
#include "math/MatrixMath.h"
#include "render/ArchiveShaderPrograms.h"
#include "render/ShaderArchive.h"

#include "GLRenderHarness.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string ArchiveText(const char* name)
{
    const uint8_t* data = nullptr;
    uint32_t size = 0;
    EXPECT_EQ(FindShaderEntry(GetShaderArchive(), name, &data, &size), 1) << name;
    return data ? std::string(reinterpret_cast<const char*>(data), size) : std::string();
}

// The device, the simple-geometry effect and the mask target (sharing the
// device's depth surface, R5G6B5 as the renderer makes it).
class MaskScene {
public:
    ~MaskScene()
    {
        SetShaderDevice(nullptr);
        m_Target.Unregister();
        m_Simple.Unregister();
    }

    void Start(GfxBackendKind kind)
    {
        ASSERT_NO_FATAL_FAILURE(m_Harness.Start(1024, 768, kind));
        InstallGfxShaderDevice();
        m_Simple.Register();
        const std::string text = ArchiveText("SimpleShaders.fx");
        ASSERT_TRUE(m_Simple.Create(text.data(), text.size()));
        m_Target.Register();
        ASSERT_TRUE(m_Target.Create(kFmtR5G6B5, true));
    }

    GLRenderHarness m_Harness;
    CSimpleShaders m_Simple;
    CRenderTargetTexture m_Target;
};

constexpr SelectionBox kBox{-10.0f, 10.0f, 10.0f, -10.0f};

std::array<float, 4> Column(const Matrix4& m, int column)
{
    return {m.m[0][column], m.m[1][column], m.m[2][column], m.m[3][column]};
}

TEST(SelectionMaskDrawTest, TheBoxIsDrawnIntoTheTargetAndTheMaskProjectionLoaded)
{
    MaskScene scene;
    ASSERT_NO_FATAL_FAILURE(scene.Start(GfxBackendKind::Recording));
    GfxDevice* d = g_pD3DDevice;
    GfxSurface* backBuffer = d->State().RenderTarget;
    const GfxViewport frame{16, 8, 800, 600, 0.0f, 1.0f};
    d->SetViewport(&frame);
    d->SetTexture(0, scene.m_Target.GetTexture());
    d->ClearCallLog();

    const Matrix4 orientation = SelectionMaskOrientation();
    RenderSelectionMask(&scene.m_Target, &scene.m_Simple, orientation, kBox);
    const SelectionMaskProjection mask = ComputeSelectionMaskProjection(kBox, orientation);

    ASSERT_EQ(d->DrawRecords().size(), 1u);
    const GfxDrawRecord& draw = d->DrawRecords()[0];
    EXPECT_EQ(draw.Call.Kind, GfxCallKind::DrawPrimitive);
    EXPECT_EQ(draw.Call.A, static_cast<uint32_t>(kPrimTriangleStrip));
    EXPECT_NE(draw.State.RenderTarget, backBuffer);
    EXPECT_EQ(draw.State.Viewport.Width, 512u); // the target's own
    EXPECT_EQ(draw.State.Textures[0], nullptr);
    EXPECT_EQ(draw.State.RenderStates[kRsZEnable], 0u);
    EXPECT_EQ(draw.State.RenderStates[kRsZWriteEnable], 0u);
    EXPECT_EQ(draw.State.RenderStates[kRsAlphaBlendEnable], 1u);
    EXPECT_EQ(draw.State.Declaration, scene.m_Simple.m_pDecl);
    // The effect's matrix register holds the mask's view-projection.
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(draw.State.VertexConstants[r], Column(mask.ViewProjection, r));
    // The quad's four vertices at height 0 in the mask colour.
    void* data = nullptr;
    GfxVertexBuffer* vb = scene.m_Simple.GetVertexBuffer();
    ASSERT_EQ(vb->Lock(scene.m_Simple.m_LockStart * CSimpleShaders::kVertexSize, 4 * CSimpleShaders::kVertexSize,
                       &data, kLockReadOnly),
              kGfxOk);
    const auto* v = static_cast<const SimpleVertex*>(data);
    const float corners[4][2] = {{-10, 10}, {10, 10}, {-10, -10}, {10, -10}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].X, corners[i][0]);
        EXPECT_EQ(v[i].Y, 0.0f);
        EXPECT_EQ(v[i].Z, corners[i][1]);
        EXPECT_EQ(v[i].Colour, kSelectionMaskColor);
    }
    vb->Unlock();

    // Back on the frame's target and viewport, depth on, the mask's
    // projection for the simple terrain pass.
    const GfxState& after = d->State();
    EXPECT_EQ(after.RenderTarget, backBuffer);
    EXPECT_EQ(after.Viewport.X, 16u);
    EXPECT_EQ(after.Viewport.Width, 800u);
    EXPECT_EQ(after.RenderStates[kRsZEnable], 1u);
    EXPECT_EQ(after.RenderStates[kRsZWriteEnable], 1u);
    for (int r = 0; r < 4; ++r)
        EXPECT_EQ(after.VertexConstants[44 + r], Column(mask.ViewProjection, r));

    // Without a target nothing is drawn, and the projection is still loaded.
    d->ClearCallLog();
    const SelectionBox other{100, -100, 140, -160};
    RenderSelectionMask(nullptr, &scene.m_Simple, orientation, other);
    EXPECT_TRUE(d->DrawRecords().empty());
    EXPECT_EQ(d->State().VertexConstants[44],
              Column(ComputeSelectionMaskProjection(other, orientation).ViewProjection, 0));
    EXPECT_EQ(d->State().RenderStates[kRsZEnable], 1u);
}

TEST(SelectionMaskDrawGLTest, TheMaskHoldsTheBoxInItsMiddle)
{
    MaskScene scene;
    ASSERT_NO_FATAL_FAILURE(scene.Start(GfxBackendKind::OpenGL));
    CEffect2D sprite;
    sprite.Register();
    const std::string text = ArchiveText("SpriteShaders.fx");
    ASSERT_TRUE(sprite.CreateEffect(text.data(), text.size()));
    ASSERT_TRUE(sprite.Create());

    GfxDevice* d = g_pD3DDevice;
    d->BeginScene();
    d->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xFF0000FFu, 1.0f, 0);
    RenderSelectionMask(&scene.m_Target, &scene.m_Simple, SelectionMaskOrientation(), kBox);
    // The mask, texel for texel, at the top left of the screen.
    d->SetSamplerState(0, kSampMinFilter, kFilterPoint);
    d->SetSamplerState(0, kSampMagFilter, kFilterPoint);
    sprite.SetTexture(scene.m_Target.GetTexture());
    sprite.SetTechnique(CEffect2D::kTextured);
    sprite.Begin();
    SpriteVertex* v = sprite.LockVertices(4);
    ASSERT_NE(v, nullptr);
    v[0] = {0, 0, 0xFFFFFFFFu, 0, 0};
    v[1] = {512, 0, 0xFFFFFFFFu, 1, 0};
    v[2] = {0, 512, 0xFFFFFFFFu, 0, 1};
    v[3] = {512, 512, 0xFFFFFFFFu, 1, 1};
    sprite.UnlockVertices();
    sprite.DrawVertices(kPrimTriangleStrip, 2);
    sprite.End();
    d->EndScene();
    EXPECT_TRUE(SaveViewportScreenshot("selection_mask"));

    std::vector<uint8_t> pixels;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(d->ReadBackBuffer(&pixels, &w, &h));
    auto rgb = [&](uint32_t x, uint32_t y) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
        return std::array<int, 3>{p[2], p[1], p[0]};
    };
    // The box fills all but a band of 1 / 22 of the mask on every side, in
    // the mask colour blended over black by its alpha (0x40): about (60, 64,
    // 46), as R5G6B5 keeps it.
    for (const auto& [x, y] : {std::pair{256u, 256u}, {30u, 256u}, {256u, 482u}}) {
        const auto c = rgb(x, y);
        EXPECT_NEAR(c[0], 60, 6) << x << "," << y;
        EXPECT_NEAR(c[1], 64, 6) << x << "," << y;
        EXPECT_NEAR(c[2], 46, 6) << x << "," << y;
    }
    for (const auto& [x, y] : {std::pair{4u, 4u}, {14u, 256u}, {256u, 500u}})
        EXPECT_EQ(rgb(x, y), (std::array<int, 3>{0, 0, 0})) << x << "," << y;
    sprite.Unregister();
}

} // namespace
