// Opening the audio output when no driver is asked for: on a machine with
// sound it opens, on one without (the test machines) the program runs silent
// with one line of its own on standard error and nothing from the audio
// libraries.
#include "platform/PlatAudioDevice.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// SDL_AUDIODRIVER unset for the scope (the test run sets it to "dummy").
class NoDriverAskedFor {
public:
    NoDriverAskedFor()
    {
        if (const char* value = std::getenv("SDL_AUDIODRIVER"))
            m_Saved = value;
        unsetenv("SDL_AUDIODRIVER");
    }
    ~NoDriverAskedFor()
    {
        if (m_Saved)
            setenv("SDL_AUDIODRIVER", m_Saved->c_str(), 1);
    }
    NoDriverAskedFor(const NoDriverAskedFor&) = delete;
    NoDriverAskedFor& operator=(const NoDriverAskedFor&) = delete;

private:
    std::optional<std::string> m_Saved;
};

TEST(PlatAudioDeviceTest, WithoutADriverAskedForTheStartIsQuiet)
{
    NoDriverAskedFor scope;
    std::unique_ptr<IPlatAudioDevice> device;
    testing::internal::CaptureStderr();
    const PlatAudioResult result = PlatOpenAudioDevice(&device);
    const std::string errors = testing::internal::GetCapturedStderr();

    EXPECT_EQ(errors.find("ALSA"), std::string::npos) << errors;
    if (result == PlatAudioResult::Ok) {
        EXPECT_NE(device, nullptr);
        EXPECT_EQ(errors, "");
    } else {
        EXPECT_EQ(result, PlatAudioResult::NoDriver);
        EXPECT_EQ(device, nullptr);
        EXPECT_EQ(errors.rfind("audio: ", 0), 0u) << errors;
        EXPECT_NE(errors.find("; running without sound\n"), std::string::npos) << errors;
        EXPECT_EQ(errors.find('\n'), errors.size() - 1) << "one line: " << errors;
    }
    device.reset();
}

} // namespace
