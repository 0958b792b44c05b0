#pragma once
#include <vector>

// Every key of Dovrin.ini with its section, in the order the settings program
// writes them.
struct SettingsKey {
    const char* Section;
    const char* Name;
};

inline const std::vector<SettingsKey> kSettingsKeys = {
    {"WINDOW", "ADAPTER"},       {"WINDOW", "FORMAT"},          {"WINDOW", "DEVICE_WIDTH"},
    {"WINDOW", "DEVICE_HEIGHT"}, {"WINDOW", "WINDOW"},          {"WINDOW", "WIDTH"},
    {"WINDOW", "HEIGHT"},        {"WINDOW", "MULTISAMPLETYPE"}, {"WINDOW", "POS_X"},
    {"WINDOW", "POS_Y"},         {"TEXTURE", "TEXTURE_LEVEL"},  {"TEXTURE", "MIPMAP"},
    {"RENDER", "SIMPLE"},        {"SOUND", "BGM"},              {"SOUND", "EFFECT"},
    {"SOUND", "LOCSOFTWARE"},
};
