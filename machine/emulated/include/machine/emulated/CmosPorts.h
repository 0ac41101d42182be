#pragma once
// The clock chip as the PC wires it: ports 70h (index, write-only) and 71h (data). Bit 7 of a
// byte written to 70h is the NMI mask, kept by the chipset; the other seven select the chip's
// register until the next write.

#include <cstdint>

#include "machine/emulated/Pinned.h"
#include "machine/emulated/PortBus.h"
#include "machine/emulated/Rtc146818.h"

namespace pc {

class TCmosPorts : public TPortDevice, TPinned {
public:
    explicit TCmosPorts(TRtc146818& Chip) : Rtc(Chip) {}

    // Attaches itself to 70h and 71h.
    void AttachTo(TPortBus& Bus);

    uint8_t ReadPort(uint16_t Port, int64_t NowNs) override;
    void WritePort(uint16_t Port, uint8_t Value, int64_t NowNs) override;
    bool NmiMasked() const { return NmiMask; }

private:
    TRtc146818& Rtc;
    bool NmiMask = false;
};

} // namespace pc
