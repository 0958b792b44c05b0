// A game left running: the program started as "DovrinBench --game" starts
// it - the title screen's new-game page, the generated city chosen and
// started - then played at the top time speed for DOVRIN_LONG_RUN_DAYS game
// days (30 unless set), the passes of the main loop updating the game (and
// drawing it on the offscreen device every eighth pass) with a real clock
// that advances 100 ms a frame. Once a game day the run looks at what the
// game keeps from frame to frame - the message queue, the event slots, the
// draw buckets and their pools, the light points, the heap - and at the
// end it must have held still. Then the game is saved through the file
// menu's save page and loaded back through its open page; the file's
// sections carry their sizes and the loaded game is the game that was
// saved.
#include "GamePlayFixture.h"

#include "core/GameClockState.h"
#include "core/GameOptions.h"
#include "core/GameHooks.h"
#include "core/GameSections.h"
#include "sim/GameClockSection.h"
#include "core/GameWindowIds.h"
#include "core/SaveSections.h"
#include "core/SectionFile.h"
#include "core/SlotFiles.h"
#include "core/SystemSettings.h"
#include "core/WorldPointers.h"
#include "render/LightPointSystem.h"
#include "render/ListNodePool.h"
#include "render/ModelPool.h"
#include "render/Renderer.h"
#include "core/Calendar.h"
#include "sim/Accounts.h"
#include "sim/AreaStats.h"
#include "sim/EventSlot.h"
#include "sim/GameClock.h"
#include "trains/TrainOperation.h"
#include "ui/FileCommands.h"
#include "ui/GameMessages.h"
#include "ui/GameUi.h"
#include "ui/GameWindows.h"
#include "ui/LanguageTexts.h"
#include "ui/UiCommands.h"
#include "ui/windows/game/FilePageState.h"

#include "platform/PlatProfileIni.h"

#include "support/ProcessMemory.h"
#include "support/WaitFor.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace game_long_run {

namespace fs = std::filesystem;

// The real time of one frame: 100 ms, what a frame of the sanitizer build
// takes on the software renderer the tests draw with (about 90 ms measured
// for the city at 320 x 240), well inside the clock's 2..500 ms. At the top
// speed (factor 16,200) a frame is 27 game minutes: the hourly and daily
// steps of the game each see many frames, the trains step as they do in
// play. A shorter frame only multiplies the frames of a month.
constexpr uint32_t kFrameMs = 100;
// The picture is drawn every eighth pass; the passes between update the
// game only. The draw lists and the interface's windows, which run while
// the picture is drawn, still see some two hundred frames a month; the
// structure pass of the software renderer is most of a drawn frame's cost.
constexpr int64_t kDrawEvery = 8;
constexpr int32_t kTopSpeedFactor = kMaxSpeedSetting * 180;
// A game day at the top speed and this frame time, in frames.
constexpr int64_t kFramesPerGameDay = (24LL * 60 * 60 * 1000) / (int64_t{kFrameMs} * kTopSpeedFactor) + 1;

// The saved games' list starts at slot 30; the run saves into a row the
// generated run folder leaves empty.
constexpr int kSaveRow = 7;
constexpr int kSaveSlot = kFirstSavedGameSlot + kSaveRow;

int LongRunDays()
{
    const char* value = std::getenv("DOVRIN_LONG_RUN_DAYS");
    if (!value || !*value)
        return 30;
    char* end = nullptr;
    const long days = std::strtol(value, &end, 10);
    return end && *end == '\0' && days > 0 && days <= 3660 ? static_cast<int>(days) : -1;
}

// What the game holds from frame to frame, once a game day.
struct RunSample {
    GameDateRecord Date{};
    int64_t Frame = 0;
    int QueuedMessages = 0;
    int EventSlotsActive = 0;
    size_t Buckets[kDrawBucketCount] = {};
    size_t ModelPoolUsed = 0;
    size_t ListNodeChunks = 0;
    size_t ListNodesFree = 0;
    uint32_t StaticLights = 0;
    uint32_t FrameLights = 0;
    uint64_t HeapBytes = 0;
    uint64_t ResidentBytes = 0;
    int Trains = 0;
    int64_t Cash = 0;
};

