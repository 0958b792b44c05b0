// The four music files under "data\sou\": short pieces of our own, written as
// RIFF wave files in the format the music streams play (PCM, 44,100 Hz,
// stereo, 16 bits). Each is four chords on a grid of sixteenth notes; every
// note ends inside the piece, so the piece starts and ends in silence and
// loops without a click.
//
// The synthesis uses only the basic floating-point operations (the sine is
// our own polynomial), so the files have the same bytes on every machine.
#include "DataGenStep.h"

#include "Common/StdFile.h"
#include "platform/PlatPath.h"

#include <numbers>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;

// sin(2 pi t), t in turns.
double SineTurns(double t)
{
    t -= std::floor(t);
    if (t >= 0.5)
        t -= 1.0;
    if (t > 0.25)
        t = 0.5 - t;
    else if (t < -0.25)
        t = -0.5 - t;
    const double x = 2.0 * std::numbers::pi * t;
    const double x2 = x * x;
    return x * (1.0 - x2 / 6.0 *
                          (1.0 - x2 / 20.0 *
                                     (1.0 - x2 / 42.0 *
                                                (1.0 - x2 / 72.0 * (1.0 - x2 / 110.0 * (1.0 - x2 / 156.0))))));
}

// Equal temperament from A4 = 440 Hz, note 69.
double NoteHz(int note)
{
    static const double kSemitone[12] = {1.0,
                                         1.0594630943592953,
                                         1.122462048309373,
                                         1.189207115002721,
                                         1.2599210498948732,
                                         1.3348398541700344,
                                         1.4142135623730951,
                                         1.4983070768766815,
                                         1.5874010519681994,
                                         1.681792830507429,
                                         1.7817974362806785,
                                         1.8877486253633868};
    int n = note - 69;
    int octave = 0;
    while (n < 0) {
        n += 12;
        --octave;
    }
    octave += n / 12;
    double hz = 440.0 * kSemitone[n % 12];
    for (; octave > 0; --octave)
        hz *= 2.0;
    for (; octave < 0; ++octave)
        hz /= 2.0;
    return hz;
}

struct Voice {
    double Ratios[3];  // partial frequencies relative to the note
    double Amps[3];    // partial levels
    double Attack;     // seconds
    double Decay;      // seconds for the level above the sustain to fall to 1/e
    double Sustain;    // level the decay tends to
    double Release;    // seconds of linear fall at the note's end
    double Left;       // pan
    double Right;
};

enum VoiceId { kBell, kPad, kBass, kPluck };

const Voice kVoices[] = {
    {{1.0, 2.0, 3.0}, {0.55, 0.2, 0.07}, 0.004, 0.28, 0.0, 0.03, 0.62, 0.38},  // bell
    {{1.0, 1.003, 2.0}, {0.16, 0.16, 0.05}, 0.15, 1.0, 0.8, 0.2, 0.45, 0.55},  // pad
    {{1.0, 2.0, 3.0}, {0.6, 0.18, 0.06}, 0.01, 0.35, 0.55, 0.05, 0.5, 0.5},    // bass
    {{1.0, 3.0, 5.0}, {0.45, 0.16, 0.05}, 0.003, 0.18, 0.05, 0.03, 0.38, 0.62}, // pluck
};

struct Note {
    int Step;  // start on the sixteenth-note grid
    int Steps; // length
    int Pitch; // note number
    int Voice;
    double Level;
};

struct Piece {
    const char* File;
    int FramesPerStep;
    int Steps;
    std::vector<Note> Notes;
};

