/*
 * Reads, checks and writes the display, texture, render and sound settings kept in an ini file.
 * Read pulls each key into a field of the record, replaces some bad values by itself, collects
 * other problems as flags, and then asks the display adapters whether the multisample type and the
 * screen mode can be used. SetDefaults fills the same fields without touching the file, while the
 * small writers each store one key or one pair. Full-screen modes and the chosen default size are
 * held to the same rule, IsSupportedResolution.
 */
#include "settings/AppProfile.h"

#include "platform/DisplayAdapters.h"
#include "platform/PlatPath.h"
#include "platform/PlatProfileIni.h"

#include <cstdlib>
#include <string>

namespace {

const char kSectionWindow[] = "WINDOW";
const char kSectionTexture[] = "TEXTURE";
const char kSectionRender[] = "RENDER";
const char kSectionSound[] = "SOUND";

// Single precision rounds 16/9 slightly upwards, so exact 16:9 sizes such as 1920 x 1080 stay
// within the limit when the quotient is taken in double.
constexpr double kMaxAspect = 1.7777777910232544; // 16/9 in single precision

// An absent key comes back as -1, which Read treats as missing; a stored -1 cannot be told apart
// from it.
int ReadKey(const std::string& path, const char* section, const char* key)
{
    return PlatGetProfileInt(section, key, -1, path);
}

} // namespace

CDVNAppProfile::CDVNAppProfile()
    : Path(PlatCurrentDirectory() + "/Dovrin.ini")
{
}

CDVNAppProfile& GetAppProfile()
{
    // Construction happens on the first call, so the current directory at that moment decides
    // which file is used.
    static CDVNAppProfile profile;
    return profile;
}

bool IsSupportedResolution(uint32_t width, uint32_t height)
{
    // The minimum height is tested first, which also keeps zero out of the division below. 1280 x
    // 720 passes, while 1366 x 768 fails because its aspect is about 1.7786.
    if (width < 1024 || height < 720)
        return false;
    return static_cast<double>(width) / static_cast<double>(height) <= kMaxAspect;
}

// Reading goes on after a bad key, so one call reports every flagged problem together. The adapter
// queries come last because they need the fields read before them.
bool CDVNAppProfile::Read(uint32_t* problems)
{
    uint32_t flags = 0;

    Adapter = ReadKey(Path, kSectionWindow, "ADAPTER");
    if (Adapter == -1)
        flags |= kProfileBadAdapter;

    Format = ReadKey(Path, kSectionWindow, "FORMAT");
    if (Format != 22 && Format != 23)
        flags |= kProfileBadFormatOrSize;

    MultiSampleType = ReadKey(Path, kSectionWindow, "MULTISAMPLETYPE");
    if (MultiSampleType == -1)
        flags |= kProfileBadMultiSample;

    Window = ReadKey(Path, kSectionWindow, "WINDOW");
    if (Window == -1)
        flags |= kProfileBadWindow;

    DeviceWidth = ReadKey(Path, kSectionWindow, "DEVICE_WIDTH");
    DeviceHeight = ReadKey(Path, kSectionWindow, "DEVICE_HEIGHT");
    if (DeviceWidth == -1 || DeviceHeight == -1)
        flags |= kProfileBadFormatOrSize;

    Width = ReadKey(Path, kSectionWindow, "WIDTH");
    Height = ReadKey(Path, kSectionWindow, "HEIGHT");
    // One missing value replaces both, so a stored width is not paired with a default height. No
    // flag is raised for it.
    if (Width == -1 || Height == -1) {
        Width = 1280;
        Height = 720;
    }

    PosX = ReadKey(Path, kSectionWindow, "POS_X");
    PosY = ReadKey(Path, kSectionWindow, "POS_Y");

    TextureLevel = ReadKey(Path, kSectionTexture, "TEXTURE_LEVEL");
    // The test for -1 must come before the reduction to 0 or 1, or a missing key would turn into
    // 1.
    if (TextureLevel == -1)
        flags |= kProfileBadTextureLevel;
    else
        TextureLevel = TextureLevel != 0 ? 1 : 0;

    Mipmap = ReadKey(Path, kSectionTexture, "MIPMAP");
    if (Mipmap == -1)
        flags |= kProfileBadMipmap;

    Simple = ReadKey(Path, kSectionRender, "SIMPLE");
    if (Simple == -1)
        flags |= kProfileBadSimple;

    Bgm = ReadKey(Path, kSectionSound, "BGM");
    Effect = ReadKey(Path, kSectionSound, "EFFECT");
    // Volumes outside 50 to 100 are replaced without a flag; a missing key (-1) falls under the
    // same test.
    if (Bgm < 50 || Bgm > 100)
        Bgm = 73;
    if (Effect < 50 || Effect > 100)
        Effect = 100;

    LocSoftware = ReadKey(Path, kSectionSound, "LOCSOFTWARE");
    if (LocSoftware == -1)
        flags |= kProfileBadLocSoftware;

    // An unsupported multisample type is lowered to 0 in memory and raises no flag, so Read can
    // still succeed. The query is skipped when its inputs were already rejected.
    if (!(flags & (kProfileBadFormatOrSize | kProfileBadMultiSample)) && !CheckMultiSampleType())
        MultiSampleType = 0;

    // An unusable mode shares the flag of a bad format or size, so a caller repairs both in the
    // same way.
    if (!(flags & (kProfileBadAdapter | kProfileBadFormatOrSize)) && !CheckDisplayMode())
        flags |= kProfileBadFormatOrSize;

    if (flags == 0)
        return true;
    // The flags are stored on failure alone; after a successful read the caller's variable keeps
    // its old value.
    if (problems)
        *problems = flags;
    return false;
}

