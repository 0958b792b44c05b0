#pragma once
// The header of the market windows (26 stock exchange, 27 bank, 28 real
// estate): window 19's frame, always opaque, with the three tabs that
// switch between them. Every market window draws it first; it places window
// 19 and the three windows at the report origin each frame.

// The tabs: a click on tab k (0..2) gives command 312 + k.
constexpr int kMarketFirstTabPart = 312;

void DrawMarketHeader(int alpha);
