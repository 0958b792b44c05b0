// TGA pictures (colour-mapped, true-colour and grey, plain or run-length
// coded) through the picture loaders (fuzz/PictureFuzz.h). Inputs that start
// as BMP files belong to the BmpImage target.
#include "fuzz/PictureFuzz.h"

DOVRIN_FUZZ_TARGET(TgaImage)
{
    if (size >= 2 && data[0] == 'B' && data[1] == 'M')
        return 0;
    return FuzzPictureLoaders(data, size);
}

DOVRIN_FUZZ_SEEDS(TgaImage)
{
    // The start-up pictures, and textures of the sample data's archives.
    AddRunFileSeed(context, "Data/startup/load.tga", seeds);
    AddRunFileSeed(context, "Data/startup/logo.tga", seeds);
    AddArchiveEntrySeeds(context, "Data/texture.bin", ".tga", 6, 5, seeds);
    AddArchiveEntrySeeds(context, "Data/xpr.bin", ".tga", 6, 11, seeds);
}
