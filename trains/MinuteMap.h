#pragma once
// The minute maps of the station timetables and the point schedules: one bit
// per minute of the day, bit n in byte n / 8 under the mask 0x80 >> (n mod 8).
#include <algorithm>
#include <cstdint>

constexpr int kMinuteMapMinutes = 1'440;

// The minute of the day hour x 60 + minute, or -1 outside the day.
inline int MinuteMapIndex(int hour, int minute)
{
    const int m = hour * 60 + minute;
    return hour >= 0 && minute >= 0 && m < kMinuteMapMinutes ? m : -1;
}

inline bool IsMinuteMapBitSet(const uint8_t* map, int m)
{
    return (map[m / 8] & (0x80 >> (m % 8))) != 0;
}

// Sets or clears `count` minutes from minute `first` (a valid index); a run
// never leaves its map: it stops at 23:59.
inline void SetMinuteMapRun(uint8_t* map, int first, int count, bool set)
{
    const int end = first + std::min(count, kMinuteMapMinutes - first);
    for (int m = first; m < end; ++m) {
        const auto mask = static_cast<uint8_t>(0x80 >> (m % 8));
        map[m / 8] = set ? static_cast<uint8_t>(map[m / 8] | mask) : static_cast<uint8_t>(map[m / 8] & ~mask);
    }
}
