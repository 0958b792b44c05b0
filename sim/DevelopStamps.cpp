/*
 * Builds square byte stamps at compile time and adds them to or subtracts them from a grid. The
 * bytes of all stamps lie end to end in one array, and each g_DevelopStamps entry points at its
 * own stretch. AddStamp and SubtractStamp share one clipping loop, so subtracting with the same
 * number and position undoes an earlier add, even at the map edge. A caller that wants to undo a
 * stamp must therefore know the number and cell it was laid with.
 */
#include "sim/DevelopStamps.h"

#include <array>
#include <cstddef>

namespace {

constexpr int DevelopStampRadius(int k) { return k == 0 ? 1 : 2 * k; }
constexpr int DevelopStampSize(int k) { return 2 * DevelopStampRadius(k) + 1; }

// Sums the squared sizes of the earlier stamps: stamp 2 starts at 9 + 25 = 34. Called with
// kDevelopStampCount it gives the total byte count.
constexpr size_t DevelopStampOffset(int k)
{
    size_t offset = 0;
    for (int i = 0; i < k; ++i)
        offset += static_cast<size_t>(DevelopStampSize(i)) * static_cast<size_t>(DevelopStampSize(i));
    return offset;
}
constexpr size_t kDevelopStampByteCount = DevelopStampOffset(kDevelopStampCount);

// The three smallest stamps as they were tuned.
constexpr uint8_t kDevelopStamp0[9] = {
    0, 1, 0,
    1, 2, 1,
    0, 1, 0,
};
constexpr uint8_t kDevelopStamp1[25] = {
    0, 1, 1, 1, 0,
    1, 2, 2, 2, 1,
    1, 2, 3, 2, 1,
    1, 2, 2, 2, 1,
    0, 1, 1, 1, 0,
};
constexpr uint8_t kDevelopStamp2[81] = {
    0, 0, 0, 1, 1, 1, 0, 0, 0,
    0, 1, 2, 2, 2, 2, 2, 1, 0,
    0, 2, 3, 3, 3, 3, 3, 2, 0,
    1, 2, 3, 4, 4, 4, 3, 2, 1,
    1, 2, 3, 4, 5, 4, 3, 2, 1,
    1, 2, 3, 4, 4, 4, 3, 2, 1,
    0, 2, 3, 3, 3, 3, 3, 2, 0,
    0, 1, 2, 2, 2, 2, 2, 1, 0,
    0, 0, 0, 1, 1, 1, 0, 0, 0,
};

// Counts up to the integer root, since std::sqrt cannot be relied on in a constant expression; 40
// gives 6 because 7 x 7 exceeds it.
constexpr int DevelopIntSqrt(int value)
{
    int root = 0;
    while ((root + 1) * (root + 1) <= value)
        ++root;
    return root;
}

// The cone rule of the larger stamps: a cell at distance d from the centre
// holds r + 1 - floor(d) while d < r + 0.4, else 0. The outer ring is cut at
// exactly r + 0.4 (tested in integers: 25 d^2 < (5r + 2)^2), the one cut that
// reproduces all three tuned stamps above, so the whole family follows one
// rule.
constexpr uint8_t DevelopConeByte(int r, int i, int j)
{
    const int dx = i - r;
    const int dy = j - r;
    const int d2 = dx * dx + dy * dy;
    // For r = 6 the limit is 32 x 32 = 1024: squared distance 40 gives 1000 and passes, holding 7
    // - 6 = 1, while 41 gives 1025 and becomes 0. The cut lies below r + 1, so the subtraction
    // below never yields less than 1.
    if (25 * d2 >= (5 * r + 2) * (5 * r + 2))
        return 0;
    return static_cast<uint8_t>(r + 1 - DevelopIntSqrt(d2));
}

constexpr std::array<uint8_t, kDevelopStampByteCount> BuildDevelopStampBytes()
{
    std::array<uint8_t, kDevelopStampByteCount> bytes{};
    for (int k = 0; k < kDevelopStampCount; ++k) {
        const int r = DevelopStampRadius(k);
        const int n = DevelopStampSize(k);
        const size_t base = DevelopStampOffset(k);
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                // For the three smallest stamps the tuned table replaces this value, so a change
                // to the cone rule leaves those stamps as they are.
                uint8_t value = DevelopConeByte(r, i, j);
                if (k == 0)
                    value = kDevelopStamp0[j * n + i];
                else if (k == 1)
                    value = kDevelopStamp1[j * n + i];
                else if (k == 2)
                    value = kDevelopStamp2[j * n + i];
                bytes[base + static_cast<size_t>(j * n + i)] = value;
            }
        }
    }
    return bytes;
}

