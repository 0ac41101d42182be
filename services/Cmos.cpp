#include "services/Cmos.h"

#include "machine/seam/PcArithmetic.h"

namespace services {

namespace {

constexpr unsigned ShortDelay = 3;
constexpr unsigned DataOnlyDelay = 5;

// Called with interrupts disabled. On success they stay disabled, so nothing can move the index
// between the check and the access; after the last failed try they are enabled.
void WaitForUpdateEnd(pc::TMachine& M) {
    for (unsigned attempt = 0; attempt < CmosUpdateTries; ++attempt) {
        M.IoDelay(ShortDelay);
        M.DisableInterrupts();
        M.OutPort(pc::CmosIndexPort, pc::cmos::RegA);
        M.IoDelay(ShortDelay);
        if ((M.InPort(pc::CmosDataPort) & pc::cmos::UIP) == 0) return;
        M.EnableInterrupts();
    }
}

} // namespace

uint8_t ReadCmosData(pc::TMachine& M) {
    M.IoDelay(DataOnlyDelay);
    return pc::BcdToBin(M.InPort(pc::CmosDataPort));
}

uint8_t ReadCmosReg(pc::TMachine& M, uint8_t Reg) {
    M.DisableInterrupts();
    WaitForUpdateEnd(M);
    M.OutPort(pc::CmosIndexPort, Reg);
    M.IoDelay(ShortDelay);
    const uint8_t b = M.InPort(pc::CmosDataPort);
    M.IoDelay(ShortDelay);
    M.EnableInterrupts();
    return pc::BcdToBin(b);
}

void WriteCmosReg(pc::TMachine& M, uint8_t Reg, uint8_t Value) {
    const uint8_t b = pc::BinToBcd(Value);
    M.DisableInterrupts();
    WaitForUpdateEnd(M);
    M.OutPort(pc::CmosIndexPort, Reg);
    M.IoDelay(ShortDelay);
    M.OutPort(pc::CmosDataPort, b);
    M.IoDelay(ShortDelay);
    M.EnableInterrupts();
}

} // namespace services
