#include "platform/GfxSystem.h"
#include "platform/GfxPng.h"
#include "platform/GfxPrograms.h"
#include "platform/SdlDisplayAdapters.h"

#include "support/OpenGLDeviceFixture.h"
#include "support/ProcessMemory.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

struct ScreenVertex {
    float X, Y, Z, Rhw;
    uint32_t Colour;
    float U, V;
};
constexpr uint32_t kScreenFvf = kFvfXyzRhw | kFvfDiffuse | kFvfTex1;

class GfxDeviceGLTest : public OpenGLDeviceFixture {
protected:
    void SetUp() override
    {
        OpenGLDeviceFixture::SetUp();
        if (!m_Device)
            return;
        m_Device->SetRenderState(kRsLighting, 0);
        m_Device->SetRenderState(kRsCullMode, kCullNone);
    }

    // Pixel (x, y) of the back buffer as 0xRRGGBB, from the picture read at
    // the first call after Reread().
    uint32_t Pixel(uint32_t x, uint32_t y)
    {
        if (m_Pixels.empty()) {
            uint32_t w = 0, h = 0;
            EXPECT_TRUE(m_Device->ReadBackBuffer(&m_Pixels, &w, &h));
            EXPECT_EQ(w, kWidth);
            EXPECT_EQ(h, kHeight);
        }
        return PixelOf(m_Pixels, x, y);
    }
    void Reread() { m_Pixels.clear(); }

    void DrawScreenQuad(float l, float t, float r, float b, uint32_t colour, float u0 = 0, float v0 = 0, float u1 = 1,
                        float v1 = 1)
    {
        ScreenVertex v[4] = {{l, t, 0.5f, 1, colour, u0, v0},
                             {r, t, 0.5f, 1, colour, u1, v0},
                             {l, b, 0.5f, 1, colour, u0, v1},
                             {r, b, 0.5f, 1, colour, u1, v1}};
        m_Device->SetFVF(kScreenFvf);
        ASSERT_EQ(m_Device->DrawPrimitiveUP(kPrimTriangleStrip, 2, v, sizeof(ScreenVertex)), kGfxOk);
    }

    void UseDiffuseOnly()
    {
        m_Device->SetTextureStageState(0, kTssColorOp, kTopSelectArg1);
        m_Device->SetTextureStageState(0, kTssColorArg1, kTaDiffuse);
        m_Device->SetTextureStageState(0, kTssAlphaOp, kTopSelectArg1);
        m_Device->SetTextureStageState(0, kTssAlphaArg1, kTaDiffuse);
    }

    GfxTexture* MakeTexture(uint32_t w, uint32_t h, const std::vector<uint32_t>& texels)
    {
        GfxTexture* t = nullptr;
        EXPECT_EQ(m_Device->CreateTexture(w, h, 1, 0, kFmtA8R8G8B8, kPoolManaged, &t), kGfxOk);
        GfxLockedRect locked;
        EXPECT_EQ(t->LockRect(0, &locked, nullptr, 0), kGfxOk);
        for (uint32_t y = 0; y < h; ++y)
            std::memcpy(static_cast<uint8_t*>(locked.Bits) + y * locked.Pitch, &texels[y * w], w * 4);
        EXPECT_EQ(t->UnlockRect(0), kGfxOk);
        return t;
    }

    std::vector<uint8_t> m_Pixels;
};

TEST_F(GfxDeviceGLTest, ClearFillsTheViewportOnly)
{
    ASSERT_EQ(m_Device->Clear(0, nullptr, kClearTarget, 0xFF102030, 1.0f, 0), kGfxOk);
    GfxViewport inner{8, 4, 16, 8, 0.0f, 1.0f};
    m_Device->SetViewport(&inner);
    ASSERT_EQ(m_Device->Clear(0, nullptr, kClearTarget, 0xFFFF0000, 1.0f, 0), kGfxOk);
    EXPECT_EQ(Pixel(0, 0), 0x102030u);
    EXPECT_EQ(Pixel(8, 4), 0xFF0000u);
    EXPECT_EQ(Pixel(23, 11), 0xFF0000u);
    EXPECT_EQ(Pixel(24, 11), 0x102030u);
    EXPECT_EQ(Pixel(23, 12), 0x102030u);
    // No depth surface: depth cannot be cleared.
    EXPECT_NE(m_Device->Clear(0, nullptr, kClearZBuffer, 0, 1.0f, 0), kGfxOk);
}

TEST_F(GfxDeviceGLTest, ScreenPositionsPutPixelCentresOnWholeNumbers)
{
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    UseDiffuseOnly();
    DrawScreenQuad(10, 5, 20, 9, 0xFF00FF00);
    for (uint32_t x = 8; x < 23; ++x)
        EXPECT_EQ(Pixel(x, 6), (x >= 10 && x < 20) ? 0x00FF00u : 0u) << x;
    for (uint32_t y = 3; y < 12; ++y)
        EXPECT_EQ(Pixel(12, y), (y >= 5 && y < 9) ? 0x00FF00u : 0u) << y;
}

