#pragma once
// pcmon.img's output: COM1 at 115200 8N1 (an 8250 or 16550, no interrupts) and the screen by
// INT 10h. COM1 is used where the BIOS lists it at 40:00h; a byte waits at most a few
// milliseconds for the transmitter, so a port that never empties does not stop the run.

#include <stddef.h>
#include <stdint.h>

class TPitClock;

class TBiosConsole {
public:
    void Start();
    // Each byte to both; Clock (if any) polled while the port is busy, so no timer wrap is missed.
    void Write(const char* Text, size_t Length, TPitClock* Clock = nullptr);
    void Write(const char* Text);
    // Until the last byte has left the shift register (line status bit 6), or about a second.
    void Drain();
    bool HasSerial() const { return Port != 0; }

private:
    void PutSerial(char C, TPitClock* Clock);
    uint16_t Port = 0;
};
