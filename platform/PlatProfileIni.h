#pragma once
#include <string>
#include <string_view>

// Private-profile (INI) files with the semantics the settings code was written
// against:
//  - section and key names match without regard to ASCII case; the first
//    matching section and the first matching key in it win;
//  - "key = value" lines are trimmed on both sides; a value in matching quotes
//    loses them; lines without '=' and comment lines (';') hold no value;
//  - reading an integer: a missing key, missing section, missing file or an
//    empty value gives the caller's default; otherwise leading blanks, a sign,
//    an optional 0x/0o/0b prefix and the leading digits are taken (wrapping in
//    32 bits), and text that does not start with a number gives 0;
//  - writing a key replaces its line in place and keeps every other line,
//    appends the key to its section when missing, and creates the section and
//    the file when missing. The file is replaced as a whole, so a failed write
//    leaves the previous file.

int PlatGetProfileInt(std::string_view section, std::string_view key, int defaultValue,
                      std::string_view path);

// The value text, or `defaultValue` when the key cannot be found.
std::string PlatGetProfileString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue, std::string_view path);

// True when the file was written.
bool PlatWriteProfileString(std::string_view section, std::string_view key, std::string_view value,
                            std::string_view path);