TEST_F(GfxDeviceGLTest, ProgramsSeeConstantsUprightAndCullByScreenWinding)
{
    const char* vs = R"(
void main()
{
    gl_Position = vec4(dot(i_Position, vc[0]), dot(i_Position, vc[1]), dot(i_Position, vc[2]), dot(i_Position, vc[3]));
    o_Diffuse = i_Color0;
})";
    const char* ps = R"(
void main()
{
    oC0 = o_Diffuse * pc[3];
})";
    GfxShader* vertex = nullptr;
    GfxShader* pixel = nullptr;
    std::string error;
    ASSERT_EQ(m_Device->CreateVertexShader(vs, std::strlen(vs), &vertex, &error), kGfxOk) << error;
    ASSERT_EQ(m_Device->CreatePixelShader(ps, std::strlen(ps), &pixel, &error), kGfxOk) << error;
    GfxShader* broken = nullptr;
    EXPECT_NE(m_Device->CreatePixelShader("void main() { oC0 = nothing; }", 31, &broken, &error), kGfxOk);
    EXPECT_EQ(broken, nullptr);
    EXPECT_FALSE(error.empty());

    // Identity matrix (transposed rows), colour scaled by pixel constant 3.
    const float identity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    m_Device->SetVertexShaderConstantF(0, identity, 4);
    const float scale[4] = {1, 1, 1, 1};
    m_Device->SetPixelShaderConstantF(3, scale, 1);
    float back[4] = {};
    m_Device->GetPixelShaderConstantF(3, back, 1);
    EXPECT_EQ(std::memcmp(back, scale, sizeof back), 0);

    struct V {
        float X, Y, Z;
        uint32_t Colour;
    };
    const GfxVertexElement elements[] = {{0, 0, kDeclFloat3, 0, kUsagePosition, 0},
                                         {0, 12, kDeclColor, 0, kUsageColor, 0},
                                         kGfxDeclEnd};
    GfxVertexDeclaration* decl = nullptr;
    ASSERT_EQ(m_Device->CreateVertexDeclaration(elements, &decl), kGfxOk);
    m_Device->SetVertexDeclaration(decl);
    m_Device->SetVertexShader(vertex);
    m_Device->SetPixelShader(pixel);
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);

    // The upper half of clip space (y > 0) is the top of the picture. The
    // colour bytes are B, G, R, A: 0xFF0000FF is blue.
    const V top[4] = {{-1, 1, 0.5f, 0xFF0000FF}, {1, 1, 0.5f, 0xFF0000FF}, {-1, 0, 0.5f, 0xFF0000FF},
                      {1, 0, 0.5f, 0xFF0000FF}};
    m_Device->DrawPrimitiveUP(kPrimTriangleStrip, 2, top, sizeof(V));
    EXPECT_EQ(Pixel(5, 2), 0x0000FFu);
    EXPECT_EQ(Pixel(5, kHeight - 3), 0u);

    // Culling of counter-clockwise faces (as seen on screen): a clockwise
    // triangle stays, a counter-clockwise one goes.
    Reread();
    m_Device->SetRenderState(kRsCullMode, kCullCcw);
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    const V clockwise[3] = {{-1, 1, 0.5f, 0xFFFF0000}, {1, 1, 0.5f, 0xFFFF0000}, {-1, -1, 0.5f, 0xFFFF0000}};
    m_Device->DrawPrimitiveUP(kPrimTriangleList, 1, clockwise, sizeof(V));
    EXPECT_EQ(Pixel(2, 2), 0xFF0000u);
    Reread();
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    const V counter[3] = {{-1, 1, 0.5f, 0xFFFF0000}, {-1, -1, 0.5f, 0xFFFF0000}, {1, 1, 0.5f, 0xFFFF0000}};
    m_Device->DrawPrimitiveUP(kPrimTriangleList, 1, counter, sizeof(V));
    EXPECT_EQ(Pixel(2, 2), 0u);
    m_Device->SetRenderState(kRsCullMode, kCullCw);
    m_Device->DrawPrimitiveUP(kPrimTriangleList, 1, counter, sizeof(V));
    Reread();
    EXPECT_EQ(Pixel(2, 2), 0xFF0000u);

    // Depth runs 0..1: a nearer quad drawn later wins, a farther one loses.
    GfxSurface* depth = nullptr;
    for (int32_t format : {kFmtD24X8, kFmtD16, kFmtD32})
        if (!depth)
            m_Device->CreateDepthStencilSurface(kWidth, kHeight, format, 0, 0, false, &depth);
    ASSERT_NE(depth, nullptr);
    m_Device->SetDepthStencilSurface(depth);
    m_Device->SetRenderState(kRsCullMode, kCullNone);
    m_Device->SetRenderState(kRsZEnable, 1);
    m_Device->Clear(0, nullptr, kClearTarget | kClearZBuffer, 0xFF000000, 1.0f, 0);
    auto quad = [&](float z, uint32_t colour) {
        const V q[4] = {{-1, 1, z, colour}, {1, 1, z, colour}, {-1, -1, z, colour}, {1, -1, z, colour}};
        m_Device->DrawPrimitiveUP(kPrimTriangleStrip, 2, q, sizeof(V));
    };
    quad(0.6f, 0xFF00FF00);
    quad(0.9f, 0xFFFF0000);
    Reread();
    EXPECT_EQ(Pixel(30, 20), 0x00FF00u);
    quad(0.05f, 0xFF0000FF);
    Reread();
    EXPECT_EQ(Pixel(30, 20), 0x0000FFu);
    quad(1.5f, 0xFFFFFFFF); // beyond the far plane
    Reread();
    EXPECT_EQ(Pixel(30, 20), 0x0000FFu);

    m_Device->SetDepthStencilSurface(nullptr);
    m_Device->SetVertexShader(nullptr);
    m_Device->SetPixelShader(nullptr);
    m_Device->SetVertexDeclaration(nullptr);
    depth->Release();
    decl->Release();
    vertex->Release();
    pixel->Release();
}

