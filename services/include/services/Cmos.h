#pragma once
// Direct access to the CMOS clock chip's registers through ports 70h (index) and 71h (data).
// Every value read passes through pc::BcdToBin and every value written through pc::BinToBcd, status
// registers included: the chip is taken to be in BCD mode.

#include <cstdint>

#include "machine/seam/Machine.h"

namespace services {

// The update-in-progress wait gives up after this many looks at register A.
inline constexpr unsigned CmosUpdateTries = 0x4000;

// Reads the register selected last, by anyone; selects nothing and leaves the interrupt flag alone.
uint8_t ReadCmosData(pc::TMachine& M);

// Wait for UIP to clear, then read Reg with interrupts masked. If UIP never clears, the register
// is read all the same, with interrupts enabled.
uint8_t ReadCmosReg(pc::TMachine& M, uint8_t Reg);

// The same wait, then store pc::BinToBcd(Value) in Reg. Nothing is read back.
void WriteCmosReg(pc::TMachine& M, uint8_t Reg, uint8_t Value);

} // namespace services
