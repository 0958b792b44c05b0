#pragma once
#include "app/StartupPictures.h"

#include <cstdint>
#include <string>
#include <vector>

// The resources of the benchmark program, built into it.
constexpr uint32_t kIdrMainFrame = 128;     // icon (and the frame's menu, which it removes at once)
constexpr uint32_t kIddAboutBox = 100;      // the About box
constexpr uint32_t kIdpOleInitFailed = 100; // string
constexpr uint32_t kIdbSplash = 130;        // the splash picture
constexpr uint32_t kIdbSplashSpinner = 131; // the splash spinner, its blue channel the coverage
constexpr uint32_t kIdsAppTitle = 57344;    // the application title, also the single-instance lock's name

// A string resource (UTF-8); empty when there is none of that number.
std::string LoadResourceString(uint32_t id);
// A bitmap resource as a packed 24-bit picture (see MakePackedDib24); empty
// when there is none of that number.
std::vector<uint8_t> LoadBitmapResource(uint32_t id);
// An icon resource; an empty picture when there is none of that number.
StartupPicture LoadIconResource(uint32_t id);

// The About box's caption and text.
std::string AboutBoxCaption();
std::string AboutBoxText();