TEST_F(GfxDeviceGLTest, TexturesSampleTopRowFirstAndAlphaTestDiscards)
{
    // 2 x 2: red, green / blue, transparent white.
    GfxTexture* t = MakeTexture(2, 2, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0x00FFFFFF});
    m_Device->SetTexture(0, t);
    m_Device->SetTextureStageState(0, kTssColorOp, kTopModulate);
    m_Device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
    m_Device->SetTextureStageState(0, kTssColorArg2, kTaDiffuse);
    m_Device->SetTextureStageState(0, kTssAlphaOp, kTopSelectArg1);
    m_Device->SetTextureStageState(0, kTssAlphaArg1, kTaTexture);
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    m_Device->SetRenderState(kRsAlphaTestEnable, 1);
    m_Device->SetRenderState(kRsAlphaFunc, kCmpGreaterEqual);
    m_Device->SetRenderState(kRsAlphaRef, 128);
    DrawScreenQuad(0, 0, 32, 32, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(4, 4), 0xFF0000u);
    EXPECT_EQ(Pixel(20, 4), 0x00FF00u);
    EXPECT_EQ(Pixel(4, 20), 0x0000FFu);
    EXPECT_EQ(Pixel(20, 20), 0u); // discarded by the alpha test

    // Fog after the stages: all fog gives the fog colour (the fixed vertex
    // program leaves the fog factor at "no fog", so fog 0 needs a program;
    // here the factor stays 1 and the colour is unchanged).
    Reread();
    m_Device->SetRenderState(kRsAlphaTestEnable, 0);
    m_Device->SetRenderState(kRsFogEnable, 1);
    m_Device->SetRenderState(kRsFogColor, 0xFF808080);
    DrawScreenQuad(0, 0, 32, 32, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(20, 20), 0xFFFFFFu);
    m_Device->SetRenderState(kRsFogEnable, 0);
    m_Device->SetTexture(0, nullptr);
    t->Release();
}

TEST_F(GfxDeviceGLTest, RenderTargetTexturesReadTheRightWayUp)
{
    GfxTexture* target = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(32, 32, 1, kUsageRenderTarget, kFmtA8R8G8B8, kPoolDefault, &target), kGfxOk);
    GfxSurface* level = nullptr;
    ASSERT_EQ(target->GetSurfaceLevel(0, &level), kGfxOk);
    GfxSurface* saved = nullptr;
    m_Device->GetRenderTarget(0, &saved);
    m_Device->SetRenderTarget(0, level);
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF0000FF, 1.0f, 0);
    UseDiffuseOnly();
    DrawScreenQuad(0, 0, 32, 16, 0xFF00FF00); // the upper half green
    m_Device->SetRenderTarget(0, saved);
    saved->Release();

    // Read back: row 0 is the top.
    GfxLockedRect locked;
    EXPECT_NE(level->LockRect(&locked, nullptr, kLockReadOnly), kGfxOk); // a render target cannot be locked
    std::vector<uint8_t> pixels;
    GfxSurface* copy = nullptr;
    ASSERT_EQ(m_Device->CreateRenderTarget(32, 32, kFmtA8R8G8B8, 0, 0, true, &copy), kGfxOk);

    // Drawn onto the back buffer with the texture: still green on top.
    m_Device->SetTexture(0, target);
    m_Device->SetTextureStageState(0, kTssColorOp, kTopSelectArg1);
    m_Device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    DrawScreenQuad(0, 0, 32, 32, 0xFFFFFFFF);
    EXPECT_EQ(Pixel(10, 4), 0x00FF00u);
    EXPECT_EQ(Pixel(10, 28), 0x0000FFu);

    // A lockable render target reads back its cleared picture.
    m_Device->SetRenderTarget(0, copy);
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF123456, 1.0f, 0);
    ASSERT_EQ(copy->LockRect(&locked, nullptr, kLockReadOnly), kGfxOk);
    uint32_t first;
    std::memcpy(&first, locked.Bits, 4);
    EXPECT_EQ(first & 0xFFFFFF, 0x123456u);
    copy->UnlockRect();
    GfxSurface* back = nullptr;
    m_Device->GetBackBuffer(&back);
    m_Device->SetRenderTarget(0, back);
    back->Release();

    m_Device->SetTexture(0, nullptr);
    copy->Release();
    level->Release();
    target->Release();
    EXPECT_EQ(m_Device->DefaultPoolResourceCount(), 0u);
}

