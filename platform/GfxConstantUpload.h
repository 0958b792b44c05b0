#pragma once
// What one program has been given of one constant register file, and what a
// draw with it must send.
//
// A program keeps the constants it was given (the driver holds them with
// the program), so a draw sends only the registers the program reads that
// changed since the program's last draw: each run of such registers goes as
// one upload. The device stamps every register with the draw it changed
// before (GfxState::VertexConstantStamps and PixelConstantStamps); a program
// that never drew is sent all it reads.
#include <cstdint>

class GfxConstantUpload {
public:
    // For a draw with serial `draw` by a program reading registers
    // [0, registers) of a file whose stamps are `stamps`, and whose registers
    // written since the previous draw lie in [dirtyBegin, dirtyEnd) (none
    // when begin >= end): calls send(begin, end) for each run of registers
    // to send, in order, and notes the program as given everything up to
    // this draw. A program that drew the previous draw lacks only registers
    // written since, so only that range is looked at; any other looks at
    // all it reads.
    template <typename Send>
    void Sync(const uint64_t* stamps, uint32_t registers, uint64_t draw, uint32_t dirtyBegin, uint32_t dirtyEnd,
              Send&& send)
    {
        if (registers == 0)
            return;
        if (!m_Given) {
            send(0u, registers);
        } else {
            uint32_t r = 0, last = registers;
            if (m_GivenAt + 1 == draw) {
                r = dirtyBegin;
                last = dirtyEnd < registers ? dirtyEnd : registers;
            }
            while (r < last) {
                if (stamps[r] <= m_GivenAt) {
                    ++r;
                    continue;
                }
                const uint32_t begin = r;
                while (r < last && stamps[r] > m_GivenAt)
                    ++r;
                send(begin, r);
            }
        }
        m_Given = true;
        m_GivenAt = draw;
    }

private:
    bool m_Given = false;
    uint64_t m_GivenAt = 0; // the draw the program was last given its registers for
};
