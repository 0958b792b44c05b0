// scenecapture --time HH:MM [--simple] --out file.png [--frames N]
//              [--weather rain|snow] [--fireworks] [--date YYYY-MM-DD] [--days N]
//              [--height-cut LEVEL]
//
// Starts as the program starts (settings, window, device, shader archive,
// game objects) in the current folder, which is the run folder; the first
// frame loads the generated benchmark map and looks over it as the program
// does without its interface. The time of day is held at the given time
// (game option 26); --simple draws with the fixed-function path, otherwise
// the full path is drawn, whatever the settings say. After N frames
// (default 5) the back buffer goes to the PNG file. Each frame's draw calls,
// state changes, constant bytes and CPU time are printed.
//
// --date holds the game date (the season, its blend and the snow months
// follow it; the hour is the one of --time).
// --weather rain|snow sets a full-strength weather of that kind from the
// first frame: the simulation's weather holds the kind with full
// accumulators (snow lies and the sky darkens); --fireworks sets fine weather
// and runs the program's night show, fountain and shells, at the point the
// camera looks at, with a sparkle trail circling it. The game clock advances by one thirtieth of a second of particle time
// per frame, so drops fall and shells burst as the frames go by.
// --look X,Z,DISTANCE,YAW,PITCH points the camera, from the second frame on,
// at the world point (X, -Z) from DISTANCE units with that yaw and pitch
// (radians), to look at one place of the map (the trains on their line); an
// optional sixth value, X,Z,DISTANCE,YAW,PITCH,HEIGHT, sets the target height.
// --height-cut LEVEL turns the height cut on at level 0..11 once the map is
// loaded, as the options screen does (game option 12 on with that level):
// the terrain above level x 20 units is cut away, the structures that rise
// above it show their cut models, and the weather particles stand still.
// --days N runs N game days at the top time speed (16 ms frames at factor
// 16,200, without drawing) once the map is loaded, before the frames that
// are drawn: the city as the trains and the development have made it.
// --flight flies the benchmark's camera key track from the second frame on,
// one 16 ms step a frame as the run flies it at 60 frames a second, so that
// the same frame shows the same view on every machine; --shots F,F,... writes
// those frames' back buffers next to --out as <out>-<F>.png. --recording
// draws through the recording back end (no OpenGL, no pictures): the CPU
// times (the processor time of the frame's update and drawing) are the
// engine's own work, and the end prints their median and mean over the
// frames from the third on (the first two load and place the map).
#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "app/DovrinApp.h"
#include "core/GameClockState.h"
#include "app/GameFrame.h"
#include "core/GameHooks.h"
#include "core/GameOptions.h"
#include "app/GameScene.h"
#include "app/LoadGameThread.h"
#include "core/SlotFiles.h"
#include "Common/SoundManager.h"
#include "ui/windows/WindowContents.h"
#include "math/CameraControl.h"
#include "render/GLib.h"
#include "render/MapScene.h"
#include "render/ParticleSystem.h"
#include "render/TerrainViewSettings.h"
#include "sim/EventDirector.h"
#include "core/Weather.h"
#include "ui/windows/benchmark/CameraKeyTrack.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "settings/AppProfile.h"
#include "world/TerrainQueries.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

