#pragma once
#include <cstdint>

// One row of the sound table: a sound id the program asks for, its kind and
// the music track it plays.
struct SoundTableRow {
    uint32_t SoundId;
    uint32_t Kind; // kSoundKindMusic for music
    uint16_t Track;
};

constexpr uint32_t kSoundKindMusic = 0;

// The music rows come first: sound id n plays track n, n = 0 to 21. No other
// kind of sound exists.
constexpr int kSoundTableSize = 22;
extern const SoundTableRow g_SoundTable[kSoundTableSize];

// The file of each music track, under the folder format kBgmTrackFolder.
struct BgmTrackFile {
    uint16_t TrackId;
    const char* FileName;
};

constexpr int kBgmTrackCount = 22;
extern const BgmTrackFile g_BgmTrackFiles[kBgmTrackCount];

// Track files are relative to the working directory.
constexpr const char* kBgmTrackFolder = "data\\sou\\%s";
