#pragma once

// The services the program installs at start-up that need no window: the
// interface's answers to the folders below it (the in-game interface flag,
// the loading banner, the language texts, the far-distance setting, the
// map-construction mode, a pending game start), what the windows draw with
// the event sequences behind them, and the graphics device's size for the
// cameras. The scene and the loading thread, above the interface, read its
// state and call its functions directly.
// The application installs them (with the window's input) before its game
// objects are made and removes them at its end; a test that starts the
// program's services calls the same pair.
//
// The world's own services go in with the world load (app/GameScene.cpp),
// the scene camera's with the scene, the close request with the main window.
void InstallProgramServices();
// Takes out what InstallProgramServices put in, leaving alone any entry
// that another owner has filled since.
void RemoveProgramServices();