namespace {

struct SceneCaptureArgs {
    int Seconds = -1;
    bool Simple = false;
    std::string Out;
    int Frames = 5;
    int32_t WeatherKind = -1; // -1: the map's weather
    bool Fireworks = false;
    bool Events = false; // the benchmark map's three events, as the run starts them
    int Year = 0; // 0: the map's date
    int Month = 0;
    int Day = 0;
    bool Look = false; // --look: camera target (x, z), distance, yaw, pitch
    float LookValues[6] = {};
    bool LookHeight = false; // --look's optional sixth value: the target height
    int Days = 0; // --days: game days run at top speed after the load
    int HeightCut = -1; // --height-cut: the cut level 0..11, -1 off
    bool Flight = false; // --flight: the benchmark key track, 16 ms a frame
    bool Recording = false; // --recording: the recording back end
    std::vector<int> Shots; // --shots: frames whose pictures are written
};

// The run's frame step while it flies.
constexpr int32_t kSceneCaptureFlightStepMs = 16;

// The height cut's levels: 0..11, 20 units each.
constexpr int kSceneCaptureMaxCutLevel = 11;
constexpr float kSceneCaptureCutStep = 20.0f;

// The game time of one frame: the running pass turns it into 1/30 s.
constexpr int64_t kSceneCaptureFrameDelta = 1800000 / 30;

bool g_SceneCaptureFireworks = false;
bool g_SceneCaptureSparkle = false;
float g_SceneCaptureSparkleAngle = 0.0f;

// A point circling the camera target, in map coordinates (x, -z, height).
void SceneCaptureSparklePoint(const Vector4& centre, float angle, float* out)
{
    out[0] = centre.x + 25.0f * std::cos(angle);
    out[1] = -(centre.z + 25.0f * std::sin(angle));
    out[2] = centre.y + 15.0f;
}

int SceneCaptureSparkleSource(SparkleSourceState* source)
{
    if (!g_SceneCaptureSparkle || !g_pGameScene)
        return 0;
    const Vector4 centre = g_pGameScene->GetCamera().Target;
    const float before = g_SceneCaptureSparkleAngle;
    g_SceneCaptureSparkleAngle += 0.08f;
    *source = SparkleSourceState{};
    source->Active = 1;
    SceneCaptureSparklePoint(centre, g_SceneCaptureSparkleAngle, source->Position);
    SceneCaptureSparklePoint(centre, before, source->PreviousPosition);
    source->Factors[0] = 10.0f;
    source->Factors[1] = 5.0f;
    source->Factors[2] = 1.0f;
    return 1;
}

// Called before every frame: the program's night show runs both its
// fountain and its shells where the camera looks (the hourly step of the
// simulation would end a show that has no park to stand on).
void SceneCapturePlaceFireworks()
{
    if (!g_SceneCaptureFireworks || !g_pGameScene)
        return;
    const Vector4& target = g_pGameScene->GetCamera().Target;
    NightShowState& show = g_NightShow;
    show.WorkingDayFlag = 1;
    show.HolidayFlag = 1;
    show.Position[0] = target.x;
    show.Position[1] = target.z;
    show.Position[2] = target.y;
    show.Direction = 0;
}

// Called before every frame, since the world load of the first frame reads
// the map's weather and date: the chosen kind for the whole plan with full
// accumulators, and the chosen date.
void SceneCaptureHoldWeatherAndDate(const SceneCaptureArgs& args)
{
    if (args.Year != 0) {
        GameDate.Year = args.Year;
        GameDate.Month = args.Month;
        GameDate.Day = args.Day;
        if (args.Seconds >= 0)
            GameDate.Hour = args.Seconds / 3600;
    }
    const int32_t kind = args.WeatherKind >= 0 ? args.WeatherKind : (args.Fireworks ? kWeatherClear : -1);
    if (kind < 0)
        return;
    WeatherState& w = g_Weather;
    w.Kind = kind;
    w.TimerMs = 0;
    for (int32_t& entry : w.Plan)
        entry = kind;
    w.NewestPick = kind;
    w.CloudMs = kind == kWeatherClear ? 0 : kWeatherFullMs;
    w.RainMs = kind == kWeatherRain ? kWeatherFullMs : 0;
    w.SnowFallMs = kind == kWeatherSnow ? kWeatherFullMs : 0;
    w.SnowCoverMs = kind == kWeatherSnow ? kWeatherFullMs : 0;
    // Rain and snow: until the particles have been filled once (the world
    // load of the first frame clears the flag), the next particle update
    // fills the whole box with drops or flakes shown at once.
    CParticleSystem* particles = g_pGLib ? g_pGLib->GetWeatherParticles() : nullptr;
    if (args.WeatherKind >= 0 && (!particles || particles->LiveCount == 0))
        w.PlanFlag = 1;
}

void SceneCaptureInstallParticles(const SceneCaptureArgs& args)
{
    if (args.WeatherKind < 0 && !args.Fireworks)
        return;
    g_SceneCaptureFireworks = args.Fireworks;
    g_SceneCaptureSparkle = args.Fireworks;
    g_GameHooks.GetSparkleSource = SceneCaptureSparkleSource;
}

bool SceneCaptureParse(int argc, char** argv, SceneCaptureArgs* args)
{
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--simple") {
            args->Simple = true;
        } else if (a == "--time" && hasValue) {
            int h = -1, m = -1;
            char tail = 0;
            if (std::sscanf(argv[++i], "%d:%d%c", &h, &m, &tail) != 2 || h < 0 || h > 23 || m < 0 || m > 59)
                return false;
            args->Seconds = h * 3600 + m * 60;
        } else if (a == "--out" && hasValue) {
            args->Out = argv[++i];
        } else if (a == "--frames" && hasValue) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 1 || n > 100000)
                return false;
            args->Frames = static_cast<int>(n);
        } else if (a == "--weather" && hasValue) {
            const std::string kind = argv[++i];
            if (kind == "rain")
                args->WeatherKind = kWeatherRain;
            else if (kind == "snow")
                args->WeatherKind = kWeatherSnow;
            else
                return false;
        } else if (a == "--look" && hasValue) {
            float* v = args->LookValues;
            char tail = 0;
            const int n =
                std::sscanf(argv[++i], "%f,%f,%f,%f,%f,%f%c", &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &tail);
            if ((n != 5 && n != 6) || v[2] <= 0.0f)
                return false;
            args->LookHeight = n == 6;
            args->Look = true;
        } else if (a == "--days" && hasValue) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 1 || n > 365)
                return false;
            args->Days = static_cast<int>(n);
        } else if (a == "--height-cut" && hasValue) {
            char* end = nullptr;
            const long n = std::strtol(argv[++i], &end, 10);
            if (!end || *end || n < 0 || n > kSceneCaptureMaxCutLevel)
                return false;
            args->HeightCut = static_cast<int>(n);
        } else if (a == "--flight") {
            args->Flight = true;
        } else if (a == "--recording") {
            args->Recording = true;
        } else if (a == "--shots" && hasValue) {
            std::string list = argv[++i];
            size_t at = 0;
            while (at <= list.size()) {
                const size_t comma = std::min(list.find(',', at), list.size());
                const std::string item = list.substr(at, comma - at);
                char* end = nullptr;
                const long n = std::strtol(item.c_str(), &end, 10);
                if (item.empty() || !end || *end || n < 1 || n > 100000)
                    return false;
                args->Shots.push_back(static_cast<int>(n));
                at = comma + 1;
            }
        } else if (a == "--fireworks") {
            args->Fireworks = true;
        } else if (a == "--events") {
            args->Events = true;
        } else if (a == "--date" && hasValue) {
            int y = 0, m = 0, d = 0;
            char tail = 0;
            if (std::sscanf(argv[++i], "%d-%d-%d%c", &y, &m, &d, &tail) != 3 || y < 2000 || y > 2099 || m < 1 ||
                m > 12 || d < 1 || d > 31)
                return false;
            args->Year = y;
            args->Month = m;
            args->Day = d;
        } else {
            return false;
        }
    }
    return args->Seconds >= 0 && !args->Out.empty();
}

