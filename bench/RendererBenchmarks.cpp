// The graphics device's own cost for many small draws that each change their
// constants, as the model passes draw: a world matrix, a material and a tint
// per draw. On the OpenGL back end (an offscreen context; the run's
// SDL_VIDEODRIVER, offscreen when unset) when one can be made, else on the
// recording back end. The counters show draws, state changes and constant
// bytes sent per frame.

#include "platform/GfxSystem.h"
#include "platform/SdlDisplayAdapters.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

// Times frames of many small boxes, where the cost lies in changing constants between draws rather
// than in filling pixels. A helper struct owns the device, shaders and buffers; the benchmark
// first builds it for OpenGL and builds a second one for the recording back end if that fails.
// Shaders, buffers and the light and fog constants are bound once before timing. Inside the loop
// each box rewrites only its matrix, material and tint, in the registers these two shaders read,
// and then draws.
const char* kRendererBenchVertex = R"(
#define VC_WORLD_VIEW_PROJ 0
#define TRANSFORM(p, r) vec4(dot(p, vc[r]), dot(p, vc[(r) + 1]), dot(p, vc[(r) + 2]), dot(p, vc[(r) + 3]))
#define vMaterialDiffuse vc[16]
#define vLitDiffuse vc[27]
#define vFogLine vc[31]
void main()
{
    gl_Position = TRANSFORM(i_Position, VC_WORLD_VIEW_PROJ);
    o_Diffuse = vMaterialDiffuse * vLitDiffuse;
    o_Fog = vFogLine.x;
}
)";
const char* kRendererBenchPixel = R"(
void main()
{
    oC0 = o_Diffuse * pc[3] + pc[15];
}
)";

struct RendererBenchDevice {
    std::unique_ptr<GfxSystem> System;
    std::unique_ptr<GfxDevice> Device;
    GfxShader* Vertex = nullptr;
    GfxShader* Pixel = nullptr;
    GfxVertexBuffer* Vertices = nullptr;
    GfxIndexBuffer* Indices = nullptr;
    GfxVertexDeclaration* Declaration = nullptr;

