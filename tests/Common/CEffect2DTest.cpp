/*
 * Checks the sprite effect and the simple shaders on a recording device, through its call log and
 * the full state stored with each draw. SetUp registers the effect, compiles it from the shader
 * source and creates its resources, then clears the log so that a test sees only its own calls.
 * Drawing follows a fixed path: Begin, LockVertices, UnlockVertices, DrawVertices, End. Device
 * objects share one global list, so a test that registers more of them must unregister them again
 * before TearDown, which expects the list to be empty.
 */
#include "Common/CDirectGraphics.h"
#include "Common/CEffect2D.h"
#include "Common/CRenderTargetTexture.h"
#include "Common/CSimpleShaders.h"

#include "core/AppError.h"

#include "support/RecordingDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

namespace {

std::string ReadEffect2DShaderSource(const std::string& name)
{
    std::ifstream in(std::string(DOVRIN_SOURCE_DIR) + "/render/shaders/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The sprite and simple effects on a recording device.
class CEffect2DTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        *GetAppErrorCode() = 0;
        ASSERT_TRUE(m_Device.Create());
        m_Effect.Register();
        const std::string text = ReadEffect2DShaderSource("SpriteShaders.fx");
        ASSERT_TRUE(m_Effect.CreateEffect(text.data(), text.size()));
        ASSERT_TRUE(m_Effect.Create());
        g_pD3DDevice->ClearCallLog();
    }
    void TearDown() override
    {
        // Unregister has to take out the effect and its vertex buffer alike, and it runs while the
        // device still exists.
        m_Effect.Unregister();
        EXPECT_EQ(g_DeviceObjectList, nullptr);
        m_Device.Release();
    }

    size_t CountRenderStateSets(uint32_t state) const
    {
        // Counts the calls and not the changes, so setting a state to the value it already has is
        // counted too.
        return std::count_if(g_pD3DDevice->CallLog().begin(), g_pD3DDevice->CallLog().end(),
                             [&](const GfxCall& c) { return c.Kind == GfxCallKind::SetRenderState && c.A == state; });
    }

    RecordingDevice m_Device;
    CEffect2D m_Effect;
};

TEST_F(CEffect2DTest, CreateTakesHandlesAndMakesItsResources)
{
    // Techniques are numbered from 1, and entry 0 stays null.
    for (int i = 1; i <= 9; ++i)
        EXPECT_NE(m_Effect.m_hTechniques[i], nullptr) << i;
    EXPECT_EQ(m_Effect.m_hTechniques[0], nullptr);
    EXPECT_NE(m_Effect.m_hTex, nullptr);
    EXPECT_NE(m_Effect.m_hScreenSize, nullptr);
    EXPECT_EQ(m_Effect.m_SaveStates, 1);
    ASSERT_NE(m_Effect.GetWhiteTexture(), nullptr);
    // Four bytes make a single opaque white texel, which leaves colours unchanged when multiplied
    // with them.
    EXPECT_EQ(m_Effect.GetWhiteTexture()->LevelData(0), (std::vector<uint8_t>{0xFF, 0xFF, 0xFF, 0xFF}));
    // Room for 4,000 vertices of 20 bytes.
    EXPECT_EQ(m_Effect.m_VertexBuffer.GetLength(), 80000u);
    EXPECT_EQ(m_Effect.m_VertexBuffer.GetUsage(), kUsageDynamic | kUsageWriteOnly);
    EXPECT_STREQ(m_Effect.GetClassName(), "CD3DXEffect");
    // The effect, then its buffer, in the device-object list.
    EXPECT_EQ(g_DeviceObjectList, &m_Effect);
    EXPECT_EQ(m_Effect.m_pNext, &m_Effect.m_VertexBuffer);

    // Colours: channel / 255, white exactly 1.
    m_Effect.SetConstantColor(0x80FF0000);
    // The colour comes in as alpha, red, green, blue but is stored with alpha last: 0x80FF0000
    // becomes 1, 0, 0, 128 / 255.
    EXPECT_EQ(m_Effect.m_ConstantColor[0], 1.0f);
    EXPECT_EQ(m_Effect.m_ConstantColor[1], 0.0f);
    EXPECT_EQ(m_Effect.m_ConstantColor[2], 0.0f);
    EXPECT_EQ(m_Effect.m_ConstantColor[3], 128.0f / 255.0f);
    m_Effect.SetTextColor(0xFFFFFFFF);
    for (float c : m_Effect.m_TextColor)
        EXPECT_EQ(c, 1.0f);
}

TEST_F(CEffect2DTest, CreateFailsWithoutAnEffectAndUnregisters)
{
    CEffect2D bare;
    bare.Register();
    EXPECT_FALSE(bare.Create());
    // The object is local, so an entry left behind would point to a dead object once the test
    // returns.
    EXPECT_EQ(g_DeviceObjectList, &m_Effect); // it took itself out again
}

TEST_F(CEffect2DTest, DrawSetsAndRestoresStatesAndConstants)
{
    GfxTexture* texture = nullptr;
    ASSERT_EQ(g_pD3DDevice->CreateTexture(8, 8, 1, 0, kFmtA8R8G8B8, kPoolManaged, &texture), kGfxOk);
    // These values differ from what the effect sets, so both the setting in Begin and the
    // restoring in End can be seen.
    g_pD3DDevice->SetRenderState(kRsCullMode, kCullNone);
    g_pD3DDevice->SetRenderState(kRsZEnable, 1);
    g_pD3DDevice->SetRenderState(kRsFillMode, kFillWireframe);
    g_pD3DDevice->SetRenderState(kRsStencilEnable, 1);
    GfxViewport vp{0, 0, 800, 600, 0.0f, 1.0f};
    g_pD3DDevice->SetViewport(&vp);
    g_pD3DDevice->ClearCallLog();

    m_Effect.SetTexture(texture);
    m_Effect.SetConstantColor(0xFF336699);
    m_Effect.SetTextColor(0x80FFFFFF);
    m_Effect.SetTechnique(CEffect2D::kTextureConstantColor);
    EXPECT_TRUE(g_pD3DDevice->CallLog().empty()); // outside Begin it is only recorded
    m_Effect.Begin();
    m_Effect.Begin(); // nested: nothing more is set
    // Counted after two Begins: the outermost one sets the states, the second only raises the
    // depth.
    EXPECT_EQ(CountRenderStateSets(kRsFillMode), 1u);
    EXPECT_EQ(m_Effect.m_BeginDepth, 2);
    SpriteVertex* v = m_Effect.LockVertices(4);
    ASSERT_NE(v, nullptr);
    m_Effect.UnlockVertices();
    m_Effect.DrawVertices(kPrimTriangleStrip, 2);

    ASSERT_EQ(g_pD3DDevice->DrawRecords().size(), 1u);
    // A copy, because it is still compared after the next draw has added to the records.
    const GfxState s = g_pD3DDevice->DrawRecords()[0].State;
    EXPECT_EQ(s.RenderStates[kRsFillMode], static_cast<uint32_t>(kFillSolid));
    EXPECT_EQ(s.RenderStates[kRsCullMode], static_cast<uint32_t>(kCullCcw));
    EXPECT_EQ(s.RenderStates[kRsZEnable], 0u);
    EXPECT_EQ(s.RenderStates[kRsStencilEnable], 0u);
    EXPECT_EQ(s.RenderStates[kRsAlphaBlendEnable], 1u);
    EXPECT_EQ(s.RenderStates[kRsSrcBlend], static_cast<uint32_t>(kBlendSrcAlpha));
    EXPECT_EQ(s.Textures[0], texture);
    EXPECT_EQ(s.Declaration, m_Effect.m_pDecl);
    EXPECT_EQ(s.Streams[0].Buffer, m_Effect.m_VertexBuffer.GetBuffer());
    EXPECT_EQ(s.Streams[0].Stride, 20u);
    // ScreenSize from the viewport, the colours in pixel registers 0 and 1.
    EXPECT_EQ(s.VertexConstants[0], (std::array<float, 4>{800.0f, 600.0f, 0.0f, 0.0f}));
    // Channels divided by 255 in the order red, green, blue, alpha, so 0x33 comes first and the
    // leading 0xFF last.
    EXPECT_EQ(s.PixelConstants[0], (std::array<float, 4>{0x33 / 255.0f, 0x66 / 255.0f, 0x99 / 255.0f, 1.0f}));
    EXPECT_EQ(s.PixelConstants[1], (std::array<float, 4>{1.0f, 1.0f, 1.0f, 128.0f / 255.0f}));
    ASSERT_NE(s.PixelShader, nullptr);
    EXPECT_NE(s.PixelShader->Source().find("ConstantColor"), std::string::npos);
    const GfxCall& draw = g_pD3DDevice->DrawRecords()[0].Call;
    EXPECT_EQ(draw.A, static_cast<uint32_t>(kPrimTriangleStrip));
    // B is the first vertex and C the number of primitives; 4 strip vertices give 2 triangles.
    EXPECT_EQ(draw.B, 0u);
    EXPECT_EQ(draw.C, 2u);

    // Inside Begin a new technique takes effect for the next draw.
    m_Effect.SetTechnique(CEffect2D::kTextureModulateConstantAlpha);
    ASSERT_NE(m_Effect.LockVertices(4), nullptr);
    m_Effect.UnlockVertices();
    m_Effect.DrawVertices(kPrimTriangleStrip, 2);
    ASSERT_EQ(g_pD3DDevice->DrawRecords().size(), 2u);
    const GfxState& s2 = g_pD3DDevice->DrawRecords()[1].State;
    // The new technique shows up as another pixel shader, although neither End nor Begin was
    // called in between.
    EXPECT_NE(s2.PixelShader, s.PixelShader);
    EXPECT_NE(s2.PixelShader->Source().find("coverage"), std::string::npos);
    EXPECT_EQ(g_pD3DDevice->DrawRecords()[1].Call.B, 4u); // the second reservation

    m_Effect.End(); // inner: nothing is restored yet
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsCullMode], static_cast<uint32_t>(kCullCcw));
    m_Effect.End();
    const GfxState& after = g_pD3DDevice->State();
    // The values set before the first Begin are back, and not the device's defaults.
    EXPECT_EQ(after.RenderStates[kRsCullMode], static_cast<uint32_t>(kCullNone));
    EXPECT_EQ(after.RenderStates[kRsZEnable], 1u);
    EXPECT_EQ(after.RenderStates[kRsFillMode], static_cast<uint32_t>(kFillWireframe));
    EXPECT_EQ(after.RenderStates[kRsStencilEnable], 1u);
    // The test bound no texture or shaders before Begin, so null is also what was there earlier.
    EXPECT_EQ(after.Textures[0], nullptr);
    EXPECT_EQ(after.VertexShader, nullptr);
    EXPECT_EQ(after.PixelShader, nullptr);

    // An End too many leaves the depth at 0, and the next Begin works.
    m_Effect.End();
    // At -1 the next Begin would only reach 0 and would not count as the outermost one.
    EXPECT_EQ(m_Effect.m_BeginDepth, 0);
    m_Effect.Begin();
    EXPECT_EQ(m_Effect.m_BeginDepth, 1);
    EXPECT_EQ(g_pD3DDevice->State().RenderStates[kRsCullMode], static_cast<uint32_t>(kCullCcw));
    m_Effect.End();
    texture->Release();
}

