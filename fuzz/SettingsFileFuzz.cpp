// The settings file Dovrin.ini: the private-profile reader and writer
// (platform/PlatProfileIni) and the settings record that reads and checks
// every key (settings/AppProfile). No display adapter is installed, so the
// checks that ask the hardware answer "unsupported".
#include "fuzz/FuzzSupport.h"

#include "platform/PlatProfileIni.h"
#include "settings/AppProfile.h"

DOVRIN_FUZZ_TARGET(SettingsFile)
{
    FuzzSetUp();
    const std::string path = FuzzWriteFile("Dovrin.ini", data, size);

    CDVNAppProfile profile;
    profile.Path = path;
    uint32_t problems = 0;
    (void)profile.Read(&problems);

    // Keys of other sections and odd names, as the settings program asks.
    (void)PlatGetProfileString("WINDOW", "FORMAT", "none", path);
    (void)PlatGetProfileString("", "", "", path);
    (void)PlatGetProfileInt("sound", "bgm", 7, path);

    // The writer keeps every other line of the file it is given.
    PlatWriteProfileString("WINDOW", "POS_X", "12", path);
    PlatWriteProfileString("NEW SECTION", "KEY", "value", path);
    (void)profile.Read(&problems);
    return 0;
}

DOVRIN_FUZZ_SEEDS(SettingsFile)
{
    AddRunFileSeed(context, "Dovrin.ini", seeds);
}
