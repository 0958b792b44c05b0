#pragma once

// What the folders below the interface reach of it through core/GameHooks.h:
// the window table (whether a window is open, showing one) and the message
// queue. The
// program installs them at start-up, before its game objects are made, and
// removes them at its end (app/ProgramServices.cpp).
void InstallWindowTableServices();
// Takes out what InstallWindowTableServices put in, leaving alone any entry
// that another owner (or a test's fake) has filled since.
void RemoveWindowTableServices();
