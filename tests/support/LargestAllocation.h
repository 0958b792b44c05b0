#pragma once
// The largest single allocation made while a probe lives, seen through the
// address sanitizer's allocation hook: for the tests that a damaged file is
// refused before anything is allocated for what its header claims. Without
// the sanitizer nothing is seen: Available() is false.
#include <atomic>
#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define DOVRIN_TEST_ALLOCATION_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define DOVRIN_TEST_ALLOCATION_HOOK 1
#endif
#endif

#if defined(DOVRIN_TEST_ALLOCATION_HOOK)
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*, size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

class LargestAllocationProbe {
public:
    LargestAllocationProbe()
    {
        Installed();
        Largest().store(0);
        Active().store(true);
    }
    ~LargestAllocationProbe() { Active().store(false); }
    LargestAllocationProbe(const LargestAllocationProbe&) = delete;
    LargestAllocationProbe& operator=(const LargestAllocationProbe&) = delete;

    static bool Available() { return Installed(); }
    // Bytes of the largest allocation since the probe was made.
    size_t Bytes() const { return Largest().load(); }

private:
    static std::atomic<bool>& Active()
    {
        static std::atomic<bool> active{false};
        return active;
    }
    static std::atomic<size_t>& Largest()
    {
        static std::atomic<size_t> largest{0};
        return largest;
    }
    static bool Installed()
    {
#if defined(DOVRIN_TEST_ALLOCATION_HOOK)
        // The hook stays for the life of the process (the sanitizer cannot
        // take it back); it records only while a probe lives.
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(
                                          [](const volatile void*, size_t size) {
                                              if (!Active().load(std::memory_order_relaxed))
                                                  return;
                                              size_t seen = Largest().load(std::memory_order_relaxed);
                                              while (size > seen && !Largest().compare_exchange_weak(seen, size)) {
                                              }
                                          },
                                          [](const volatile void*) {}) != 0;
        return installed;
#else
        return false;
#endif
    }
};
