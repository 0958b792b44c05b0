#pragma once
#include <cstddef>
#include <cstdint>

// The camera key track "Data\Key.dat": a 4-byte header word, then 49,152
// bytes of twelve camera flight sequences. The loading thread reads it after
// every load of the benchmark map; the benchmark runs fly it.
constexpr const char* kKeyTrackFile = "Data\\Key.dat";
constexpr size_t kKeyTrackSize = 49'152;

// The track as read, without its header word; zero until the first load. A
// missing file leaves it as it was, a short one overwrites only its start.
extern uint8_t g_KeyTrack[kKeyTrackSize];
