// pcmon.img's interpreter: pcmon's script language on a bare PC's BIOS, in real time, with no
// operating system. It runs each script of the image's directory in turn, prints what pcmon
// prints (lines end CR LF) on COM1 and the screen, framed by a line naming the case and one with
// its status, gives the real clocks back after each unless the image keeps them, and ends the
// machine (MachineEnd.h).

#include "BiosConsole.h"
#include "BareRefusals.h"
#include "BiosDisk.h"
#include "pcmon/real16/ChipClock.h"
#include "ImageLayout.h"
#include "MachineEnd.h"
#include "pcmon/real16/ScriptRunner.h"
#include "machine/seam/PcConstants.h"

namespace {

constexpr uint32_t BreakFlag = 0x471;
constexpr uint8_t BreakBit = 0x80;

class TBootRunner : public TScriptRunner {
public:
    TBootRunner(TBiosConsole& To, TBiosDisk& From) : Console(To), Disk(From) {}
    int RunCase(const pcimg::TCase& Case) {
        Next = Case.FirstSector;
        Left = Case.Length;
        return Run();
    }

protected:
    int ReadScript(char* Data, size_t Length) override {
        if (Left == 0) return 0;
        if (Length < pcimg::SectorSize || !Disk.Read(Next, Sector)) return -1;
        const uint32_t n = Left < pcimg::SectorSize ? Left : pcimg::SectorSize;
        for (uint32_t i = 0; i < n; ++i) Data[i] = Sector[i];
        ++Next;
        Left -= n;
        return int(n);
    }
    void Put(const char* Text, size_t Length) override {
        if (Used + Length > sizeof Buffer) Flush();
        for (size_t i = 0; i < Length; ++i) Buffer[Used++] = Text[i];
    }
    bool Flush() override {
        Console.Write(Buffer, Used, &Clock);
        Used = 0;
        return true;
    }
    void PutMessage(const char* Text, size_t Length) override {
        Console.Write(Text, Length, &Clock);
        Console.Write("\r\n", 2, &Clock);
    }
    TRealInstant RealNow() override {
        TRealInstant now;
        if (ReadChip(Clock, now)) return now;
        Console.Write("pcmon.img: the chip shows no valid date and time; 2000-01-01 00:00:00 is given back\r\n");
        return TRealInstant{pcmon::TDateTime{2000, 1, 1, 0, 0, 0}, 0};
    }
    void SetClocks(const TRealInstant& When) override { SetChipAndBiosCount(When); }
    const char* RefuseInt(uint8_t Vector, uint16_t) override { return pcimg::RefuseIntOnBarePc(Vector); }
    bool HasDos() const override { return false; }
    // The BIOS's keyboard handler sets bit 7 of 40:71h at Ctrl+Break; taken once seen.
    bool BreakRequested() override {
        if (!(rt16::PeekByte(BreakFlag) & BreakBit)) return false;
        rt16::PokeByte(BreakFlag, uint8_t(rt16::PeekByte(BreakFlag) & ~BreakBit));
        return true;
    }

private:
    TBiosConsole& Console;
    TBiosDisk& Disk;
    uint32_t Next = 0, Left = 0;
    char Sector[pcimg::SectorSize];
    char Buffer[4096];
    size_t Used = 0;
};

void Say(TBiosConsole& Console, const char* A, const char* B = "", const char* C = "") {
    Console.Write("pcmon.img: ");
    Console.Write(A);
    Console.Write(B);
    Console.Write(C);
    Console.Write("\r\n");
}

bool ValidDirectory(const pcimg::TDirectory& D) {
    for (uint32_t i = 0; i < sizeof D.Magic; ++i)
        if (D.Magic[i] != pcimg::Magic[i]) return false;
    return D.Version == pcimg::Version && D.Count <= pcimg::MaxCases;
}

} // namespace

extern "C" void BootMain(uint32_t Drive, uint32_t SectorsPerTrack, uint32_t Heads, uint32_t DirectorySector) {
    static TBiosConsole console;
    console.Start();
    static TBiosDisk disk{uint8_t(Drive), uint16_t(SectorsPerTrack), uint16_t(Heads)};
    static union {
        pcimg::TDirectory Directory;
        char Bytes[pcimg::SectorSize];
    } sector;
    static TBootRunner runner(console, disk);

    rt16::PokeByte(BreakFlag, uint8_t(rt16::PeekByte(BreakFlag) & ~BreakBit)); // none from before
    uint8_t worst = 0;
    if (!disk.Read(DirectorySector, sector.Bytes) || !ValidDirectory(sector.Directory)) {
        Say(console, "no scripts on this disk (write them with pcmon-image)");
        worst = 1;
    } else {
        const pcimg::TDirectory& d = sector.Directory;
        runner.Keep = d.Keep != 0;
        Say(console, d.Keep ? "the clocks stay as the scripts leave them" : "the real clocks are given back after each script");
        for (uint32_t i = 0; i < d.Count; ++i) {
            pcimg::TCase c = d.Cases[i];
            c.Name[pcimg::MaxNameLength] = '\0';
            Say(console, "case ", c.Name);
            const int status = runner.RunCase(c);
            char digit[2] = {char('0' + status), '\0'};
            Say(console, c.Name, ": status ", digit);
            if (status > worst) worst = uint8_t(status);
            if (status == TScriptRunner::StatusBreak) break; // the cases after it are not run
        }
    }
    const TProbes probes = Probe();
    const TMachine machine = Identify(probes);
    Describe(probes, machine, console);
    EndMachine(machine, worst, console);
}
