// The constant registers a program is given on OpenGL, when one program is
// drawn from the main context and from a worker's (as a map load's thread
// may), and after a device reset: each draw must see the registers as the
// device holds them at that draw, whichever context gave the program its
// values last, and a reset must give the program the emptied registers.
#include "platform/GfxSystem.h"
#include "platform/SdlDisplayAdapters.h"

#include "support/OpenGLDeviceFixture.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

namespace {

// A thread with a worker context bound for its whole life, as a map load's
// thread binds its context once: Run hands it one task and returns when the
// task has ended.
class WorkerThread {
public:
    WorkerThread(GfxDevice& device, GfxThreadContext* context) : m_Device(device)
    {
        m_Thread = std::thread([this, context] {
            m_Bound = m_Device.BindThreadContext(context);
            std::unique_lock<std::mutex> lock(m_Mutex);
            m_Started = true;
            m_Changed.notify_all();
            for (;;) {
                m_Changed.wait(lock, [this] { return m_Task || m_Stop; });
                if (m_Task) {
                    std::function<void()> task = std::move(m_Task);
                    m_Task = nullptr;
                    lock.unlock();
                    if (m_Bound)
                        task();
                    lock.lock();
                    m_Done = true;
                    m_Changed.notify_all();
                    continue;
                }
                break;
            }
            lock.unlock();
            if (m_Bound)
                m_Device.UnbindThreadContext();
        });
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Changed.wait(lock, [this] { return m_Started; });
    }
    ~WorkerThread()
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Stop = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
    }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    bool Bound() const { return m_Bound; }
    void Run(std::function<void()> task)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Task = std::move(task);
        m_Done = false;
        m_Changed.notify_all();
        m_Changed.wait(lock, [this] { return m_Done; });
    }

private:
    GfxDevice& m_Device;
    std::thread m_Thread;
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::function<void()> m_Task;
    bool m_Started = false;
    bool m_Bound = false;
    bool m_Done = false;
    bool m_Stop = false;
};

class GfxConstantUploadGLTest : public OpenGLDeviceFixture {};

// One program places a quad by vertex register 4 and paints it with the sum
// of pixel registers 2 and 3. The main context and a worker's take turns
// drawing it into the left or the right half, each setting some registers
// before its draw and leaving the others as the device holds them (set by
// the other context, or emptied by a reset). After each draw both halves
// are read: the half drawn shows what the device held at that draw, the
// other one keeps what it had.
TEST_F(GfxConstantUploadGLTest, OneProgramDrawnFromTwoContextsSeesTheRegistersOfEachDraw)
{
    const char* vs = R"(
void main()
{
    gl_Position = vec4(i_Position.xy * vc[4].zw + vc[4].xy, 0.5, 1.0);
})";
    const char* ps = R"(
