#include "pcmon/real16/ScriptRunner.h"

#include "machine/seam/PcConstants.h"

using namespace pc;

// Bit 0 of the slave controller's request register, read through OCW3.
bool TScriptRunner::ReadIrq8() {
    rt16::DisableInterrupts();
    rt16::Out(pic::SlaveCommandPort, pic::Ocw3ReadIrr);
    const uint8_t irr = rt16::In(pic::SlaveCommandPort);
    rt16::EnableInterrupts();
    return (irr & pic::Irq8Bit) != 0;
}

void TScriptRunner::PollEvery(uint64_t Now) {
    if (Now - LastPoll < bios::TimerDivisor) return;
    LastPoll = Now;
    Poll();
    if (BreakRequested()) Broken = true;
}

void TScriptRunner::PrintByte(uint8_t Value) {
    char text[4];
    rt16::FormatHex(text, Value, 2);
    text[2] = '\r';
    text[3] = '\n';
    Put(text, 4);
}

void TScriptRunner::PrintWaited(uint64_t Ticks, bool Met) {
    if (!Met) {
        PutText("timeout\r\n");
        return;
    }
    char text[32];
    size_t n = rt16::FormatDecimal(text, MicrosecondsIn(Ticks));
    Put(text, n);
    PutText(" us\r\n");
}

void TScriptRunner::PrintRegisters(const rt16::TRegs* Regs) {
    char text[40];
    char* p = text;
    const uint16_t values[4] = {Regs ? Regs->AX : uint16_t(0), Regs ? Regs->BX : uint16_t(0),
                                Regs ? Regs->CX : uint16_t(0), Regs ? Regs->DX : uint16_t(0)};
    static constexpr char Names[4][4] = {"AX=", "BX=", "CX=", "DX="};
    for (int i = 0; i < 4; ++i) {
        for (int k = 0; k < 3; ++k) *p++ = Names[i][k];
        if (Regs) p += rt16::FormatHex(p, values[i], 4);
        else
            for (int k = 0; k < 4; ++k) *p++ = '-';
        *p++ = ' ';
    }
    *p++ = 'C';
    *p++ = 'F';
    *p++ = '=';
    *p++ = !Regs ? '-' : Regs->CF ? '1' : '0';
    *p++ = '\r';
    *p++ = '\n';
    Put(text, size_t(p - text));
}

const char* TScriptRunner::Execute(const pcmon::TCommand& C) {
    using pcmon::TOp;
    switch (C.Op) {
    case TOp::None: break;
    case TOp::Power: return pcmon::ErrorPowerOnRealPc;
    case TOp::Boot:
        Touched = true;
        SetClocks(TRealInstant{C.Boot, 0});
        Clock.ForgetBiosCount();
        break;
    case TOp::Wait: {
        const uint64_t until = Clock.Ticks() + TimerTicksIn(C.WaitNs);
        for (uint64_t now = Clock.Ticks(); now < until && !Broken; now = Clock.Ticks()) PollEvery(now);
        break;
    }
    case TOp::WaitUntilCmos:
    case TOp::WaitIrq: {
        const uint64_t start = Clock.Ticks(), limit = TimerTicksIn(C.WaitNs);
        for (;;) {
            bool met;
            if (C.Op == TOp::WaitIrq) {
                met = ReadIrq8();
            } else {
                rt16::Out(CmosIndexPort, uint8_t(C.Port));
                met = (rt16::In(CmosDataPort) & C.Mask) == C.Value;
            }
            const uint64_t now = Clock.Ticks(), took = now - start;
            PollEvery(now);
            if (Broken) break;
            if (met || took >= limit) {
                PrintWaited(took, met);
                break;
            }
        }
        break;
    }
    case TOp::Irq: PrintByte(ReadIrq8() ? 1 : 0); break;
    case TOp::Out:
        Touched = true;
        rt16::Out(C.Port, C.Value);
        break;
    case TOp::In: PrintByte(rt16::In(C.Port)); break;
    case TOp::CmosRead:
        rt16::Out(CmosIndexPort, uint8_t(C.Port));
        PrintByte(rt16::In(CmosDataPort));
        break;
    case TOp::CmosWrite:
        Touched = true;
        rt16::Out(CmosIndexPort, uint8_t(C.Port));
        rt16::Out(CmosDataPort, C.Value);
        break;
    case TOp::Int: {
        if (const char* refused = RefuseInt(C.Vector, C.AX)) return refused;
        if (C.Vector == DosVector && !HasDos()) {
            PrintRegisters(nullptr);
            break;
        }
        Touched = true;
        rt16::TRegs r;
        r.AX = C.AX;
        r.BX = C.BX;
        r.CX = C.CX;
        r.DX = C.DX;
        Irq8.Release();
        rt16::Interrupt(C.Vector, r);
        Irq8.Hold();
        Clock.ForgetBiosCount();
        PrintRegisters(&r);
        break;
    }
    }
    return nullptr;
}

