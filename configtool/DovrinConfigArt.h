#pragma once
#include <cstdint>
#include <vector>

// The settings program's pictures, drawn from code at the size they are
// shown: the program icon and the picture under the settings. Pixels are
// RGBA bytes, rows from the top.
struct ArtImage {
    int Width = 0;
    int Height = 0;
    std::vector<uint8_t> Rgba;
};

// The program icon (a train's front on a blue tile), `size` x `size`.
ArtImage DrawConfigIcon(int size);

// The picture under the settings: a city at dusk with a train on a viaduct
// and the program's name. Its natural size is 386 x 110; other sizes draw
// the same picture scaled.
constexpr int kConfigBannerWidth = 386;
constexpr int kConfigBannerHeight = 110;
ArtImage DrawConfigBanner(int width, int height);
