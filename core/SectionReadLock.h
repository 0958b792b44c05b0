#pragma once
#include <mutex>

// Reading a section file applies its sections one after another: each is
// written into the state it holds (the map, the trains, the clock, the
// interface's window table ...). A map load reads on a thread of its own
// while the main thread goes on drawing the loading banner from some of that
// state. ReadSectionFile applies each section while it holds this lock, so a
// thread that must see the loaded state stand still for a while holds it
// meanwhile: the section being applied is finished before the hold begins,
// and the next one waits until the hold ends.
//
// Lock order: this lock before the graphics device's (a section may make
// device resources while it is applied); a holder must not wait for the
// loading thread.
std::mutex& SectionReadLock();
