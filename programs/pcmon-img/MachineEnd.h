#pragma once
// How pcmon.img ends: on QEMU through its isa-debug-exit port, on Bochs through its shutdown port,
// elsewhere by APM's power off, else a halt with a line saying so. Which machine it is, is found
// by reading only (the BIOS's tables and ROM, a port read), so that no emulator's port is ever
// written on a machine that is not that emulator.

#include <stdint.h>

class TBiosConsole;

enum class TMachine : uint8_t { Qemu, Bochs, Other };

struct TProbes {
    uint8_t PortE9 = 0;           // what port E9h reads
    uint32_t SmbiosTable = 0;     // the SMBIOS entry point's table address (0: no entry point)
    bool SmbiosReachable = false; // the table lies below 1 MB
    bool SmbiosQemu = false, SmbiosBochs = false; // the table's strings name them
    bool RomBochs = false;        // "The Bochs Project" in the BIOS's ROM (F0000h-FFFFFh)
    bool RomSeaBios = false;      // "SeaBIOS" there
};

TProbes Probe();
TMachine Identify(const TProbes& P);

// One line of the probes and the machine, for the output.
void Describe(const TProbes& P, TMachine M, TBiosConsole& Console);

// Never returns. Status: the worst of the cases' statuses; QEMU exits with it (as 2*status+1).
[[noreturn]] void EndMachine(TMachine M, uint8_t Status, TBiosConsole& Console);
