#pragma once
#include <cstdint>
#include <cstdio>
#include <string>

// What the development trace records of one rendered frame: where the
// benchmark run and the title screen stand and what the frame counter holds
// after the frame was drawn.
struct RunTraceFrame {
    uint32_t Frame = 0;  // frames rendered since the program started, from 1
    uint32_t RealMs = 0; // the real clock of the frame
    bool RunOpen = false;     // window 59
    bool AttractOpen = false; // window 57
    bool TitleOpen = false;   // window 9
    int32_t SceneState = 0; // the scene's state machine (10 running)
    // The run's step as the frame's drawing found it (a step that ends in
    // the frame it starts in shows here only) and as it left it.
    int32_t RunStepAtDraw = 0;
    int32_t RunStep = 0;
    int64_t SequenceClock = 0;
    uint32_t CounterFrames = 0;
    uint32_t CounterSeconds = 0; // whole seconds elapsed
    int32_t CounterFramesPerSecond = 0;
};

// One line, words of the form name=value:
//   frame=N ms=N scene=N run=0|1 attract=0|1 title=0|1 from=N step=N clock=N
//   frames=N seconds=N
std::string FormatRunTraceFrame(const RunTraceFrame& frame);
// The line written when a measurement ends: the counter's frames and whole
// seconds, its frames per second and the figure the title screen prints
// (empty where it prints none).
//   measured frames=N seconds=N fps=N shown=TEXT
std::string FormatMeasurementEnd(const RunTraceFrame& frame);

// The line of one device loss and reset: its number from 1, the frame
// presented when the device was lost, whether the frame drawn after the
// reset was the same picture and how many pixels differed.
//   device-reset n=N frame=N same=0|1 differing=N
std::string FormatDeviceReset(uint32_t number, uint32_t frame, uint64_t differingPixels);

// The trace file of DOVRIN_TRACE: one line per rendered frame, one more
// when a measurement ends (the last measuring window, 57 or 59, has closed in
// the running scene; a map load that reads the windows' state closes the run
// window while the scene loads, and the run goes on after it), and one for
// each simulated device loss and reset.
// Every line reaches the file at once, so a reader can follow a running
// program.
class CRunTrace {
public:
    CRunTrace() = default;
    ~CRunTrace();
    CRunTrace(const CRunTrace&) = delete;
    CRunTrace& operator=(const CRunTrace&) = delete;

    // Creates (or empties) the file; false when it cannot be written.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_File != nullptr; }
    void Close();

    void Record(const RunTraceFrame& frame);
    void RecordDeviceReset(uint32_t number, uint32_t frame, uint64_t differingPixels);

private:
    void WriteLine(const std::string& line);

    std::FILE* m_File = nullptr;
    bool m_Measuring = false;
};
