#pragma once
#include <cstdint>

class ISceneHost;

// What the frame asks of the application it belongs to.
class IGameFrameHost {
public:
    virtual ~IGameFrameHost() = default;
    // The program is the active application.
    virtual bool IsAppActive() const = 0;
    virtual bool IsMainWindowMinimized() const = 0;
};

// The per-frame context of the application: the frame times, the count of
// drawn frames and the game objects' life. One update and one render a pass
// of the main loop.
class CGameFrame {
public:
    // Start and last time from the clock, the deltas and the frame count 0.
    CGameFrame();
    CGameFrame(const CGameFrame&) = delete;
    CGameFrame& operator=(const CGameFrame&) = delete;

    void SetHost(IGameFrameHost* host) { m_Host = host; }
    // Tests: the millisecond clock of the frame times (PlatTimeMs unless set).
    void SetClock(uint32_t (*clock)());

    // The locale, the graphics library object (g_pGLib, made and started
    // first: when it fails nothing else is made), the scene and the sound
    // manager's objects. The others are made whatever the sound does: a
    // sound start that fails without an error code leaves the program
    // silent. 0 on success, 1 when something failed (the caller looks at the
    // error code).
    int CreateGameObjects(ISceneHost* sceneHost);
    // Deletes the graphics library object, releases the world and deletes
    // the scene.
    void DestroyGameObjects();

    // Frame times, input state, scene update. Returns 0.
    int UpdateFrame();
    // Device loss, the mute rule, the scene and the states after it, the
    // sound listener. Returns 0.
    int RenderFrame();

    double FrameDeltaSeconds = 0.0;
    uint32_t StartTime = 0;
    uint32_t LastTime = 0;
    uint32_t FrameDeltaMs = 0;
    uint32_t FrameDeltaMs2 = 0;
    float FrameDeltaSecondsF = 0.0f;
    float FrameDeltaSecondsF2 = 0.0f;
    uint32_t RenderedFrames = 0;

private:
    IGameFrameHost* m_Host = nullptr;
    uint32_t (*m_Clock)();
};

// The application's frame, from start-up on.
extern CGameFrame* g_pGameFrame;

// The C run time's character handling for the program's texts.
void SetProgramLocale();
