#include "app/DeviceLossCheck.h"

#include "core/FrameRateCounter.h"
#include "core/GameClockState.h"
#include "app/GameFrame.h"
#include "app/GameScene.h"
#include "core/GameWindowIds.h"
#include "core/InputState.h"
#include "core/SectionReadLock.h"
#include "math/Camera.h"
#include "math/CameraControl.h"
#include "math/MapView.h"
#include "platform/GfxDevice.h"
#include "ui/GameWindows.h"
#include "ui/UiFrame.h"
#include "ui/windows/benchmark/AttractRun.h"
#include "ui/windows/benchmark/BenchmarkRun.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "ui/windows/benchmark/TitleScreen.h"

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool ParseWhole(const std::string& text, uint64_t max, uint64_t* value)
{
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v > max)
        return false;
    *value = v;
    return true;
}

// The camera flight of the benchmark and attract runs: the interface steps
// it once per drawing, whatever the frame time (the camera history moves on
// by one entry), and puts the scene's camera on it.
struct CameraFlightState {
    CameraFlightState()
        : Key(g_KeyTrackKey), NextKey(g_KeyTrackNextKey), Progress(g_KeyTrackProgress), Step(g_KeyTrackStep),
          AverageCount(g_CameraAverageCount), Sequence(g_SequenceCamera)
    {
        std::memcpy(History, g_CameraHistory, sizeof History);
        if (g_pCameraControl)
            Control = *g_pCameraControl;
        if (const CCamera* camera = GetSceneCamera())
            Camera = *camera;
    }
    void Restore() const
    {
        g_KeyTrackKey = Key;
        g_KeyTrackNextKey = NextKey;
        g_KeyTrackProgress = Progress;
        g_KeyTrackStep = Step;
        g_CameraAverageCount = AverageCount;
        g_SequenceCamera = Sequence;
        std::memcpy(g_CameraHistory, History, sizeof History);
        if (Control && g_pCameraControl)
            *g_pCameraControl = *Control;
        if (CCamera* camera = GetSceneCamera(); camera && Camera)
            *camera = *Camera;
    }
    int32_t Key;
    int32_t NextKey;
    float Progress;
    float Step;
    int32_t AverageCount;
    CameraPose Sequence;
    float History[6][kCameraHistoryLength];
    std::optional<CCameraControl> Control;
    std::optional<CCamera> Camera;
};

// Where the measuring sequences stand: the steps of the benchmark run, the
// attract run and the title screen, and which of their windows are open.
struct SequenceSteps {
    SequenceSteps()
        : Run(g_RunStep), Attract(g_AttractState), Title(g_TitlePhase), TitleOpen(g_GameWindows[kTitleWindow].open),
          AttractOpen(g_GameWindows[kAttractWindow].open), RunOpen(g_GameWindows[kRunWindow].open)
    {
    }
    bool operator==(const SequenceSteps&) const = default;
    int32_t Run;
    int32_t Attract;
    int32_t Title;
    int32_t TitleOpen;
    int32_t AttractOpen;
    int32_t RunOpen;
};

