// The train window's drawing: one frame of window 12 with all 60 train slots
// in use and the long list of 15 rows shown, on OpenGL when a device can be
// made (the recording back end otherwise), with the sample data's interface
// textures, fonts and train catalogue. Range 0: 0 the selected train runs on
// the track (information box of six rows, reverse and remove), 1 it waits
// for placement (three rows, sell, the large picture and the level slider).

#include "Common/CDirectGraphics.h"
#include "core/AppError.h"
#include "core/WorldPointers.h"
#include "platform/SdlDisplayAdapters.h"
#include "render/GLib.h"
#include "render/ShaderArchive.h"
#include "trains/TrainCatalogue.h"
#include "trains/TrainOperation.h"
#include "trains/TrainPoses.h"
#include "ui/GameOptionsApply.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/GfxTextureFontDevice.h"
#include "ui/LanguageTexts.h"
#include "ui/TextureFontManager.h"
#include "ui/UiFrame.h"
#include "ui/UiPart.h"
#include "ui/UiPartTable.h"
#include "ui/UiTextures.h"
#include "ui/windows/game/TrainWindow.h"
#include "core/GameWindowIds.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

constexpr int kTrainWindowBenchRows = 15;
constexpr int kTrainWindowBenchWidth = 1280;
constexpr int kTrainWindowBenchHeight = 720;

// The graphics library, the interface's textures and fonts and the train
// catalogue in the run folder; everything goes again at the end.
class TrainWindowBenchSession {
public:
    bool Start()
    {
        if (!std::getenv("SDL_VIDEODRIVER"))
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
        std::error_code error;
        m_Previous = std::filesystem::current_path(error);
        std::filesystem::current_path(DOVRIN_RUN_DIR, error);
        if (error)
            return false;
        *GetAppErrorCode() = 0;
        if (LoadShaderArchive(GetShaderArchive()) != 1)
            return false;
        SetDisplayAdaptersFactory(nullptr);
        InstallSdlDisplayAdapters();
        if (!MakeDevice(GfxBackendKind::OpenGL)) {
            CDirectGraphics::GetInstance()->Release();
            *GetAppErrorCode() = 0;
            if (!MakeDevice(GfxBackendKind::Recording))
                return false;
            // The recording back end keeps every call: only its own cost counts.
            g_pD3DDevice->SetCallLogging(false);
            Label = "recording";
        }
        g_pGLib = new GLib();
        if (g_pGLib->Init() != 1 || g_pGLib->LoadResourcePackages() != 1 || *GetAppErrorCode() != 0)
            return false;
        GetTextureFontManager()->ReleaseFont();
        GetTextureFontManager()->SetDevice(GetGfxTextureFontDevice());
        GetTextureFontManager()->CreateFont();
        m_Catalogue = CreateTrainCatalogue() == 1;
        if (!m_Catalogue)
            return false;
        for (int id = 0; id < kUiPartCount; ++id)
            g_UiParts[id] = GetUiPartDefault(id);
        LoadScrambledTables();
        LoadUiTextures();
        m_Textures = true;
        return true;
    }
    ~TrainWindowBenchSession()
    {
        if (m_Textures)
            ReleaseUiTextures();
        if (m_Catalogue)
            ReleaseTrainCatalogue();
        GetTextureFontManager()->ReleaseFont();
        delete g_pGLib;
        g_pGLib = nullptr;
        CDirectGraphics::GetInstance()->Release();
        FreeShaderArchive();
        *GetAppErrorCode() = 0;
        std::error_code error;
        std::filesystem::current_path(m_Previous, error);
    }

    const char* Label = "OpenGL";

private:
    static bool MakeDevice(GfxBackendKind kind)
    {
        if (!CreateGraphicsSystem(kind))
            return false;
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, kTrainWindowBenchWidth, kTrainWindowBenchHeight, 22, 0,
                                                     0, true);
        return *GetAppErrorCode() == 0 && g_pD3DDevice != nullptr;
    }

    std::filesystem::path m_Previous;
    bool m_Catalogue = false;
    bool m_Textures = false;
};

