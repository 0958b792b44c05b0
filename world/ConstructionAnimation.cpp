/*
 * Copies the crane flag, reduced to 0 or 1, and the game's hour and minute into one shared state
 * that a reset zeroes.
 */
#include "world/ConstructionAnimation.h"

#include "core/GameClockState.h"
#include "core/SimTickSlots.h"

ConstructionAnimationState g_ConstructionAnimation;

void UpdateConstructionAnimations()
{
    g_ConstructionAnimation.Working = g_CraneWorking != 0 ? 1 : 0;
    g_ConstructionAnimation.Hour = GameDate.Hour;
    g_ConstructionAnimation.Minute = GameDate.Minute;
}

void ResetConstructionAnimations()
{
    g_ConstructionAnimation = ConstructionAnimationState{};
}
