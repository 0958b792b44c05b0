#pragma once
// Numbers of the interface windows that the frame, the scene and the session
// commands open, close or look at.

constexpr int kMenuBarWindow = 1;
constexpr int kTitleWindow = 9;
constexpr int kFileMenuWindow = 10;
constexpr int kDiagramWindow = 13;
constexpr int kLightWindow = 50;
constexpr int kAttractWindow = 57;
constexpr int kGameStartWindow = 58;
constexpr int kRunWindow = 59;
constexpr int kQuitConfirmationWindow = 64;
