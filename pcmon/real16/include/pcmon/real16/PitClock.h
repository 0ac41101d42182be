#pragma once
// Real time counted by the program itself, without the clock chip or the BIOS count (a script
// sets both): channel 2 of the interval timer, the speaker's, runs free in mode 2 at 1193182 Hz
// with the speaker kept off, and every poll adds the counts since the last. A poll must come
// within 55 ms of the last to see every wrap; where the runner's own calls (DOS, the disk) may take longer,
// Catch up with the BIOS count, which then has not been set, adds the wraps it missed.

#include <stdint.h>

class TPitClock {
public:
    void Start();
    void Stop(); // the speaker's gate as it was
    uint64_t Ticks();
    // After a slow call of the runner's own (the BIOS count moved only by time).
    void CatchUp();
    // After anything that may have set the BIOS count.
    void ForgetBiosCount() { BiosCount = ReadBiosCount(); }

    static uint32_t ReadBiosCount();

private:
    uint16_t Read();

    uint64_t Count = 0;
    uint16_t Last = 0;
    uint32_t BiosCount = 0;
    uint8_t Port61 = 0;
};