TEST_F(GfxDeviceGLTest, WorkerContextDrawsIntoTheSharedBackBuffer)
{
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    GfxThreadContext* context = m_Device->CreateThreadContext();
    ASSERT_NE(context, nullptr);
    m_Device->LendWindow(context);
    bool bound = false;
    GfxTexture* made = nullptr;
    std::thread worker([&] {
        bound = m_Device->BindThreadContext(context);
        if (!bound)
            return;
        // Resources made here are the device's like any other.
        made = MakeTexture(1, 1, {0xFF00FF00});
        m_Device->SetTexture(0, made);
        m_Device->SetTextureStageState(0, kTssColorOp, kTopSelectArg1);
        m_Device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
        DrawScreenQuad(0, 0, kWidth, kHeight, 0xFFFFFFFF);
        m_Device->Present(nullptr, nullptr);
        m_Device->SetTexture(0, nullptr);
        m_Device->UnbindThreadContext();
    });
    worker.join();
    m_Device->LendWindow(nullptr);
    ASSERT_TRUE(bound);
    EXPECT_EQ(Pixel(kWidth / 2, kHeight / 2), 0x00FF00u);
    // The texture made on the worker draws here too.
    m_Device->SetTexture(0, made);
    m_Device->SetTextureStageState(0, kTssColorOp, kTopSelectArg1);
    m_Device->SetTextureStageState(0, kTssColorArg1, kTaTexture);
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    DrawScreenQuad(0, 0, 8, 8, 0xFFFFFFFF);
    Reread();
    EXPECT_EQ(Pixel(2, 2), 0x00FF00u);
    m_Device->SetTexture(0, nullptr);
    made->Release();
    m_Device->DestroyThreadContext(context);
    EXPECT_EQ(m_Device->Present(nullptr, nullptr), kGfxOk);
}

// Every map load makes a context for its thread and drops it afterwards;
// the benchmark left running makes hundreds of them. What a dropped context
// made for itself (its framebuffers, its vertex array, its stream buffer,
// its samplers) goes with it: the heap stays where it was after the first
// few.
TEST_F(GfxDeviceGLTest, DroppedWorkerContextsGiveBackWhatTheyMade)
{
    auto makeUseAndDrop = [this] {
        GfxThreadContext* context = m_Device->CreateThreadContext();
        ASSERT_NE(context, nullptr);
        bool bound = false;
        std::thread worker([&] {
            bound = m_Device->BindThreadContext(context);
            if (!bound)
                return;
            UseDiffuseOnly();
            DrawScreenQuad(0, 0, kWidth, kHeight, 0xFF00FF00);
            m_Device->UnbindThreadContext();
        });
        worker.join();
        m_Device->DestroyThreadContext(context);
        EXPECT_TRUE(bound);
    };
    // The driver keeps some of what the first contexts made for good.
    for (int i = 0; i < 2; ++i)
        makeUseAndDrop();
    const uint64_t before = process_memory::HeapBytesInUse();
    constexpr int kContexts = 8;
    for (int i = 0; i < kContexts; ++i)
        makeUseAndDrop();
    const uint64_t after = process_memory::HeapBytesInUse();
    // A context left behind would keep the driver's state for it, about
    // half a megabyte.
    EXPECT_LT(after, before + kContexts * 64 * 1024) << "the heap grew by " << (after - before) << " bytes";

    // The main context still draws.
    UseDiffuseOnly();
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    DrawScreenQuad(0, 0, 8, 8, 0xFF0000FF);
    EXPECT_EQ(Pixel(2, 2), 0x0000FFu);
}

// A map load's context makes and frees models on its thread but never
// draws, so it keeps no constant space of its own: a context's constants
// live with the programs it links to draw, and binding links none, however
// many the main context draws with. (A megabyte made on every load's
// thread and freed after it ends leaves a hole in that thread's heap which
// the next load's small blocks break up.)
TEST_F(GfxDeviceGLTest, AWorkerContextThatNeverDrawsHoldsNoConstantSpace)
{
    UseDiffuseOnly();
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    DrawScreenQuad(0, 0, 8, 8, 0xFF00FF00);
    GfxThreadContext* context = m_Device->CreateThreadContext();
    ASSERT_NE(context, nullptr);
    bool bound = false;
    uint64_t before = 0, whileBound = 0;
    std::thread load([&] {
        before = process_memory::HeapBytesInUse();
        bound = m_Device->BindThreadContext(context);
        whileBound = process_memory::HeapBytesInUse();
        if (bound)
            m_Device->UnbindThreadContext();
    });
    load.join();
    m_Device->DestroyThreadContext(context);
    ASSERT_TRUE(bound);
    // The driver's own state for a context is about half a megabyte; a
    // constant store of the context's own would be a whole one more.
    EXPECT_LT(whileBound, before + 1024 * 1024) << "binding took " << (whileBound - before) << " bytes";
}

