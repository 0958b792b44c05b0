#pragma once
// What one back end context has given the driver of one constant register
// file, and what a draw must send of it.
//
// The driver sees a file as one block bound at one place; a program reads
// registers 0 to n - 1 of it (n: GfxShader::ConstantRegisters). A block once
// sent is never written again (a draw already given it may not have run
// yet): a draw whose program reads a register written since then gets a new
// block of the program's n registers, copied from the device's registers;
// a draw that reads none of them draws with the block it has.
#include <cstdint>

class GfxConstantUpload {
public:
    // Registers [begin, end) were written since the previous draw.
    void NoteWritten(uint32_t begin, uint32_t end)
    {
        if (begin >= end)
            return;
        m_PendingBegin = m_PendingBegin < begin ? m_PendingBegin : begin;
        m_PendingEnd = m_PendingEnd > end ? m_PendingEnd : end;
    }
    // The block is gone (its storage was replaced, or written registers went
    // past this context): the next draw sends a new one.
    void Invalidate() { m_BlockRegisters = 0; }
    // How many registers a draw whose program reads `needed` must send:
    // 0 when the bound block serves it.
    uint32_t RegistersToSend(uint32_t needed) const
    {
        if (needed == 0)
            return 0;
        if (m_BlockRegisters < needed)
            return needed;
        return m_PendingBegin < needed && m_PendingBegin < m_PendingEnd ? needed : 0;
    }
    // A block of `registers` registers was sent and bound.
    void Sent(uint32_t registers)
    {
        m_BlockRegisters = registers;
        m_PendingBegin = ~0u;
        m_PendingEnd = 0;
    }
    uint32_t BlockRegisters() const { return m_BlockRegisters; }

private:
    uint32_t m_BlockRegisters = 0; // registers of the bound block; 0: none
    uint32_t m_PendingBegin = ~0u, m_PendingEnd = 0;
};
