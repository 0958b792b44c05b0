/*
 * Checks how many constant registers a program's text is found to read, and that a draw sends just
 * those of them that changed. The first tests pass shader text to GfxConstantRegistersRead; the
 * fixture then creates programs on a recording device, where ConstantRegisters holds such a count,
 * and compares the frame statistics before and after each draw. Registers and programs carry over
 * from step to step, so the order of the steps is part of the expected numbers. A register is four
 * floats, 16 bytes.
 */
#include "platform/GfxProgramConstants.h"
#include "platform/GfxSystem.h"
#include "render/ShaderSourceIncludes.h"

#include "support/FakeDisplayAdapters.h"
#include "support/SmallRecordingDevice.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace {

TEST(GfxProgramConstantsTest, CountsTheRegistersAProgramCanRead)
{
    // Reads four registers in a row from r on. With WVP as 12 these are 12 to 15, so the count is
    // 16. The backslash and newline in the string continue the define inside the shader text.
    const char* kTransform = "#define TRANSFORM(p, r) vec4(dot(p, vc[r]), dot(p, vc[(r) + 1]), \\\n"
                             "    dot(p, vc[(r) + 2]), dot(p, vc[(r) + 3]))\n";
    struct Case {
        const char* Name;
        std::string Body;
        // One past the highest register read, not the number of different ones: vc[3] alone gives
        // 4, and BASE * 2 + 1 = 17 gives 18. Where an index cannot be worked out the answer is the
        // whole file, 256; sending too much costs bytes, while sending too little would leave the
        // program with old values.
        uint32_t Expected;
    } cases[] = {
        {"names no register", "void main() { gl_Position = i_Position; }", 0},
        {"one literal index", "void main() { gl_Position = vc[3]; }", 4},
        {"spaces before the bracket", "void main() { gl_Position = vc  [ 7 ]; }", 8},
        {"integer defines and arithmetic", "#define BASE 8\nvoid main() { gl_Position = vc[BASE * 2 + 1]; }", 18},
        {"a define naming a register counts even unused", "#define vFar vc[40]\nvoid main() {}", 41},
        {"through a function-like define", std::string(kTransform) + "#define WVP 12\nvoid main() { gl_Position = TRANSFORM(i_Position, WVP); }", 16},
        {"a function-like define never used", std::string(kTransform) + "void main() {}", 0},
        {"a commented index", "// vc[200]\n/* vc[100] */ void main() { gl_Position = vc[1]; }", 2},
        {"a longer name is another array", "vec4 vcx[300]; void main() { gl_Position = vcx[299] + vc[0]; }", 1},
        {"an index not constant", "void main() { int i = 2; gl_Position = vc[i]; }", 256},
        {"a define's argument not constant", std::string(kTransform) + "void main() { int r = 0; gl_Position = TRANSFORM(i_Position, r); }", 256},
        {"the array named alone", "#define FILE vc\nvoid main() { gl_Position = FILE[2]; }", 256},
        {"past the file", "void main() { gl_Position = vc[256]; }", 256},
        {"a negative index", "void main() { gl_Position = vc[-1]; }", 256},
        {"a float index", "void main() { gl_Position = vc[1.0]; }", 256},
        {"an unclosed bracket", "void main() { gl_Position = vc[2; }", 256},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GfxConstantRegistersRead(c.Body, "vc", 256), c.Expected) << c.Name;
    // Here 32 is a real count, from pc[31], and not the fallback: the last argument is the size of
    // the file that caps the result.
    EXPECT_EQ(GfxConstantRegistersRead("void main() { oC0 = pc[3] * pc[31]; }", "pc", 32), 32u);
    EXPECT_EQ(GfxConstantRegistersRead("void main() { oC0 = pc[3]; }", "pc", 32), 4u);
}