int CountTrains()
{
    int trains = 0;
    if (g_pTrainOperation)
        for (int i = 0; i < kTrainCount; ++i)
            trains += g_pTrainOperation->IsTrainSlotUsed(i) ? 1 : 0;
    return trains;
}

int64_t CompanyCash() { return GetCash(); }
int32_t StructureCount() { return g_CityStats.TrackCount; }

int QueuedMessages()
{
    int queued = 0;
    for (const GameMessageSlot& entry : g_MessageQueue.entries)
        queued += entry.active != 0 ? 1 : 0;
    return queued;
}

int ActiveEventSlots()
{
    int active = 0;
    for (const EventSlot& slot : g_EventSlots)
        active += slot.Active != 0 ? 1 : 0;
    return active;
}

RunSample TakeSample(int64_t frame)
{
    RunSample s;
    s.Date = GameDate;
    s.Frame = frame;
    s.QueuedMessages = QueuedMessages();
    s.EventSlotsActive = ActiveEventSlots();
    if (g_pGLib) {
        const Renderer& renderer = g_pGLib->GetRenderer();
        for (int b = 0; b < kDrawBucketCount; ++b)
            s.Buckets[b] = renderer.Buckets.Buckets[b].GetCount();
    }
    if (g_pModelPool)
        s.ModelPoolUsed = kModelPoolCapacity - g_pModelPool->FreeCount();
    s.ListNodeChunks = GetListNodePool().ChunkCount();
    s.ListNodesFree = GetListNodePool().FreeNodeCount();
    s.StaticLights = GetLightPointSystem().StaticCount;
    s.FrameLights = GetLightPointSystem().FrameCount;
    s.HeapBytes = process_memory::HeapBytesInUse();
    s.ResidentBytes = process_memory::ResidentBytes();
    s.Trains = CountTrains();
    s.Cash = CompanyCash();
    return s;
}

void PrintSample(const RunSample& s)
{
    std::printf("%04d-%02d-%02d frame %7lld  messages %2d  events %2d  buckets %zu/%zu/%zu/%zu/%zu/%zu  "
                "pool %5zu  nodes %zu chunks %zu free  lights %u+%u  heap %6.1f MB  rss %6.1f MB  trains %d  "
                "cash %lld\n",
                s.Date.Year, s.Date.Month, s.Date.Day, static_cast<long long>(s.Frame), s.QueuedMessages,
                s.EventSlotsActive, s.Buckets[0], s.Buckets[1], s.Buckets[2], s.Buckets[3], s.Buckets[4],
                s.Buckets[5], s.ModelPoolUsed, s.ListNodeChunks, s.ListNodesFree, s.StaticLights, s.FrameLights,
                static_cast<double>(s.HeapBytes) / (1024.0 * 1024.0),
                static_cast<double>(s.ResidentBytes) / (1024.0 * 1024.0), s.Trains, static_cast<long long>(s.Cash));
    std::fflush(stdout);
}

// The game's key state, as a save must carry it.
struct KeyState {
    GameDateRecord Date{};
    int64_t ClockTime = 0;
    int64_t Cash = 0;
    int Trains = 0;
    int32_t Structures = 0;
    int32_t SpeedSetting = 0;
};

// Every section as the game would write it now.
std::vector<std::vector<uint8_t>> SerializeAllSections()
{
    std::vector<std::vector<uint8_t>> sections(kSectionCount);
    for (int section = 0; section < kSectionCount; ++section) {
        std::vector<uint8_t>& bytes = sections[section];
        bytes.resize(2 * GetSectionSize(section) + 16);
        uint64_t size = 0;
        if (!SerializeSection(section, bytes.data(), &size))
            size = 0;
        bytes.resize(size);
    }
    return sections;
}

KeyState TakeKeyState()
{
    KeyState k;
    k.Date = GameDate;
    k.ClockTime = g_GameClock.Time;
    k.Cash = CompanyCash();
    k.Trains = CountTrains();
    k.Structures = StructureCount();
    k.SpeedSetting = g_TimeSpeed.SpeedSetting;
    return k;
}

std::string DateText(const GameDateRecord& d)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", d.Year, d.Month, d.Day, d.Hour, d.Minute,
                  d.Second);
    return text;
}