constexpr std::array<uint8_t, kDevelopStampByteCount> kDevelopStampBytes = BuildDevelopStampBytes();

// The entry points into kDevelopStampBytes, which has static storage, so the pointer stays valid
// for the whole run.
constexpr DevelopStamp MakeDevelopStamp(int k)
{
    return DevelopStamp{DevelopStampSize(k), DevelopStampRadius(k), {0, 0},
                        kDevelopStampBytes.data() + DevelopStampOffset(k)};
}


template <int Sign>
void LayDevelopStamp(int k, int32_t* grid, int x, int y)
{
    if (k < 0 || k >= kDevelopStampCount || grid == nullptr)
        return;
    const DevelopStamp& stamp = g_DevelopStamps[k];
    const int n = stamp.Size;
    if (n <= 0 || stamp.Bytes == nullptr)
        return;
    // The corner may lie off the map: stamp 1 (radius 2) centred on x = 1 starts at column -1,
    // which the loop skips while the other columns still land.
    const int left = x - stamp.Radius;
    const int top = y - stamp.Radius;
    for (int j = 0; j < n; ++j) {
        const int cy = top + j;
        // The row is tested before its pointer is formed, since a negative cy cast to size_t would
        // give a huge offset.
        if (cy < 0 || cy >= kDevelopStampGridSide)
            continue;
        const uint8_t* row = stamp.Bytes + static_cast<size_t>(j) * static_cast<size_t>(n);
        int32_t* gridRow = grid + static_cast<size_t>(cy) * kDevelopStampGridSide;
        for (int i = 0; i < n; ++i) {
            const int cx = left + i;
            if (cx < 0 || cx >= kDevelopStampGridSide)
                continue;
            gridRow[cx] += Sign * static_cast<int32_t>(row[i]);
        }
    }
}

} // namespace

// The position in this list is the stamp number, so the arguments must run in order from 0.
const DevelopStamp g_DevelopStamps[kDevelopStampCount] = {
    MakeDevelopStamp(0),  MakeDevelopStamp(1),  MakeDevelopStamp(2),  MakeDevelopStamp(3),  MakeDevelopStamp(4),
    MakeDevelopStamp(5),  MakeDevelopStamp(6),  MakeDevelopStamp(7),  MakeDevelopStamp(8),  MakeDevelopStamp(9),
    MakeDevelopStamp(10), MakeDevelopStamp(11), MakeDevelopStamp(12), MakeDevelopStamp(13), MakeDevelopStamp(14),
    MakeDevelopStamp(15), MakeDevelopStamp(16),
};

int GetDevelopStampByte(int k, int i, int j)
{
    if (k < 0 || k >= kDevelopStampCount)
        return 0;
    const DevelopStamp& stamp = g_DevelopStamps[k];
    if (i < 0 || j < 0 || i >= stamp.Size || j >= stamp.Size)
        return 0;
    return stamp.Bytes[static_cast<size_t>(j) * static_cast<size_t>(stamp.Size) + static_cast<size_t>(i)];
}

void AddStamp(int k, int32_t* grid, int x, int y) { LayDevelopStamp<1>(k, grid, x, y); }

void SubtractStamp(int k, int32_t* grid, int x, int y) { LayDevelopStamp<-1>(k, grid, x, y); }
