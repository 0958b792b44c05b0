#pragma once
#include <cstdint>
#include <string>

// Builds the bytes of small RIFF wave files for the reader's and the
// streams' tests.
struct WaveFixture {
    std::string Riff = "RIFF";
    std::string Form = "WAVE";
    uint16_t Tag = 1;
    uint16_t Channels = 2;
    uint32_t Rate = 44100;
    uint16_t Bits = 16;
    uint32_t FormatSize = 16;   // bytes of the format chunk as written
    std::string FormatTail;     // bytes after the 16 format bytes (extra size and extra bytes)
    std::string Before;         // whole chunks placed before the format chunk
    bool WithData = true;
    std::string Data;

    std::string Bytes() const
    {
        std::string fmt;
        Put16(fmt, Tag);
        Put16(fmt, Channels);
        Put32(fmt, Rate);
        const uint16_t align = static_cast<uint16_t>(Channels * Bits / 8);
        Put32(fmt, Rate * align);
        Put16(fmt, align);
        Put16(fmt, Bits);
        fmt += FormatTail;
        fmt.resize(FormatSize, '\0');

        std::string body = Form + Before + Chunk("fmt ", fmt);
        if (WithData)
            body += Chunk("data", Data);
        std::string out = Riff;
        Put32(out, static_cast<uint32_t>(body.size()));
        return out + body;
    }

    static std::string Chunk(const std::string& id, const std::string& data)
    {
        std::string out = id;
        Put32(out, static_cast<uint32_t>(data.size()));
        out += data;
        if (data.size() & 1)
            out += '\0';
        return out;
    }
    static void Put16(std::string& s, uint16_t v)
    {
        s += static_cast<char>(v & 0xFF);
        s += static_cast<char>(v >> 8);
    }
    static void Put32(std::string& s, uint32_t v)
    {
        for (int i = 0; i < 4; ++i)
            s += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
};

// `bytes` bytes of sample data that never repeat within 65,521 bytes and
// contain no zero byte, so copies, repeats and silence are told apart.
inline std::string PatternData(size_t bytes, unsigned seed = 1)
{
    std::string out(bytes, '\0');
    for (size_t i = 0; i < bytes; ++i)
        out[i] = static_cast<char>(1 + (i * 7 + seed * 13 + i / 251) % 255);
    return out;
}
