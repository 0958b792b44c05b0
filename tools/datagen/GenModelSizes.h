#pragma once
// The sizes the generated structure models share: a grid level is 20 units
// high, walls keep to 0.85 of the footprint, a wall's window texture repeats
// every 8 units, and the roofs, concrete and shadows come from the shared
// texture package.
constexpr float kModelLevelHeight = 20.0f;
constexpr float kModelWallShare = 0.85f;
constexpr float kModelWindowRepeat = 8.0f;
constexpr int kSharedTexturePackage = 3;
