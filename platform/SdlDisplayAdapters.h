#pragma once
#include "platform/DisplayAdapters.h"

#include <memory>

// The display questions answered from SDL's displays and modes and from what
// an OpenGL 3.3 context can make: one adapter per SDL display, its desktop
// mode, the sizes it offers (the same list for the two colour formats 22 and
// 23: a 16-bit back buffer is drawn in a 5-6-5 surface of our own and shown
// on the desktop as it is), and the multisample counts and depth formats the
// OpenGL driver can render to. The driver is asked once per process through a
// hidden window and context, made and dropped on the calling thread (which
// must be the one that runs SDL's video, as for every window).
//
// Null when SDL's video cannot start.
std::unique_ptr<IDisplayAdapters> CreateSdlDisplayAdapters();

// Makes CreateSdlDisplayAdapters the provider of CreateDisplayAdapters().
void InstallSdlDisplayAdapters();
