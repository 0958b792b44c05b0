#pragma once
#include <cstdint>

// The staff roll that follows the one-trillion-yen picture (window 56): a
// tall picture of the names (part 667, 1,024 x 1,760) with a picture below
// it (part 668), the title logo and a closing line (part 669), rising from
// the bottom edge of the screen to above its top in 88.3 seconds.

// The roll runs from this sequence time (inclusive) ...
constexpr int64_t kStaffRollStartMs = 14'900;
// ... to this one (exclusive).
constexpr int64_t kStaffRollEndMs = 109'101;
// The time the roll takes to pass the screen.
constexpr int64_t kStaffRollPassMs = 88'300;

// Where the roll stands at a sequence time on a W x H screen.
struct StaffRollPlace {
    bool Shown = false;   // within the roll's time and at least partly on the screen
    float Scale = 1.0f;   // f: 1.0, or W / 1280 on screens wider than 1280
    float Length = 0.0f;  // the roll's height, 2,824 x f
    float X = 0.0f;       // left edge of the names, W / 2 - 472 x f
    float Y = 0.0f;       // top edge of the names
};
StaffRollPlace StaffRollAt(int64_t t, int screenWidth, int screenHeight);

// Draws the roll at sequence time t (nothing outside its time or once it
// has left the screen), in screen pixels, at opacity alpha.
void DrawStaffRoll(int64_t t, int alpha);
