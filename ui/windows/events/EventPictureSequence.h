#pragma once
#include <cstdint>

// The full-screen picture sequences of the game: window 54 when the company
// has run out of funds, window 55 for an achievement (a line opened, a total
// rail length, a population or a funds level reached) and window 56 for
// funds of one trillion yen, which the staff roll follows. The interface
// driver opens them for the world simulation's pending event
// (g_MoneyTier.PendingEvent, sim/Accounts.h: 1..16 achievements, 17 one
// trillion, 18 no funds); each zooms a heading and its picture (or, in
// other languages than Japanese, the event's text, g_AchievementTexts) in,
// holds them and zooms them out, with its own music, while the game time
// runs at the default speed. The sequence ends at its end time or on a
// skip request, clears the event and gives the menu bar and the speed back.

// The step 0..3 of the running picture sequence; 0 when none runs.
extern int32_t g_EventPictureStep;
// The game-time speed that the sequence replaces while it runs.
struct EventSavedSpeed {
    int32_t SpeedSetting = 0;
    int32_t SpeedFactor = 0;
};
extern EventSavedSpeed g_EventSavedSpeed;

// One window's timings in ms of its step 3: the zoom-in runs from ZoomIn to
// ZoomInEnd, the pictures hold until HoldEnd and zoom out until ZoomOutEnd;
// the window closes at End.
struct EventPictureTimes {
    int64_t ZoomIn;
    int64_t ZoomInEnd;
    int64_t HoldEnd;
    int64_t ZoomOutEnd;
    int64_t End;
};
// The timings of window 54, 55 or 56 (those of 55 for any other id).
EventPictureTimes GetEventPictureTimes(int window);

// The pictures' scale and opacity (0..255) at step-3 time t on a screen
// `screenWidth` wide.
struct EventPictureLook {
    float Scale = 0.0f;
    int Alpha = 0;
};
EventPictureLook EventPictureLookAt(int window, int64_t t, int screenWidth);

// The music track the window plays (once) for the event kind.
uint32_t EventPictureMusicTrack(int window, int kind);

// One frame of window 54, 55 or 56; always 1.
int DrawNoFundsSequence(int x, int y, int alpha);
int DrawAchievementSequence(int x, int y, int alpha);
int DrawTrillionSequence(int x, int y, int alpha);

// What the return to the title screen clears: a picture sequence abandoned
// half-way starts again from its first step when its window opens next.
void ResetEventPictureSequence();