// Every program of ours gets a count read from its text (not the whole file,
// which would mean the text could not be read): what the passes send per
// draw stays at what the programs use.
TEST(GfxProgramConstantsTest, ReadsEveryProgramOfOurs)
{
    const std::filesystem::path folder = std::filesystem::path(DOVRIN_SOURCE_DIR) / "render" / "shaders";
    // Serves both the programs and the includes they name, each relative to the shader folder. A
    // file that cannot be opened gives false and leaves the text alone. Binary mode keeps the line
    // endings as they are on disk.
    auto read = [&](const std::string& name, std::string* text) {
        std::ifstream in(folder / name, std::ios::binary);
        if (!in)
            return false;
        std::ostringstream all;
        all << in.rdbuf();
        *text = all.str();
        return true;
    };
    int programs = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (entry.path().extension() != ".glsl")
            continue;
        std::string source, text, error;
        ASSERT_TRUE(read(name, &source)) << name;
        // Includes are expanded before counting, because registers used or defined in an included
        // file count for the program too.
        ASSERT_TRUE(ExpandShaderIncludes(source, name, read, &text, &error)) << error;
        // The kind is taken from the file name: "PS" anywhere in it means a pixel program. A
        // vertex program with those letters in its name would be searched for pc instead of vc.
        const bool pixel = name.find("PS") != std::string::npos;
        const uint32_t file = pixel ? kGfxPixelConstantCount : kGfxVertexConstantCount;
        const uint32_t count = GfxConstantRegistersRead(text, pixel ? "pc" : "vc", file);
        // For a vertex program a count equal to the file size is taken as the fallback, so it must
        // stay below. A pixel program may use its last register, so it gets just the upper bound
        // that follows.
        if (!pixel) {
            EXPECT_LT(count, file) << name;
        }
        EXPECT_LE(count, file) << name;
        ++programs;
    }
    // Without this the test would pass on a folder with no shaders in it, as the loop would check
    // nothing.
    EXPECT_GT(programs, 20);
}

// What draws send of the constant registers, and which state changes count,
// on the recording back end (which counts as the OpenGL back end sends).
class GfxConstantUploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NE(m_Device.get(), nullptr);
        // Positions alone, three floats a vertex, which matches the stride of 12 that DrawBytes
        // passes.
        m_Device->SetFVF(kFvfXyz);
    }
    void TearDown() override
    {
        // Gives back the reference that each Program call received. TearDown runs before the
        // members are destroyed, so the device still exists here.
        for (GfxShader* s : m_Shaders)
            s->Release();
    }
    // Creates a shader and notes it in m_Shaders for TearDown, so a test must not release it
    // itself. The result is checked with EXPECT because a fatal ASSERT needs a function returning
    // void.
    GfxShader* Program(bool pixel, const std::string& body)
    {
        GfxShader* s = nullptr;
        EXPECT_EQ(pixel ? m_Device->CreatePixelShader(body.data(), body.size(), &s)
                        : m_Device->CreateVertexShader(body.data(), body.size(), &s),
                  kGfxOk);
        m_Shaders.push_back(s);
        return s;
    }
    // The constant bytes one draw sends.
    uint64_t DrawBytes()
    {
        // The counter runs on through the frame, so one draw's share is a difference. The call is
        // a real draw: what it sends no longer counts as changed for the next one.
        const uint64_t before = m_Device->GetFrameStats().ConstantBytes;
        const float v[9] = {};
        EXPECT_EQ(m_Device->DrawPrimitiveUP(kPrimTriangleList, 1, v, 12), kGfxOk);
        return m_Device->GetFrameStats().ConstantBytes - before;
    }
    void SetVertex(uint32_t start, uint32_t count, float value)
    {
        // Fills all four components of each register with the one value, so any component can be
        // checked later.
        std::vector<float> v(count * 4, value);
        ASSERT_EQ(m_Device->SetVertexShaderConstantF(start, v.data(), count), kGfxOk);
    }

    SmallRecordingDevice m_Device{64, 48};
    std::vector<GfxShader*> m_Shaders;
};