// A map load's thread binds a context, makes the models of the loaded
// trains (vertex and index buffers of the managed pool) and frees those of
// the trains before, and never draws. Once the thread has ended, the main
// context draws from what it made, in the place of what it freed, which the
// main context had drawn from before: the buffers and their names are the
// contexts' together.
TEST_F(GfxDeviceGLTest, AWorkerContextThatNeverDrawsMakesAndFreesBuffersForTheMainContext)
{
    struct ColourVertex {
        float X, Y, Z, Rhw;
        uint32_t Colour;
    };
    auto makeQuad = [this](float left, float right, uint32_t colour, GfxVertexBuffer** vertices,
                           GfxIndexBuffer** indices) {
        const ColourVertex v[4] = {{left, 0, 0.5f, 1, colour},
                                   {right, 0, 0.5f, 1, colour},
                                   {left, float(kHeight), 0.5f, 1, colour},
                                   {right, float(kHeight), 0.5f, 1, colour}};
        const uint16_t i[6] = {0, 1, 2, 2, 1, 3};
        void* data = nullptr;
        ASSERT_EQ(m_Device->CreateVertexBuffer(sizeof v, kUsageWriteOnly, 0, kPoolManaged, vertices), kGfxOk);
        ASSERT_EQ((*vertices)->Lock(0, sizeof v, &data, 0), kGfxOk);
        std::memcpy(data, v, sizeof v);
        ASSERT_EQ((*vertices)->Unlock(), kGfxOk);
        ASSERT_EQ(m_Device->CreateIndexBuffer(sizeof i, kUsageWriteOnly, kFmtIndex16, kPoolManaged, indices), kGfxOk);
        ASSERT_EQ((*indices)->Lock(0, sizeof i, &data, 0), kGfxOk);
        std::memcpy(data, i, sizeof i);
        ASSERT_EQ((*indices)->Unlock(), kGfxOk);
    };
    auto drawQuad = [this](GfxVertexBuffer* vertices, GfxIndexBuffer* indices) {
        m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
        m_Device->SetFVF(kFvfXyzRhw | kFvfDiffuse);
        m_Device->SetStreamSource(0, vertices, 0, sizeof(ColourVertex));
        m_Device->SetIndices(indices);
        EXPECT_EQ(m_Device->DrawIndexedPrimitive(kPrimTriangleList, 0, 0, 4, 0, 2), kGfxOk);
        m_Device->SetStreamSource(0, nullptr, 0, 0);
        m_Device->SetIndices(nullptr);
    };
    UseDiffuseOnly();

    // The main context draws the old model, red, on the left.
    GfxVertexBuffer* oldVertices = nullptr;
    GfxIndexBuffer* oldIndices = nullptr;
    ASSERT_NO_FATAL_FAILURE(makeQuad(0, kWidth / 2, 0xFFFF0000, &oldVertices, &oldIndices));
    drawQuad(oldVertices, oldIndices);
    EXPECT_EQ(Pixel(kWidth / 4, kHeight / 2), 0xFF0000u);

    // The load frees it and makes the new one, green, on the right.
    GfxThreadContext* context = m_Device->CreateThreadContext();
    ASSERT_NE(context, nullptr);
    bool bound = false;
    GfxVertexBuffer* newVertices = nullptr;
    GfxIndexBuffer* newIndices = nullptr;
    std::thread load([&] {
        bound = m_Device->BindThreadContext(context);
        if (!bound)
            return;
        oldVertices->Release();
        oldIndices->Release();
        makeQuad(kWidth / 2, kWidth, 0xFF00FF00, &newVertices, &newIndices);
        m_Device->UnbindThreadContext();
    });
    load.join();
    m_Device->DestroyThreadContext(context);
    ASSERT_TRUE(bound);
    ASSERT_NE(newVertices, nullptr);
    ASSERT_NE(newIndices, nullptr);

    Reread();
    drawQuad(newVertices, newIndices);
    EXPECT_EQ(Pixel(kWidth / 4, kHeight / 2), 0u);
    EXPECT_EQ(Pixel(3 * kWidth / 4, kHeight / 2), 0x00FF00u);
    newVertices->Release();
    newIndices->Release();
}