bool CDVNAppProfile::CheckDisplayMode() const
{
    if (Window != 0) {
        // A windowed record takes any size for its first client area, but a
        // size of zero or less cannot be drawn into: it is treated like an
        // unsupported mode.
        return DeviceWidth > 0 && DeviceHeight > 0;
    }
    // Negative sizes become very large here. They either fail the size rule or match none of the
    // listed modes.
    const uint32_t width = static_cast<uint32_t>(DeviceWidth);
    const uint32_t height = static_cast<uint32_t>(DeviceHeight);
    if (!IsSupportedResolution(width, height))
        return false;
    auto adapters = CreateDisplayAdapters();
    if (!adapters)
        return false;
    DisplayMode desktop;
    if (!adapters->GetAdapterDisplayMode(0, &desktop))
        return false;
    const uint32_t adapter = static_cast<uint32_t>(Adapter);
    const uint32_t count = adapters->GetAdapterModeCount(adapter, Format);
    for (uint32_t i = 0; i < count; ++i) {
        DisplayMode mode;
        if (!adapters->EnumAdapterModes(adapter, Format, i, &mode))
            continue;
        // Modes at a rate other than that of adapter 0's desktop are passed over, even when their
        // size matches.
        if (mode.RefreshRate != desktop.RefreshRate)
            continue;
        if (!IsSupportedResolution(mode.Width, mode.Height))
            continue;
        if (mode.Width == width && mode.Height == height)
            return true;
    }
    return false;
}

bool CDVNAppProfile::CheckMultiSampleType() const
{
    auto adapters = CreateDisplayAdapters();
    if (!adapters)
        return false;
    return adapters->CheckDeviceMultiSampleType(static_cast<uint32_t>(Adapter), Format, Window != 0,
                                                MultiSampleType);
}

// The outputs are set first, so each early return leaves 1280 x 720 in place.
void ChooseDefaultResolution(int32_t* width, int32_t* height)
{
    *width = 1280;
    *height = 720;
    auto adapters = CreateDisplayAdapters();
    if (!adapters)
        return;
    DisplayMode desktop;
    if (!adapters->GetAdapterDisplayMode(0, &desktop))
        return;

    bool haveBest = false;
    int64_t bestDw = 0, bestDh = 0;
    uint32_t bestW = 0, bestH = 0;
    const uint32_t count = adapters->GetAdapterModeCount(0, kDisplayFormatX8R8G8B8);
    for (uint32_t i = 0; i < count; ++i) {
        DisplayMode mode;
        if (!adapters->EnumAdapterModes(0, kDisplayFormatX8R8G8B8, i, &mode))
            continue;
        if (mode.RefreshRate != desktop.RefreshRate || !IsSupportedResolution(mode.Width, mode.Height))
            continue;
        if (mode.Width == 1280 && mode.Height == 720) {
            *width = 1280;
            *height = 720;
            return;
        }
        // The sizes are unsigned, so they are widened before subtracting; 1280 - 1920 then gives
        // -640 instead of wrapping.
        const int64_t dw = std::llabs(1280 - static_cast<int64_t>(mode.Width));
        const int64_t dh = std::llabs(720 - static_cast<int64_t>(mode.Height));
        // A smaller width difference wins outright and an equal one is settled by height. A larger
        // one can still win on the sum: after 1280 x 1024 (0 + 304), 1360 x 768 (80 + 48) takes
        // over. Each mode is compared with the current best alone, so the order of enumeration
        // matters.
        bool better = false;
        if (!haveBest)
            better = true;
        else if (dw < bestDw)
            better = true;
        else if (dw == bestDw)
            better = dh < bestDh;
        else
            better = dw + dh < bestDw + bestDh;
        if (better) {
            haveBest = true;
            bestDw = dw;
            bestDh = dh;
            bestW = mode.Width;
            bestH = mode.Height;
        }
    }
    if (haveBest) {
        *width = static_cast<int32_t>(bestW);
        *height = static_cast<int32_t>(bestH);
    }
}