TEST_F(GfxConstantUploadTest, DrawsSendOnlyWhatChangedForTheirProgram)
{
    GfxShader* small = Program(false, "void main() { gl_Position = vc[0] + vc[7]; }");
    GfxShader* large = Program(false, "void main() { gl_Position = vc[119]; }");
    GfxShader* pixel = Program(true, "void main() { oC0 = pc[3]; }");
    // The highest index decides: vc[119] alone makes 120 registers, although the program names
    // just one.
    EXPECT_EQ(small->ConstantRegisters, 8u);
    EXPECT_EQ(large->ConstantRegisters, 120u);
    EXPECT_EQ(pixel->ConstantRegisters, 4u);
    // What has been sent is remembered per pair of vertex and pixel program. Changing to the large
    // program therefore sends the four pixel registers again as well, 120 * 16 + 4 * 16 = 1984
    // bytes, while going back to the small one sends nothing.
    m_Device->SetVertexShader(small);
    m_Device->SetPixelShader(pixel);
    const float colour[4] = {1, 0, 0, 1};

    // Each step: what is done before the draw, the bytes and the uploads
    // (runs of registers) the draw sends.
    struct Step {
        const char* Name;
        // Runs before the counters are noted, so a draw made in here does not enter the step's
        // numbers.
        std::function<void()> Before;
        uint64_t Bytes;
        uint32_t Uploads;
    } steps[] = {
        {"a program's first draw sends all it reads", [] {}, 8 * 16 + 4 * 16, 2},
        {"nothing written since", [] {}, 0, 0},
        {"registers 4..7 only", [&] { SetVertex(4, 4, 2.0f); }, 4 * 16, 1},
        {"the same values again change nothing", [&] { SetVertex(4, 4, 2.0f); }, 0, 0},
        {"past what the program reads", [&] { SetVertex(100, 2, 5.0f); }, 0, 0},
        {"two runs apart", [&] { SetVertex(1, 1, 1.0f), SetVertex(3, 1, 1.0f); }, 2 * 16, 2},
        {"a draw of nothing hands nothing on: what was written before it reaches the next draw",
         [&] {
             // Register 2 stays pending through a draw of zero primitives, and the step's own draw
             // then sends its 16 bytes.
             SetVertex(2, 1, 9.0f);
             const float v[9] = {};
             EXPECT_EQ(m_Device->DrawPrimitiveUP(kPrimTriangleList, 0, v, 12), kGfxOk);
         },
         16, 1},
        {"another vertex program is another program: all of both files",
         [&] { m_Device->SetVertexShader(large); }, 120 * 16 + 4 * 16, 2},
        {"a program keeps its constants while another draws", [&] { m_Device->SetVertexShader(small); }, 0, 0},
        {"a change made while another program draws",
         [&] {
             // The large program was given all its registers two steps earlier, so register 5 is
             // the single one that differs for it.
             m_Device->SetVertexShader(large);
             SetVertex(5, 1, 7.0f);
         },
         16, 1},
        {"... reaches the other program at its next draw", [&] { m_Device->SetVertexShader(small); }, 16, 1},
        {"a pixel register", [&] { m_Device->SetPixelShaderConstantF(3, colour, 1); }, 16, 1},
        {"without programs nothing is read",
         [&] {
             m_Device->SetVertexShader(nullptr);
             m_Device->SetPixelShader(nullptr);
             // With no program bound these four registers go nowhere yet. The next step binds the
             // small program, which reads eight registers but needs just these: 4 * 16 = 64 bytes
             // in one run.
             SetVertex(0, 4, 3.0f);
         },
         0, 0},
        {"what was written meanwhile reaches the next program that reads it",
         [&] {
             m_Device->SetVertexShader(small);
             m_Device->SetPixelShader(pixel);
         },
         4 * 16, 1},
    };
    uint64_t frameBytes = 0;
    uint32_t frameUploads = 0;
    for (const Step& step : steps) {
        step.Before();
        // Noted after Before has run and ahead of the draw inside DrawBytes, so the difference
        // belongs to that draw alone.
        const uint32_t uploads = m_Device->GetFrameStats().ConstantUploads;
        EXPECT_EQ(DrawBytes(), step.Bytes) << step.Name;
        EXPECT_EQ(m_Device->GetFrameStats().ConstantUploads - uploads, step.Uploads) << step.Name;
        frameBytes += step.Bytes;
        frameUploads += step.Uploads;
    }

    // Every register written reads back, sent or not.
    float back[8] = {};
    // Registers 100 and 101 lie beyond the eight the small program reads; reading back must not
    // depend on what was sent.
    ASSERT_EQ(m_Device->GetVertexShaderConstantF(100, back, 2), kGfxOk);
    for (float f : back)
        EXPECT_EQ(f, 5.0f);
    ASSERT_EQ(m_Device->GetVertexShaderConstantF(4, back, 1), kGfxOk);
    EXPECT_EQ(back[0], 2.0f);
    ASSERT_EQ(m_Device->GetVertexShaderConstantF(0, back, 1), kGfxOk);
    // The fourth component of register 0, last written by the step without programs.
    EXPECT_EQ(back[3], 3.0f);

    // Present closes the frame's counts.
    const GfxFrameStats frame = m_Device->GetFrameStats();
    // One draw per step: the extra draw of zero primitives must not be counted.
    EXPECT_EQ(frame.DrawCalls, static_cast<uint32_t>(std::size(steps)));
    EXPECT_EQ(frame.ConstantUploads, frameUploads);
    // Over the fourteen steps this adds up to 2400 bytes in 12 uploads.
    EXPECT_EQ(frame.ConstantBytes, frameBytes);
    // Present moves the running counts to GetLastFrameStats and starts again from zero, which is
    // why they were copied into frame first.
    ASSERT_EQ(m_Device->Present(nullptr, nullptr), kGfxOk);
    EXPECT_EQ(m_Device->GetFrameStats().DrawCalls, 0u);
    EXPECT_EQ(m_Device->GetFrameStats().ConstantBytes, 0u);
    EXPECT_EQ(m_Device->GetLastFrameStats().ConstantBytes, frame.ConstantBytes);
    EXPECT_EQ(m_Device->GetLastFrameStats().DrawCalls, frame.DrawCalls);
    // A reset sets the registers back to zero: a program that drew before
    // is given all it reads again.
    m_Device->SetVertexShader(nullptr);
    m_Device->SetPixelShader(nullptr);
    GfxPresentParameters pp = m_Device->PresentParameters();
    ASSERT_EQ(m_Device->Reset(&pp), kGfxOk);
    // The reset put this back to its default too, so it is set again along with the programs.
    m_Device->SetFVF(kFvfXyz);
    m_Device->SetVertexShader(small);
    m_Device->SetPixelShader(pixel);
    // The same two programs as before, yet all 8 + 4 registers go out again, 192 bytes. The draw
    // after it sends nothing, so tracking has started afresh.
    EXPECT_EQ(DrawBytes(), 8u * 16 + 4u * 16);
    EXPECT_EQ(DrawBytes(), 0u);
    // Unbinds the programs before TearDown releases them.
    m_Device->SetVertexShader(nullptr);
    m_Device->SetPixelShader(nullptr);
}

