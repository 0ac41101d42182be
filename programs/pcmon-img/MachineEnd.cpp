/*
 * Finds out which machine this is and ends the run in the way that machine understands. Probe
 * gathers facts by reading alone, Identify turns them into a TMachine and Describe prints both.
 * EndMachine writes to an emulator's port only for the machine it is handed, so its argument has
 * to come from Identify.
 */
#include "MachineEnd.h"

#include "BiosConsole.h"
#include "pcmon/real16/Runtime16.h"

namespace {

constexpr uint16_t DebugPortE9 = 0xE9;        // Bochs's port E9h hack reads back E9h
constexpr uint16_t QemuDebugExitPort = 0x501; // isa-debug-exit's default iobase
constexpr uint16_t BochsShutdownPort = 0x8900;
constexpr uint32_t RomStart = 0xF0000, RomEnd = 0x100000;

bool MatchAt(uint32_t Address, const char* Text) {
    for (; *Text; ++Text, ++Address)
        if (rt16::PeekByte(Address) != uint8_t(*Text)) return false;
    return true;
}

bool Find(uint32_t From, uint32_t To, const char* Text) {
    // To is exclusive, and a match may end exactly there.
    for (uint32_t a = From; a + rt16::Length(Text) <= To; ++a)
        if (MatchAt(a, Text)) return true;
    return false;
}

uint32_t PeekLong(uint32_t Address) {
    uint32_t v = 0;
    // Goes from the highest byte down, so the bytes 78 56 34 12 give 12345678h.
    for (int i = 3; i >= 0; --i) v = v << 8 | rt16::PeekByte(Address + uint32_t(i));
    return v;
}

[[noreturn]] void Halt() {
    // With interrupts masked hlt stays halted; the loop catches a wake-up that cli does not mask,
    // such as an NMI.
    for (;;) asm volatile("cli\n\thlt");
}

} // namespace

TProbes Probe() {
    TProbes p;
    p.PortE9 = rt16::In(DebugPortE9);
    // The SMBIOS entry point lies on a 16-byte boundary, hence the step.
    for (uint32_t a = RomStart; a < RomEnd; a += 16) {
        if (!MatchAt(a, "_SM_")) continue;
        p.SmbiosTable = PeekLong(a + 0x18);
        const uint32_t length = uint32_t(rt16::PeekByte(a + 0x16) | rt16::PeekByte(a + 0x17) << 8);
        // A table beyond the first megabyte is not searched: its address is kept for Describe, and
        // the name flags stay false.
        if (p.SmbiosTable != 0 && p.SmbiosTable + length <= RomEnd) {
            p.SmbiosReachable = true;
            p.SmbiosQemu = Find(p.SmbiosTable, p.SmbiosTable + length, "QEMU");
            p.SmbiosBochs = Find(p.SmbiosTable, p.SmbiosTable + length, "Bochs");
        }
        break;
    }
    p.RomBochs = Find(RomStart, RomEnd, "The Bochs Project");
    p.RomSeaBios = Find(RomStart, RomEnd, "SeaBIOS");
    return p;
}

TMachine Identify(const TProbes& P) {
    if (P.SmbiosQemu && !P.RomBochs) return TMachine::Qemu;
    // Port E9h alone is not enough: the ROM or the table must name Bochs too, and a SeaBIOS ROM
    // rules it out.
    if (P.PortE9 == 0xE9 && (P.RomBochs || P.SmbiosBochs) && !P.RomSeaBios) return TMachine::Bochs;
    return TMachine::Other;
}

void Describe(const TProbes& P, TMachine M, TBiosConsole& Console) {
    char text[160] = "pcmon.img: port E9h ";
    size_t n = rt16::Length(text);
    n += rt16::FormatHex(text + n, P.PortE9, 2);
    // Appends without a NUL; n carries the length that Write needs.
    auto add = [&](const char* S) {
        while (*S) text[n++] = *S++;
    };
    if (!P.SmbiosTable) add(", no SMBIOS");
    else {
        add(", SMBIOS at ");
        n += rt16::FormatHex(text + n, P.SmbiosTable, 8);
        add(!P.SmbiosReachable ? " (above 1 MB)" : P.SmbiosQemu ? " QEMU" : P.SmbiosBochs ? " Bochs" : "");
    }
    add(P.RomBochs ? ", ROM Bochs BIOS" : "");
    add(P.RomSeaBios ? ", ROM SeaBIOS" : "");
    add(M == TMachine::Qemu ? ": QEMU\r\n" : M == TMachine::Bochs ? ": Bochs\r\n" : ": not an emulator it knows\r\n");
    Console.Write(text, n);
}

void EndMachine(TMachine M, uint8_t Status, TBiosConsole& Console) {
    // The output has to be out first, as the steps below may end the machine at once.
    Console.Drain();
    if (M == TMachine::Qemu) {
        rt16::Out(QemuDebugExitPort, Status);
    } else if (M == TMachine::Bochs) {
        for (const char* s = "Shutdown"; *s; ++s) rt16::Out(BochsShutdownPort, uint8_t(*s));
    } else {
        // APM: installed, connected in real mode, version 1.2, then all devices off.
        rt16::TRegs r = rt16::Interrupt(0x15, 0x5300, 0x0000);
        if (!r.CF && r.BX == 0x504D) { // "PM"
            rt16::Interrupt(0x15, 0x5301, 0x0000);
            rt16::Interrupt(0x15, 0x530E, 0x0000, 0x0102);
            rt16::Interrupt(0x15, 0x5307, 0x0001, 0x0003);
        }
    }
    // Reached only if the machine is still running after the attempt above.
    Console.Write("pcmon.img: done; the PC may be switched off\r\n");
    Console.Drain();
    Halt();
}
