#pragma once
// The register-level seam between the clock services and a PC.
// Everything in services/ reaches the machine through this interface only.

#include <cstdint>

#include "machine/seam/PcConstants.h"

namespace pc {

// The general registers of a software-interrupt call, with their 8-bit halves.
struct TRegisters {
    uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
    bool CF = false;

    static constexpr uint8_t Hi(uint16_t Reg) { return uint8_t(Reg >> 8); }
    static constexpr uint8_t Lo(uint16_t Reg) { return uint8_t(Reg); }
    static constexpr uint16_t Pack(uint8_t High, uint8_t Low) { return uint16_t(High << 8 | Low); }

    uint8_t AH() const { return Hi(AX); }
    uint8_t AL() const { return Lo(AX); }
    uint8_t BH() const { return Hi(BX); }
    uint8_t BL() const { return Lo(BX); }
    uint8_t CH() const { return Hi(CX); }
    uint8_t CL() const { return Lo(CX); }
    uint8_t DH() const { return Hi(DX); }
    uint8_t DL() const { return Lo(DX); }

    void SetAH(uint8_t Value) { AX = Pack(Value, AL()); }
    void SetAL(uint8_t Value) { AX = Pack(AH(), Value); }
    void SetBH(uint8_t Value) { BX = Pack(Value, BL()); }
    void SetBL(uint8_t Value) { BX = Pack(BH(), Value); }
    void SetCH(uint8_t Value) { CX = Pack(Value, CL()); }
    void SetCL(uint8_t Value) { CX = Pack(CH(), Value); }
    void SetDH(uint8_t Value) { DX = Pack(Value, DL()); }
    void SetDL(uint8_t Value) { DX = Pack(DH(), Value); }
};

class TMachine {
public:
    virtual ~TMachine() = default;

    virtual uint8_t InPort(uint16_t Port) = 0;
    virtual void OutPort(uint16_t Port, uint8_t Value) = 0;
    // The processor's maskable-interrupt flag (CLI / STI).
    virtual void DisableInterrupts() = 0;
    virtual void EnableInterrupts() = 0;
    // A short pause of the given number of no-op instruction times.
    virtual void IoDelay(unsigned Instructions) = 0;
    // A software interrupt: the registers go in and come back as the handler leaves them.
    virtual void Interrupt(uint8_t Vector, TRegisters& Regs) = 0;
};

} // namespace pc
