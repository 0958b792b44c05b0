// Wave files (Common/WaveFile) read through the RIFF reader
// (platform/PlatRiffFile) as the music streams read them: open, read the
// sample data in buffer-sized pieces, rewind and read again.
#include "fuzz/FuzzSupport.h"

#include "Common/WaveFile.h"

#include <cstring>

DOVRIN_FUZZ_TARGET(WaveFile)
{
    FuzzSetUp();
    const std::string path = FuzzWriteFile("data/sou/t1.bin", data, size);
    std::unique_ptr<PlatRiffFile> handle = PlatRiffFile::Open(path);
    if (!handle)
        return 0;
    CWaveFile wave;
    wave.SetHandle(handle.get());
    if (!wave.Open())
        return 0;
    (void)wave.GetFormatBlock();
    static uint8_t buffer[16384];
    // At most the input's size: the reader stops at the end of the file, a
    // data chunk may say it is larger.
    for (size_t total = 0; total <= size;) {
        const uint32_t got = wave.Read(buffer, sizeof buffer);
        if (got == 0)
            break;
        total += got;
    }
    if (wave.Rewind())
        (void)wave.Read(buffer, 100);
    return 0;
}

DOVRIN_FUZZ_SEEDS(WaveFile)
{
    AddRunFileSeed(context, "Data/sou/o1.bin", seeds);
    // The start of another piece: its 44-byte header with the sizes made to
    // fit the first 4,096 bytes of samples.
    std::vector<uint8_t> piece;
    if (FuzzReadFile(context.RunDir + "/Data/sou/t1.bin", piece) && piece.size() >= 44 + 4096) {
        piece.resize(44 + 4096);
        const auto put32 = [&](size_t at, uint32_t v) {
            for (int i = 0; i < 4; ++i)
                piece[at + i] = static_cast<uint8_t>(v >> (8 * i));
        };
        put32(4, static_cast<uint32_t>(piece.size() - 8));
        put32(40, 4096);
        AddSeed("Data/sou/t1-start.bin", std::move(piece), seeds);
    }
}