    // Stops at the first step that fails and returns false, leaving what was already made in the
    // members for the destructor to release. The buffers are filled here once and not written
    // again.
    bool Make(GfxBackendKind kind)
    {
        System = GfxSystem::Create(kind);
        if (!System)
            return false;
        GfxPresentParameters pp;
        pp.BackBufferWidth = 128;
        pp.BackBufferHeight = 96;
        pp.BackBufferFormat = kFmtX8R8G8B8;
        pp.BackBufferCount = 1;
        pp.SwapEffect = kSwapDiscard;
        pp.Windowed = true;
        pp.PresentationInterval = kPresentIntervalImmediate;
        if (System->CreateDevice(0, nullptr, kCreateHardwareVertexProcessing, &pp, &Device) != kGfxOk)
            return false;
        GfxDevice* d = Device.get();
        if (d->CreateVertexShader(kRendererBenchVertex, std::strlen(kRendererBenchVertex), &Vertex) != kGfxOk ||
            d->CreatePixelShader(kRendererBenchPixel, std::strlen(kRendererBenchPixel), &Pixel) != kGfxOk)
            return false;
        // A small box: 8 corners, 12 triangles.
        const float corners[8][3] = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                     {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
        const uint16_t faces[36] = {0, 1, 2, 2, 1, 3, 4, 6, 5, 5, 6, 7, 0, 2, 4, 4, 2, 6,
                                    1, 5, 3, 3, 5, 7, 0, 4, 1, 1, 4, 5, 2, 3, 6, 6, 3, 7};
        void* p = nullptr;
        if (d->CreateVertexBuffer(sizeof corners, 0, 0, kPoolManaged, &Vertices) != kGfxOk ||
            Vertices->Lock(0, 0, &p, 0) != kGfxOk)
            return false;
        std::memcpy(p, corners, sizeof corners);
        Vertices->Unlock();
        if (d->CreateIndexBuffer(sizeof faces, 0, kFmtIndex16, kPoolManaged, &Indices) != kGfxOk ||
            Indices->Lock(0, 0, &p, 0) != kGfxOk)
            return false;
        std::memcpy(p, faces, sizeof faces);
        Indices->Unlock();
        // One element, three floats at offset 0, which matches the tightly packed corners and the
        // 12-byte stride given to SetStreamSource.
        const GfxVertexElement elements[] = {{0, 0, kDeclFloat3, 0, kUsagePosition, 0}, kGfxDeclEnd};
        return d->CreateVertexDeclaration(elements, &Declaration) == kGfxOk;
    }

    ~RendererBenchDevice()
    {
        // Make can fail before a device exists, so Device may be null here. Otherwise the bindings
        // are cleared first, so the device no longer refers to the objects released next.
        if (Device) {
            Device->SetVertexShader(nullptr);
            Device->SetPixelShader(nullptr);
            Device->SetVertexDeclaration(nullptr);
            Device->SetStreamSource(0, nullptr, 0, 0);
            Device->SetIndices(nullptr);
        }
        GfxSafeRelease(Declaration);
        GfxSafeRelease(Indices);
        GfxSafeRelease(Vertices);
        GfxSafeRelease(Pixel);
        GfxSafeRelease(Vertex);
        // The device goes after the objects it created and before the system that created it; keep
        // this order when adding members.
        Device.reset();
        System.reset();
    }
};

// One frame: `items` boxes, each with its own matrix, material and tint,
// drawn with the same program and buffers as the passes do for one model;
// the frame ends with Present.
void BM_SmallDrawsWithConstants(benchmark::State& state)
{
    // An SDL_VIDEODRIVER already set for the run wins; the offscreen driver is only a default, and
    // it must be in place before the display adapters are installed.
    if (!std::getenv("SDL_VIDEODRIVER"))
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SetDisplayAdaptersFactory(nullptr);
    InstallSdlDisplayAdapters();
    auto bench = std::make_unique<RendererBenchDevice>();
    const bool gl = bench->Make(GfxBackendKind::OpenGL);
    if (!gl) {
        // A fresh struct replaces the failed one, whose destructor releases whatever it had made,
        // so the second Make starts from empty members.
        bench = std::make_unique<RendererBenchDevice>();
        if (!bench->Make(GfxBackendKind::Recording)) {
            state.SkipWithError("no graphics device");
            return;
        }
        // The recording back end keeps every call: only its own cost counts.
        bench->Device->SetCallLogging(false);
    }
    state.SetLabel(gl ? "OpenGL" : "recording");
    GfxDevice* d = bench->Device.get();
    d->SetVertexShader(bench->Vertex);
    d->SetPixelShader(bench->Pixel);
    d->SetVertexDeclaration(bench->Declaration);
    d->SetStreamSource(0, bench->Vertices, 0, 12);
    d->SetIndices(bench->Indices);
    // With culling off, all 12 triangles are drawn whichever way they are wound.
    d->SetRenderState(kRsCullMode, kCullNone);
    const int items = static_cast<int>(state.range(0));
    // Each group of four floats fills one register that the vertex shader dots with the position,
    // so elements 3 and 7 are the x and y offsets. The 0.01 scale and 0.5 offset keep box depths
    // between 0.49 and 0.51.
    float matrix[16] = {0.01f, 0, 0, 0, 0, 0.01f, 0, 0, 0, 0, 0.01f, 0.5f, 0, 0, 0, 1};
    float material[4] = {1, 1, 1, 1};
    const float light[4] = {0.8f, 0.8f, 0.8f, 1.0f};
    const float fog[4] = {1, 0, 0, 0};
    d->SetVertexShaderConstantF(27, light, 1);
    d->SetVertexShaderConstantF(31, fog, 1);
    GfxFrameStats last;
    for (auto _ : state) {
        d->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
        for (int i = 0; i < items; ++i) {
            // Boxes fill a grid of 100 columns in steps of 0.02 from -1: item 250 is column 50,
            // row 2, so x = 0 and y = -0.96. 10,000 items fill 100 rows, 1,000 only ten.
            matrix[3] = static_cast<float>(i % 100) * 0.02f - 1.0f;
            matrix[7] = static_cast<float>(i / 100 % 100) * 0.02f - 1.0f;
            material[0] = static_cast<float>(i & 255) / 255.0f;
            const float tint[4] = {1.0f, static_cast<float>(i & 15) / 15.0f, 1.0f, 1.0f};
            d->SetVertexShaderConstantF(0, matrix, 4);
            d->SetVertexShaderConstantF(16, material, 1);
            d->SetPixelShaderConstantF(3, tint, 1);
            d->DrawIndexedPrimitive(kPrimTriangleList, 0, 0, 8, 0, 12);
        }
        d->Present(nullptr, nullptr);
        // Overwritten every frame and read after Present, so the counters below describe the last
        // frame alone, not a sum or an average.
        last = d->GetLastFrameStats();
    }
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["draws/frame"] = last.DrawCalls;
    state.counters["states/frame"] = last.StateChanges;
    state.counters["constant_bytes/frame"] = static_cast<double>(last.ConstantBytes);
    state.counters["constant_uploads/frame"] = last.ConstantUploads;
}
BENCHMARK(BM_SmallDrawsWithConstants)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
