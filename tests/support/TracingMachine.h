#pragma once
// Passes everything on to a real machine and keeps a log of the calls that matter to the window:
// software interrupts (vector and AH, or AX for the multiplex) and CMOS register selections.

#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "machine/seam/Machine.h"

class TTracingMachine : public pc::TMachine {
public:
    explicit TTracingMachine(pc::TMachine& inner) : Inner(inner) {}

    uint8_t InPort(uint16_t port) override {
        uint8_t v = Inner.InPort(port);
        // A data read with no selection of its own just before it: the disturbance check.
        if (Logging && port == pc::CmosDataPort && !SelectedSinceRead) Log.push_back("in71");
        SelectedSinceRead = false;
        return v;
    }
    void OutPort(uint16_t port, uint8_t value) override {
        Inner.OutPort(port, value);
        if (port == pc::CmosIndexPort) {
            SelectedSinceRead = true;
            // The update-in-progress polling of register A is left out: it repeats at will.
            if (Logging && value != pc::cmos::RegA) Log.push_back(Hex("cmos", value));
        }
        if (Logging && port == pc::CmosDataPort) Log.push_back(Hex("write71", value));
    }
    void DisableInterrupts() override { Inner.DisableInterrupts(); }
    void EnableInterrupts() override { Inner.EnableInterrupts(); }
    void IoDelay(unsigned n) override { Inner.IoDelay(n); }
    void Interrupt(uint8_t vector, pc::TRegisters& regs) override {
        if (FailInterrupts) throw std::runtime_error("the machine failed");
        if (Logging) {
            if (vector == pc::MultiplexVector) Log.push_back(Hex("int2F.", regs.AX, 4) + (regs.AH() == 0x54 && regs.AL() == 1 ? Hex(".", regs.BX, 4) : ""));
            else Log.push_back(Hex(vector == pc::DosVector ? "int21." : "int1A.", regs.AH()));
        }
        Inner.Interrupt(vector, regs);
    }

    static std::string Hex(const char* prefix, unsigned v, int digits = 2) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%s%0*X", prefix, digits, v);
        return buf;
    }

    bool Logging = true;
    bool FailInterrupts = false;  // every software interrupt throws, as a broken machine might
    std::vector<std::string> Log;

private:
    pc::TMachine& Inner;
    bool SelectedSinceRead = false;
};