TEST_F(GfxDeviceGLTest, FogAndTextureStagesAreDoneAfterThePrograms)
{
    // A program whose fog factor runs from 0 (all fog) on the left to 1 on
    // the right, with the fixed fog on after it.
    const char* vs = R"(
void main()
{
    gl_Position = vec4(i_Position.xy, 0.5, 1.0);
    o_Diffuse = i_Color0;
    o_Fog = i_TexCoord0.x;
})";
    GfxShader* vertex = nullptr;
    std::string error;
    ASSERT_EQ(m_Device->CreateVertexShader(vs, std::strlen(vs), &vertex, &error), kGfxOk) << error;
    struct V {
        float X, Y, Z;
        uint32_t Colour;
        float U, V;
    };
    const V quad[4] = {{-1, 1, 0, 0xFF00FF00, 0, 0}, {1, 1, 0, 0xFF00FF00, 1, 0}, {-1, -1, 0, 0xFF00FF00, 0, 1},
                       {1, -1, 0, 0xFF00FF00, 1, 1}};
    m_Device->SetFVF(kFvfXyz | kFvfDiffuse | kFvfTex1);
    m_Device->SetVertexShader(vertex);
    UseDiffuseOnly();
    m_Device->SetRenderState(kRsFogEnable, 1);
    m_Device->SetRenderState(kRsFogColor, 0xFFFF0000);
    m_Device->DrawPrimitiveUP(kPrimTriangleStrip, 2, quad, sizeof(V));
    // (The edge pixels' centres lie half a pixel inside the ends.)
    EXPECT_GE(Pixel(0, 10) >> 16, 0xF0u);
    EXPECT_LE((Pixel(0, 10) >> 8) & 255, 0x10u);
    EXPECT_LE(Pixel(kWidth - 1, 10) >> 16, 0x10u);
    EXPECT_GE((Pixel(kWidth - 1, 10) >> 8) & 255, 0xF0u);
    const uint32_t middle = Pixel(kWidth / 2, 10);
    EXPECT_NEAR(static_cast<int>(middle >> 16), 0x80, 4);
    EXPECT_NEAR(static_cast<int>((middle >> 8) & 255), 0x80, 4);
    m_Device->SetRenderState(kRsFogEnable, 0);

    // Two stages: the texture factor, plus the diffuse colour.
    Reread();
    m_Device->SetRenderState(kRsTextureFactor, 0xFF400000);
    m_Device->SetTextureStageState(0, kTssColorOp, kTopSelectArg1);
    m_Device->SetTextureStageState(0, kTssColorArg1, kTaTFactor);
    m_Device->SetTextureStageState(1, kTssColorOp, kTopAdd);
    m_Device->SetTextureStageState(1, kTssColorArg1, kTaCurrent);
    m_Device->SetTextureStageState(1, kTssColorArg2, kTaDiffuse);
    m_Device->SetTextureStageState(1, kTssAlphaOp, kTopSelectArg1);
    m_Device->SetTextureStageState(1, kTssAlphaArg1, kTaCurrent);
    m_Device->DrawPrimitiveUP(kPrimTriangleStrip, 2, quad, sizeof(V));
    EXPECT_EQ(Pixel(10, 10), 0x40FF00u);
    m_Device->SetTextureStageState(1, kTssColorOp, kTopDisable);
    m_Device->SetVertexShader(nullptr);
    vertex->Release();
}

TEST_F(GfxDeviceGLTest, EveryTextureStageSettingGivesAProgramTheDriverTakes)
{
    // The texture stages are turned into a pixel program: every operation,
    // every argument with its modifiers, in the colour and the alpha half,
    // in a first and a later stage, must give a program that compiles.
    const uint32_t ops[] = {kTopSelectArg1,
                            kTopSelectArg2,
                            kTopModulate,
                            kTopModulate2x,
                            kTopModulate4x,
                            kTopAdd,
                            kTopAddSigned,
                            kTopAddSigned2x,
                            kTopSubtract,
                            kTopAddSmooth,
                            kTopBlendDiffuseAlpha,
                            kTopBlendTextureAlpha,
                            kTopBlendFactorAlpha,
                            kTopBlendTextureAlphaPm,
                            kTopBlendCurrentAlpha,
                            kTopModulateAlphaAddColor,
                            kTopModulateColorAddAlpha,
                            kTopModulateInvAlphaAddColor,
                            kTopModulateInvColorAddAlpha,
                            kTopDotProduct3,
                            kTopMultiplyAdd,
                            kTopLerp};
    std::vector<uint32_t> args;
    for (uint32_t a : {kTaDiffuse, kTaCurrent, kTaTexture, kTaTFactor, kTaSpecular, kTaTemp, kTaConstant})
        for (uint32_t modifier : {0u, static_cast<uint32_t>(kTaComplement), static_cast<uint32_t>(kTaAlphaReplicate)})
            args.push_back(a | modifier);

    GfxState state;
    auto stages = [&](uint32_t stage, uint32_t colourOp, uint32_t alphaOp, uint32_t arg, uint32_t arg2, bool toTemp) {
        auto& t = state.StageStates[stage];
        t[kTssColorOp] = colourOp;
        t[kTssAlphaOp] = alphaOp;
        t[kTssColorArg0] = t[kTssAlphaArg0] = arg;
        t[kTssColorArg1] = t[kTssAlphaArg1] = arg;
        t[kTssColorArg2] = t[kTssAlphaArg2] = arg2;
        t[kTssResultArg] = toTemp ? kTaTemp : kTaCurrent;
        t[kTssTexCoordIndex] = stage;
    };
    auto compiles = [&](const std::string& what) {
        const std::string body = GfxStageProgramBody(state);
        GfxShader* shader = nullptr;
        std::string error;
        EXPECT_EQ(m_Device->CreatePixelShader(body.data(), body.size(), &shader, &error), kGfxOk)
            << what << "\n" << error << "\n" << body;
        GfxSafeRelease(shader);
    };
    for (uint32_t op : ops) {
        state = GfxState();
        // No argument names the texture: operations that read its alpha
        // must sample it all the same.
        stages(0, op, op, kTaDiffuse, kTaDiffuse, false);
        stages(1, op, kTopDisable, kTaCurrent, kTaTFactor, true);
        state.RenderStates[kRsSpecularEnable] = 1;
        compiles("operation " + std::to_string(op));
    }
    for (uint32_t arg : args) {
        state = GfxState();
        stages(0, kTopMultiplyAdd, kTopLerp, arg, kTaTexture, false);
        compiles("argument " + std::to_string(arg));
    }
}

