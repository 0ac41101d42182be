#pragma once
// IRQ 8 masked at the slave controller while a script runs, so that the BIOS's handler does not
// take the chip's interrupt and read register C first: the request register then follows the
// line, and the flags stay for the script, as on the emulated PC. A BIOS call may need the
// interrupt (INT 15h 86h waits on it), so an `int` runs with the mask as it was.

#include "machine/seam/PcConstants.h"
#include "pcmon/real16/Runtime16.h"

class TIrq8Mask {
public:
    void Hold() {
        const uint8_t mask = rt16::In(pc::pic::SlaveMaskPort);
        WasOpen = !(mask & pc::pic::Irq8Bit);
        rt16::Out(pc::pic::SlaveMaskPort, uint8_t(mask | pc::pic::Irq8Bit));
    }
    void Release() {
        if (!WasOpen) return;
        WasOpen = false;
        rt16::Out(pc::pic::SlaveMaskPort, uint8_t(rt16::In(pc::pic::SlaveMaskPort) & ~pc::pic::Irq8Bit));
    }

private:
    bool WasOpen = false;
};