TEST_F(GfxConstantUploadTest, RepeatedStatesAreNotCountedAsChanges)
{
    GfxTexture* texture = nullptr;
    ASSERT_EQ(m_Device->CreateTexture(4, 4, 1, 0, kFmtA8R8G8B8, kPoolManaged, &texture), kGfxOk);
    GfxVertexBuffer* buffer = nullptr;
    ASSERT_EQ(m_Device->CreateVertexBuffer(64, 0, 0, kPoolManaged, &buffer), kGfxOk);
    const GfxViewport viewport{1, 2, 30, 20, 0.0f, 1.0f};
    struct Case {
        const char* Name;
        // Must set something the device does not hold yet, or the first of the two calls would
        // count as redundant as well. The fvf case adds a diffuse colour for this reason, since
        // SetUp has already set the plain position format.
        std::function<void()> Set;
    } cases[] = {
        {"render state", [&] { m_Device->SetRenderState(kRsZFunc, kCmpLess); }},
        {"sampler state", [&] { m_Device->SetSamplerState(1, kSampMinFilter, kFilterLinear); }},
        {"stage state", [&] { m_Device->SetTextureStageState(2, kTssColorOp, kTopAdd); }},
        {"texture", [&] { m_Device->SetTexture(0, texture); }},
        {"stream", [&] { m_Device->SetStreamSource(0, buffer, 16, 12); }},
        {"viewport", [&] { m_Device->SetViewport(&viewport); }},
        {"fvf", [&] { m_Device->SetFVF(kFvfXyz | kFvfDiffuse); }},
    };
    for (const Case& c : cases) {
        const GfxFrameStats before = m_Device->GetFrameStats();
        // The first call is the change; the second, with identical arguments, must raise
        // RedundantStates and leave StateChanges alone.
        c.Set();
        c.Set();
        const GfxFrameStats after = m_Device->GetFrameStats();
        EXPECT_EQ(after.StateChanges - before.StateChanges, 1u) << c.Name;
        EXPECT_EQ(after.RedundantStates - before.RedundantStates, 1u) << c.Name;
    }
    // The call log keeps every call the program made.
    size_t renderStates = 0;
    // Each matching entry adds 1. Two are expected, since the redundant call is left out of the
    // change count but not out of the log.
    for (const GfxCall& call : m_Device->CallLog())
        renderStates += call.Kind == GfxCallKind::SetRenderState && call.A == kRsZFunc;
    EXPECT_EQ(renderStates, 2u);
    // The texture and the buffer are taken off the device before the test gives up its own
    // references.
    m_Device->SetTexture(0, nullptr);
    m_Device->SetStreamSource(0, nullptr, 0, 0);
    texture->Release();
    buffer->Release();
}

} // namespace