TEST_F(CEffect2DTest, ALostDeviceLetsGoOfADrawnRenderTarget)
{
    // The structure preview: drawn into a target texture, then shown through
    // the sprite effect, which is left holding it as its texture.
    CRenderTargetTexture preview;
    preview.Register();
    ASSERT_TRUE(preview.Create(kFmtA8R8G8B8, false));
    // The effect keeps this texture after End, and that is what the reset below has to cope with.
    m_Effect.SetTexture(preview.GetTexture());
    m_Effect.SetTechnique(CEffect2D::kTextured);
    m_Effect.Begin();
    ASSERT_NE(m_Effect.LockVertices(4), nullptr);
    m_Effect.UnlockVertices();
    m_Effect.DrawVertices(kPrimTriangleStrip, 2);
    m_Effect.End();

    // The frame's reset protocol: nothing of the default pool may outlive
    // the lost walk, or the reset fails.
    g_pD3DDevice->LoseDevice();
    // The order matters: the lost walk frees the default-pool resources, Reset can then succeed,
    // and the reset walk makes them again.
    DeviceObjectsOnLostDevice();
    ASSERT_TRUE(CDirectGraphics::GetInstance()->Reset());
    EXPECT_EQ(*GetAppErrorCode(), 0);
    DeviceObjectsOnResetDevice();
    // The effect no longer names the old picture; drawing goes on.
    EXPECT_EQ(m_Effect.GetTexture(), m_Effect.GetWhiteTexture());
    // Asked for again because the target was remade; a pointer kept from before the reset would be
    // stale.
    m_Effect.SetTexture(preview.GetTexture());
    m_Effect.Begin();
    ASSERT_NE(m_Effect.LockVertices(4), nullptr);
    m_Effect.UnlockVertices();
    m_Effect.DrawVertices(kPrimTriangleStrip, 2);
    m_Effect.End();
    EXPECT_EQ(g_pD3DDevice->DrawRecords().back().State.Textures[0], preview.GetTexture());
    // The preview is a local object and would otherwise remain in the device-object list.
    preview.Unregister();
}

