#pragma once
// The register-level seam between the clock services and a PC.
// Everything in services/ reaches the machine through this interface only.

#include <cstdint>

#include "pc/PcConstants.h"

namespace pc {

// The general registers of a software-interrupt call, with their 8-bit halves.
struct TRegisters {
    uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
    bool CF = false;

    static constexpr uint8_t Hi(uint16_t r) { return uint8_t(r >> 8); }
    static constexpr uint8_t Lo(uint16_t r) { return uint8_t(r); }
    static constexpr uint16_t Pack(uint8_t hi, uint8_t lo) { return uint16_t(hi << 8 | lo); }

    uint8_t AH() const { return Hi(AX); }
    uint8_t AL() const { return Lo(AX); }
    uint8_t BH() const { return Hi(BX); }
    uint8_t BL() const { return Lo(BX); }
    uint8_t CH() const { return Hi(CX); }
    uint8_t CL() const { return Lo(CX); }
    uint8_t DH() const { return Hi(DX); }
    uint8_t DL() const { return Lo(DX); }

    void SetAH(uint8_t v) { AX = Pack(v, AL()); }
    void SetAL(uint8_t v) { AX = Pack(AH(), v); }
    void SetBH(uint8_t v) { BX = Pack(v, BL()); }
    void SetBL(uint8_t v) { BX = Pack(BH(), v); }
    void SetCH(uint8_t v) { CX = Pack(v, CL()); }
    void SetCL(uint8_t v) { CX = Pack(CH(), v); }
    void SetDH(uint8_t v) { DX = Pack(v, DL()); }
    void SetDL(uint8_t v) { DX = Pack(DH(), v); }
};

class TMachine {
public:
    virtual ~TMachine() = default;

    virtual uint8_t InPort(uint16_t port) = 0;
    virtual void OutPort(uint16_t port, uint8_t value) = 0;
    // The processor's maskable-interrupt flag (CLI / STI).
    virtual void DisableInterrupts() = 0;
    virtual void EnableInterrupts() = 0;
    // A short pause of the given number of no-op instruction times.
    virtual void IoDelay(unsigned instructions) = 0;
    // A software interrupt: the registers go in and come back as the handler leaves them.
    virtual void Interrupt(uint8_t vector, TRegisters& regs) = 0;
};

} // namespace pc
