// The runs that need the machine around the program: keys and an NMI sent by the host's runner
// (through QEMU's monitor, asked for on standard output), and a drive with no disk in it.
#include <stdint.h>

#include <string>

#include "Checks.h"
#include "Console.h"
#include "Pit.h"

namespace check {
namespace {

// Waits until `done` holds or the BIOS's count says `seconds` have passed, polling the console
// through DOS as a program waiting for a key does (DOS's status call sees a Ctrl+C there).
template <typename TDone> bool WaitFor(TDone done, unsigned seconds) {
    uint32_t start = BiosTicks();
    while (!done()) {
        if ((BiosTicks() - start + TicksPerDay) % TicksPerDay > seconds * 182 / 10)
            return false;
        if (Call(0x21, 0x0B00).Al() == 0xFF) // a character waiting: taken, without a Ctrl+C check
            Call(0x21, 0x0600, 0, 0, 0xFF);
        dos32::Idle();
    }
    return true;
}

// Every key waiting in the BIOS's buffer, read as a framework reads keys (a Ctrl+C left there
// would reach the shell after the program).
void DrainKeys() {
    while (!Call(0x16, 0x1100).Zero())
        Call(0x16, 0x1000);
}

} // namespace

// Ctrl+Break and Ctrl+C while the program waits in DOS: each reaches the platform's handler,
// neither ends the program.
int RunKeys() {
    AskHost("sendkey ctrl-pause");
    bool broke = WaitFor([] { return dos32::BreakCounts().Break > 0; }, 60);
    DrainKeys();
    AskHost("sendkey ctrl-c");
    bool ctrlC = WaitFor([] { return dos32::BreakCounts().CtrlC > 0; }, 60);
    DrainKeys();
    dos32::TBreakCounts counts = dos32::BreakCounts();
    PrintLine("Ctrl+Break taken " + std::to_string(counts.Break) + " times, Ctrl+C " + std::to_string(counts.CtrlC) +
              " times, and the program goes on");
    PrintLine(std::string(broke && ctrlC ? "ok" : "FAIL") + " keys");
    return broke && ctrlC ? 0 : 1;
}

// A file created on a drive with no disk: DOS's critical error reaches the platform's handler,
// which fails the call; the program gets the error and goes on.
int RunCriticalError() {
    const dos32::TTransferBuffer& buffer = dos32::TransferBuffer();
    const char name[] = "B:\\D32CRIT.TMP";
    for (size_t i = 0; i < sizeof name; ++i)
        buffer.Data[i] = uint8_t(name[i]);
    dos32::TRealRegs regs;
    regs.Eax = 0x3C00;
    regs.Ds = buffer.Segment;
    dos32::Interrupt(0x21, regs);
    dos32::TBreakCounts counts = dos32::BreakCounts();
    PrintLine("create on B: gave " + std::string(regs.Carry() ? "error " + std::to_string(regs.Ax()) : "no error") +
              " after " + std::to_string(counts.CriticalError) + " critical errors");
    bool ok = regs.Carry() && counts.CriticalError > 0;
    PrintLine(std::string(ok ? "ok" : "FAIL") + " critical error");
    return ok ? 0 : 1;
}

namespace {
// A real-mode INT 2 handler that counts: inc word [cs:counter]; iret.
struct [[gnu::packed]] TNmiCounter {
    uint8_t Code[6] = {0x2E, 0xFF, 0x06, 0, 0, 0xCF};
    uint16_t Count = 0;
};
alignas(16) TNmiCounter Counter;
} // namespace

// An NMI while the program works in protected mode: passed on to real mode's INT 2.
int RunNmi() {
    uint32_t linear = dos32::PointerToLinear(&Counter);
    uint16_t segment = uint16_t(linear >> 4), offset = uint16_t(linear & 15);
    uint16_t countAt = uint16_t(offset + __builtin_offsetof(TNmiCounter, Count));
    Counter.Code[3] = uint8_t(countAt);
    Counter.Code[4] = uint8_t(countAt >> 8);
    dos32::TRealRegs old = Call(0x21, 0x3502);
    dos32::TRealRegs set;
    set.Eax = 0x2502;
    set.Edx = offset;
    set.Ds = segment;
    dos32::Interrupt(0x21, set);

    AskHost("nmi");
    TPit pit;
    pit.Start();
    uint32_t start = BiosTicks();
    while (dos32::NmisReflected() == 0 && (BiosTicks() - start + TicksPerDay) % TicksPerDay < 60 * 182 / 10) {
        uint64_t until = pit.Sample() + 40 * TPit::Hz / 1000; // 40 ms in protected mode
        while (pit.Sample() < until) {
        }
        Call(0x11, 0); // the equipment word: a call that does nothing
    }
    set.Eax = 0x2502;
    set.Edx = old.Ebx & 0xFFFF;
    set.Ds = old.Es;
    dos32::Interrupt(0x21, set);
    uint16_t reflected = dos32::NmisReflected(), handled = Counter.Count;
    PrintLine("NMIs in protected mode " + std::to_string(reflected) + ", at real mode's INT 2 " + std::to_string(handled));
    bool ok = reflected > 0 && handled >= reflected;
    PrintLine(std::string(ok ? "ok" : "FAIL") + " nmi");
    return ok ? 0 : 1;
}

// The gate's cost: calls of an interrupt that does nothing, timed by the timer chip, less the
// cost of reading the chip.
int RunBench(unsigned calls) {
    TPit pit;
    if (!pit.Start()) {
        PrintLine("bench: channel 0 in mode " + std::to_string(pit.Mode()));
        return 1;
    }
    uint64_t from = pit.Sample();
    for (unsigned i = 0; i < calls; ++i)
        pit.Sample();
    uint64_t sampling = pit.Sample() - from;
    from = pit.Sample();
    for (unsigned i = 0; i < calls; ++i) {
        Call(0x11, 0);
        pit.Sample();
    }
    uint64_t gate = pit.Sample() - from;
    uint64_t tenthsOfMicroseconds = (gate - sampling) * 10000000 / TPit::Hz / calls;
    PrintLine("bench gate: " + Tenths(tenthsOfMicroseconds) + " us a call (" + std::to_string(calls) + " calls)");
    return 0;
}

} // namespace check
