// The music files of the sample data set: playable by the streams, a few
// seconds long, and free of a click where they loop.
#include "Common/WaveFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

TEST(GeneratedMusicTest, TracksArePlayableAndLoopCleanly)
{
    for (const char* name : {"t1.bin", "d1.bin", "o1.bin", "s1.bin"}) {
        SCOPED_TRACE(name);
        auto handle = PlatRiffFile::Open(std::string(DOVRIN_RUN_DIR) + "/data/sou/" + name);
        ASSERT_NE(handle, nullptr);
        CWaveFile reader;
        reader.SetHandle(handle.get());
        ASSERT_EQ(reader.Open(), 1);
        const uint32_t bytes = reader.GetDataSize();
        EXPECT_GE(bytes, 3u * 176400u);
        EXPECT_LE(bytes, 8u * 176400u);

        std::vector<int16_t> samples(bytes / 2);
        ASSERT_EQ(reader.Read(samples.data(), bytes), bytes);
        int peak = 0;
        int largestStep = 0;
        for (size_t i = 0; i < samples.size(); ++i) {
            peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
            // Each channel's step to its next sample, the last wrapping to the first.
            const size_t next = (i + 2) % samples.size();
            largestStep = std::max(largestStep, std::abs(samples[next] - samples[i]));
        }
        EXPECT_GT(peak, 16000);
        EXPECT_LT(peak, 32767); // never clipped
        const int seamLeft = std::abs(samples[0] - samples[samples.size() - 2]);
        const int seamRight = std::abs(samples[1] - samples[samples.size() - 1]);
        EXPECT_LT(seamLeft, 64);
        EXPECT_LT(seamRight, 64);
        EXPECT_LT(largestStep, 8000);
    }
}

} // namespace