void main()
{
    oC0 = pc[2] + pc[3];
})";
    GfxShader* vertex = nullptr;
    GfxShader* pixel = nullptr;
    std::string error;
    ASSERT_EQ(m_Device->CreateVertexShader(vs, std::strlen(vs), &vertex, &error), kGfxOk) << error;
    ASSERT_EQ(m_Device->CreatePixelShader(ps, std::strlen(ps), &pixel, &error), kGfxOk) << error;

    GfxThreadContext* context = m_Device->CreateThreadContext();
    ASSERT_NE(context, nullptr);
    auto worker = std::make_unique<WorkerThread>(*m_Device, context);
    ASSERT_TRUE(worker->Bound());

    constexpr float kLeft[4] = {-0.5f, 0.0f, 0.5f, 1.0f};
    constexpr float kRight[4] = {0.5f, 0.0f, 0.5f, 1.0f};
    constexpr float kRed[4] = {1, 0, 0, 1}, kGreen[4] = {0, 1, 0, 1}, kBlue[4] = {0, 0, 1, 1};
    constexpr float kNothing[4] = {0, 0, 0, 0}, kAddBlue[4] = {0, 0, 1, 0};
    enum class By { Main, Worker };
    struct Draw {
        const char* Name;
        bool ResetBefore;     // the device is lost and reset first
        By Setter;            // the thread that sets the registers given
        const float* Place;   // vertex register 4 (null: as the device holds it)
        const float* Colour;  // pixel register 2, likewise
        const float* Added;   // pixel register 3, likewise
        By Drawer;            // the thread that draws then
        uint32_t Left, Right; // the halves afterwards
    };
    const Draw draws[] = {
        {"the main context's first draw of the program", false, By::Main, kLeft, kRed, kNothing, By::Main,
         0xFF0000u, 0},
        {"the worker's first draw of it, with a colour of its own", false, By::Worker, kRight, kGreen, nullptr,
         By::Worker, 0xFF0000u, 0x00FF00u},
        {"the main context draws with the green the worker set", false, By::Main, kLeft, nullptr, nullptr,
         By::Main, 0x00FF00u, 0x00FF00u},
        {"the worker draws with blue, set by the main thread", false, By::Main, kRight, kBlue, nullptr, By::Worker,
         0x00FF00u, 0x0000FFu},
        {"the main context adds blue to red", false, By::Main, kRight, kRed, kAddBlue, By::Main, 0x00FF00u,
         0xFF00FFu},
        {"the worker draws with both registers the main context set", false, By::Worker, kLeft, nullptr, nullptr,
         By::Worker, 0xFF00FFu, 0xFF00FFu},
        {"after a reset the added blue is gone (a reset empties every register)", true, By::Main, kLeft, kRed,
         nullptr, By::Main, 0xFF0000u, 0},
        {"the worker draws after the reset, with a colour of its own", false, By::Worker, kRight, kGreen, nullptr,
         By::Worker, 0xFF0000u, 0x00FF00u},
        {"after another reset the worker draws first", true, By::Worker, kRight, kBlue, nullptr, By::Worker, 0,
         0x0000FFu},
        {"and the main context draws with the worker's blue and nothing added", false, By::Main, kLeft, nullptr,
         nullptr, By::Main, 0x0000FFu, 0x0000FFu},
    };

    const float quad[12] = {-1, 1, 0, 1, 1, 0, -1, -1, 0, 1, -1, 0};
    bool drawn = false;
    uint32_t left = 0, right = 0;
    auto set = [&](const Draw& d) {
        // A reset returns every state to its default: the program and the
        // vertex input are set again.
        m_Device->SetFVF(kFvfXyz);
        m_Device->SetVertexShader(vertex);
        m_Device->SetPixelShader(pixel);
        m_Device->SetRenderState(kRsCullMode, kCullNone);
        if (d.Place)
            m_Device->SetVertexShaderConstantF(4, d.Place, 1);
        if (d.Colour)
            m_Device->SetPixelShaderConstantF(2, d.Colour, 1);
        if (d.Added)
            m_Device->SetPixelShaderConstantF(3, d.Added, 1);
    };
    auto draw = [&] {
        drawn = m_Device->DrawPrimitiveUP(kPrimTriangleStrip, 2, quad, 12) == kGfxOk;
        // Read in the context that drew, which waits for its own drawing:
        // the other context goes on only once it is in the picture.
        left = ReadPixel(kWidth / 4, kHeight / 2);
        right = ReadPixel(3 * kWidth / 4, kHeight / 2);
    };
    auto on = [&](By thread, const std::function<void()>& task) {
        if (thread == By::Main)
            task();
        else
            worker->Run(task);
    };
    m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
    for (const Draw& d : draws) {
        if (d.ResetBefore) {
            m_Device->SetVertexShader(nullptr);
            m_Device->SetPixelShader(nullptr);
            m_Device->LoseDevice();
            GfxPresentParameters pp = m_Device->PresentParameters();
            ASSERT_EQ(m_Device->Reset(&pp), kGfxOk) << d.Name;
            // Cleared, and read (which waits for the clear) before the
            // worker may draw.
            m_Device->Clear(0, nullptr, kClearTarget, 0xFF000000, 1.0f, 0);
            EXPECT_EQ(ReadPixel(3 * kWidth / 4, kHeight / 2), 0u) << d.Name;
        }
        drawn = false;
        on(d.Setter, [&] { set(d); });
        on(d.Drawer, draw);
        ASSERT_TRUE(drawn) << d.Name;
        EXPECT_EQ(left, d.Left) << d.Name;
        EXPECT_EQ(right, d.Right) << d.Name;
    }

    worker.reset();
    m_Device->DestroyThreadContext(context);
    m_Device->SetVertexShader(nullptr);
    m_Device->SetPixelShader(nullptr);
    vertex->Release();
    pixel->Release();
}

} // namespace
