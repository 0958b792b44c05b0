#pragma once
// The state that a save writes - the game's sections 1 to 8, the window
// records and the active window ids among them - and the window stack that a
// load rebuilds from it stay as a test found them: a test puts back every
// global it changes, or a later test's save carries what it left. The guard
// takes a copy of that state before and after every test and names
// each test after which it had changed; the test program then fails at its
// end.
#include "app/GameSections.h"
#include "core/SaveSections.h"
#include "core/SectionFile.h"
#include "ui/GameWindows.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class SavedStateGuard : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { Look(m_Before); }

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        Look(m_After);
        for (size_t part = 0; part < m_After.size(); ++part) {
            const std::vector<uint8_t>& before = m_Before[part];
            const std::vector<uint8_t>& after = m_After[part];
            if (before == after)
                continue;
            size_t first = 0;
            while (first < before.size() && first < after.size() && before[first] == after[first])
                ++first;
            m_Changes.push_back(std::string(test.test_suite_name()) + "." + test.name() + " left " + Name(part) +
                                " changed from byte " + std::to_string(first) + Where(part, first));
            return;
        }
    }

    const std::vector<std::string>& Changes() const { return m_Changes; }

private:
    // Each section's bytes, then the window stack's.
    using Snapshot = std::array<std::vector<uint8_t>, kFinanceHistorySection - kGameHeaderSection + 2>;

    static std::string Name(size_t part)
    {
        if (part == kFinanceHistorySection - kGameHeaderSection + 1)
            return "the window stack";
        return "save section " + std::to_string(kGameHeaderSection + static_cast<int>(part));
    }

    // The offset of the field of the section's layout that holds `offset`.
    static std::string Where(size_t part, size_t offset)
    {
        const SectionField* fields = nullptr;
        size_t count = 0;
        uint32_t size = 0;
        if (!GetGameSectionLayout(kGameHeaderSection + static_cast<int>(part), &fields, &count, &size))
            return "";
        for (size_t i = 0; i < count; ++i)
            if (offset >= fields[i].Offset && offset < fields[i].Offset + fields[i].Size)
                return ", in the field at " + std::to_string(fields[i].Offset);
        return "";
    }

    static void Look(Snapshot& snapshot)
    {
        for (int section = kGameHeaderSection; section <= kFinanceHistorySection; ++section) {
            std::vector<uint8_t>& bytes = snapshot[section - kGameHeaderSection];
            bytes.assign(static_cast<size_t>(2 * GetSectionSize(section)), 0);
            uint64_t written = 0;
            if (!SerializeSection(section, bytes.data(), &written))
                written = 0;
            bytes.resize(static_cast<size_t>(written));
        }
        const auto* stack = reinterpret_cast<const uint8_t*>(g_WindowStack);
        snapshot.back().assign(stack, stack + sizeof g_WindowStack);
    }

    Snapshot m_Before;
    Snapshot m_After;
    std::vector<std::string> m_Changes;
};

// Fails the test program at its end when the guard saw a change.
class SavedStateCheck : public ::testing::Environment {
public:
    explicit SavedStateCheck(const SavedStateGuard* guard) : m_Guard(guard) {}
    void TearDown() override
    {
        for (const std::string& change : m_Guard->Changes())
            ADD_FAILURE() << "a test did not put back the state a save writes: " << change;
    }

private:
    const SavedStateGuard* m_Guard;
};