// The date `days` calendar days after `from` (the time of day kept).
GameDateRecord DaysAfter(GameDateRecord from, int days)
{
    for (int i = 0; i < days; ++i) {
        if (++from.Day > GetDaysInMonth(from.Year, from.Month)) {
            from.Day = 1;
            if (++from.Month > 12) {
                from.Month = 1;
                ++from.Year;
            }
        }
    }
    return from;
}

// A date as a count that grows by one a day.
int64_t DayNumber(const GameDateRecord& d)
{
    return (int64_t{d.Year} * 12 + d.Month) * 32 + d.Day;
}

class GameLongRunTest : public GamePlayTest {
protected:
    static_assert(kPassMs == kFrameMs, "a pass of the play is a frame of the run");

    void SetUp() override
    {
        GamePlayTest::SetUp();
        // The run's copy of the run folder has saved games of its own.
        const fs::path saves = fs::path(m_Run.Path()) / "savedata";
        ASSERT_FALSE(fs::is_symlink(saves));
        ASSERT_FALSE(fs::exists(saves / "DVSave07.dqx")) << "the run saves into a slot the run folder leaves empty";
        m_Sandbox = g_SandboxMode;
    }
    void TearDown() override
    {
        GamePlayTest::TearDown();
        g_SandboxMode = m_Sandbox;
    }

    // Through the file menu: the save page, an empty row, its button. The
    // file work itself is done by the scene's next update.
    void SaveThroughTheFileMenu()
    {
        ShowGameWindow(kFileMenuWindow, 1);
        Click(kCmdSaveGame);
        ASSERT_TRUE(IsGameWindowOpen(kFileSavePage)) << OpenWindows();
        g_SaveListSelectedRow = kSaveRow;
        g_SaveListFirstRow = 0;
        KeepPendingSlot();
        ASSERT_EQ(g_CurrentSlot, kSaveSlot);
        ASSERT_EQ(g_CurrentSlotKind, kSavedGameSlotKind);
        Pass(); // the page is drawn and becomes the active window
        Click(kPartAction);
        ASSERT_EQ(g_SlotSaveRequest, 1) << "the save page refused the save; windows open:" << OpenWindows();
        Pass();
        ASSERT_EQ(g_SlotSaveRequest, 0);
    }

    // Through the file menu: the open page, the saved row, its button and
    // the question whether the running game may go.
    void LoadThroughTheFileMenu()
    {
        Click(kPartCancel);
        ASSERT_TRUE(IsGameWindowOpen(kFileMenuWindow)) << OpenWindows();
        Click(kCmdOpenGame);
        ASSERT_TRUE(IsGameWindowOpen(kFileOpenPage)) << OpenWindows();
        g_SaveListSelectedRow = kSaveRow;
        g_SaveListFirstRow = 0;
        KeepPendingSlot();
        ASSERT_EQ(g_CurrentSlot, kSaveSlot);
        Pass();
        Click(kPartAction);
        ASSERT_TRUE(IsGameWindowOpen(kConfirmWindow)) << "no question before the game is left";
        Click(kPartAction);
        ASSERT_TRUE(PassUntil([] { return g_pGameScene->GetState() == CGameScene::kStateLoading; }, 100))
            << "the open page never asked for the map; windows open:" << OpenWindows();
        // The loaded game as the load leaves it, before its clock runs again.
        ASSERT_TRUE(test_wait::WaitUntil(
            [&] {
                const CLoadGameThread* load = g_pGameScene->GetLoadThread();
                if (load && load->IsDone() && !load->IsFinished() && LoadedSections.empty())
                    LoadedSections = SerializeAllSections();
                if (load && load->IsFinished())
                    return true;
                if (!load || load->IsDone())
                    Pass();
                return false;
            },
            std::chrono::milliseconds(1)))
            << "the load did not finish";
        Loaded = TakeKeyState();
        ASSERT_TRUE(PassUntilLoaded());
    }

    std::vector<RunSample> Samples;
    KeyState Saved;
    KeyState Loaded;
    // Every section as the game wrote it right after the loading thread
    // read the save, before the set-up after a load changes anything.
    std::vector<std::vector<uint8_t>> LoadedSections;

private:
    int32_t m_Sandbox = 0;
};

