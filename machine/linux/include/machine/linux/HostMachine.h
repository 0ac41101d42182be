#pragma once
// The PC the program runs on, behind the same seam as the emulated one: the clock chip's ports
// through ioperm, the BIOS clock services through the kernel's RTC driver, DOS's clock through the
// system clock in local time, and no power driver.
//
// A Linux program cannot mask interrupts: DisableInterrupts and EnableInterrupts do nothing, so the
// kernel's own RTC driver may select another register between an index write and the data access.
// IoDelay writes the post-code port once per unit asked for.
//
// A set that the system refuses (RTC_SET_TIME, clock_settime) comes back as the PC would report
// it (CF, or AL = FFh) and is kept, with its errno, until TakeRefusals.

#include <cstdint>
#include <string>
#include <vector>

#include "machine/linux/ClockMath.h"
#include "machine/linux/HostOs.h"
#include "machine/seam/Machine.h"

namespace pc::host {

// The clocks as a refusal names them.
inline constexpr const char* ChipClockName = "the clock chip";
inline constexpr const char* SystemClockName = "the system clock";

// A control register (A or B) that read otherwise than the program last saw or wrote it.
struct TRegisterChange {
    uint8_t Register = 0;
    uint8_t Before = 0, After = 0;
};

struct TRefusal {
    std::string Clock;   // which clock, as the user knows it
    std::string Call;    // the call that was refused
    int Error = 0;       // its errno
};

class THostMachine : public TMachine {
public:
    // At most this many post-code writes per IoDelay.
    static constexpr unsigned MaxDelayWrites = 64;

    explicit THostMachine(THostOs& Os) : System(Os) {}

    // Asks for the ports; 0 or the errno. Until it succeeds every port reads FFh.
    int OpenPorts();

    uint8_t InPort(uint16_t Port) override;
    void OutPort(uint16_t Port, uint8_t Value) override;
    void DisableInterrupts() override {}
    void EnableInterrupts() override {}
    void IoDelay(unsigned Instructions) override;
    void Interrupt(uint8_t Vector, TRegisters& Regs) override;

    std::vector<TRefusal> TakeRefusals();

    // The register the program last selected through the index port (without the NMI bit), or
    // NoneSelected before it selected any.
    static constexpr uint8_t NoneSelected = 0xFF;
    uint8_t SelectedRegister() const { return Selected; }

    // Reads registers A and B through the ports (register D is selected again afterwards, as the
    // refresh leaves it). Every read of them, here or by the program, that differs from what it
    // last saw or wrote is kept until TakeRegisterChanges; nothing is written back.
    struct TControlRegisters {
        uint8_t A = 0, B = 0;
    };
    TControlRegisters CheckControlRegisters();
    std::vector<TRegisterChange> TakeRegisterChanges();

private:
    void BiosInterrupt(TRegisters& Regs);
    void ReadCount(TRegisters& Regs);
    void SetCount(TRegisters& Regs);
    void ReadRtcTime(TRegisters& Regs);
    void SetRtcTime(TRegisters& Regs);
    void ReadRtcDate(TRegisters& Regs);
    void SetRtcDate(TRegisters& Regs);
    // Reads the chip through the driver, lets Change alter the fields, writes it back; CF on refusal.
    template <typename F> void ChangeRtc(TRegisters& Regs, F Change);

    void DosInterrupt(TRegisters& Regs);
    void GetDosDate(TRegisters& Regs);
    void SetDosDate(TRegisters& Regs);
    void GetDosTime(TRegisters& Regs);
    void SetDosTime(TRegisters& Regs);
    // Sets the system clock; AL = 00h, or FFh with the refusal kept.
    void SetSystemClock(TRegisters& Regs, const timespec& Time);

    void Refused(const char* Clock, const char* Call, int Error);

    // Register A's update-in-progress bit moves by itself and is not compared.
    void Observe(uint8_t Register, uint8_t Value, bool Written);

    THostOs& System;
    bool PortsOpen = false;
    uint8_t Selected = NoneSelected;
    struct TKnown {
        bool Seen = false;
        uint8_t Value = 0;
    } KnownA, KnownB;
    std::vector<TRegisterChange> Changes;
    TMidnightCounter Midnights;
    std::vector<TRefusal> Refusals;
};

} // namespace pc::host