int32_t DefaultMultiSampleType(bool windowed, int32_t format, int32_t adapter)
{
    auto adapters = CreateDisplayAdapters();
    if (!adapters)
        return 0;
    return adapters->CheckDeviceMultiSampleType(static_cast<uint32_t>(adapter), format, windowed, 2) ? 2 : 0;
}

void CDVNAppProfile::SetDefaults()
{
    Adapter = 0;
    Format = kDisplayFormatX8R8G8B8;
    ChooseDefaultResolution(&DeviceWidth, &DeviceHeight);
    Window = 1;
    Width = DeviceWidth;
    Height = DeviceHeight;
    MultiSampleType = DefaultMultiSampleType(true, kDisplayFormatX8R8G8B8, 0);
    PosX = 0;
    PosY = 0;
    TextureLevel = 1;
    Mipmap = 1;
    Simple = 1;
    Bgm = 73;
    Effect = 100;
    LocSoftware = 0;
}

void CDVNAppProfile::WriteKey(const char* section, const char* key, int value) const
{
    PlatWriteProfileString(section, key, std::to_string(value), Path);
}

// Any non-zero value is stored as "1", so a field still holding -1 is written as set.
void CDVNAppProfile::WriteFlag(const char* section, const char* key, int value) const
{
    PlatWriteProfileString(section, key, value != 0 ? "1" : "0", Path);
}

// The pair comes from the arguments; PosX and PosY in the record keep their values. The size and
// multisample writers below work the same way.
void CDVNAppProfile::WritePosition(int x, int y) const
{
    WriteKey(kSectionWindow, "POS_X", x);
    WriteKey(kSectionWindow, "POS_Y", y);
}

void CDVNAppProfile::WriteWindowSize(int width, int height) const
{
    WriteKey(kSectionWindow, "WIDTH", width);
    WriteKey(kSectionWindow, "HEIGHT", height);
}

void CDVNAppProfile::WriteDeviceSize(int width, int height) const
{
    WriteKey(kSectionWindow, "DEVICE_WIDTH", width);
    WriteKey(kSectionWindow, "DEVICE_HEIGHT", height);
}

void CDVNAppProfile::WriteMultiSampleType(int type) const
{
    WriteKey(kSectionWindow, "MULTISAMPLETYPE", type);
}

void CDVNAppProfile::WriteAdapter() const { WriteKey(kSectionWindow, "ADAPTER", Adapter); }
void CDVNAppProfile::WriteFormat() const { WriteKey(kSectionWindow, "FORMAT", Format); }
void CDVNAppProfile::WriteWindow() const { WriteFlag(kSectionWindow, "WINDOW", Window); }
void CDVNAppProfile::WriteTextureLevel() const { WriteFlag(kSectionTexture, "TEXTURE_LEVEL", TextureLevel); }
void CDVNAppProfile::WriteMipmap() const { WriteFlag(kSectionTexture, "MIPMAP", Mipmap); }
void CDVNAppProfile::WriteSimple() const { WriteFlag(kSectionRender, "SIMPLE", Simple); }
void CDVNAppProfile::WriteBgm() const { WriteKey(kSectionSound, "BGM", Bgm); }
void CDVNAppProfile::WriteEffect() const { WriteKey(kSectionSound, "EFFECT", Effect); }
void CDVNAppProfile::WriteLocSoftware() const { WriteFlag(kSectionSound, "LOCSOFTWARE", LocSoftware); }
