#include "pc/host/HostMachine.h"

namespace pc::host {

int THostMachine::OpenPorts() {
    const int error = System.OpenPorts();
    PortsOpen = error == 0;
    return error;
}

uint8_t THostMachine::InPort(uint16_t Port) {
    if (!PortsOpen || (Port != CmosIndexPort && Port != CmosDataPort)) return 0xFF;
    return System.InByte(Port);
}

void THostMachine::OutPort(uint16_t Port, uint8_t Value) {
    if (!PortsOpen || (Port != CmosIndexPort && Port != CmosDataPort)) return;
    System.OutByte(Port, Value);
}

void THostMachine::IoDelay(unsigned Instructions) {
    if (!PortsOpen) return;
    const unsigned writes = Instructions < MaxDelayWrites ? Instructions : MaxDelayWrites;
    for (unsigned i = 0; i < writes; ++i) System.OutByte(PostCodePort, 0);
}

void THostMachine::Interrupt(uint8_t Vector, TRegisters& Regs) {
    switch (Vector) {
    case BiosClockVector: BiosInterrupt(Regs); break;
    case DosVector: DosInterrupt(Regs); break;
    default: break; // no power driver, nothing else hooked: the registers come back as they went
    }
}

std::vector<TRefusal> THostMachine::TakeRefusals() {
    std::vector<TRefusal> taken;
    taken.swap(Refusals);
    return taken;
}

void THostMachine::Refused(const char* Clock, const char* Call, int Error) {
    Refusals.push_back(TRefusal{Clock, Call, Error});
}

} // namespace pc::host
