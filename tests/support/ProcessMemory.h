#pragma once
// The process's memory as a long run watches it: the resident set from
// /proc/self/statm and the heap bytes in use as the allocator counts them.
// Under the address sanitizer the resident set also holds the quarantine
// of freed blocks (it fills up to its limit over a long run), so there only
// the heap figure tells growth; without it, the heap figure is glibc's.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#define DOVRIN_TEST_ASAN_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOVRIN_TEST_ASAN_HEAP 1
#endif
#endif

#if defined(DOVRIN_TEST_ASAN_HEAP)
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace process_memory {

// True when the resident set includes the sanitizer's quarantine.
constexpr bool kResidentSetInflated =
#if defined(DOVRIN_TEST_ASAN_HEAP)
    true;
#else
    false;
#endif

// The resident set in bytes; 0 when it cannot be read.
inline uint64_t ResidentBytes()
{
    std::ifstream statm("/proc/self/statm");
    uint64_t size = 0, resident = 0;
    if (!(statm >> size >> resident))
        return 0;
    return resident * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

// The bytes the program holds in heap blocks now (freed blocks not
// counted, whatever the allocator keeps of them).
inline uint64_t HeapBytesInUse()
{
#if defined(DOVRIN_TEST_ASAN_HEAP)
    return __sanitizer_get_current_allocated_bytes();
#else
    const struct mallinfo2 info = mallinfo2();
    return static_cast<uint64_t>(info.uordblks) + static_cast<uint64_t>(info.hblkhd);
#endif
}

} // namespace process_memory