void RenderNote(const Note& note, int framesPerStep, int totalFrames, std::vector<double>& mix)
{
    const Voice& v = kVoices[note.Voice];
    const int start = note.Step * framesPerStep;
    const int end = std::min(totalFrames, (note.Step + note.Steps) * framesPerStep);
    const double hz = NoteHz(note.Pitch);
    double step[3];
    double phase[3] = {0.0, 0.0, 0.0};
    for (int p = 0; p < 3; ++p)
        step[p] = hz * v.Ratios[p] / kRate;
    const double attackFrames = v.Attack * kRate;
    const double releaseFrames = v.Release * kRate;
    const double decayPerFrame = 1.0 - 1.0 / (v.Decay * kRate);
    double above = 1.0 - v.Sustain; // the decaying part of the level
    for (int f = start; f < end; ++f) {
        const double t = f - start;
        double level = v.Sustain + above;
        if (t < attackFrames)
            level *= t / attackFrames;
        const double left = end - f;
        if (left < releaseFrames)
            level *= left / releaseFrames;
        above *= decayPerFrame;
        double sample = 0.0;
        for (int p = 0; p < 3; ++p) {
            sample += v.Amps[p] * SineTurns(phase[p]);
            phase[p] += step[p];
            if (phase[p] >= 1.0)
                phase[p] -= 1.0;
        }
        sample *= level * note.Level;
        mix[static_cast<size_t>(f) * 2] += sample * v.Left;
        mix[static_cast<size_t>(f) * 2 + 1] += sample * v.Right;
    }
}

std::vector<uint8_t> RenderWave(const Piece& piece)
{
    const int frames = piece.Steps * piece.FramesPerStep;
    std::vector<double> mix(static_cast<size_t>(frames) * 2, 0.0);
    for (const Note& note : piece.Notes)
        RenderNote(note, piece.FramesPerStep, frames, mix);

    double peak = 0.0;
    for (double s : mix)
        peak = std::max(peak, std::fabs(s));
    const double scale = peak > 0.0 ? 0.7 * 32767.0 / peak : 0.0;

    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 4;
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto put32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    auto put16 = [&](uint16_t v) {
        out.push_back(static_cast<uint8_t>(v & 0xFF));
        out.push_back(static_cast<uint8_t>(v >> 8));
    };
    // Byte by byte: a range insert after the reserve draws a wrong
    // -Wstringop-overflow warning from GCC 12 in optimised builds.
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<uint8_t>(t[i]));
    };
    tag("RIFF");
    put32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    put32(16);
    put16(1);      // PCM
    put16(2);      // channels
    put32(kRate);  // samples per second
    put32(176400); // bytes per second
    put16(4);      // block alignment
    put16(16);     // bits per sample
    tag("data");
    put32(dataBytes);
    for (double s : mix) {
        const double v = std::floor(s * scale + 0.5);
        put16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(v, -32768.0, 32767.0))));
    }
    return out;
}

// Four chords of two beats each (eight sixteenths), with a pattern per voice.
struct Chord {
    int Root;
    bool Minor;
};

int ChordTone(const Chord& c, int degree)
{
    static const int kMajor[] = {0, 4, 7};
    static const int kMinor[] = {0, 3, 7};
    const int* tones = c.Minor ? kMinor : kMajor;
    return c.Root + 12 * (degree / 3) + tones[degree % 3];
}

