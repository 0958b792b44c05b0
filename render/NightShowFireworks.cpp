/*
 * Copies the night show's flags, site and direction from the simulation into one static particle
 * weather state on every call, and leaves that state's other fields as they were last set.
 */
#include "render/NightShowFireworks.h"

#include "core/GameHooks.h"
#include "render/ParticleSystem.h"
#include "core/Weather.h"

namespace {

ParticleWeatherState g_NightShowFireworks;

} // namespace

ParticleWeatherState* GetNightShowFireworks()
{
    ParticleWeatherState& state = g_NightShowFireworks;
    const NightShowState& show = g_NightShow;
    state.FountainOn = show.WorkingDayFlag == 1 ? 1 : 0;
    state.ShellsOn = show.HolidayFlag == 1 ? 1 : 0;
    // The show's position: cell x x 20, cell y x -20, level x 20.
    state.SiteX = show.Position[0];
    state.SiteZ = show.Position[1];
    state.SiteHeight = show.Position[2];
    state.SiteOrientation = show.Direction;
    return &state;
}
