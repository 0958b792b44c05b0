// The development trace: one line a frame, and the measurement line when the
// last measuring window closes, with the figure as the title prints it.
#include "app/RunTrace.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// Reads the trace back as one string per line. A file that cannot be opened gives an empty vector,
// so the size check in the calling test fails before any line is indexed.
std::vector<std::string> RunTraceLines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Builds a frame whose times follow from its number: n = 3 gives RealMs 1048 and SequenceClock 48.
// The title counts as open exactly when neither measuring window is. The rate is a whole-number
// division, and zero seconds gives 0 instead of dividing by zero.
RunTraceFrame RunTraceSample(uint32_t n, bool run, bool attract, uint32_t frames, uint32_t seconds)
{
    RunTraceFrame f;
    f.Frame = n;
    f.RealMs = 1000 + n * 16;
    f.RunOpen = run;
    f.AttractOpen = attract;
    f.TitleOpen = !run && !attract;
    f.SceneState = 10;
    f.RunStepAtDraw = run ? 8 : 0;
    f.RunStep = run ? 8 : 0;
    f.SequenceClock = n * 16;
    f.CounterFrames = frames;
    f.CounterSeconds = seconds;
    f.CounterFramesPerSecond = seconds ? static_cast<int32_t>(frames / seconds) : 0;
    return f;
}

} // namespace

TEST(RunTraceTest, FrameLinesAndAMeasurementLineWhenTheLastMeasuringWindowCloses)
{
    TempDir dir;
    const std::string path = dir.File("trace.txt");
    CRunTrace trace;
    ASSERT_TRUE(trace.Open(path));
    trace.Record(RunTraceSample(1, true, false, 1, 0));
    // A map load closes the run window while the scene loads: no end.
    RunTraceFrame loading = RunTraceSample(2, false, false, 1, 0);
    // Both windows are closed here as they are at a real end, so the scene state, 4 instead of 10,
    // is what sets this frame apart.
    loading.SceneState = 4;
    trace.Record(loading);
    // Both measuring windows for a frame, then only the attract run: the
    // measurement goes on.
    trace.Record(RunTraceSample(2, true, true, 3, 0));
    trace.Record(RunTraceSample(3, false, true, 4, 1));
    // The first frame in state 10 with both windows closed. Its own line comes first, then the
    // measurement line; the next frame, closed as well, must not add a second one.
    trace.Record(RunTraceSample(4, false, false, 4, 1));
    trace.Record(RunTraceSample(5, false, false, 4, 1));
    trace.Close();

    const std::vector<std::string> lines = RunTraceLines(path);
    // Six recorded frames and one measurement line.
    ASSERT_EQ(lines.size(), 7u);
    EXPECT_EQ(lines[0], "frame=1 ms=1016 scene=10 run=1 attract=0 title=0 from=8 step=8 clock=16 frames=1 seconds=0");
    // Searching backwards from position 0 can only match at the start, so this compares just the
    // prefix.
    EXPECT_EQ(lines[1].rfind("frame=2 ms=1032 scene=4 run=0 ", 0), 0u);
    EXPECT_EQ(lines[3], "frame=3 ms=1048 scene=10 run=0 attract=1 title=0 from=0 step=0 clock=48 frames=4 seconds=1");
    EXPECT_EQ(lines[4], "frame=4 ms=1064 scene=10 run=0 attract=0 title=1 from=0 step=0 clock=64 frames=4 seconds=1");
    EXPECT_EQ(lines[5], "measured frames=4 seconds=1 fps=4 shown=4");
    EXPECT_EQ(lines[6].rfind("frame=5 ", 0), 0u);
}

TEST(RunTraceTest, TheShownFigureIsTheRoundedRatioAndZeroWithoutAWholeSecond)
{
    struct Case {
        uint32_t Frames, Seconds;
        int32_t Fps;
        const char* Line;
    };
    // The fps value is passed in already cut to a whole number, while the shown one is rounded
    // from frames over seconds: 2900 / 48 is 60.4 and shows 60.
    const Case cases[] = {
        {2900, 48, 60, "measured frames=2900 seconds=48 fps=60 shown=60"},
        {2861, 48, 59, "measured frames=2861 seconds=48 fps=59 shown=60"}, // 59.6 prints 60
        {2400, 48, 50, "measured frames=2400 seconds=48 fps=50 shown=50"},
        {7, 0, 0, "measured frames=7 seconds=0 fps=0 shown=0"},
        {48000, 48, 1000, "measured frames=48000 seconds=48 fps=1000 shown="}, // no figure from 1000 on
    };
    for (const Case& c : cases) {
        RunTraceFrame f;
        f.CounterFrames = c.Frames;
        f.CounterSeconds = c.Seconds;
        f.CounterFramesPerSecond = c.Fps;
        EXPECT_EQ(FormatMeasurementEnd(f), c.Line);
    }
}

TEST(RunTraceTest, AFileThatCannotBeMadeIsReportedAndNothingIsWritten)
{
    CRunTrace trace;
    EXPECT_FALSE(trace.Open("/no-such-folder/trace.txt"));
    EXPECT_FALSE(trace.IsOpen());
    trace.Record(RunTraceSample(1, true, false, 1, 0)); // no crash, no file
}
