#include "pcmon/real16/PitClock.h"

#include "machine/seam/PcConstants.h"
#include "pcmon/real16/Runtime16.h"

namespace {
constexpr uint16_t Channel2Port = 0x42, ModePort = 0x43, SpeakerPort = 0x61;
constexpr uint8_t Channel2Mode2 = 0xB4; // channel 2, low then high byte, mode 2, binary
constexpr uint8_t LatchChannel2 = 0x80;
constexpr uint8_t Gate2 = 0x01, SpeakerData = 0x02;
} // namespace

void TPitClock::Start() {
    Port61 = rt16::In(SpeakerPort);
    rt16::Out(SpeakerPort, uint8_t((Port61 | Gate2) & ~SpeakerData));
    rt16::Out(ModePort, Channel2Mode2);
    rt16::Out(Channel2Port, 0); // 65536
    rt16::Out(Channel2Port, 0);
    Last = Read();
    BiosCount = ReadBiosCount();
}

void TPitClock::Stop() {
    rt16::Out(SpeakerPort, uint8_t((rt16::In(SpeakerPort) & ~(Gate2 | SpeakerData)) | (Port61 & (Gate2 | SpeakerData))));
}

uint16_t TPitClock::Read() {
    rt16::DisableInterrupts(); // the latch and its two bytes in one go
    rt16::Out(ModePort, LatchChannel2);
    const uint8_t low = rt16::In(Channel2Port);
    const uint8_t high = rt16::In(Channel2Port);
    rt16::EnableInterrupts();
    return uint16_t(high << 8 | low);
}

uint64_t TPitClock::Ticks() {
    const uint16_t now = Read();
    Count += uint16_t(Last - now); // it counts down
    Last = now;
    return Count;
}

void TPitClock::CatchUp() {
    const uint64_t before = Count;
    Ticks();
    const uint32_t bios = ReadBiosCount();
    const uint32_t passed = bios - BiosCount;
    BiosCount = bios;
    if (passed < 2 || passed > pc::bios::TicksPerDay) return; // none missed, or midnight
    const uint64_t atLeast = uint64_t(passed - 1) * pc::bios::TimerDivisor;
    while (Count - before < atLeast) Count += pc::bios::TimerDivisor;
}

uint32_t TPitClock::ReadBiosCount() {
    uint32_t v;
    asm volatile("pushw %%fs\n\tmovw $0x40, %%ax\n\tmovw %%ax, %%fs\n\tmovl %%fs:0x6C, %0\n\tpopw %%fs"
                 : "=r"(v) : : "ax", "memory");
    return v;
}
