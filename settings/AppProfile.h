#pragma once
#include <cstdint>
#include <string>

// Problem flags of CDVNAppProfile::Read: which keys of Dovrin.ini were not
// accepted.
enum AppProfileProblem : uint32_t {
    kProfileBadAdapter = 0x01,
    kProfileBadFormatOrSize = 0x02,
    kProfileBadWindow = 0x04,
    kProfileBadMultiSample = 0x08,
    kProfileBadTextureLevel = 0x10,
    kProfileBadMipmap = 0x20,
    kProfileBadSimple = 0x40,
    kProfileBadLocSoftware = 0x80,
};

// The settings record: the settings file Dovrin.ini in the current directory
// and its sixteen values. Both programs share it; the benchmark reads it once
// at start and writes back only the window placement.
class CDVNAppProfile {
public:
    // Takes the current directory: the file stays where it was found for the
    // life of the record.
    CDVNAppProfile();
    CDVNAppProfile(const CDVNAppProfile&) = delete;
    CDVNAppProfile& operator=(const CDVNAppProfile&) = delete;
    virtual ~CDVNAppProfile() = default;

    // Reads and checks every key. Returns true when every key was accepted;
    // otherwise false, with the problem flags stored through `problems` when
    // it is given.
    bool Read(uint32_t* problems = nullptr);

    // True when windowed with a usable size, or when the full-screen device
    // size is a supported display mode of the adapter and format at the
    // desktop refresh rate.
    bool CheckDisplayMode() const;
    // True when the adapter supports the multisample type for the format.
    bool CheckMultiSampleType() const;

    // Fills every value with its default, in memory only.
    void SetDefaults();

    // Per-key writers; each writes the file at once.
    void WritePosition(int x, int y) const;
    void WriteWindowSize(int width, int height) const;
    void WriteDeviceSize(int width, int height) const;
    void WriteMultiSampleType(int type) const;
    // Writes the key of a record field with its text form ("%d", or "1"/"0"
    // for flags).
    void WriteAdapter() const;
    void WriteFormat() const;
    void WriteWindow() const;
    void WriteTextureLevel() const;
    void WriteMipmap() const;
    void WriteSimple() const;
    void WriteBgm() const;
    void WriteEffect() const;
    void WriteLocSoftware() const;

    const std::string& GetPath() const { return Path; }

    std::string Path;
    int32_t Adapter = 0;
    int32_t Format = 0;
    int32_t DeviceWidth = 0;
    int32_t DeviceHeight = 0;
    int32_t Window = 0;
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t MultiSampleType = 0;
    int32_t PosX = 0;
    int32_t PosY = 0;
    int32_t TextureLevel = 0;
    int32_t Mipmap = 0;
    int32_t Simple = 0;
    int32_t Bgm = 0;
    int32_t Effect = 0;
    int32_t LocSoftware = 0;

protected:
    void WriteKey(const char* section, const char* key, int value) const;
    void WriteFlag(const char* section, const char* key, int value) const;
};

// The benchmark's one record, built on first use.
CDVNAppProfile& GetAppProfile();

// True for a size of at least 1024 x 720 whose aspect is at most 16:9 (the
// single-precision value of 16/9).
bool IsSupportedResolution(uint32_t width, uint32_t height);

// The default device size: the desktop-rate mode of adapter 0 closest to
// 1280 x 720, or 1280 x 720 itself.
void ChooseDefaultResolution(int32_t* width, int32_t* height);

// 2 when the adapter supports two samples for the format, else 0.
int32_t DefaultMultiSampleType(bool windowed, int32_t format, int32_t adapter);