// The processor time the whole program has used, in milliseconds: a frame's
// share does not count the time other programs on a shared machine take.
double SceneCaptureProcessorMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1.0e6;
}

void SceneCaptureHoldTime(int seconds)
{
    // With option 26 off the light shows its value (seconds since
    // midnight); on, it follows the game clock.
    GameOptionEntry& option = g_OptionTable[kOptionFixedTimeOfDay];
    option.flag = 0;
    option.value = seconds;
}

// One top-speed frame: 16 ms of real time at the top speed factor.
constexpr int32_t kSceneCaptureTopSpeedStep = 16 * 16'200;
constexpr int64_t kSceneCaptureDayMs = 86'400'000;

// Runs the game for args.Days game days in top-speed steps without drawing.
bool SceneCaptureRunDays(CGameFrame* frame, const SceneCaptureArgs& args)
{
    const int64_t steps = args.Days * kSceneCaptureDayMs / kSceneCaptureTopSpeedStep + 1;
    const auto start = std::chrono::steady_clock::now();
    for (int64_t i = 0; i < steps; ++i) {
        SceneCaptureHoldTime(args.Seconds);
        SceneCaptureHoldWeatherAndDate(args);
        g_ClockFreeze = 1;
        g_GameClock.OneShotStep = kSceneCaptureTopSpeedStep;
        frame->UpdateFrame();
        if (*GetAppErrorCode() != 0) {
            std::fprintf(stderr, "scenecapture: day run failed (error %d)\n", static_cast<int>(*GetAppErrorCode()));
            return false;
        }
    }
    // Without the interface the scene rebuilds nothing by itself: the
    // structures the days changed are collected again.
    RebuildMapScene();
    std::printf("ran %d game days in %lld steps, %.0f ms\n", args.Days, static_cast<long long>(steps),
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return true;
}

// The height cut as the options screen turns it on: option 12 with its
// level, the terrain's display mode and view height.
void SceneCaptureApplyHeightCut(int level)
{
    GameOptionEntry& option = g_OptionTable[kOptionHeightCut];
    option.flag = 1;
    option.value = level;
    SetTerrainDisplayMode(1);
    SetViewHeightLimit(static_cast<float>(level) * kSceneCaptureCutStep);
}

// The benchmark map, loaded here on the main thread: the tool draws the
// city without the benchmark run, whose window contents it leaves out. The
// camera looks over the elevated loop's southern station north across the
// midtown unless --look places it.
void SceneCaptureLoadMap(const SceneCaptureArgs& args)
{
    g_CurrentSlot = kBenchmarkSlot;
    CLoadGameThread load;
    load.RunHere();
    load.FinishOnMainThread(GetSoundManager());
    if (g_pGameScene && g_pCameraControl) {
        CCamera& camera = g_pGameScene->GetCamera();
        camera.Yaw = 0.0f;
        camera.Pitch = 0.3f;
        camera.Distance = 600.0f;
        g_pCameraControl->LookAt(camera, 2500.0f, 3500.0f);
        g_pGameScene->InvalidateTerrainView();
    }
    if (args.HeightCut >= 0)
        SceneCaptureApplyHeightCut(args.HeightCut);
    RebuildMapScene();
}

} // namespace

