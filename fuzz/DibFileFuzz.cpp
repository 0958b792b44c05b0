// Device-independent bitmaps (Common/DIB, DIBSection, BaseDIBObject): a BMP
// file read from a memory file into a plain bitmap and into a section, every
// row read and the section drawn into another; and the packed 24-bit form the
// splash window converts (Common/Dib32), with and without the file header.
#include "fuzz/PictureFuzz.h"

#include "Common/DIBSection.h"
#include "Common/Dib32.h"
#include "Common/StdMemFile.h"

DOVRIN_FUZZ_TARGET(DibFile)
{
    FuzzSetUp();
    const std::string path = FuzzWriteFile("picture.bmp", data, size);
    StdMemFile file;
    file.Open(path.c_str(), "rb");

    CDIB dib;
    if (dib.Load(file)) {
        uint32_t sum = 0;
        for (int32_t y = 0; y < dib.GetHeight(); ++y)
            if (const uint8_t* row = dib.GetRow(y))
                for (uint32_t x = 0; x < dib.GetPitch(); ++x)
                    sum += row[x];
        (void)dib.GetMask(1);
        (void)sum;
    }

    file.Seek(0, SEEK_SET);
    CDIBSection section;
    if (section.Load(file)) {
        section.SyncColorTable();
        CDIBSection target;
        if (target.Create(section.GetBitCount(), 8, -8) && target.AllocBits(target.GetHeader().SizeImage)) {
            section.Draw(target, -3, 2);
            target.CopyColorTable(section);
        }
    }
    file.Close();

    CDib packed;
    (void)packed.CopyFrom24(data, size);
    if (size > kBmpFileHeaderSize)
        (void)packed.CopyFrom24(data + kBmpFileHeaderSize, size - kBmpFileHeaderSize);
    return 0;
}

DOVRIN_FUZZ_SEEDS(DibFile)
{
    (void)context;
    AddBmpSeeds(seeds);
    AddPackedDibSeeds(seeds);
}
