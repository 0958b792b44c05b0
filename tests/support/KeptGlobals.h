#pragma once
// Globals as a test found them, put back when the test ends: a member of
// the fixture of the tests that change them, told in SetUp which globals
// its tests change. Put back in the reverse order of keeping.
#include <functional>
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
        (m_Restores.push_back([&globals, value = globals] { globals = value; }), ...);
    }

    // Puts every kept global back; nothing is kept afterwards.
    void Restore()
    {
        for (auto it = m_Restores.rbegin(); it != m_Restores.rend(); ++it)
            (*it)();
        m_Restores.clear();
    }

private:
    std::vector<std::function<void()>> m_Restores;
};
