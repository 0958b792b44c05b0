#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes a picture given as bytes B, G, R, A (top row first, `pitch` bytes a
// row) to a PNG file of 8-bit RGB. False when the file cannot be written.
bool GfxWritePng(const std::string& path, const uint8_t* bgra, uint32_t width, uint32_t height, uint32_t pitch);

// Reads a PNG file written by GfxWritePng (8-bit RGB or RGBA, not
// interlaced) back as bytes B, G, R, A. False for anything else.
bool GfxReadPng(const std::string& path, std::vector<uint8_t>* bgra, uint32_t* width, uint32_t* height);
