/*
 * Carries port accesses and interrupts from the caller to the host system. Only the two CMOS ports
 * get through InPort and OutPort, which follow the selected register and pass the data bytes to
 * Observe. Changes and refusals pile up until the caller takes them, which empties the list.
 */
#include "machine/linux/HostMachine.h"

namespace pc::host {

int THostMachine::OpenPorts() {
    const int error = System.OpenPorts();
    PortsOpen = error == 0;
    return error;
}

uint8_t THostMachine::InPort(uint16_t Port) {
    // Closed or foreign ports read as FFh, like a bus nobody drives.
    if (!PortsOpen || (Port != CmosIndexPort && Port != CmosDataPort)) return 0xFF;
    const uint8_t value = System.InByte(Port);
    if (Port == CmosDataPort) Observe(Selected, value, false);
    return value;
}

void THostMachine::OutPort(uint16_t Port, uint8_t Value) {
    if (!PortsOpen || (Port != CmosIndexPort && Port != CmosDataPort)) return;
    System.OutByte(Port, Value);
    // The index port also carries the NMI mask; without that bit, 8Ah selects register 0Ah.
    if (Port == CmosIndexPort) Selected = Value & uint8_t(~NmiMaskBit);
    else Observe(Selected, Value, true);
}

void THostMachine::Observe(uint8_t Register, uint8_t Value, bool Written) {
    if (Register != cmos::RegA && Register != cmos::RegB) return;
    TKnown& known = Register == cmos::RegA ? KnownA : KnownB;
    if (Register == cmos::RegA) Value &= uint8_t(~cmos::UIP);
    // A change is recorded only when a read differs from the value last seen or written here, so
    // this program's own writes raise none.
    if (!Written && known.Seen && known.Value != Value) Changes.push_back(TRegisterChange{Register, known.Value, Value});
    known = TKnown{true, Value};
}

THostMachine::TControlRegisters THostMachine::CheckControlRegisters() {
    TControlRegisters found;
    if (!PortsOpen) return found;
    const auto read = [this](uint8_t Register) {
        OutPort(CmosIndexPort, Register);
        return InPort(CmosDataPort);
    };
    found.A = read(cmos::RegA);
    found.B = read(cmos::RegB);
    // The value is dropped; the read leaves the index on register D rather than on A or B.
    read(cmos::RegD);
    return found;
}

std::vector<TRegisterChange> THostMachine::TakeRegisterChanges() {
    std::vector<TRegisterChange> taken;
    taken.swap(Changes);
    return taken;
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
