/*
 * Connects the clock chip to the port bus: a write to the index port selects the register that the
 * data port then reads or writes.
 */
#include "machine/emulated/CmosPorts.h"

namespace pc {

void TCmosPorts::AttachTo(TPortBus& Bus) {
    Bus.Attach(CmosIndexPort, *this);
    Bus.Attach(CmosDataPort, *this);
}

uint8_t TCmosPorts::ReadPort(uint16_t Port, int64_t NowNs) {
    // The index port cannot be read back.
    return Port == CmosDataPort ? Rtc.ReadData(NowNs) : TPortBus::FloatingValue;
}

void TCmosPorts::WritePort(uint16_t Port, uint8_t Value, int64_t NowNs) {
    if (Port == CmosIndexPort) {
        NmiMask = (Value & NmiMaskBit) != 0;
        Rtc.Select(Value);
    } else if (Port == CmosDataPort) {
        Rtc.WriteData(NowNs, Value);
    }
}

} // namespace pc