TEST_F(GfxDeviceGLTest, ResetMakesTheBackBufferAgain)
{
    m_Device->LoseDevice();
    EXPECT_EQ(m_Device->TestCooperativeLevel(), kGfxErrDeviceNotReset);
    GfxPresentParameters pp = m_Device->PresentParameters();
    pp.BackBufferWidth = 40;
    pp.BackBufferHeight = 30;
    auto adapters = CreateDisplayAdapters();
    if (adapters->CheckDeviceMultiSampleType(0, kFmtX8R8G8B8, true, 4))
        pp.MultiSampleType = 4;
    ASSERT_EQ(m_Device->Reset(&pp), kGfxOk);
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF00FF00, 1.0f, 0);
    std::vector<uint8_t> pixels;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(m_Device->ReadBackBuffer(&pixels, &w, &h));
    EXPECT_EQ(w, 40u);
    EXPECT_EQ(h, 30u);
    EXPECT_EQ(pixels[(29 * 40 + 39) * 4 + 1], 0xFF);
    EXPECT_EQ(m_Device->Present(nullptr, nullptr), kGfxOk);
}

TEST_F(GfxDeviceGLTest, ScreenshotIsAPngOfTheBackBuffer)
{
    TempDir dir;
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF204060, 1.0f, 0);
    UseDiffuseOnly();
    DrawScreenQuad(0, 0, 16, 16, 0xFFFFFF00);
    const std::string path = dir.File("shot.png");
    ASSERT_TRUE(m_Device->SaveScreenshot(path));
    std::vector<uint8_t> bgra;
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(GfxReadPng(path, &bgra, &w, &h));
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    EXPECT_EQ(bgra[0], 0x00);
    EXPECT_EQ(bgra[1], 0xFF);
    EXPECT_EQ(bgra[2], 0xFF);
    const size_t last = (static_cast<size_t>(h) * w - 1) * 4;
    EXPECT_EQ(bgra[last], 0x60);
    EXPECT_EQ(bgra[last + 1], 0x40);
    EXPECT_EQ(bgra[last + 2], 0x20);
}

// Each draw reads the constants set before it, though the program's
// registers are written again between its draws: two quads of one frame
// keep their colours, and thousands of draws adding their own colours into
// small squares add up to the sums of what each was given.
TEST_F(GfxDeviceGLTest, EachDrawKeepsTheConstantsItWasGiven)
{
    const char* vs = R"(
void main()
{
    gl_Position = vec4(i_Position.xy * vc[4].zw + vc[4].xy, 0.5, 1.0);
})";
    const char* ps = R"(
void main()
{
    oC0 = pc[2];
})";
    GfxShader* vertex = nullptr;
    GfxShader* pixel = nullptr;
    std::string error;
    ASSERT_EQ(m_Device->CreateVertexShader(vs, std::strlen(vs), &vertex, &error), kGfxOk) << error;
    ASSERT_EQ(m_Device->CreatePixelShader(ps, std::strlen(ps), &pixel, &error), kGfxOk) << error;
    EXPECT_EQ(vertex->ConstantRegisters, 5u);
    EXPECT_EQ(pixel->ConstantRegisters, 3u);
    m_Device->SetFVF(kFvfXyz);
    m_Device->SetVertexShader(vertex);
    m_Device->SetPixelShader(pixel);
    const float quad[12] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0};
    auto draw = [&](float x, float y, float halfW, float halfH, const float* colour) {
        const float place[4] = {x, y, halfW, halfH};
        m_Device->SetVertexShaderConstantF(4, place, 1);
        m_Device->SetPixelShaderConstantF(2, colour, 1);
        ASSERT_EQ(m_Device->DrawPrimitiveUP(kPrimTriangleStrip, 2, quad, 12), kGfxOk);
    };

    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1};
    draw(-0.5f, 0.0f, 0.5f, 1.0f, red);
    draw(0.5f, 0.0f, 0.5f, 1.0f, green);
    EXPECT_EQ(Pixel(10, 20), 0xFF0000u);
    EXPECT_EQ(Pixel(50, 20), 0x00FF00u);
    const GfxFrameStats two = m_Device->GetFrameStats();
    EXPECT_EQ(two.DrawCalls, 2u);
    // The first draw gives the program all it reads, the second only the
    // two registers that changed.
    EXPECT_EQ(two.ConstantBytes, (5u * 16 + 3u * 16) + 2u * 16);

    // Squares of 4 x 4 pixels, 50 rounds over all of them, blended by adding.
    Reread();
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    m_Device->SetRenderState(kRsAlphaBlendEnable, 1);
    m_Device->SetRenderState(kRsSrcBlend, kBlendOne);
    m_Device->SetRenderState(kRsDestBlend, kBlendOne);
    constexpr uint32_t kColumns = kWidth / 4, kRows = kHeight / 4, kRounds = 50;
    std::vector<uint32_t> expected(kColumns * kRows, 0);
    for (uint32_t round = 0; round < kRounds; ++round) {
        for (uint32_t b = 0; b < kColumns * kRows; ++b) {
            const uint32_t r = b % 5 + 1, g = round % 4 + 1, bl = (b + round) % 3 + 1;
            const float colour[4] = {r / 255.0f, g / 255.0f, bl / 255.0f, 0.0f};
            const uint32_t col = b % kColumns, row = b / kColumns;
            const float x = (col * 4 + 2) / float(kWidth) * 2 - 1, y = 1 - (row * 4 + 2) / float(kHeight) * 2;
            draw(x, y, 4.0f / kWidth, 4.0f / kHeight, colour);
            expected[b] += (r << 16) + (g << 8) + bl;
        }
    }
    for (uint32_t b = 0; b < kColumns * kRows; ++b)
        EXPECT_EQ(Pixel((b % kColumns) * 4 + 2, (b / kColumns) * 4 + 2), expected[b]) << b;
    m_Device->SetVertexShader(nullptr);
    m_Device->SetPixelShader(nullptr);
    vertex->Release();
    pixel->Release();
}

