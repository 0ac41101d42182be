#pragma once
// pcmon's commands on a real PC in real time, as PCMON.COM (under DOS) and pcmon.img (on a bare
// BIOS) both run them: the lines read and parsed, each command on the real ports and interrupts,
// the output in pcmon's formats (lines end CR LF), and the real clocks given back at the end and
// at a bad line unless Keep. What the two PCs do differently is the subclass's.

#include <stddef.h>
#include <stdint.h>

#include "pcmon/lang/ScriptParser.h"
#include "pcmon/real16/ClockMath.h"
#include "pcmon/real16/Irq8Mask.h"
#include "pcmon/real16/LineCutter.h"
#include "pcmon/real16/PitClock.h"
#include "pcmon/real16/Runtime16.h"

class TScriptRunner {
public:
    // pcmon's statuses: 0 the whole script ran, 1 it could not be read or the output not
    // written, 2 a bad line; and 3 stopped by Ctrl+Break.
    int Run();
    static constexpr int StatusBreak = 3;

    bool Keep = false;

protected:
    // The script's next bytes: how many (0 at its end), or -1 on an error.
    virtual int ReadScript(char* Data, size_t Length) = 0;
    // The output, kept until Flush if the subclass likes; Flush is false once a write failed.
    virtual void Put(const char* Text, size_t Length) = 0;
    virtual bool Flush() = 0;
    virtual bool OutputFailed() const { return false; }
    // A message as pcmon writes it on standard error (without its line end).
    virtual void PutMessage(const char* Text, size_t Length) = 0;
    // The real date and time now, and all of this PC's clocks set to one.
    virtual TRealInstant RealNow() = 0;
    virtual void SetClocks(const TRealInstant& When) = 0;
    // Why an `int` may not be called here, or null; HasDos false: `int 21` prints no registers.
    virtual const char* RefuseInt(uint8_t Vector, uint16_t AX) = 0;
    virtual bool HasDos() const = 0;
    // Called in every busy wait, at least once a timer period.
    virtual void Poll() {}
    // Whether Ctrl+Break was pressed, asked as often as Poll (where the PC's DOS does not stop
    // the program itself): the run then stops with the clocks given back and status 3.
    virtual bool BreakRequested() { return false; }

    void PutText(const char* Text) { Put(Text, rt16::Length(Text)); }
    void GiveBackClocks();
    void Fail(const char* Message);
    void StopTimer(); // the timer's and IRQ 8's state as before Run

    TPitClock Clock;

private:
    const char* Execute(const pcmon::TCommand& Command);
    void PrintByte(uint8_t Value);
    void PrintWaited(uint64_t Ticks, bool Met);
    void PrintRegisters(const rt16::TRegs* Regs); // null: dashes, no DOS
    void PollEvery(uint64_t Now);
    bool ReadIrq8();
    bool ReadLine(const char*& Line, size_t& Length, bool& TooLong);
    void FailLine(uint32_t Number, const char* Message);

    TIrq8Mask Irq8;
    TRealInstant Start{};
    uint64_t StartTicks = 0;
    bool Touched = false; // something ran that may have changed a clock
    uint64_t LastPoll = 0;
    bool Broken = false; // Ctrl+Break seen: every wait ends, no line more runs
    bool ReadFailed = false;
    char In[512];
    size_t InUsed = 0, InAt = 0;
    bool InEnded = false;
    TLineCutter Cut;
};