TEST_F(CEffect2DTest, VertexRingWrapsOnlyWhenTheReservationDoesNotFit)
{
    GfxVertexBuffer* vb = m_Effect.m_VertexBuffer.GetBuffer();
    // Fills the ring up to vertex 3,000. No-overwrite promises that vertices the device may still
    // be reading are left alone, so the lock need not wait.
    ASSERT_NE(m_Effect.LockVertices(3000), nullptr);
    m_Effect.UnlockVertices();
    EXPECT_EQ(vb->LastLockFlags(), static_cast<uint32_t>(kLockNoOverwrite));
    // Exactly the 1,000 that are left: no wrap.
    ASSERT_NE(m_Effect.LockVertices(1000), nullptr);
    m_Effect.UnlockVertices();
    EXPECT_EQ(m_Effect.m_LockStart, 3000u);
    EXPECT_EQ(vb->LastLockFlags(), static_cast<uint32_t>(kLockNoOverwrite));
    // 3,000 vertices x 20 bytes.
    EXPECT_EQ(vb->LastLockOffset(), 60000u);
    // One more: back to the front with discard.
    ASSERT_NE(m_Effect.LockVertices(1), nullptr);
    m_Effect.UnlockVertices();
    EXPECT_EQ(m_Effect.m_LockStart, 0u);
    EXPECT_EQ(m_Effect.m_WritePosition, 1u);
    // Discard gives fresh memory, so going back to vertex 0 cannot disturb draws that still use
    // the old contents.
    EXPECT_EQ(vb->LastLockFlags(), static_cast<uint32_t>(kLockDiscard));
    // More than the whole buffer: refused, the positions untouched.
    EXPECT_EQ(m_Effect.LockVertices(4001), nullptr);
    // A refused request needs no unlock and leaves the ring usable.
    EXPECT_EQ(m_Effect.m_WritePosition, 1u);
    // From position 1 the full 4,000 do not fit, so this wraps too; writing the last vertex checks
    // that the whole buffer is there.
    SpriteVertex* all = m_Effect.LockVertices(4000);
    ASSERT_NE(all, nullptr);
    all[3999].V = 1.0f;
    m_Effect.UnlockVertices();
}

