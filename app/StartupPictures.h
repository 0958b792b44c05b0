#pragma once
#include <cstdint>
#include <vector>

// The pictures shown while the program starts: the logo panel (the splash
// window's background and the full-screen loading screen's logo), the
// spinner that turns beside it, and the program's icon. Drawn here, the same
// on every machine, for the built-in resources and the sample data alike.
struct StartupPicture {
    int32_t Width = 0;
    int32_t Height = 0;
    // 0xAARRGGBB, top row first.
    std::vector<uint32_t> Argb;
};

constexpr int32_t kStartupLogoWidth = 512;
// The loading screen's logo; the splash window is 137 rows high.
constexpr int32_t kStartupLogoHeight = 140;
constexpr int32_t kStartupSpinnerSize = 32;
constexpr int32_t kStartupIconSize = 32;

// The logo panel, kStartupLogoWidth wide: title, rails and a skyline on a
// dark gradient, its corners transparent. The square of 32 x 32 pixels at
// columns 473 to 504, rows 6 to 37 is kept plain for the spinner.
StartupPicture DrawStartupLogo(int32_t height);
// The spinner: a ring of twelve dots fading along it. White; the alpha is
// the coverage.
StartupPicture DrawStartupSpinner();
StartupPicture DrawProgramIcon();

// A packed 24-bit picture: a 40-byte information header followed directly
// by the rows, bottom row first, blue, green and red per pixel; the alpha is
// dropped. With `coverageAsGrey` each pixel is its alpha in all three
// channels instead (black where the picture is transparent).
std::vector<uint8_t> MakePackedDib24(const StartupPicture& picture, bool coverageAsGrey);