// The sections of a container file as they were written: each entry's
// stored bytes, inflated when they were deflated, by section number.
bool ReadFileSections(const std::string& path, std::vector<std::vector<uint8_t>>* sections)
{
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    SectionFileHeader header{};
    if (file.size() < sizeof header)
        return false;
    std::memcpy(&header, file.data(), sizeof header);
    if (header.Magic != kSectionFileMagic || header.Count != static_cast<uint32_t>(kSectionCount))
        return false;
    sections->assign(kSectionCount, {});
    std::vector<bool> seen(kSectionCount, false);
    for (int entry = 0; entry < kSectionCount; ++entry) {
        const uint32_t id = header.Id[entry];
        const uint64_t start = sizeof header + uint64_t{header.Offset[entry]};
        if (id >= static_cast<uint32_t>(kSectionCount) || seen[id] || start + header.StoredSize[entry] > file.size())
            return false;
        seen[id] = true;
        const auto* stored = reinterpret_cast<const Bytef*>(file.data() + start);
        std::vector<uint8_t>& bytes = (*sections)[id];
        bytes.resize(header.RawSize[entry]);
        if (header.ZlibFlag[entry] == 0) {
            if (header.StoredSize[entry] != header.RawSize[entry])
                return false;
            if (!bytes.empty())
                std::memcpy(bytes.data(), stored, bytes.size());
            continue;
        }
        uLongf produced = static_cast<uLongf>(bytes.size());
        if (uncompress(bytes.data(), &produced, stored, header.StoredSize[entry]) != Z_OK ||
            produced != bytes.size())
            return false;
    }
    return true;
}

// The sizes each section of a save must have: fixed, or by the count of
// what it holds.
uint64_t ExpectedSectionSize(int section, uint64_t raw)
{
    switch (section) {
    case 0:
        return 65;
    case 1:
        return 133'664;
    case 2:
        return 1'320;
    case 3:
        return 11'616;
    case 4:
        return 384;
    case 5:
        return 27'600;
    case 6:
        return 2'496;
    case 7:
        return 1'836'680;
    case 8:
        return 13'640;
    case 9:
        return 852'481;
    case 10:
        return 8'388'608;
    case 11:
        return 65'536;
    case 12:
        return 51'720;
    case 13:
        return 69'376;
    case 14:
        return 5'408'000;
    case 15:
        return 54'000;
    case 16:
        return 5'790'000;
    case 17:
        // 65,548 and 40 bytes for each construction site.
        return raw >= 65'548 && (raw - 65'548) % 40 == 0 ? raw : 65'548;
    case 21:
        return 131'080;
    default:
        return 0;
    }
}

