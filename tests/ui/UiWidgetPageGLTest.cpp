// Every widget of the drawing kit on one page, on OpenGL at 1280 x 720 and
// 1920 x 1080: frames, buttons, switches, scroll bars, text boxes, numbers,
// dates, trend charts, the station time panel, slot previews and HUD
// texts, read back and saved as screenshots.
#include "Common/CDirectGraphics.h"
#include "app/AppError.h"
#include "app/SlotPreviews.h"
#include "app/WorldPointers.h"
#include "render/GLib.h"
#include "trains/StationTimetable.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/UiButtons.h"
#include "ui/UiCharts.h"
#include "ui/UiClip.h"
#include "ui/UiFrame.h"
#include "ui/UiFrames.h"
#include "ui/UiHudText.h"
#include "ui/UiMapViews.h"
#include "ui/UiNumbers.h"
#include "ui/UiPartTable.h"
#include "ui/UiTextures.h"
#include "ui/UiTimePanel.h"
#include "world/StationTable.h"

#include "render/GLibTestSupport.h"
#include "support/FakeDisplayAdapters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr uint32_t kWidgetShotBackground = 0xFF203040u;
constexpr int32_t kWidgetShotFormat = 22;

// The graphics library on OpenGL with a back buffer of the page's size: the
// display adapter's desktop is that size (the offscreen video driver's own
// desktop is smaller).
class WidgetPageSession {
public:
    void Start(uint32_t width, uint32_t height)
    {
        *GetAppErrorCode() = 0;
        m_Hw.Adapters[0].Desktop = DisplayMode{width, height, 60, kWidgetShotFormat};
        m_Hw.AddModes(0, kWidgetShotFormat, {{width, height}});
        m_Installed = std::make_unique<FakeDisplayHardware::Installed>(&m_Hw);
        ASSERT_TRUE(CreateGraphicsSystem(GfxBackendKind::OpenGL));
        CDirectGraphics::GetInstance()->CreateDevice(nullptr, width, height, kWidgetShotFormat, 0, 0, true);
        ASSERT_EQ(*GetAppErrorCode(), 0);
        ASSERT_NE(g_pD3DDevice, nullptr);
        m_Folder = std::make_unique<GLibRunFolder>();
        g_pGLib = new GLib();
        ASSERT_EQ(g_pGLib->Init(), 1);
        ASSERT_EQ(g_pGLib->LoadResourcePackages(), 1);
    }
    void Stop()
    {
        delete g_pGLib;
        g_pGLib = nullptr;
        m_Folder.reset();
        CDirectGraphics::GetInstance()->Release();
        m_Installed.reset();
        *GetAppErrorCode() = 0;
    }

private:
    FakeDisplayHardware m_Hw = FakeDisplayHardware::OneAdapter();
    std::unique_ptr<FakeDisplayHardware::Installed> m_Installed;
    std::unique_ptr<GLibRunFolder> m_Folder;
};

class UiWidgetPageGLTest : public testing::TestWithParam<std::pair<uint32_t, uint32_t>> {
protected:
    void SetUp() override
    {
        m_Width = GetParam().first;
        m_Height = GetParam().second;
        ASSERT_NO_FATAL_FAILURE(m_Session.Start(m_Width, m_Height));
        std::memcpy(m_SavedParts, g_UiParts, sizeof g_UiParts);
        std::memcpy(m_SavedWindows, g_GameWindows, sizeof g_GameWindows);
        std::memcpy(m_SavedPreviews.get(), g_SlotPreviews, sizeof g_SlotPreviews);
        m_SavedWidth = g_UiScreenWidth;
        m_SavedHeight = g_UiScreenHeight;
        m_SavedTable = g_pStationTable;
        m_SavedTimetables = g_pStationTimetables;
        for (int id = 0; id < kUiPartCount; ++id)
            g_UiParts[id] = GetUiPartDefault(id);
        for (GameWindowRecord& w : g_GameWindows) {
            w.x = w.y = 0;
            w.open = 0;
        }
        g_UiScreenWidth = static_cast<int>(m_Width);
        g_UiScreenHeight = static_cast<int>(m_Height);
        g_UiDrawOffsetX = g_UiDrawOffsetY = 0;
        LoadUiTextures();
    }
    void TearDown() override
    {
        ReleaseUiTextures();
        std::memcpy(g_UiParts, m_SavedParts, sizeof g_UiParts);
        std::memcpy(g_GameWindows, m_SavedWindows, sizeof g_GameWindows);
        std::memcpy(g_SlotPreviews, m_SavedPreviews.get(), sizeof g_SlotPreviews);
        g_UiScreenWidth = m_SavedWidth;
        g_UiScreenHeight = m_SavedHeight;
        g_pStationTable = m_SavedTable;
        g_pStationTimetables = m_SavedTimetables;
        m_Session.Stop();
    }
    int InkIn(int x0, int y0, int x1, int y1) const
    {
        int count = 0;
        for (int y = std::max(0, y0); y < std::min<int>(y1, static_cast<int>(m_ShotHeight)); ++y)
            for (int x = std::max(0, x0); x < std::min<int>(x1, static_cast<int>(m_ShotWidth)); ++x) {
                const uint8_t* p = &m_Pixels[(static_cast<size_t>(y) * m_ShotWidth + x) * 4];
                const int d = std::abs(p[0] - 0x40) + std::abs(p[1] - 0x30) + std::abs(p[2] - 0x20);
                count += d > 24;
            }
        return count;
    }
    // Places window `id` at (x, y) open and fully shown.
    static void PlaceWindow(int id, int x, int y)
    {
        GameWindowRecord& w = g_GameWindows[id];
        w.x = x;
        w.y = y;
        w.open = 1;
    }

