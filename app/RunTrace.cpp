/*
 * Turns per-frame state into text lines and writes them to a log file. Record writes the frame's
 * own line first and then compares the measuring state with the one kept from the last running
 * frame, so an end line follows the line of the frame that revealed the end. The Format functions
 * touch neither the file nor the kept state.
 */
#include "app/RunTrace.h"

#include "ui/UiNumbers.h"
#include "ui/windows/benchmark/TitleScreen.h"

#include <cinttypes>

namespace {

constexpr int32_t kRunTraceSceneRunning = 10;

// The figure as the title screen prints it: the digits of its result line
// (none where the title shows no figure).
std::string RunTraceShownFigure(uint32_t frames, uint32_t seconds)
{
    // The first piece made up wholly of digits is the figure. The inner loop stops at the first
    // other character, so a piece such as "60 s" yields two characters against a length of four
    // and is passed over.
    for (const UiTextPiece& piece : LayoutTitleResult(0, 0, 0, frames, seconds, 255)) {
        std::string text;
        for (char16_t c : piece.Text)
            if (c >= u'0' && c <= u'9')
                text.push_back(static_cast<char>(c));
            else
                break;
        if (!text.empty() && text.size() == piece.Text.size())
            return text;
    }
    return {};
}

} // namespace

std::string FormatRunTraceFrame(const RunTraceFrame& frame)
{
    char line[256];
    std::snprintf(line, sizeof(line),
                  "frame=%" PRIu32 " ms=%" PRIu32 " scene=%" PRId32 " run=%d attract=%d title=%d from=%" PRId32
                  " step=%" PRId32 " clock=%" PRId64 " frames=%" PRIu32 " seconds=%" PRIu32,
                  frame.Frame, frame.RealMs, frame.SceneState, frame.RunOpen ? 1 : 0, frame.AttractOpen ? 1 : 0,
                  frame.TitleOpen ? 1 : 0, frame.RunStepAtDraw, frame.RunStep, frame.SequenceClock,
                  frame.CounterFrames, frame.CounterSeconds);
    return line;
}

std::string FormatMeasurementEnd(const RunTraceFrame& frame)
{
    char line[160];
    std::snprintf(line, sizeof(line), "measured frames=%" PRIu32 " seconds=%" PRIu32 " fps=%" PRId32 " shown=",
                  frame.CounterFrames, frame.CounterSeconds, frame.CounterFramesPerSecond);
    return line + RunTraceShownFigure(frame.CounterFrames, frame.CounterSeconds);
}

std::string FormatDeviceReset(uint32_t number, uint32_t frame, uint64_t differingPixels)
{
    char line[128];
    std::snprintf(line, sizeof(line), "device-reset n=%" PRIu32 " frame=%" PRIu32 " same=%d differing=%" PRIu64,
                  number, frame, differingPixels == 0 ? 1 : 0, differingPixels);
    return line;
}

CRunTrace::~CRunTrace()
{
    Close();
}

bool CRunTrace::Open(const std::string& path)
{
    Close();
    m_File = std::fopen(path.c_str(), "w");
    // A measurement still open in the previous file must not put an end line into this one.
    m_Measuring = false;
    return m_File != nullptr;
}

void CRunTrace::Close()
{
    if (m_File)
        std::fclose(m_File);
    // The null pointer lets the destructor and Open call Close again without a second fclose.
    m_File = nullptr;
}

void CRunTrace::Record(const RunTraceFrame& frame)
{
    if (!m_File)
        return;
    WriteLine(FormatRunTraceFrame(frame));
    // Only the running scene draws the measuring windows: while it loads,
    // their open flags say nothing about the measurement.
    if (frame.SceneState != kRunTraceSceneRunning)
        return;
    const bool measuring = frame.RunOpen || frame.AttractOpen;
    // One window handing over to the other without a gap counts as one measurement. If both flags
    // drop in another scene state, the end line waits for the next running frame.
    if (m_Measuring && !measuring)
        WriteLine(FormatMeasurementEnd(frame));
    m_Measuring = measuring;
}

void CRunTrace::RecordDeviceReset(uint32_t number, uint32_t frame, uint64_t differingPixels)
{
    if (m_File)
        WriteLine(FormatDeviceReset(number, frame, differingPixels));
}

void CRunTrace::WriteLine(const std::string& line)
{
    // Callers check m_File first, since fputs needs an open file.
    std::fputs(line.c_str(), m_File);
    std::fputc('\n', m_File);
    std::fflush(m_File);
}