TEST_F(GameLongRunTest, AGameLeftRunningAtTheTopSpeedHoldsStillAndSavesWhole)
{
    const int days = LongRunDays();
    ASSERT_GT(days, 0) << "DOVRIN_LONG_RUN_DAYS must be a number of days from 1 to 3660";
    const auto testStart = std::chrono::steady_clock::now();
    const auto phase = [&](const char* what) {
        std::printf("game-long-run: %s at %.1f s\n", what,
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - testStart).count());
        std::fflush(stdout);
    };
    // The generated city: the first row of the new-game list, slot 0.
    ASSERT_NO_FATAL_FAILURE(StartNewGame(0));
    ASSERT_EQ(g_CurrentSlotKind, 0);
    phase("the game started");

    // The top time speed, as the menu bar's slider sets it at its right end.
    g_TimeSpeed.SpeedSetting = kMaxSpeedSetting;
    Pass();
    ASSERT_EQ(g_TimeSpeed.SpeedFactor, kTopSpeedFactor);
    ASSERT_EQ(g_TimeSpeed.UserStop, 0);
    const int trainsAtStart = CountTrains();
    ASSERT_GT(trainsAtStart, 0) << "the generated city runs trains";

    const GameDateRecord start = GameDate;
    const GameDateRecord goal = DaysAfter(start, days);
    std::printf("game-long-run: %d days from %s at factor %d, %u ms frames (%lld frames a day)\n", days,
                DateText(start).c_str(), g_TimeSpeed.SpeedFactor, kFrameMs,
                static_cast<long long>(kFramesPerGameDay));
    Samples.push_back(TakeSample(m_Passes));
    PrintSample(Samples.back());

    // The run. A game day takes about kFramesPerGameDay frames; time that
    // stands still for many days' worth of frames is a fault of its own.
    const auto wallStart = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    int64_t lastDay = DayNumber(GameDate);
    int64_t framesSinceNewDay = 0;
    int elapsedDays = 0;
    // The queue and the slots as every frame leaves them.
    int messagesPeak = 0;
    int eventSlotsPeak = 0;
    while (DayNumber(GameDate) < DayNumber(goal) || GameDate.Hour < goal.Hour ||
           (GameDate.Hour == goal.Hour && GameDate.Minute < goal.Minute)) {
        if (m_Passes % kDrawEvery == 0)
            Pass();
        else
            UpdatePass();
        ASSERT_EQ(*GetAppErrorCode(), 0) << "at " << DateText(GameDate);
        ASSERT_EQ(g_pGameScene->GetState(), CGameScene::kStateRunning);
        messagesPeak = std::max(messagesPeak, QueuedMessages());
        eventSlotsPeak = std::max(eventSlotsPeak, ActiveEventSlots());
        if (DayNumber(GameDate) != lastDay) {
            ASSERT_EQ(DayNumber(GameDate), DayNumber(DaysAfter(Samples.back().Date, 1)))
                << "a day was skipped at " << DateText(GameDate);
            lastDay = DayNumber(GameDate);
            framesSinceNewDay = 0;
            ++elapsedDays;
            Samples.push_back(TakeSample(m_Passes));
            if (GameDate.Day == 1 || DayNumber(GameDate) == DayNumber(goal))
                PrintSample(Samples.back());
        } else if (++framesSinceNewDay > 20 * kFramesPerGameDay) {
            FAIL() << "game time stands at " << DateText(GameDate) << "; windows open:" << OpenWindows()
                   << "; pause flags " << g_TimeSpeed.PauseFlags[kPauseFlagWindows]
                   << g_TimeSpeed.PauseFlags[kPauseFlagMenus] << g_TimeSpeed.PauseFlags[kPauseFlagStart]
                   << g_TimeSpeed.PauseFlags[kPauseFlagMessage] << " stop " << g_TimeSpeed.UserStop;
        }
    }
    std::printf("game-long-run: the run took %.1f s, %.1f s of processor time\n",
                std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(),
                static_cast<double>(std::clock() - cpuStart) / CLOCKS_PER_SEC);
    EXPECT_EQ(elapsedDays, days);
    EXPECT_EQ(GameDate.Year, goal.Year);
    EXPECT_EQ(GameDate.Month, goal.Month);
    EXPECT_EQ(GameDate.Day, goal.Day);
    EXPECT_EQ(g_TimeSpeed.SpeedFactor, kTopSpeedFactor) << "the speed stayed at the top setting";
    std::printf("game-long-run: %lld passes, %lld frames a game day\n", static_cast<long long>(m_Passes),
                static_cast<long long>(m_Passes / std::max(1, days)));

    // Nothing grew without bound: what the game keeps from frame to frame
    // stays inside its room, and from the second day on it stands where the
    // game settled (the first day loads what the game brings in once).
    ASSERT_GE(Samples.size(), 3u);
    const RunSample& settled = Samples[1];
    const RunSample& last = Samples.back();
    size_t poolPeak = 0;
    for (const RunSample& s : Samples) {
        EXPECT_LE(s.QueuedMessages, kMessageQueueLength);
        EXPECT_LE(s.EventSlotsActive, kEventSlotCount);
        for (int b = 0; b < kDrawBucketCount; ++b)
            EXPECT_LE(s.Buckets[b], static_cast<size_t>(kDrawListCapacity[b])) << "bucket " << b;
        EXPECT_LT(s.ModelPoolUsed, kModelPoolCapacity) << "the draw items ran out on " << DateText(s.Date);
        poolPeak = std::max(poolPeak, s.ModelPoolUsed);
        EXPECT_EQ(s.Trains, trainsAtStart) << "no train came or went by itself";
    }
    // The buckets are rebuilt from the map: the items in use at the end are
    // those of the scene, not an accumulation of every frame's.
    EXPECT_LE(last.ModelPoolUsed, settled.ModelPoolUsed + settled.ModelPoolUsed / 2 + 500);
    EXPECT_LE(last.ListNodeChunks, settled.ListNodeChunks + 1) << "the list nodes of the buckets kept growing";
    // The heap: the bound leaves room for what fills to a high-water mark
    // as the game meets new days and weather (buffers sized by the busiest
    // frame, texts, icons; up to some 15 MB seen). It catches what grows
    // with the frames: 15 KB a frame over a month (1,600 frames), 1.3 KB a
    // frame over the year (19,600). Blocks lost outright are the sanitizer
    // build's leak check's.
    constexpr uint64_t kHeapGrowthBound = 24ull << 20;
    EXPECT_LE(last.HeapBytes, settled.HeapBytes + kHeapGrowthBound)
        << "heap from " << settled.HeapBytes << " to " << last.HeapBytes << " bytes";
    if (!process_memory::kResidentSetInflated) {
        constexpr uint64_t kResidentGrowthBound = 64ull << 20;
        EXPECT_LE(last.ResidentBytes, settled.ResidentBytes + kResidentGrowthBound)
            << "resident set from " << settled.ResidentBytes << " to " << last.ResidentBytes << " bytes";
    }
    EXPECT_LE(messagesPeak, kMessageQueueLength);
    EXPECT_LE(eventSlotsPeak, kEventSlotCount);
    std::printf("game-long-run: draw items in use peak %zu of %zu, messages queued peak %d of %d, event slots in "
                "use peak %d of %d\n",
                poolPeak, kModelPoolCapacity, messagesPeak, kMessageQueueLength, eventSlotsPeak, kEventSlotCount);

    // The save, as the file menu's save page makes it.
    ASSERT_NO_FATAL_FAILURE(SaveThroughTheFileMenu());
    phase("saved");
    Saved = TakeKeyState();
    const std::string path = GetSlotFileName(kSaveSlot, kSavedGameSlotKind);
    std::string local = path;
    std::replace(local.begin(), local.end(), '\\', '/');
    ASSERT_TRUE(fs::exists(local)) << local;

    // Its sections: every one present once, each of the size the container
    // format gives it.
    std::vector<std::vector<uint8_t>> fileSections;
    ASSERT_TRUE(ReadFileSections(local, &fileSections));
    for (int section = 0; section < kSectionCount; ++section)
        EXPECT_EQ(fileSections[section].size(),
                  ExpectedSectionSize(section, fileSections[section].size()))
            << "section " << section;

    // Loaded back the way the game loads a saved game: the open page, the
    // loading thread and the set-up after it.
    ASSERT_NO_FATAL_FAILURE(LoadThroughTheFileMenu());
    phase("loaded back");
    EXPECT_EQ(g_MapLoadResult, 1) << "the loader refused the save";
    EXPECT_EQ(g_CurrentSlot, kSaveSlot) << "the benchmark map was loaded in the save's place";
    EXPECT_EQ(DateText(Loaded.Date), DateText(Saved.Date));
    EXPECT_EQ(Loaded.Date.Weekday, Saved.Date.Weekday);
    EXPECT_EQ(Loaded.ClockTime, Saved.ClockTime);
    EXPECT_EQ(Loaded.Cash, Saved.Cash);
    EXPECT_EQ(Loaded.Trains, Saved.Trains);
    EXPECT_EQ(Loaded.Structures, Saved.Structures);
    EXPECT_EQ(Loaded.SpeedSetting, Saved.SpeedSetting);
    // The game the loading thread read writes the file's sections again,
    // byte for byte.
    ASSERT_EQ(LoadedSections.size(), static_cast<size_t>(kSectionCount)) << "the load was not seen before its set-up";
    for (int section = 0; section < kSectionCount; ++section) {
        const std::vector<uint8_t>& written = fileSections[section];
        const std::vector<uint8_t>& again = LoadedSections[section];
        ASSERT_EQ(again.size(), written.size()) << "section " << section;
        const auto differ = std::mismatch(written.begin(), written.end(), again.begin());
        EXPECT_TRUE(differ.first == written.end())
            << "section " << section << " reads back otherwise from byte " << (differ.first - written.begin());
    }
    std::printf("game-long-run: saved and loaded %s, cash %lld, %d trains, %d structures\n",
                DateText(Saved.Date).c_str(), static_cast<long long>(Saved.Cash), Saved.Trains, Saved.Structures);
}

} // namespace game_long_run