    uint32_t m_Width = 0, m_Height = 0;
    std::vector<uint8_t> m_Pixels;
    uint32_t m_ShotWidth = 0, m_ShotHeight = 0;

private:
    WidgetPageSession m_Session;
    UiPart m_SavedParts[kUiPartCount];
    GameWindowRecord m_SavedWindows[kGameWindowCount];
    std::unique_ptr<SlotPreviewRecord[]> m_SavedPreviews = std::make_unique<SlotPreviewRecord[]>(kSlotCount);
    int m_SavedWidth = 0, m_SavedHeight = 0;
    CStationTable* m_SavedTable = nullptr;
    StationTimetableRecord* m_SavedTimetables = nullptr;
};

TEST_P(UiWidgetPageGLTest, EveryWidgetDrawsOnThePage)
{
    // A station of three platforms with two trains standing.
    auto table = std::make_unique<CStationTable>();
    std::vector<StationTimetableRecord> timetables(kTimetableStationCount);
    for (StationTimetableRecord& r : timetables)
        InitStationTimetable(r);
    StationRecord& station = table->Records[0];
    station.Flags = 1;
    station.TrackCount = 3;
    std::u16string name = u"Harbour";
    std::copy(name.begin(), name.end(), station.Name);
    station.Name[name.size()] = 0;
    table->TrainLinkStation[2] = 0;
    table->TrainLinkWord[2] = 1;
    table->TrainLinkStamps[0][2] = 23LL * 3'600'000 + 30 * 60'000;  // one-hour stop: 00:30
    table->TrainLinkStation[7] = 0;
    table->TrainLinkWord[7] = 3;
    table->TrainLinkStamps[0][7] = 8LL * 3'600'000;
    for (int p = 0; p < kTimetablePlatformCount; ++p)
        timetables[0].Flags[7][p] = kStopPass;
    g_pStationTable = table.get();
    g_pStationTimetables = timetables.data();

    // Slot previews: damaged, empty, present with trains.
    g_SlotPreviews[30].Damaged = 1;
    g_SlotPreviews[31] = SlotPreviewRecord{};
    SlotPreviewRecord& stored = g_SlotPreviews[32];
    stored.Present = 1;
    stored.Damaged = 0;
    for (int i = 0; i < 60; ++i)
        stored.TrainBlockX[i] = -1;
    stored.TrainBlockX[0] = 40;
    stored.TrainBlockY[0] = 60;
    stored.TrainBlockX[1] = 200;
    stored.TrainBlockY[1] = 180;

    std::array<int64_t, 32> finance{};
    for (int i = 0; i < 30; ++i)
        finance[static_cast<size_t>(i)] = (i % 7 - 2) * 1'300 + i * 250;
    std::array<int64_t, 32> growth{};
    for (int i = 0; i < 30; ++i)
        growth[static_cast<size_t>(i)] = 30 * (30 - i) * (30 - i);

    GfxDevice* d = g_pD3DDevice;
    d->BeginScene();
    d->Clear(0, nullptr, kClearTarget | kClearZBuffer, kWidgetShotBackground, 1.0f, 0);
    d->SetRenderState(kRsAlphaBlendEnable, 1);
    d->SetRenderState(kRsSrcBlend, kBlendSrcAlpha);
    d->SetRenderState(kRsDestBlend, kBlendInvSrcAlpha);
    d->SetRenderState(kRsZEnable, 0);
    d->SetRenderState(kRsZWriteEnable, 0);

    // Left column: a window frame with buttons, a switch, a scroll bar and a
    // text box.
    PlaceWindow(12, 20, 20);
    DrawWindowFrame(12, 0, 360, 255);
    DrawCommandButton(150, 12, 20, 60, 120, u"Purchase", 4, 255, true);
    DrawCommandButton(151, 12, 160, 60, 120, u"Sell", 4, 255, false);
    DrawTextButton(152, 12, 20, 100, 140, u"Again", 255, 620);
    DrawToggleSwitch(153, 12, 200, 100, 255, true);
    DrawRowBar(12, 154, 20, 140, 300, 255, false);
    DrawRowBar(12, 155, 20, 160, 300, 255, true);
    DrawScrollBar(12, 467, 468, 469, 330, 60, 160, 3, 20, 8, 255);
    DrawScrollingTextBox(12, 20, 190, 300, 90, u"Trains run on time.\nThe harbour line opens next month.", 0, 255,
                         0xFFFFFF);

    // Numbers and dates.
    DrawMoney(360, 330, 123'456'789, 3, 255, 0xFFFFFF);
    DrawMoney(360, 350, -98'765, 3, 255, 0xFFFFFF);
    DrawRatio(360, 370, 5'310, 47, 255, 0xFFFFFF, 1);
    DrawNumber(360, 390, 42, 2, 255, 0xFFFFFF, 4);
    DrawDate(360, 410, 2024, 3, 15, 2, 255);
    DrawTimeWithoutSeconds(360, 430, 2024, 3, 15, 23, 5, 2, 255, 0xFFFFFF);

    // Middle column: trend charts.
    PlaceWindow(20, 420, 20);
    DrawTrendChart(20, 0, 0, 420, 24, -5'000, 15'000, 20, 0, finance.data(), 1, 255);
    DrawTrendChart(20, 0, 100, 420, -1, 0, 30'000, 100, 0, growth.data(), 0, 255);
    DrawTrendChartAuto(20, 200, 420, 120, 50, 0, finance.data(), 2, 255);

    // Right column: the time panel and HUD texts.
    DrawTimePanel(880, 30, 0, 255);
    DrawHudText(u"%d fps", 60, 880, 120, 255, 0xE8F0FF, 0);
    DrawPanelLabel(880, 140, u"100% on time", 255);

    // Bottom row: slot previews.
    DrawSlotMapPreview(2, 30, 20, 470, 255, 0.5f);
    DrawSlotMapPreview(2, 31, 160, 470, 255, 0.5f);
    DrawSlotMapPreview(2, 32, 300, 470, 255, 0.5f);
    DrawSlotMapPreview(1, 32, 440, 470, 200, 0.25f);
    d->EndScene();
    EXPECT_EQ(GetClipDepth(), 0);
    ASSERT_TRUE(d->ReadBackBuffer(&m_Pixels, &m_ShotWidth, &m_ShotHeight));
    EXPECT_EQ(m_ShotWidth, m_Width);
    EXPECT_EQ(m_ShotHeight, m_Height);

    // The charts' bars, the panel, the slot squares leave ink; the far corner
    // stays clear.
    EXPECT_GT(InkIn(430, 30, 830, 100), 2000);
    EXPECT_GT(InkIn(880, 30, 1013, 87), 3000);
    EXPECT_GT(InkIn(20, 470, 148, 598), 128 * 128 - 10);
    EXPECT_GT(InkIn(160, 470, 288, 598), 128 * 128 - 10);
    EXPECT_EQ(InkIn(static_cast<int>(m_Width) - 30, static_cast<int>(m_Height) - 30, static_cast<int>(m_Width),
                    static_cast<int>(m_Height)),
              0);

    const std::filesystem::path shots = std::filesystem::path(DOVRIN_RUN_DIR).parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(d->SaveScreenshot((shots / ("ui-widgets-" + std::to_string(m_Width) + ".png")).string()));
    g_pStationTable = nullptr;
    g_pStationTimetables = nullptr;
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, UiWidgetPageGLTest,
                         testing::Values(std::make_pair(1280u, 720u), std::make_pair(1920u, 1080u)),
                         [](const auto& info) { return std::to_string(info.param.first); });

} // namespace