TEST_F(CEffect2DTest, SimpleShadersRegisterTheirMembersAndDrawThroughTheMatrix)
{
    // The constructor publishes the object through the global pointer, and the destructor clears
    // it again.
    CSimpleShaders* simple = new CSimpleShaders;
    EXPECT_EQ(g_pSimpleShaders, simple);
    simple->Register();
    const std::string text = ReadEffect2DShaderSource("SimpleShaders.fx");
    ASSERT_TRUE(simple->Create(text.data(), text.size()));
    EXPECT_STREQ(simple->GetClassName(), "CSimpleShaders");
    // Itself, its effect, its buffer: each its own list entry.
    EXPECT_EQ(m_Effect.m_VertexBuffer.m_pNext, simple);
    EXPECT_EQ(simple->m_pNext, &simple->m_Effect);
    EXPECT_EQ(simple->m_Effect.m_pNext, &simple->m_VertexBuffer);
    // Room for 3,000 vertices of 24 bytes, which is why 3,000 can be locked and 3,001 cannot.
    EXPECT_EQ(simple->m_VertexBuffer.GetLength(), 72000u);
    ASSERT_NE(simple->m_hVertexColorTechnique, nullptr);
    ASSERT_NE(simple->m_hConstantColorTechnique, nullptr);

    SimpleVertex* v = simple->LockVertices(3000);
    ASSERT_NE(v, nullptr);
    simple->UnlockVertices();
    EXPECT_EQ(simple->LockVertices(3001), nullptr);
    // The ring is full after the 3,000 above, so these four start again at 0 with discard.
    ASSERT_NE(simple->LockVertices(4), nullptr);
    simple->UnlockVertices();
    EXPECT_EQ(simple->m_LockStart, 0u);
    EXPECT_EQ(simple->GetVertexBuffer()->LastLockFlags(), static_cast<uint32_t>(kLockDiscard));

    // Unlike the sprite effect, this class leaves the stream, the draw and the closing EndPass and
    // End to the caller.
    simple->Begin(simple->m_hVertexColorTechnique);
    // A translation by (5, 6, 7), held in the last row as for row vectors. The upload transposes
    // it, so the 5 ends up as the fourth value of register 0.
    const float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 5, 6, 7, 1};
    simple->GetEffect()->SetMatrix(simple->m_hWorldViewProj, m);
    g_pD3DDevice->SetStreamSource(0, simple->GetVertexBuffer(), 0, CSimpleShaders::kVertexSize);
    g_pD3DDevice->DrawPrimitive(kPrimTriangleStrip, simple->m_LockStart, 2);
    simple->GetEffect()->EndPass();
    simple->GetEffect()->End();
    ASSERT_EQ(g_pD3DDevice->DrawRecords().size(), 1u);
    const GfxState s = g_pD3DDevice->DrawRecords()[0].State;
    EXPECT_EQ(s.Declaration, simple->m_pDecl);
    // Register 0 holds the matrix's first column: (1, 0, 0, 5).
    EXPECT_EQ(s.VertexConstants[0], (std::array<float, 4>{1.0f, 0.0f, 0.0f, 5.0f}));
    EXPECT_EQ(s.VertexConstants[3], (std::array<float, 4>{0.0f, 0.0f, 0.0f, 1.0f}));

    // Must come before the delete, or the list would keep pointers to freed memory. The sprite
    // effect's buffer is the last entry again, so all three are out.
    simple->Unregister();
    EXPECT_EQ(m_Effect.m_VertexBuffer.m_pNext, nullptr);
    delete simple;
    EXPECT_EQ(g_pSimpleShaders, nullptr);
}

} // namespace
