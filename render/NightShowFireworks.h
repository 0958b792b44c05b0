#pragma once
// The fireworks of the night show as the weather particles read them: the
// show of the simulation (g_NightShow, core/Weather.h) burns its fountain on
// working-day evenings and sends up its shells on holiday evenings, from the
// cell of the large amusement park, turned by the park's direction. The
// countdown between two shells is the particles' own: it is kept here, not
// in the saved show.
struct ParticleWeatherState;

// The state of this frame: the show's flags, site and direction taken anew
// from g_NightShow, the shell countdown as the particles left it. The kind,
// the accumulators and the reset flag are the particles' to fill.
ParticleWeatherState* GetNightShowFireworks();