int main(int argc, char** argv)
{
    SceneCaptureArgs args;
    if (!SceneCaptureParse(argc, argv, &args)) {
        std::fprintf(stderr, "usage: scenecapture --time HH:MM [--simple] --out file.png [--frames N] "
                             "[--weather rain|snow] [--fireworks] [--date YYYY-MM-DD] [--look X,Z,DISTANCE,YAW,PITCH[,HEIGHT]] "
                             "[--events] [--days N] [--height-cut LEVEL] [--flight] [--shots F,F,...] [--recording]\n");
        return 2;
    }
    CDovrinApp app;
    if (args.Recording)
        app.SetGraphicsBackend(GfxBackendKind::Recording);
    if (!app.InitInstance()) {
        std::fprintf(stderr, "scenecapture: start-up failed (error %d)\n", static_cast<int>(*GetAppErrorCode()));
        app.ExitInstance();
        return 1;
    }
    // No benchmark run: the tool loads the map itself after the world load.
    RemoveWindowContents();
    // The path is the tool's choice, whatever the run folder's settings say.
    GetAppProfile().Simple = args.Simple ? 1 : 0;
    if (g_pGLib)
        g_pGLib->GetRenderer().Simple = args.Simple ? 1 : 0;
    SceneCaptureInstallParticles(args);
    // The recording back end keeps no log of the calls: only its own cost
    // counts.
    if (args.Recording && g_pD3DDevice)
        g_pD3DDevice->SetCallLogging(false);
    CGameFrame* frame = g_pGameFrame;
    int status = 0;
    std::vector<double> flightMs;
    for (int f = 1; f <= args.Frames && frame && g_pD3DDevice; ++f) {
        // The world load of the first frame reads the system settings:
        // the time is set again before every frame.
        SceneCaptureHoldTime(args.Seconds);
        SceneCaptureHoldWeatherAndDate(args);
        SceneCapturePlaceFireworks();
        if (args.Look && f > 1 && g_pGameScene && g_pCameraControl) {
            CCamera& camera = g_pGameScene->GetCamera();
            camera.Yaw = args.LookValues[3];
            camera.Pitch = args.LookValues[4];
            camera.Distance = args.LookValues[2];
            if (args.LookHeight)
                g_pCameraControl->TargetHeight = args.LookValues[5];
            g_pCameraControl->LookAt(camera, args.LookValues[0], args.LookValues[1]);
        }
        if (args.Flight && f > 1) {
            if (f == 2) {
                StartKeyTrack(kKeyTrackSequenceBenchmark, nullptr);
                g_CameraAverageWindow = kFlightAverageWindow;
            }
            g_SequenceCamera = StepKeyTrack(KeyTrackRun::Benchmark, kSceneCaptureFlightStepMs);
            PutSceneCameraOn(g_SequenceCamera);
        }
        // Events: the benchmark run's three events, once the map is loaded.
        if (args.Events && f == 2)
            StartBenchmarkEvents();
        if (args.Days > 0 && f == 2 && !SceneCaptureRunDays(frame, args)) {
            status = 1;
            break;
        }
        // The clock stands but for this frame's one-shot step: every frame
        // advances the same game time, however long drawing took.
        g_ClockFreeze = 1;
        g_GameClock.OneShotStep = static_cast<int32_t>(kSceneCaptureFrameDelta);
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = SceneCaptureProcessorMs();
        frame->UpdateFrame();
        if (f == 1 && *GetAppErrorCode() == 0)
            SceneCaptureLoadMap(args);
        // Without the interface the scene rebuilds nothing when the view
        // moves: the structures are collected again around the placed
        // camera, so that each takes the detail its distance calls for.
        if (f == 2 && (args.Look || args.Flight) && args.Days == 0 && *GetAppErrorCode() == 0)
            RebuildMapScene();
        if (*GetAppErrorCode() != 0) {
            std::fprintf(stderr, "scenecapture: frame %d failed (error %d)\n", f,
                         static_cast<int>(*GetAppErrorCode()));
            status = 1;
            break;
        }
        SceneCaptureHoldTime(args.Seconds);
        SceneCaptureHoldWeatherAndDate(args);
        frame->RenderFrame();
        const auto drawn = std::chrono::steady_clock::now();
        const double cpuMs = SceneCaptureProcessorMs() - cpuStart;
        g_pD3DDevice->Present(nullptr, nullptr);
        const GfxFrameStats stats = g_pD3DDevice->GetLastFrameStats();
        const bool simple = g_pGLib && g_pGLib->GetRenderer().Simple != 0;
        std::printf("frame %d (%s path): %u draw calls, %u state changes (%u repeated), %u constant uploads, %llu constant "
                    "bytes, CPU %.2f ms (wall %.2f ms)\n",
                    f, simple ? "simple" : "full", stats.DrawCalls, stats.StateChanges, stats.RedundantStates, stats.ConstantUploads,
                    static_cast<unsigned long long>(stats.ConstantBytes), cpuMs,
                    std::chrono::duration<double, std::milli>(drawn - start).count());
        if (f > 2)
            flightMs.push_back(cpuMs);
        if (!args.Recording && std::find(args.Shots.begin(), args.Shots.end(), f) != args.Shots.end()) {
            const std::string shot = args.Out.substr(0, args.Out.size() - (args.Out.size() >= 4 &&
                                                                             args.Out.compare(args.Out.size() - 4, 4, ".png") == 0
                                                                         ? 4
                                                                         : 0)) +
                                     "-" + std::to_string(f) + ".png";
            const GfxViewport& view = CDirectGraphics::GetInstance()->GetViewport();
            const GfxRect shown{static_cast<int32_t>(view.X), static_cast<int32_t>(view.Y),
                                static_cast<int32_t>(view.X + view.Width), static_cast<int32_t>(view.Y + view.Height)};
            if (!g_pD3DDevice->SaveScreenshot(shot, view.Width && view.Height ? &shown : nullptr)) {
                std::fprintf(stderr, "scenecapture: cannot write %s\n", shot.c_str());
                status = 1;
            }
        }
        if (f == args.Frames && !args.Recording) {
            const GfxViewport& view = CDirectGraphics::GetInstance()->GetViewport();
            const GfxRect shown{static_cast<int32_t>(view.X), static_cast<int32_t>(view.Y),
                                static_cast<int32_t>(view.X + view.Width), static_cast<int32_t>(view.Y + view.Height)};
            if (g_pD3DDevice->SaveScreenshot(args.Out, view.Width && view.Height ? &shown : nullptr)) {
                std::printf("wrote %s\n", args.Out.c_str());
            } else {
                std::fprintf(stderr, "scenecapture: cannot write %s\n", args.Out.c_str());
                status = 1;
            }
        }
    }
    if (!flightMs.empty()) {
        double sum = 0.0;
        for (double ms : flightMs)
            sum += ms;
        std::vector<double> sorted = flightMs;
        std::sort(sorted.begin(), sorted.end());
        std::printf("frames 3..%d: CPU median %.3f ms, mean %.3f ms, slowest %.3f ms\n", args.Frames,
                    sorted[sorted.size() / 2], sum / static_cast<double>(sorted.size()), sorted.back());
    }
    const int exitCode = app.ExitInstance();
    return status != 0 ? status : exitCode;
}
