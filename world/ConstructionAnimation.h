#pragma once
// The construction sites' moving parts: the cranes on the topmost built
// level swing through a 200-minute cycle during working hours and rest
// outside them. The swing moves on once a game minute, with the minute step
// of the simulation, so it stands while the periodic steps stand (the
// benchmark screens, a pending game command).
#include <cstdint>

struct ConstructionAnimationState {
    int32_t Working = 0; // the crane working flag at the last step
    int32_t Hour = 0;    // the game time the cranes stand at
    int32_t Minute = 0;
};

extern ConstructionAnimationState g_ConstructionAnimation;

// The minute step: takes the crane working flag (g_CraneWorking) and the
// game hour and minute.
void UpdateConstructionAnimations();
// Back to the rest pose (the world load).
void ResetConstructionAnimations();