// The enabled types of the catalogue, in id order.
std::vector<int> TrainWindowBenchTypes()
{
    std::vector<int> ids;
    for (int id = 0; id < 206; ++id) {
        const TrainTypeRecord* type = FindTrainType(id);
        if (type != nullptr && type->enabled != 0)
            ids.push_back(id);
    }
    return ids;
}

void BM_TrainWindowSixtyTrains(benchmark::State& state)
{
    TrainWindowBenchSession session;
    if (!session.Start()) {
        state.SkipWithError("no graphics device, run folder or train catalogue");
        return;
    }
    const std::vector<int> types = TrainWindowBenchTypes();
    if (types.empty()) {
        state.SkipWithError("the catalogue offers no train type");
        return;
    }
    // Sixty trains of the catalogue's types, every other one on the track
    // and running; the first waits for placement when range 0 asks for it.
    auto trains = std::make_unique<CTrainOperation>();
    for (int i = 0; i < kTrainCount; ++i) {
        const int id = types[static_cast<size_t>(i) % types.size()];
        trains->slotType[i] = static_cast<uint8_t>(id <= 253 ? id : 254);
        trains->typeId[i] = static_cast<uint16_t>(id);
        trains->formation[i] = static_cast<uint8_t>(1 + i % 7);
        trains->placed[i] = i % 2 == 0 ? 1 : 0;
        trains->state[i] = static_cast<uint8_t>(i % 3 == 0 ? kTrainCruise : kTrainDwelling);
        trains->stopRecords[i].passengers = static_cast<int16_t>(10 * i);
        trains->stopRecords[i].dayIncome = 123'456u * static_cast<uint32_t>(i);
        trains->stopRecords[i].dayCost = 65'432u * static_cast<uint32_t>(i);
    }
    const bool waiting = state.range(0) != 0;
    trains->placed[0] = waiting ? 0 : 1;
    CTrainOperation* previousTrains = g_pTrainOperation;
    g_pTrainOperation = trains.get();

    g_UiScreenWidth = kTrainWindowBenchWidth;
    g_UiScreenHeight = kTrainWindowBenchHeight;
    g_UiDrawOffsetX = g_UiDrawOffsetY = 0;
    g_InGameUi = 1;
    g_TrainListLength = kTrainCount;
    g_TrainListRows = kTrainWindowBenchRows;
    g_TrainListTop = 0;
    g_SelectedTrain = 0;
    std::memset(g_TrainMarks, 0, sizeof g_TrainMarks);
    g_TrainMarks[0] = 1;
    for (GameWindowRecord& w : g_GameWindows)
        w.open = 0;
    GameWindowRecord& window = g_GameWindows[kTrainWindow];
    window.open = 1;
    window.alpha = 255;
    window.scale = 1.0f;

    GfxDevice* d = g_pD3DDevice;
    auto frame = [d, &window] {
        d->BeginScene();
        d->Clear(0, nullptr, kClearTarget, 0xFF203040u, 1.0f, 0);
        // The interface's states, as the scene's render step sets them.
        d->SetRenderState(kRsAlphaBlendEnable, 1);
        d->SetRenderState(kRsZEnable, 0);
        d->SetRenderState(kRsAlphaRef, 0);
        DrawTrainWindow(window.x, window.y, 255);
        d->EndScene();
        d->Present(nullptr, nullptr);
    };
    // The first frame loads the icons of the types shown into their cache;
    // the figure is that of the frames after it.
    frame();
    for (auto _ : state)
        frame();
    state.SetLabel(session.Label);
    state.counters["rows"] = kTrainWindowBenchRows;

    g_pTrainOperation = previousTrains;
    g_InGameUi = 0;
    window.open = 0;
}
BENCHMARK(BM_TrainWindowSixtyTrains)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
