// BMP pictures (1 to 32 bits, plain or with bit fields) through the picture
// loaders (fuzz/PictureFuzz.h). Every input is taken as a BMP file: its first
// two bytes become "BM".
#include "fuzz/PictureFuzz.h"

DOVRIN_FUZZ_TARGET(BmpImage)
{
    std::vector<uint8_t> bytes(data, data + size);
    for (size_t i = 0; i < 2 && i < bytes.size(); ++i)
        bytes[i] = static_cast<uint8_t>("BM"[i]);
    return FuzzPictureLoaders(bytes.data(), bytes.size());
}

DOVRIN_FUZZ_SEEDS(BmpImage)
{
    (void)context;
    AddBmpSeeds(seeds);
}
