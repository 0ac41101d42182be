#pragma once
// pcmon's script on the Linux machine it runs on, in real time, through the host machine:
//   in / out / cmos  ports 70h and 71h only, any other port is an error naming the line; a write
//                    reaches only the clock registers 00h..0Dh and the century byte 32h (through
//                    port 71h: the register the script selected), the rest of the CMOS being the
//                    BIOS setup and its checksum;
//   int 1A, int 21   the same stand-ins as vantoro1-host (the RTC driver, the system clock in
//                    local time); int 2F comes back as it went, as with no driver hooked; any other
//                    vector is an error;
//   wait             CLOCK_BOOTTIME, which no clock setting moves; a wait until polls the ports;
//   boot             sets the chip through the ports (SET, the fields in the chip's own format,
//                    SET cleared), then the system clock to the same local moment;
//   irq, wait irq    errors: the kernel's RTC driver takes IRQ 8 and reads register C at each
//                    interrupt, and a program cannot see the line (the interrupt controllers'
//                    ports are not the CMOS pair);
//   power            an error: Linux loads no DOS power driver.
// Before the first line that may change a clock the keeper takes the real time down into the
// journal, with the chip's control and alarm registers; the program that owns the keeper puts them
// back at the end.

#include <functional>
#include <string>

#include "machine/linux/HostMachine.h"
#include "machine/linux/RealTimeKeeper.h"
#include "pcmon/run/ScriptRun.h"

namespace pcmon {

class TLinuxScriptPc : public TScriptPc {
public:
    using TSleep = std::function<void(int64_t Ns)>;
    // A wait sleeps at most this long at a time, so a termination request is seen soon.
    static constexpr int64_t SleepSliceNs = 20'000'000;

    // Stop tells whether a termination request came (checked between lines and during waits).
    TLinuxScriptPc(pc::host::THostOs& Os, pc::host::THostMachine& Machine, pc::host::TRealTimeKeeper& Keeper,
                   TSleep Sleep, std::function<bool()> Stop);

    pc::TMachine* Machine() override { return &HostMachine; }
    std::string Power(const TCommand& Command) override;
    std::string Boot(const TCommand& Command) override;
    std::string Admit(const TCommand& Command) override;
    int64_t NowNs() override { return pc::host::NsOf(System.Boottime()); }
    void Wait(int64_t Ns) override;
    void AfterInterrupt() override;
    bool Interrupted() override { return StopAsked(); }

private:
    // Empty once the real time is in the journal (taken at the first call), else why not.
    std::string MayChange();

    pc::host::THostOs& System;
    pc::host::THostMachine& HostMachine;
    pc::host::TRealTimeKeeper& Keeper;
    TSleep SleepFor;
    std::function<bool()> StopAsked;
};

} // namespace pcmon
