#pragma once
// The build's folders that the tests read - the run folder and the folder the
// sample data generator wrote it from - stay as the build left them: a test
// writes only into folders of its own. The guard looks at them after every
// test and names each test after which they had changed; the test program
// then fails at its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

class BuildFolderGuard : public ::testing::EmptyTestEventListener {
public:
    explicit BuildFolderGuard(std::vector<std::filesystem::path> folders) : m_Folders(std::move(folders))
    {
        m_Seen = Look();
    }

    void OnTestEnd(const ::testing::TestInfo& test) override
    {
        Listing now = Look();
        if (now == m_Seen)
            return;
        m_Changes.push_back(std::string(test.test_suite_name()) + "." + test.name() + ": " + FirstChange(m_Seen, now));
        m_Seen = std::move(now);
    }

    const std::vector<std::string>& Changes() const { return m_Changes; }

private:
    // Every file and folder by path, with its size and time of change.
    using Listing = std::map<std::string, std::pair<uintmax_t, std::filesystem::file_time_type>>;

    Listing Look() const
    {
        namespace fs = std::filesystem;
        Listing listing;
        for (const fs::path& folder : m_Folders) {
            std::error_code ec;
            for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
                const fs::directory_entry& entry = *it;
                std::error_code ignored;
                const uintmax_t size = entry.is_regular_file(ignored) ? entry.file_size(ignored) : 0;
                listing[entry.path().string()] = {size, entry.last_write_time(ignored)};
            }
        }
        return listing;
    }

    static std::string FirstChange(const Listing& before, const Listing& after)
    {
        for (const auto& [path, stamp] : after) {
            const auto found = before.find(path);
            if (found == before.end())
                return path + " was written";
            if (found->second != stamp)
                return path + " was changed";
        }
        for (const auto& [path, stamp] : before)
            if (!after.count(path))
                return path + " was removed";
        return "changed";
    }

    std::vector<std::filesystem::path> m_Folders;
    Listing m_Seen;
    std::vector<std::string> m_Changes;
};

// Fails the test program at its end when the guard saw a change.
class BuildFolderCheck : public ::testing::Environment {
public:
    explicit BuildFolderCheck(const BuildFolderGuard* guard) : m_Guard(guard) {}
    void TearDown() override
    {
        for (const std::string& change : m_Guard->Changes())
            ADD_FAILURE() << "a test wrote into the build's folders: " << change;
    }

private:
    const BuildFolderGuard* m_Guard;
};
