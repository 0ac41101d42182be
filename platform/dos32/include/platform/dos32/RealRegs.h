#pragma once
// The register record a real-mode interrupt is called with and answers in. The gate's assembly
// reads and writes it by these offsets.

#define REAL_REGS_EAX 0
#define REAL_REGS_EBX 4
#define REAL_REGS_ECX 8
#define REAL_REGS_EDX 12
#define REAL_REGS_ESI 16
#define REAL_REGS_EDI 20
#define REAL_REGS_EBP 24
#define REAL_REGS_FLAGS 28
#define REAL_REGS_DS 30
#define REAL_REGS_ES 32
#define REAL_REGS_FS 34
#define REAL_REGS_GS 36
#define REAL_REGS_SIZE 40

#ifndef __ASSEMBLER__
#include <stddef.h>
#include <stdint.h>

#include "platform/dos32/Machine386.h"

namespace dos32 {

// In: every field (segments as real-mode segment values; the flags in are ignored, the
// interrupt is entered as INT n enters it). Out: the registers and flags the handler left.
struct TRealRegs {
    uint32_t Eax = 0, Ebx = 0, Ecx = 0, Edx = 0, Esi = 0, Edi = 0, Ebp = 0;
    uint16_t Flags = 0, Ds = 0, Es = 0, Fs = 0, Gs = 0;
    uint16_t Unused = 0;

    bool Carry() const { return Flags & DOS32_FLAG_CARRY; }
    bool Zero() const { return Flags & DOS32_FLAG_ZERO; }
    uint16_t Ax() const { return uint16_t(Eax); }
    uint8_t Al() const { return uint8_t(Eax); }
    uint8_t Ah() const { return uint8_t(Eax >> 8); }
};

static_assert(offsetof(TRealRegs, Ebp) == REAL_REGS_EBP && offsetof(TRealRegs, Flags) == REAL_REGS_FLAGS &&
              offsetof(TRealRegs, Ds) == REAL_REGS_DS && offsetof(TRealRegs, Gs) == REAL_REGS_GS &&
              sizeof(TRealRegs) == REAL_REGS_SIZE);

} // namespace dos32
#endif