// A frame drawn again with nothing moving: the frame times are 0, the input
// of the frame has no presses, releases, clicks, wheel or key strokes (held
// buttons and keys stay held), and what a drawing moves on or counts (the
// camera flight, the frames drawn, the measurement's counter, the live frame
// rate) is put back afterwards. A drawing that moves a measuring sequence on
// to its next step (a step whose clock ran out in the frame before, a window
// handing over to the next) keeps what that step did: it may have started a
// camera flight and a frame count afresh, and putting back the old flight
// under the new step would fly the new one from the old one's place.
class StillFrame {
public:
    explicit StillFrame(CGameFrame& frame)
        : m_Frame(frame), m_Saved(frame), m_FrameDeltaMs(g_FrameDeltaMs), m_RawFrameMs(g_GameClock.RawFrameMs),
          m_ClockDelta(g_GameClock.FrameDelta), m_UiSeconds(g_UiFrameSeconds), m_Meter(g_LiveFrameRateMeter),
          m_LiveRate(g_LiveFrameRate)
    {
        if (const CFrameRateCounter* counter = GetBenchmarkFrameCounter())
            m_Counter = *counter;
        if (g_pInputState) {
            m_Input = *g_pInputState;
            CInputState& in = *g_pInputState;
            in.Pressed = in.Released = in.DoubleClicked = in.SingleClick = 0;
            in.Wheel = 0;
            for (uint32_t& timer : in.HoldTimer)
                if (timer == kInputKeyPressed || timer == kInputKeyRepeat)
                    timer = kInputKeyPressed + 1;
        }
        frame.FrameDeltaMs = frame.FrameDeltaMs2 = 0;
        frame.FrameDeltaSeconds = 0.0;
        frame.FrameDeltaSecondsF = frame.FrameDeltaSecondsF2 = 0.0f;
        g_FrameDeltaMs = 0;
        g_GameClock.RawFrameMs = 0;
        g_GameClock.FrameDelta = 0;
        g_UiFrameSeconds = 0.0f;
    }
    ~StillFrame()
    {
        m_Frame.FrameDeltaMs = m_Saved.FrameDeltaMs;
        m_Frame.FrameDeltaMs2 = m_Saved.FrameDeltaMs2;
        m_Frame.FrameDeltaSeconds = m_Saved.FrameDeltaSeconds;
        m_Frame.FrameDeltaSecondsF = m_Saved.FrameDeltaSecondsF;
        m_Frame.FrameDeltaSecondsF2 = m_Saved.FrameDeltaSecondsF2;
        m_Frame.RenderedFrames = m_Saved.RenderedFrames;
        g_FrameDeltaMs = m_FrameDeltaMs;
        g_GameClock.RawFrameMs = m_RawFrameMs;
        g_GameClock.FrameDelta = m_ClockDelta;
        g_UiFrameSeconds = m_UiSeconds;
        g_LiveFrameRateMeter = m_Meter;
        g_LiveFrameRate = m_LiveRate;
        if (m_Input && g_pInputState)
            *g_pInputState = *m_Input;
        if (!(SequenceSteps() == m_Steps))
            return;
        if (m_Counter)
            if (CFrameRateCounter* counter = GetBenchmarkFrameCounter())
                *counter = *m_Counter;
        m_Flight.Restore();
    }
    StillFrame(const StillFrame&) = delete;
    StillFrame& operator=(const StillFrame&) = delete;

private:
    struct FrameTimes {
        explicit FrameTimes(const CGameFrame& f)
            : FrameDeltaSeconds(f.FrameDeltaSeconds), FrameDeltaMs(f.FrameDeltaMs), FrameDeltaMs2(f.FrameDeltaMs2),
              FrameDeltaSecondsF(f.FrameDeltaSecondsF), FrameDeltaSecondsF2(f.FrameDeltaSecondsF2),
              RenderedFrames(f.RenderedFrames)
        {
        }
        double FrameDeltaSeconds;
        uint32_t FrameDeltaMs;
        uint32_t FrameDeltaMs2;
        float FrameDeltaSecondsF;
        float FrameDeltaSecondsF2;
        uint32_t RenderedFrames;
    };
    CGameFrame& m_Frame;
    FrameTimes m_Saved;
    int32_t m_FrameDeltaMs;
    uint32_t m_RawFrameMs;
    int64_t m_ClockDelta;
    float m_UiSeconds;
    LiveFrameRateMeter m_Meter;
    float m_LiveRate;
    std::optional<CFrameRateCounter> m_Counter;
    std::optional<CInputState> m_Input;
    SequenceSteps m_Steps;
    CameraFlightState m_Flight;
};

// Still drawings before a loss at most, looking for a settled picture.
constexpr int kMaxSettlingDrawings = 6;

// The time of day the title screen's clock stands at while it is stopped.
TitleLocalTime g_StoppedTitleTime;
TitleLocalTime StoppedTitleTime() { return g_StoppedTitleTime; }

double MeanMs(std::chrono::steady_clock::duration total, uint32_t count)
{
    return count ? std::chrono::duration<double, std::milli>(total).count() / count : 0.0;
}

} // namespace

std::optional<DeviceLossRequest> ParseDeviceLossRequest(const std::string& text)
{
    DeviceLossRequest request;
    request.Seed = kGfxLossPlanDefaultSeed;
    const size_t comma = text.find(',');
    uint64_t count = 0;
    if (!ParseWhole(text.substr(0, comma), UINT32_MAX, &count) || count == 0)
        return std::nullopt;
    request.Count = static_cast<uint32_t>(count);
    if (comma != std::string::npos && !ParseWhole(text.substr(comma + 1), UINT64_MAX, &request.Seed))
        return std::nullopt;
    return request;
}

uint64_t CountDifferingPixels(const std::vector<uint8_t>& a, uint32_t aWidth, uint32_t aHeight,
                              const std::vector<uint8_t>& b, uint32_t bWidth, uint32_t bHeight)
{
    const uint64_t aCount = uint64_t(aWidth) * aHeight;
    const uint64_t bCount = uint64_t(bWidth) * bHeight;
    if (aWidth != bWidth || aHeight != bHeight || a.size() < aCount * 4 || b.size() < bCount * 4)
        return std::max(aCount, bCount);
    uint64_t differing = 0;
    for (uint64_t i = 0; i < aCount; ++i)
        if (std::memcmp(a.data() + i * 4, b.data() + i * 4, 4) != 0)
            ++differing;
    return differing;
}

void CDeviceLossCheck::Start(GfxDevice& device)
{
    m_Device = &device;
    device.SetLossPlan(GfxLossPlan(m_Request.Count, m_Request.Seed));
}

