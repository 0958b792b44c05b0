#pragma once
#include "app/BaseThread.h"
#include "core/SlotFiles.h"

#include <cstdint>

class CSoundManager;
class GfxThreadContext;

// The result of the last map load (g_MapLoadResult) and the scenario number
// a loaded game must carry (RequiredScenarioId) are in core/SlotFiles.h.

// The map-loading thread. It reads the map of g_CurrentSlot (and, for the
// benchmark map, the camera key track) while the scene shows its banner; a
// map that does not load or carries the wrong scenario number is replaced by
// the benchmark map.
//
// The thread touches only the world and the files. What a load changes of
// the state the main thread shares - the system settings with the language
// texts, the post-load set-up (which closes windows and sets options) and
// the music - the main thread completes with FinishOnMainThread once the
// thread has ended.
class CLoadGameThread : public CBaseThread {
public:
    // What the main thread completes after the load.
    enum class Completion {
        None,         // nothing was loaded
        BenchmarkMap, // the benchmark map: set-up and its music
        Game,         // another slot: system settings, set-up, paused clock, music
    };

    // Made on the main thread, which gives the load its map construction
    // mode.
    CLoadGameThread();
    ~CLoadGameThread() override;

    // Runs the load on the calling thread, for when no thread can be
    // started.
    void RunHere();
    // The load has ended, on its thread or by RunHere.
    bool IsDone() const { return HasEnded() || m_RanHere; }

    // On the main thread once IsDone: the completion's steps, in this order:
    // the system settings (a game only), the post-load set-up, the music
    // fades out, the game clock pauses (a game only) and the new music is
    // prepared. Runs once; nothing before the load is done.
    void FinishOnMainThread(CSoundManager& sound);
    bool IsFinished() const { return m_Finished; }

    // Valid once the load is done.
    Completion GetCompletion() const { return m_Completion; }
    bool GetConstructionMode() const { return m_ConstructionMode; }

    // The music sound id a completed load prepares, or -1 for none: 4 after
    // the benchmark map; after a game 2 for a start from the new-game or
    // made-map pages outside map construction, 3 otherwise, none while the
    // start sequence keeps its music.
    static int SelectMusic(Completion completion, bool constructionMode, int32_t startKindFlag,
                           bool keepsMusic);

protected:
    bool ThreadMain() override;

private:
    void Load();

    bool m_ConstructionMode = false;
    Completion m_Completion = Completion::None;
    bool m_RanHere = false;
    bool m_Finished = false;
    // The graphics context the thread binds: what the load makes or frees
    // on the device (the car models of the loaded trains) goes through it.
    // Made and destroyed on the main thread; null without a device.
    GfxThreadContext* m_GfxContext = nullptr;
};
