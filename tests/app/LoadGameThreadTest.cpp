/*
 * Exercises a map load that runs in two halves. The first half, on a thread of its own or in
 * place, takes the slot and its kind from globals, checks the scenario number the file carries,
 * falls back to the benchmark map if the slot's own file is missing or refused, and leaves a
 * result and a completion kind. The second half, on the calling thread, does the interface and
 * music work that this completion calls for. So a test first writes its files, then sets the
 * globals, loads, and only then finishes.
 */
#include "SceneFixture.h"

#include "Common/FakeSoundDevice.h"
#include "Common/SoundManager.h"
#include "Common/WaveFixtures.h"
#include "core/GameClockState.h"
#include "app/ProgramServices.h"
#include "core/GameHooks.h"
#include "ui/GameMessages.h"
#include "ui/windows/benchmark/SequenceState.h"
#include "render/LightTable.h"
#include "core/GameWindowIds.h"

namespace {

using Completion = CLoadGameThread::Completion;

TEST(RequiredScenarioIdTest, FollowsTheSlotKind)
{
    // Kinds 0 and 4 need their own slot number in either mode, and kind 1 always needs 1001. The
    // mode matters for the others: kinds 2 and 3 go from 1000 to 1001 under construction, and kind
    // 5 from 1002 to 1003.
    struct Case {
        int Slot, Kind;
        bool Construction;
        int32_t Expected;
    } const cases[] = {
        {3, 0, false, 3},      {111, 4, false, 111}, {110, 4, false, 110}, {3, 0, true, 3},
        {111, 4, true, 111},   {112, 5, false, 1002}, {112, 5, true, 1003}, {12, 1, false, 1001},
        {12, 1, true, 1001},   {30, 2, false, 1000}, {75, 3, false, 1000}, {30, 2, true, 1001},
        {75, 3, true, 1001},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RequiredScenarioId(c.Slot, c.Kind, c.Construction), c.Expected)
            << c.Slot << " kind " << c.Kind << " construction " << c.Construction;
}

TEST(LoadMusicTest, BenchmarkMapPlaysTrackFourAndGamesTwoOrThree)
{
    // -1 stands for no track. The benchmark map gets track 4 even with the keep flag set. For a
    // game that flag comes first; after it, track 2 needs start kind 1 outside construction, and
    // other combinations here give 3.
    struct Case {
        Completion What;
        bool Construction;
        int32_t StartKind;
        bool Keeps;
        int Expected;
    } const cases[] = {
        {Completion::BenchmarkMap, false, 0, false, 4}, {Completion::BenchmarkMap, true, 1, true, 4},
        {Completion::Game, false, 1, false, 2},         {Completion::Game, false, 0, false, 3},
        {Completion::Game, true, 1, false, 3},          {Completion::Game, false, 1, true, -1},
        {Completion::None, false, 1, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLoadGameThread::SelectMusic(c.What, c.Construction, c.StartKind, c.Keeps), c.Expected)
            << static_cast<int>(c.What) << " " << c.Construction << " " << c.StartKind << " " << c.Keeps;
}

class LoadGameThreadTest : public SceneTest {
protected:
    // Loads g_CurrentSlot of g_CurrentSlotKind on a real loading thread.
    std::unique_ptr<CLoadGameThread> RunLoad()
    {
        // The caller gets the thread object back, not just the globals, because the completion
        // kind and the main-thread half are still to be had from it.
        auto thread = std::make_unique<CLoadGameThread>();
        EXPECT_TRUE(thread->CreateThread());
        test_wait::WaitUntil([&] { return thread->IsDone(); }, std::chrono::milliseconds(1));
        EXPECT_TRUE(thread->IsDone());
        return thread;
    }
};

// Which map ends up loaded, and with which result, for the files present.
TEST_F(LoadGameThreadTest, ScenarioCheckAndFallbackToTheBenchmarkMap)
{
    // The results in the table: 1 when the first attempt loads the map asked for, 0 when that
    // attempt is refused but the benchmark map then loads, -1 when no map could be loaded.
    // Example: slot 30 of kind 2 needs 1000, its file carries 1001, so the load moves to slot 111
    // and gives 0.
    constexpr int kNone = -1;
    struct Case {
        const char* Name;
        int Slot, Kind;
        int32_t SlotScenario;      // what slot's file carries; kNone: no file
        int32_t BenchmarkScenario; // what slot 111's file carries; kNone: no file
        int32_t Result;
        int32_t FinalSlot;
        Completion What;
        bool KeyTrackRead;
    } const cases[] = {
        {"benchmark map", 111, 4, kNone, 111, 1, 111, Completion::BenchmarkMap, true},
        // A benchmark map that carries another number loads twice; the
        // result stays that of the first attempt.
        {"benchmark map of another scenario", 111, 4, kNone, 5, 0, 111, Completion::BenchmarkMap, true},
        // The first attempt at the benchmark map reads the track whatever
        // its result.
        {"no benchmark map", 111, 4, kNone, kNone, -1, 111, Completion::BenchmarkMap, true},
        {"saved game", 30, 2, 1000, kNone, 1, 30, Completion::Game, false},
        {"made map", 12, 1, 1001, kNone, 1, 12, Completion::Game, false},
        {"saved game of a made map", 30, 2, 1001, 111, 0, 111, Completion::BenchmarkMap, true},
        {"new-game map of another slot", 3, 0, 4, 111, 0, 111, Completion::BenchmarkMap, true},
        {"missing saved game", 30, 2, kNone, 111, 0, 111, Completion::BenchmarkMap, true},
        {"nothing at all", 30, 2, kNone, kNone, -1, 111, Completion::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each row starts from empty folders; a map left by the row before would satisfy a row
        // that expects no file.
        std::filesystem::remove_all("Data");
        std::filesystem::remove_all("savedata");
        std::filesystem::create_directories("Data/mapdata");
        std::filesystem::create_directories("savedata");
        // The track is written after the folders are cleared, since it lies in one of them, and
        // the buffer is zeroed so that a match with the file can only come from this row's load.
        const std::string track = WriteKeyTrack();
        std::memset(g_KeyTrack, 0, sizeof(g_KeyTrack));
        if (c.SlotScenario != kNone)
            WriteMap(c.Slot, c.Kind, c.SlotScenario);
        if (c.BenchmarkScenario != kNone)
            WriteMap(kBenchmarkSlot, kExtraSlotKind, c.BenchmarkScenario);

        g_CurrentSlot = c.Slot;
        g_CurrentSlotKind = c.Kind;
        // No row expects 99, so a load that never sets the result fails the check.
        g_MapLoadResult = 99;
        const auto thread = RunLoad();
        EXPECT_EQ(g_MapLoadResult, c.Result);
        EXPECT_EQ(g_CurrentSlot, c.FinalSlot);
        // The fallback has to change the kind together with the slot, as the two are used as a
        // pair to find the file.
        if (c.FinalSlot == kBenchmarkSlot) {
            EXPECT_EQ(g_CurrentSlotKind, kExtraSlotKind);
        }
        EXPECT_EQ(thread->GetCompletion(), c.What);
        EXPECT_EQ(std::memcmp(g_KeyTrack, track.data(), track.size()) == 0, c.KeyTrackRead);
        // The thread itself asks nothing of the interface.
        EXPECT_TRUE(Ui.Log.empty()) << Ui.Log.front();
    }
}

TEST_F(LoadGameThreadTest, MapConstructionChangesWhatTheTemporarySlotMustCarry)
{
    // The file carries 1003, which kind 5 needs only under construction. Outside it 1002 is
    // required, and with no benchmark map to fall back on the load ends at -1.
    WriteMap(kWizardSlot, 5, 1003);
    for (const int construction : {0, 1}) {
        g_MapConstructionMode = construction;
        // Set again on each pass, because a refused load leaves the benchmark slot in these
        // globals.
        g_CurrentSlot = kWizardSlot;
        g_CurrentSlotKind = 5;
        const auto thread = RunLoad();
        EXPECT_EQ(thread->GetConstructionMode(), construction == 1);
        EXPECT_EQ(g_MapLoadResult, construction == 1 ? 1 : -1) << construction;
    }
}

TEST_F(LoadGameThreadTest, KeyTrackKeepsWhatAShortOrMissingFileDoesNotCover)
{
    WriteMap(kBenchmarkSlot, kExtraSlotKind, 111);
    // The filler shows which bytes the load wrote. No track file exists yet, so the first and last
    // byte must both keep it, while the map itself still loads.
    std::memset(g_KeyTrack, 0xEE, sizeof(g_KeyTrack));
    g_CurrentSlot = kBenchmarkSlot;
    RunLoad();
    EXPECT_EQ(g_MapLoadResult, 1);
    EXPECT_EQ(g_KeyTrack[0], 0xEE);
    EXPECT_EQ(g_KeyTrack[kKeyTrackSize - 1], 0xEE);

    // The file's first four bytes don't go into the track: of its 104 bytes, the 100 after them
    // fill indices 0 to 99, and index 100 keeps the filler.
    WriteBytes("Data/Key.dat", std::string(4, '\0') + std::string(100, '\x11'));
    RunLoad();
    EXPECT_EQ(g_KeyTrack[99], 0x11);
    EXPECT_EQ(g_KeyTrack[100], 0xEE);
}

// The completion runs the steps the thread leaves to the main thread, on the
// thread that calls it, once.
class LoadCompletionTest : public LoadGameThreadTest {
protected:
    void SetUp() override
    {
        LoadGameThreadTest::SetUp();
        // Each file has its own data size, so the size alone tells which one was prepared: 3000 is
        // o1, 4000 is s1.
        const std::pair<const char*, size_t> tracks[] = {{"t1", 1000}, {"d1", 2000}, {"o1", 3000}, {"s1", 4000}};
        for (const auto& [name, bytes] : tracks) {
            WaveFixture f;
            f.Data = PatternData(bytes);
            m_Dir->Write(std::string("Data/sou/") + name + ".bin", f.Bytes());
        }
        ASSERT_EQ(Sound.Init(std::make_unique<CBgmPlayer>(false)), 1);
        // Cleared so that a 1 found after the completion was set by it.
        g_TimeSpeed.PauseFlags[kPauseFlagWindows] = 0;
    }
    void TearDown() override
    {
        // The sound manager is shut down before the base fixture is taken down, the reverse of the
        // set-up.
        Sound.Shutdown();
        LoadGameThreadTest::TearDown();
    }
    // Size of the track the music player prepared last.
    uint32_t PreparedTrackSize()
    {
        CBgmPlayer* player = Sound.GetPlayer();
        CWaveFile* source = player->GetChannel(player->GetCurrentChannel()).GetSnapshot().Source;
        // Without a source the size is 0, which matches none of the files.
        return source ? source->GetDataSize() : 0;
    }

    // Declared before the manager, so it is destroyed after it and the manager never outlives the
    // fake device.
    ScopedFakeSound FakeDevice;
    CSoundManager Sound;
};

TEST_F(LoadCompletionTest, BenchmarkMapSetsUpAndPreparesTrackFour)
{
    ShowGameWindow(kOptionsWindow, 1); // the post-load set-up closes the windows the map left open
    WriteMap(kBenchmarkSlot, kExtraSlotKind, 111);
    g_CurrentSlot = kBenchmarkSlot;
    const auto thread = RunLoad();
    EXPECT_EQ(IsGameWindowOpen(kOptionsWindow), 1); // not on the loading thread

    thread->FinishOnMainThread(Sound);
    EXPECT_EQ(IsGameWindowOpen(kOptionsWindow), 0);
    EXPECT_EQ(Ui.Count("install language texts"), 0); // the system settings stay
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 0);
    // The player starts on channel 0 and moves to another channel when a track is prepared, so the
    // channel number shows whether a preparation took place.
    EXPECT_EQ(Sound.GetPlayer()->GetCurrentChannel(), 1);
    EXPECT_EQ(PreparedTrackSize(), 3000u); // o1: track 4
    for (const std::thread::id id : Ui.Threads)
        EXPECT_EQ(id, std::this_thread::get_id());

    // Once only.
    thread->FinishOnMainThread(Sound);
    // A second preparation would have moved the player on from channel 1.
    EXPECT_EQ(Sound.GetPlayer()->GetCurrentChannel(), 1);
    EXPECT_TRUE(thread->IsFinished());
}

TEST_F(LoadCompletionTest, GameReadsTheSystemSettingsPausesAndPreparesItsMusic)
{
    WriteMap(30, 2, 1000);
    ASSERT_TRUE(SaveSystemSettings()); // its reading installs the language texts
    g_CurrentSlot = 30;
    g_CurrentSlotKind = 2;
    // Start kind 0 outside construction selects track 3. Tracks 2 and 3 both come from s1, so the
    // size checked below is the same for either.
    g_StartKindFlag = 0;
    auto thread = RunLoad();
    EXPECT_EQ(Ui.Count("install language texts"), 0);
    thread->FinishOnMainThread(Sound);
    EXPECT_EQ(Ui.Count("install language texts"), 1);
    EXPECT_EQ(g_TimeSpeed.PauseFlags[kPauseFlagWindows], 1);
    EXPECT_EQ(Sound.GetPlayer()->GetCurrentChannel(), 1);
    EXPECT_EQ(PreparedTrackSize(), 4000u); // s1: track 3

    // The start sequence keeps its music: nothing new is prepared.
    g_StartKeepsMusic = 1;
    thread = RunLoad();
    thread->FinishOnMainThread(Sound);
    EXPECT_EQ(Sound.GetPlayer()->GetCurrentChannel(), 1);
    // Keeping the music skips only the music: the settings are read a second time.
    EXPECT_EQ(Ui.Count("install language texts"), 2);
}

// With the program's own services in place of the fakes: the interface's
// map-construction mode decides which scenario a saved game must carry, and
// the game-start sequence's keep-music flag whether the load plays music.
TEST_F(LoadCompletionTest, TheProgramsModeAndTheStartSequencesFlagReachTheLoad)
{
    // The members take their values before the constructor's body runs, so the hooks are saved
    // before the program's services replace them. The destructor removes the services first and
    // then puts the saved hooks back, also when an assertion leaves the test early.
    struct Kept {
        int32_t Construction = g_MapConstructionMode;
        int32_t KeepsMusic = g_StartKeepsMusic;
        GameHooks Hooks = g_GameHooks;
        Kept() { InstallProgramServices(); }
        ~Kept()
        {
            RemoveProgramServices();
            g_GameHooks = Hooks;
            g_MapConstructionMode = Construction;
            g_StartKeepsMusic = KeepsMusic;
        }
    } kept;
    ASSERT_TRUE(SaveSystemSettings());
    struct Case {
        const char* What;
        int32_t Construction;
        int32_t KeepsMusic;
        int32_t Scenario; // what the saved game carries
        bool Loads;
        bool Music;
    } const cases[] = {
        {"a saved game", 0, 0, 1000, true, true},
        {"a saved game in map construction", 1, 0, 1000, false, false},
        {"a map under construction", 1, 0, 1001, true, true},
        {"the start sequence keeps its music", 0, 1, 1000, true, false},
    };
    for (const Case& c : cases) {
        g_MapConstructionMode = c.Construction;
        g_StartKeepsMusic = c.KeepsMusic;
        g_CurrentSlot = 30;
        g_CurrentSlotKind = 2;
        WriteMap(30, 2, c.Scenario);
        // Taken anew for each row, as the player stays on whatever channel the rows before left
        // it; only a change counts.
        const int channel = Sound.GetPlayer()->GetCurrentChannel();
        const auto thread = RunLoad();
        // No benchmark map to fall back on: a refused game fails the load.
        EXPECT_EQ(g_MapLoadResult, c.Loads ? 1 : -1) << c.What;
        thread->FinishOnMainThread(Sound);
        EXPECT_EQ(Sound.GetPlayer()->GetCurrentChannel() != channel, c.Music) << c.What;
        if (c.Music) {
            EXPECT_EQ(PreparedTrackSize(), 4000u) << c.What; // s1: tracks 2 and 3
        }
    }
}

TEST_F(LoadCompletionTest, NothingBeforeTheLoadIsDoneAndNothingWhenNothingLoaded)
{
    g_CurrentSlot = 30;
    g_CurrentSlotKind = 2;
    // This thread is never started. Finishing it does nothing and doesn't use up its one
    // completion, so a call that comes too early is harmless.
    CLoadGameThread waiting;
    waiting.FinishOnMainThread(Sound);
    EXPECT_FALSE(waiting.IsFinished());

    const auto thread = RunLoad();
    EXPECT_EQ(g_MapLoadResult, -1);
    thread->FinishOnMainThread(Sound);
    // A failed load still counts as finished, though it prepares no music and makes no call to the
    // interface.
    EXPECT_TRUE(thread->IsFinished());
    EXPECT_EQ(Sound.GetPlayer()->GetCurrentChannel(), 0);
    EXPECT_TRUE(Ui.Log.empty());
}

TEST_F(LoadGameThreadTest, RunHereLoadsWithoutAThread)
{
    WriteMap(kBenchmarkSlot, kExtraSlotKind, 111);
    g_CurrentSlot = kBenchmarkSlot;
    CLoadGameThread thread;
    EXPECT_FALSE(thread.IsDone());
    // The load is complete when this returns, so no waiting is needed before the result is read.
    thread.RunHere();
    EXPECT_TRUE(thread.IsDone());
    EXPECT_EQ(g_MapLoadResult, 1);
    EXPECT_EQ(thread.GetCompletion(), Completion::BenchmarkMap);
}

TEST_F(LoadGameThreadTest, MapLoadsReadTheLightTable)
{
    // The light table is a global that outlives the test, so its contents are put aside here and
    // copied back at the end.
    LightRecord saved[kLightRecordCount];
    std::memcpy(saved, g_LightTable, sizeof saved);
    LightRecord records[kLightRecordCount];
    std::memcpy(records, DefaultLightTable(), sizeof records);
    for (int i = 0; i < kLightRecordCount; ++i)
        records[i].FogEnd = 1000.0f + static_cast<float>(i);

    // The benchmark map, a game, and a game that falls back to the benchmark
    // map: each reads the table.
    WriteMap(kBenchmarkSlot, kExtraSlotKind, 111);
    WriteMap(30, 2, 1000);
    WriteMap(31, 2, 7); // a scenario number slot 31 does not carry
    const struct {
        int Slot, Kind;
    } loads[] = {{kBenchmarkSlot, kExtraSlotKind}, {30, 2}, {31, 2}};
    for (const auto& load : loads) {
        // The slot number goes into the first record, so each pass writes a different file: slot
        // 30 must give a FogStart of 30. With the table reset to its defaults before the load,
        // neither an earlier pass nor the defaults can supply that value.
        records[0].FogStart = static_cast<float>(load.Slot);
        ASSERT_TRUE(WriteLightTable(kLightTablePath, records));
        std::memcpy(g_LightTable, DefaultLightTable(), sizeof records);
        g_CurrentSlot = load.Slot;
        g_CurrentSlotKind = load.Kind;
        CLoadGameThread thread;
        thread.RunHere();
        EXPECT_EQ(g_LightTable[0].FogStart, static_cast<float>(load.Slot)) << load.Slot;
        // Record 11 was given 1000 + 11, which shows that records beyond the first are read too.
        EXPECT_EQ(g_LightTable[11].FogEnd, 1011.0f) << load.Slot;
    }
    std::memcpy(g_LightTable, saved, sizeof saved);
}

} // namespace