// Every draw sees the constant registers as they are at that draw: a program
// keeps what it was given while another program draws, and gets at its next
// draw what changed meanwhile, whichever program was drawing then.
TEST_F(GfxDeviceGLTest, ProgramsKeepTheirConstantsWhileOthersDraw)
{
    // Two vertex programs placing a quad by register 4, the left one in the
    // left half and the right one in the right half; one pixel program
    // painting register 2.
    const char* left = R"(
void main()
{
    gl_Position = vec4(i_Position.xy * vc[4].zw + vc[4].xy - vec2(0.5, 0.0), 0.5, 1.0);
})";
    const char* right = R"(
void main()
{
    gl_Position = vec4(i_Position.xy * vc[4].zw + vc[4].xy + vec2(0.5, 0.0), 0.5, 1.0);
})";
    const char* ps = R"(
void main()
{
    oC0 = pc[2];
})";
    GfxShader* leftProgram = nullptr;
    GfxShader* rightProgram = nullptr;
    GfxShader* pixel = nullptr;
    std::string error;
    ASSERT_EQ(m_Device->CreateVertexShader(left, std::strlen(left), &leftProgram, &error), kGfxOk) << error;
    ASSERT_EQ(m_Device->CreateVertexShader(right, std::strlen(right), &rightProgram, &error), kGfxOk) << error;
    ASSERT_EQ(m_Device->CreatePixelShader(ps, std::strlen(ps), &pixel, &error), kGfxOk) << error;
    m_Device->SetFVF(kFvfXyz);
    m_Device->SetPixelShader(pixel);
    const float quad[12] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0};
    const float place[4] = {0.0f, 0.0f, 0.5f, 1.0f};
    const float red[4] = {1, 0, 0, 1}, green[4] = {0, 1, 0, 1}, blue[4] = {0, 0, 1, 1};
    m_Device->SetVertexShaderConstantF(4, place, 1);
    auto draw = [&](GfxShader* program) {
        m_Device->SetVertexShader(program);
        ASSERT_EQ(m_Device->DrawPrimitiveUP(kPrimTriangleStrip, 2, quad, 12), kGfxOk);
    };
    struct Round {
        const char* Name;
        const float* LeftColour;  // set before the left draw; null: none
        const float* RightColour; // set before the right draw; null: none
        uint32_t Left, Right;     // the halves' colours after the round
    } rounds[] = {
        {"each program its own colour", red, green, 0xFF0000u, 0x00FF00u},
        {"green, set while the right program drew, reaches the left one", nullptr, nullptr, 0x00FF00u, 0x00FF00u},
        {"blue, set while the left program drew, reaches the right one", blue, nullptr, 0x0000FFu, 0x0000FFu},
        {"the left program keeps blue while the right one is given red", nullptr, red, 0x0000FFu, 0xFF0000u},
        {"... and is given red at its next draw", nullptr, nullptr, 0xFF0000u, 0xFF0000u},
    };
    for (const Round& round : rounds) {
        Reread();
        m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
        if (round.LeftColour)
            m_Device->SetPixelShaderConstantF(2, round.LeftColour, 1);
        draw(leftProgram);
        if (round.RightColour)
            m_Device->SetPixelShaderConstantF(2, round.RightColour, 1);
        draw(rightProgram);
        EXPECT_EQ(Pixel(kWidth / 4, kHeight / 2), round.Left) << round.Name;
        EXPECT_EQ(Pixel(3 * kWidth / 4, kHeight / 2), round.Right) << round.Name;
    }
    m_Device->SetVertexShader(nullptr);
    m_Device->SetPixelShader(nullptr);
    leftProgram->Release();
    rightProgram->Release();
    pixel->Release();
}

} // namespace
