// The loading screen's pictures: "Data\startup\logo.tga" (the logo panel)
// and "Data\startup\load.tga" (the spinner), 32-bit with alpha.
#include "DataGenStep.h"
#include "GenTga.h"

#include "core/DataFiles.h"
#include "app/StartupPictures.h"
#include "platform/PlatPath.h"

#include <cstdio>

namespace {

// Copies the picture's row-major ARGB pixels into a GenImage and writes the encoded TGA;
// picture.Argb must hold at least Width * Height values.
bool WritePicture(const char* path, const StartupPicture& picture)
{
    GenImage image(picture.Width, picture.Height, 0);
    for (int32_t y = 0; y < picture.Height; ++y)
        for (int32_t x = 0; x < picture.Width; ++x)
            image.Set(x, y, picture.Argb[static_cast<size_t>(y) * static_cast<size_t>(picture.Width) +
                                         static_cast<size_t>(x)]);
    const std::vector<unsigned char> bytes = image.EncodeTga();
    // A short write makes the callback return false, so a partly written file counts as a failure
    // and is reported below.
    const bool ok = WriteFileReplacing(path, [&bytes](FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    });
    if (!ok)
        std::fprintf(stderr, "startup pictures: cannot write %s\n", path);
    return ok;
}

bool GenerateStartupPictures()
{
    if (!PlatMakeDirectories("Data\\startup")) {
        std::fprintf(stderr, "startup pictures: cannot make Data\\startup\n");
        return false;
    }
    // The && stops at the first failure: if the logo cannot be written, the spinner is not even
    // drawn.
    return WritePicture("Data\\startup\\logo.tga", DrawStartupLogo(kStartupLogoHeight)) &&
           WritePicture("Data\\startup\\load.tga", DrawStartupSpinner());
}

} // namespace

DOVRIN_DATAGEN_STEP(230, "startup pictures", GenerateStartupPictures);
