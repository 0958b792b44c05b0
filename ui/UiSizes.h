#pragma once
#include "core/GameWindowIds.h"

// Interface lengths scaled for the large-font option and for languages
// whose words run longer. Integer lengths in and out; products truncate.

constexpr int kUiWidthTableLanguages = 9;

// The width factor of a window (0..64) in a language (0..8); 1 outside.
float GetUiWidthFactor(int windowId, int language);
// The large-font factor of the current language, 1 while the option is off.
float GetLargeFontFactor();

int ScaleUiSizeForFont(int length);
int ScaleUiSize(int length, int windowId);
int ScaleUiSizeDamped(int length);
