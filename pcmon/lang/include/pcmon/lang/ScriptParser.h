#pragma once
// One line of a pcmon script, parsed: the language every runner shares (the emulated PC on the host,
// PCMON.COM on DOS). It builds freestanding for a 16-bit target too, so it allocates nothing, throws
// nothing and needs nothing beyond <stddef.h> and <stdint.h>; no 64-bit division either.
//
// Commands (case does not matter, '#' starts a comment, hex numbers have no suffix):
//   power none | power NN            before boot: the driver absent, or loaded in state NN
//   boot YYYY-MM-DD HH:MM:SS         power on (years 1900 to 2099)
//   wait N UNIT | wait NUNIT         UNIT s, ms, us or ns; at most MaxWaitNs
//   wait until cmos RR & MM = VV within N UNIT
//   wait irq within N UNIT           poll until the condition holds, at most MaxWithinNs
//   irq                              IRQ 8 as 00 or 01, without touching the chip
//   out PP VV | in PP                a port byte
//   cmos RR | cmos RR VV             out 70 RR, then in 71 or out 71 VV
//   int VV [AX=hhhh] [BX=hhhh] [CX=hhhh] [DX=hhhh]

#include <stddef.h>
#include <stdint.h>

namespace pcmon {

enum class TOp : uint8_t { None, Power, Boot, Wait, WaitUntilCmos, WaitIrq, Irq, Out, In, CmosRead, CmosWrite, Int };

struct TDateTime {
    int16_t Year;
    uint8_t Month, Day, Hour, Minute, Second;
};

struct TCommand {
    TOp Op = TOp::None; // None: a blank or comment line
    bool DriverLoaded = true;
    uint8_t DriverState = 0;
    TDateTime Boot{};
    int64_t WaitNs = 0; // a wait's length, or the limit of a wait until
    uint16_t Port = 0;  // the port, or the CMOS register for cmos and wait until
    uint8_t Value = 0;
    uint8_t Mask = 0; // wait until: (register & Mask) == Value
    uint8_t Vector = 0;
    uint16_t AX = 0, BX = 0, CX = 0, DX = 0;
};

// Ten years of 365.25 days.
inline constexpr int64_t MaxWaitNs = int64_t(315'576'000) * 1'000'000'000;
// A wait until polls at bus speed, so its limit is short.
inline constexpr int64_t MaxWithinNs = int64_t(60) * 1'000'000'000;
// The longest script line taken; a longer one is a bad line.
inline constexpr size_t MaxLineLength = 4096;

// The messages a runner gives for what the parser does not see.
inline constexpr const char* ErrorTooLong = "longer than 4096 characters";
// A real PC's runner does not pick the power driver.
inline constexpr const char* ErrorPowerOnRealPc = "power: a real PC's power driver is whatever is loaded";
// A real PC's runner does not call what would end it before it gives the clocks back.
inline constexpr const char* ErrorEndsProgram = "int: that call ends the program";

// Parses Length bytes at Line (no end of line). Returns null when the line is good, else why not,
// a text with static lifetime; Out is then a None command.
const char* ParseLine(const char* Line, size_t Length, TCommand& Out);

} // namespace pcmon