Piece MakePiece(const char* file, int bpm, const Chord (&chords)[4], int style)
{
    Piece piece;
    piece.File = file;
    piece.FramesPerStep = kRate * 60 / (bpm * 4);
    piece.Steps = 32;
    for (int c = 0; c < 4; ++c) {
        const Chord& chord = chords[c];
        const int base = c * 8;
        switch (style) {
        case 0: // title: calm eighth-note arpeggio over a pad
            for (int i = 0; i < 4; ++i) {
                static const int kUp[] = {0, 1, 2, 3};
                piece.Notes.push_back({base + 2 * i, 3, ChordTone(chord, kUp[i]) + 12, kBell, 0.9});
            }
            piece.Notes.push_back({base, 8, ChordTone(chord, 0), kPad, 1.0});
            piece.Notes.push_back({base, 8, ChordTone(chord, 1), kPad, 1.0});
            piece.Notes.push_back({base, 8, ChordTone(chord, 2), kPad, 1.0});
            piece.Notes.push_back({base, 4, chord.Root - 12, kBass, 0.9});
            piece.Notes.push_back({base + 4, 4, chord.Root - 12, kBass, 0.7});
            break;
        case 1: // daytime: plucked up-and-down figure, syncopated bass
            for (int i = 0; i < 8; ++i) {
                static const int kFigure[] = {0, 2, 4, 2, 3, 2, 1, 2};
                piece.Notes.push_back({base + i, 1, ChordTone(chord, kFigure[i]) + 12, kPluck, i % 2 ? 0.6 : 0.9});
            }
            piece.Notes.push_back({base, 3, chord.Root - 12, kBass, 0.9});
            piece.Notes.push_back({base + 3, 3, chord.Root - 12, kBass, 0.7});
            piece.Notes.push_back({base + 6, 2, ChordTone(chord, 2) - 12, kBass, 0.7});
            break;
        case 2: // opening: pulsing bass, sixteenth bells, pad
            for (int i = 0; i < 8; ++i) {
                static const int kRun[] = {0, 1, 2, 3, 4, 3, 2, 1};
                piece.Notes.push_back({base + i, 2, ChordTone(chord, kRun[i]) + 12, kBell, 0.55});
            }
            for (int i = 0; i < 4; ++i)
                piece.Notes.push_back({base + 2 * i, 2, chord.Root - 12 + (i == 3 ? 12 : 0), kBass, 0.85});
            piece.Notes.push_back({base, 8, ChordTone(chord, 1), kPad, 1.0});
            piece.Notes.push_back({base, 8, ChordTone(chord, 2), kPad, 1.0});
            break;
        default: // scenes: slow pad, a bell on each beat, held bass
            piece.Notes.push_back({base, 8, ChordTone(chord, 0), kPad, 1.0});
            piece.Notes.push_back({base, 8, ChordTone(chord, 1), kPad, 1.0});
            piece.Notes.push_back({base, 8, ChordTone(chord, 2), kPad, 1.0});
            piece.Notes.push_back({base, 4, ChordTone(chord, 2) + 12, kBell, 0.7});
            piece.Notes.push_back({base + 4, 4, ChordTone(chord, 4) + 12, kBell, 0.6});
            piece.Notes.push_back({base, 8, chord.Root - 12, kBass, 0.8});
            break;
        }
    }
    return piece;
}

bool WriteFile(const std::string& name, const std::vector<uint8_t>& bytes)
{
    try {
        StdFile file;
        file.Open(name.c_str(), "wb");
        if (file.Write(bytes.data(), 1, bytes.size()) != bytes.size()) {
            std::fprintf(stderr, "datagen: cannot write %s\n", name.c_str());
            return false;
        }
        file.Close();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "datagen: %s\n", e.what());
        return false;
    }
    return true;
}

bool GenerateMusic()
{
    if (!PlatMakeDirectories("data\\sou")) {
        std::fprintf(stderr, "datagen: cannot make data\\sou\n");
        return false;
    }
    const Chord title[4] = {{60, false}, {57, true}, {53, false}, {55, false}};   // C Am F G
    const Chord daytime[4] = {{53, false}, {58, false}, {60, false}, {53, false}}; // F Bb C F
    const Chord opening[4] = {{62, false}, {59, true}, {55, false}, {57, false}};  // D Bm G A
    const Chord scenes[4] = {{57, true}, {53, false}, {60, false}, {52, false}};   // Am F C E
    const Piece pieces[] = {
        MakePiece("t1.bin", 100, title, 0),
        MakePiece("d1.bin", 126, daytime, 1),
        MakePiece("o1.bin", 140, opening, 2),
        MakePiece("s1.bin", 84, scenes, 3),
    };
    for (const Piece& piece : pieces) {
        if (!WriteFile(std::string("data\\sou\\") + piece.File, RenderWave(piece)))
            return false;
    }
    return true;
}

} // namespace

DOVRIN_DATAGEN_STEP(900, "music", GenerateMusic);