// The next line without its end. False at the end: the end of the input or a Ctrl+Z.
bool TScriptRunner::ReadLine(const char*& Text, size_t& Length, bool& TooLong) {
    Cut.Next();
    for (;;) {
        if (InAt == InUsed) {
            if (InEnded) break;
            Clock.Ticks();
            const int got = ReadScript(In, sizeof In);
            Clock.CatchUp();
            if (got < 0) ReadFailed = true;
            if (got <= 0) {
                InEnded = true;
                break;
            }
            InUsed = size_t(got);
            InAt = 0;
        }
        const TLineCutter::TStep step = Cut.Take(In[InAt++]);
        if (step == TLineCutter::TStep::End) {
            InEnded = true;
            InAt = InUsed;
            break;
        }
        if (step == TLineCutter::TStep::Line) break;
    }
    if (InEnded && !Cut.Pending()) return false;
    Text = Cut.Line();
    Length = Cut.Length();
    TooLong = Cut.TooLong();
    return true;
}

void TScriptRunner::GiveBackClocks() {
    if (!Touched || Keep) return;
    Touched = false;
    const uint64_t hundredths = HundredthsIn(Clock.Ticks() - StartTicks);
    SetClocks(Later(Start, hundredths));
}

void TScriptRunner::Fail(const char* Message) {
    GiveBackClocks();
    Flush();
    char text[160] = "pcmon: ";
    size_t n = 7;
    for (const char* m = Message; *m && n < sizeof text; ++m) text[n++] = *m;
    PutMessage(text, n);
}

void TScriptRunner::FailLine(uint32_t Number, const char* Message) {
    char text[24] = "line ";
    size_t n = 5;
    n += rt16::FormatDecimal(text + n, Number);
    text[n++] = ':';
    text[n++] = ' ';
    text[n] = '\0';
    GiveBackClocks();
    Flush();
    char all[160] = "pcmon: ";
    size_t k = 7;
    for (const char* m = text; *m; ++m) all[k++] = *m;
    for (const char* m = Message; *m && k < sizeof all; ++m) all[k++] = *m;
    PutMessage(all, k);
}

void TScriptRunner::StopTimer() {
    Clock.Stop();
    Irq8.Release();
}

int TScriptRunner::Run() {
    InUsed = InAt = 0;
    InEnded = ReadFailed = Touched = Broken = false;
    Clock.Start();
    LastPoll = 0;
    Start = RealNow();
    StartTicks = Clock.Ticks();
    Irq8.Hold();

    int status = 0;
    const char* text;
    size_t length;
    bool tooLong;
    for (uint32_t number = 1; ReadLine(text, length, tooLong); ++number) {
        pcmon::TCommand command;
        const char* error = tooLong ? pcmon::ErrorTooLong : pcmon::ParseLine(text, length, command);
        if (!error) error = Execute(command);
        if (error) {
            FailLine(number, error);
            status = 2;
            break;
        }
        if (OutputFailed()) break;
        if (!Broken && BreakRequested()) Broken = true;
        if (Broken) {
            Fail("stopped by Ctrl+Break");
            status = StatusBreak;
            break;
        }
    }
    if (status == 0 && ReadFailed) {
        Fail("cannot read the script");
        status = 1;
    }
    GiveBackClocks();
    if (!Flush() && status == 0) {
        Fail("cannot write the output");
        status = 1;
    }
    StopTimer();
    return status;
}
