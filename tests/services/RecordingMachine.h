#pragma once
// A machine that logs every access the services make and answers from a script: a plain
// 128-byte CMOS behind ports 70h/71h (with UIP forced on for a number of register-A reads) and a
// queue of software-interrupt replies.

#include <array>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <string>
#include <vector>

#include "machine/seam/Machine.h"

class TRecordingMachine : public pc::TMachine {
public:
    enum class TKind { In, Out, Cli, Sti, Delay, Int };

    struct TEntry {
        TKind Kind;
        uint16_t Port = 0;
        uint8_t Value = 0;       // byte read or written
        unsigned Instructions = 0;
        uint8_t Vector = 0;
        pc::TRegisters In, Out;
        bool InterruptsOn = true;  // the flag at the moment of the access
    };

    // Script.
    std::array<uint8_t, 128> Cmos{};
    unsigned UipReads = 0;       // register-A reads that still see UIP set
    bool UipForever = false;
    // Each interrupt takes the next reply as its registers out; with none left they come back as they went in.
    std::deque<pc::TRegisters> Replies;

    // What happened.
    std::vector<TEntry> Log;
    uint8_t Index = 0;
    bool InterruptsOn = true;

    uint8_t InPort(uint16_t port) override {
        uint8_t v = 0xFF;
        if (port == pc::CmosDataPort) {
            v = Cmos[Index & 0x7F];
            if ((Index & 0x7F) == pc::cmos::RegA && (UipForever || UipReads > 0)) {
                v |= pc::cmos::UIP;
                if (UipReads > 0) --UipReads;
            }
        }
        Log.push_back({TKind::In, port, v, 0, 0, {}, {}, InterruptsOn});
        return v;
    }

    void OutPort(uint16_t port, uint8_t value) override {
        if (port == pc::CmosIndexPort) Index = value;
        if (port == pc::CmosDataPort) Cmos[Index & 0x7F] = value;
        Log.push_back({TKind::Out, port, value, 0, 0, {}, {}, InterruptsOn});
    }

    void DisableInterrupts() override {
        InterruptsOn = false;
        Log.push_back({TKind::Cli, 0, 0, 0, 0, {}, {}, InterruptsOn});
    }

    void EnableInterrupts() override {
        InterruptsOn = true;
        Log.push_back({TKind::Sti, 0, 0, 0, 0, {}, {}, InterruptsOn});
    }

    void IoDelay(unsigned instructions) override {
        Log.push_back({TKind::Delay, 0, 0, instructions, 0, {}, {}, InterruptsOn});
    }

    void Interrupt(uint8_t vector, pc::TRegisters& regs) override {
        const pc::TRegisters in = regs;
        if (!Replies.empty()) {
            regs = Replies.front();
            Replies.pop_front();
        }
        Log.push_back({TKind::Int, 0, 0, 0, vector, in, regs, InterruptsOn});
    }

    // One line per entry, e.g. "out 70 0A", "in 71 26", "delay 3", "cli",
    // "int 1A AX=0200 BX=0000 CX=0000 DX=0000 CF=0" (the registers that went in).
    static std::string Text(const TEntry& e) {
        char buf[80];
        switch (e.Kind) {
        case TKind::In: std::snprintf(buf, sizeof buf, "in %02X %02X", e.Port, e.Value); break;
        case TKind::Out: std::snprintf(buf, sizeof buf, "out %02X %02X", e.Port, e.Value); break;
        case TKind::Cli: return "cli";
        case TKind::Sti: return "sti";
        case TKind::Delay: std::snprintf(buf, sizeof buf, "delay %u", e.Instructions); break;
        case TKind::Int:
            std::snprintf(buf, sizeof buf, "int %02X %s", e.Vector, Regs(e.In).c_str());
            break;
        }
        return buf;
    }

    static std::string Regs(const pc::TRegisters& r) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "AX=%04X BX=%04X CX=%04X DX=%04X CF=%d", r.AX, r.BX, r.CX, r.DX, r.CF ? 1 : 0);
        return buf;
    }

    std::vector<std::string> Trace() const {
        std::vector<std::string> out;
        for (const TEntry& e : Log) out.push_back(Text(e));
        return out;
    }

    std::vector<TEntry> Interrupts() const {
        std::vector<TEntry> out;
        for (const TEntry& e : Log)
            if (e.Kind == TKind::Int) out.push_back(e);
        return out;
    }

    static pc::TRegisters Reg(uint16_t ax, uint16_t bx, uint16_t cx, uint16_t dx, bool cf = false) {
        pc::TRegisters r;
        r.AX = ax;
        r.BX = bx;
        r.CX = cx;
        r.DX = dx;
        r.CF = cf;
        return r;
    }
};
