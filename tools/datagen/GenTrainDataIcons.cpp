// "Data\train_ico.bin": the purchase list's icons of the sample train types,
// "<folder>\tricons.tga", "triconm.tga" and "triconl.tga" (32 x 16, 64 x 32
// and 128 x 64): the side of a car in the type's colours.
#include "GenArchives.h"
#include "GenTga.h"
#include "GenTrainData.h"

#include "DataGenStep.h"

#include "trains/TrainDataFiles.h"

#include <cstdio>
#include <string>

namespace {

// One type's icon colours, matched to its models by typeId, so the rows of the table below may
// stand in any order.
struct GenTrainIconColors {
    int32_t typeId;
    uint32_t body;
    uint32_t stripe;
};

// Each type in kGenTrainTypeModels needs a row here, or AddGenTrainIcons stops with an error. The
// car liveries in GenTrainModels.cpp are a separate table, so a colour changed there does not
// change the icon.
const GenTrainIconColors kGenTrainIconColors[] = {
    {kGenTrainCommuter, GenArgb(255, 200, 204, 210), GenArgb(255, 40, 150, 70)},
    {kGenTrainExpress, GenArgb(255, 230, 220, 200), GenArgb(255, 200, 40, 40)},
    {kGenTrainLimitedExpress, GenArgb(255, 245, 245, 240), GenArgb(255, 30, 60, 160)},
    {kGenTrainSubway, GenArgb(255, 190, 196, 200), GenArgb(255, 240, 150, 20)},
    {kGenTrainDieselRailcar, GenArgb(255, 235, 225, 190), GenArgb(255, 190, 60, 50)},
    {kGenTrainTram, GenArgb(255, 240, 230, 150), GenArgb(255, 60, 110, 60)},
    {kGenTrainFreight, GenArgb(255, 70, 60, 55), GenArgb(255, 170, 40, 30)},
    {kGenTrainMaterial, GenArgb(255, 90, 90, 80), GenArgb(255, 220, 180, 40)},
    {kGenTrainSightseeing, GenArgb(255, 120, 40, 40), GenArgb(255, 220, 190, 110)},
    {kGenTrainNightExpress, GenArgb(255, 30, 40, 110), GenArgb(255, 230, 230, 230)},
    {kGenTrainHighSpeed, GenArgb(255, 250, 250, 250), GenArgb(255, 20, 80, 190)},
    {kGenTrainRapid, GenArgb(255, 205, 210, 215), GenArgb(255, 230, 110, 30)},
};

// A car seen from the side on a transparent ground: body, stripe, windows,
// wheels.
GenImage DrawGenTrainIcon(int width, int height, const GenTrainIconColors& colors)
{
    GenImage image(width, height, 0x00000000u);
    // All measures below are multiples of this unit, so the three sizes show the same drawing; the
    // picture is 32 units wide and 16 high.
    const int unit = width / 32; // 1, 2 or 4
    const uint32_t window = GenArgb(255, 60, 80, 100);
    const uint32_t wheel = GenArgb(255, 30, 30, 30);
    image.Fill(unit, 2 * unit, width - unit, height - 3 * unit, colors.body);
    image.Fill(unit, height - 6 * unit, width - unit, height - 5 * unit, colors.stripe);
    // Windows are 3 units wide with gaps of 2, and the test keeps the last one clear of the body's
    // end. At width 32 they start at x = 3, 8, 13, 18 and 23; 28 fails because 28 + 3 is not below
    // 31.
    for (int x = 3 * unit; x + 3 * unit < width - unit; x += 5 * unit)
        image.Fill(x, 4 * unit, x + 3 * unit, 8 * unit, window);
    // The wheels begin at the height where the body ends, 3 units above the bottom edge.
    for (int x : {4 * unit, width - 8 * unit})
        image.Fill(x, height - 3 * unit, x + 4 * unit, height - unit, wheel);
    return image;
}

// Goes through the model table, not the colours, so a type without colours is noticed. The first
// failure ends the step.
bool AddGenTrainIcons()
{
    static const char* const files[3] = {"tricons.tga", "triconm.tga", "triconl.tga"};
    CPackFileWriter& archive = DataGenArchive(kTrainIconArchive);
    for (const auto& models : kGenTrainTypeModels) {
        const GenTrainIconColors* colors = nullptr;
        for (const auto& candidate : kGenTrainIconColors)
            if (candidate.typeId == models.typeId)
                colors = &candidate;
        if (!colors) {
            std::fprintf(stderr, "datagen: no icon colours for train type %d\n", static_cast<int>(models.typeId));
            return false;
        }
        for (int size = 0; size < 3; ++size) {
            // Gives 32, 64 and 128, so the names in files must stay in order from small to large.
            const int width = 32 << size;
            const std::string path = std::string(models.folder) + "\\" + files[size];
            if (!archive.AddFile(path, DrawGenTrainIcon(width, width / 2, *colors).EncodeTga())) {
                std::fprintf(stderr, "datagen: cannot add %s to %s\n", path.c_str(), kTrainIconArchive);
                return false;
            }
        }
    }
    return true;
}

} // namespace

DOVRIN_DATAGEN_STEP(241, "train icons", AddGenTrainIcons);
