#pragma once
// Globals as a test found them, put back when the test ends: a member of
// the fixture of the tests that change them, told in SetUp which globals
// its tests change. Put back in the reverse order of keeping.
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

class KeptGlobals {
public:
    KeptGlobals() = default;
    KeptGlobals(const KeptGlobals&) = delete;
    KeptGlobals& operator=(const KeptGlobals&) = delete;
    ~KeptGlobals() { Restore(); }

    template <typename... T>
    void Keep(T&... globals)
    {
        (KeepOne(globals), ...);
    }

    // `size` bytes at `data`, kept as bytes: for state known only by its
    // place and size (a save section's fields).
    void KeepBytes(void* data, size_t size)
    {
        auto copy = std::make_shared<std::vector<unsigned char>>(size);
        std::memcpy(copy->data(), data, size);
        m_Restores.push_back([data, copy] { std::memcpy(data, copy->data(), copy->size()); });
    }

    // Puts every kept global back; nothing is kept afterwards.
    void Restore()
    {
        for (auto it = m_Restores.rbegin(); it != m_Restores.rend(); ++it)
            (*it)();
        m_Restores.clear();
    }

private:
    template <typename T>
    void KeepOne(T& global)
    {
        if constexpr (std::is_array_v<T>) {
            static_assert(std::is_trivially_copyable_v<T>, "an array is kept by its bytes");
            auto copy = std::make_shared<std::vector<unsigned char>>(sizeof(T));
            std::memcpy(copy->data(), &global, sizeof(T));
            m_Restores.push_back([&global, copy] { std::memcpy(&global, copy->data(), sizeof(T)); });
        } else {
            m_Restores.push_back([&global, value = global] { global = value; });
        }
    }

    std::vector<std::function<void()>> m_Restores;
};
