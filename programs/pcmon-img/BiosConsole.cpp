/*
 * Sends text byte by byte to the first serial port the BIOS lists and to the screen, by polling
 * alone. Start must run first: it finds and programs the port, and a port of 0 leaves only the
 * screen. A caller's clock is ticked during the waits and after each character.
 */
#include "BiosConsole.h"

#include "pcmon/real16/PitClock.h"
#include "pcmon/real16/Runtime16.h"

namespace {
// The 8250's registers from its base port.
constexpr uint16_t Data = 0, InterruptEnable = 1, FifoControl = 2, LineControl = 3, ModemControl = 4, LineStatus = 5;
constexpr uint8_t DivisorLatch = 0x80, EightN1 = 0x03, FifoOnAndClear = 0x07, DtrRts = 0x03;
constexpr uint8_t TransmitterReady = 0x20, TransmitterEmpty = 0x40;
constexpr uint16_t Divisor115200 = 1;
constexpr uint32_t Com1Address = 0x400; // the BIOS data area's list of serial ports
constexpr uint32_t SpinLimit = 200'000;  // port reads; each takes about a microsecond on a bus
} // namespace

void TBiosConsole::Start() {
    Port = uint16_t(rt16::PeekByte(Com1Address) | rt16::PeekByte(Com1Address + 1) << 8);
    if (Port == 0) return;
    rt16::Out(uint16_t(Port + InterruptEnable), 0);
    // With the divisor latch bit set, offsets 0 and 1 hold the divisor's low and high bytes
    // instead of data and interrupt enable. Writing 8N1 clears the bit, so it must follow them, or
    // text would change the speed.
    rt16::Out(uint16_t(Port + LineControl), DivisorLatch);
    rt16::Out(uint16_t(Port + Data), uint8_t(Divisor115200));
    rt16::Out(uint16_t(Port + InterruptEnable), uint8_t(Divisor115200 >> 8));
    rt16::Out(uint16_t(Port + LineControl), EightN1);
    rt16::Out(uint16_t(Port + FifoControl), FifoOnAndClear);
    rt16::Out(uint16_t(Port + ModemControl), DtrRts);
}

// Needs a port other than 0, which Write checks. When the wait runs out the byte is sent anyway,
// so it may be lost but the run goes on.
void TBiosConsole::PutSerial(char C, TPitClock* Clock) {
    for (uint32_t i = 0; i < SpinLimit; ++i) {
        if (rt16::In(uint16_t(Port + LineStatus)) & TransmitterReady) break;
        if (Clock) Clock->Ticks();
    }
    rt16::Out(uint16_t(Port + Data), uint8_t(C));
}

void TBiosConsole::Write(const char* Text, size_t Length, TPitClock* Clock) {
    for (size_t i = 0; i < Length; ++i) {
        if (Port) PutSerial(Text[i], Clock);
        rt16::Interrupt(0x10, uint16_t(0x0E00 | uint8_t(Text[i])), 0x0007);
        if (Clock) Clock->Ticks();
    }
}

void TBiosConsole::Write(const char* Text) { Write(Text, rt16::Length(Text)); }

void TBiosConsole::Drain() {
    if (!Port) return;
    for (uint32_t i = 0; i < 5 * SpinLimit; ++i)
        if (rt16::In(uint16_t(Port + LineStatus)) & TransmitterEmpty) return;
}