void CDeviceLossCheck::StopTitleClock()
{
    if (m_TitleClock)
        return;
    m_TitleClock = GetTitleClockSource();
    g_StoppedTitleTime = m_TitleClock();
    SetTitleClockSource(StoppedTitleTime);
}

void CDeviceLossCheck::RestartTitleClock()
{
    if (!m_TitleClock)
        return;
    SetTitleClockSource(m_TitleClock);
    m_TitleClock = nullptr;
}

void CDeviceLossCheck::ReleaseLoad()
{
    if (m_LoadHold.owns_lock())
        m_LoadHold.unlock();
}

void CDeviceLossCheck::DrawStill(CGameFrame& frame)
{
    StillFrame still(frame);
    frame.RenderFrame();
}

void CDeviceLossCheck::BeforePresent(CGameFrame& frame)
{
    ReleaseLoad();
    m_Armed = false;
    if (!m_Device || !m_Device->PlannedLossDue())
        return;
    // The still frame is drawn until two drawings in a row give the same
    // picture, and the last is kept: the first drawings settle what the
    // interface steps after it has drawn (a fade's alpha taken from the
    // clock the frame moved on at its end, a window that hands over to the
    // next one), which no amount of frame time changes any further.
    m_Armed = true;
    // A map load running meanwhile applies nothing more until the drawing
    // after the reset.
    m_LoadHold = std::unique_lock<std::mutex>(SectionReadLock());
    StopTitleClock();
    std::vector<uint8_t> previous;
    uint32_t previousWidth = 0, previousHeight = 0;
    for (int drawing = 0; drawing < kMaxSettlingDrawings; ++drawing) {
        const auto start = std::chrono::steady_clock::now();
        DrawStill(frame);
        if (drawing == 0)
            m_PlainDrawTime += std::chrono::steady_clock::now() - start;
        m_Before.clear();
        m_BeforeWidth = m_BeforeHeight = 0;
        if (!m_Device->ReadBackBuffer(&m_Before, &m_BeforeWidth, &m_BeforeHeight)) {
            m_Before.clear();
            return;
        }
        if (drawing > 0 && CountDifferingPixels(previous, previousWidth, previousHeight, m_Before, m_BeforeWidth,
                                                m_BeforeHeight) == 0)
            return;
        previous.swap(m_Before);
        previousWidth = m_BeforeWidth;
        previousHeight = m_BeforeHeight;
    }
    // Never the same twice: the last picture is compared as it is.
    m_Before.swap(previous);
    m_BeforeWidth = previousWidth;
    m_BeforeHeight = previousHeight;
}

std::optional<DeviceResetResult> CDeviceLossCheck::AfterPresent(CGameFrame& frame)
{
    if (!m_Armed || !m_Device) {
        RestartTitleClock();
        ReleaseLoad();
        return std::nullopt;
    }
    m_Armed = false;
    if (m_Device->TestCooperativeLevel() != kGfxErrDeviceNotReset) {
        RestartTitleClock();
        ReleaseLoad();
        return std::nullopt; // the plan did not take the device at this present
    }
    DeviceResetResult result;
    result.Number = ++m_Losses;
    result.Frame = frame.RenderedFrames;

    const auto start = std::chrono::steady_clock::now();
    DrawStill(frame);
    m_ResetDrawTime += std::chrono::steady_clock::now() - start;

    RestartTitleClock();
    ReleaseLoad();

    std::vector<uint8_t> after;
    uint32_t width = 0, height = 0;
    const bool restored = m_Device->TestCooperativeLevel() == kGfxOk;
    if (!restored || !m_Device->ReadBackBuffer(&after, &width, &height) || m_Before.empty()) {
        // Nothing to compare: every pixel counts as differing.
        result.DifferingPixels = std::max<uint64_t>(uint64_t(m_BeforeWidth) * m_BeforeHeight, 1);
    } else {
        result.DifferingPixels = CountDifferingPixels(m_Before, m_BeforeWidth, m_BeforeHeight, after, width, height);
    }
    if (!result.Same())
        ++m_DifferingPictures;
    return result;
}

std::string CDeviceLossCheck::Summary() const
{
    char line[128];
    std::snprintf(line, sizeof(line), "device losses: %" PRIu32 " of %" PRIu32 ", pictures differing: %" PRIu32,
                  m_Losses, m_Request.Count, m_DifferingPictures);
    return line;
}

std::string CDeviceLossCheck::CostSummary() const
{
    char line[160];
    std::snprintf(line, sizeof(line),
                  "device reset cost: %.2f ms a frame drawn through a reset, %.2f ms the same frame without",
                  MeanMs(m_ResetDrawTime, m_Losses), MeanMs(m_PlainDrawTime, m_Losses));
    return line;
}
