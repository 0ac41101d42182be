// vantoro1 on an emulated PC and an in-memory screen, for the screens VANTORO1.EXE must show on
// DOS: the same arguments, a PC booted at the given moment with no power driver (as the DOS
// machines of the tests have none), and the given keys, each given once the screen has stood for
// a while of virtual time (long enough for a refresh to act on it). FRAMES/i.bin is the screen
// before key i, FRAMES/end.bin the one after the last key (when the program still runs), as text
// memory holds them: a glyph byte and an attribute byte a cell, row by row. The help file is
// vtrhelp.hlp in the current directory, as on DOS.
// Usage: vantoro1-twin FRAMES YYYY-MM-DDTHH:MM:SS KEYCODE... [-- ARG...]   (codes in hex, e.g. 1F00)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "TextMemoryFile.h"
#include "app/ClockApp.h"
#include "app/emulated/EmulatedPcUpkeep.h"
#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeSource.h"
#include "tv/memory/MemoryScreen.h"

namespace {

constexpr int64_t StepNs = 50'000'000;    // virtual time a wait for input takes
constexpr int64_t SettleNs = 1'500'000'000; // the screen stands this long before each key

class TTwinScreen : public tv::TMemoryScreen {
public:
    TTwinScreen(pc::TManualClock& AClock, std::string ADir, std::vector<uint16_t> AKeys)
        : TMemoryScreen(80, 25), Clock(AClock), Dir(std::move(ADir)), Keys(std::move(AKeys)) {}

    tv::TWaitResult WaitEvent(tv::TEvent& ev, int timeoutMs) override {
        if (QueueEmpty()) {
            Clock.Advance(StepNs);
            Standing += StepNs;
            if (Standing >= SettleNs) {
                Standing = 0;
                if (Next < Keys.size()) {
                    Save(std::to_string(Next));
                    // 0: no key reaches the tool (a Ctrl+Break, which DOS's machine takes).
                    if (Keys[Next] != 0) PushKey(Keys[Next]);
                    ++Next;
                } else {
                    Save("end");
                    PushTerminate();
                }
            }
        }
        return TMemoryScreen::WaitEvent(ev, timeoutMs);
    }

private:
    void Save(const std::string& name) { WriteTextMemory(*this, Dir + "/" + name + ".bin"); }
    pc::TManualClock& Clock;
    std::string Dir;
    std::vector<uint16_t> Keys;
    size_t Next = 0;
    int64_t Standing = 0;
};

bool ParseTime(const char* text, pc::TCivilTime& t) {
    return std::sscanf(text, "%d-%d-%dT%d:%d:%d", &t.Year, &t.Month, &t.Day, &t.Hour, &t.Minute, &t.Second) == 6;
}

} // namespace

int main(int argc, char** argv) {
    pc::TCivilTime start;
    if (argc < 3 || !ParseTime(argv[2], start)) {
        std::fprintf(stderr, "usage: vantoro1-twin FRAMES YYYY-MM-DDTHH:MM:SS KEYCODE... [-- ARG...]\n");
        return 2;
    }
    std::vector<uint16_t> keys;
    std::vector<const char*> args{"VANTORO1.EXE"};
    int i = 3;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) keys.push_back(uint16_t(std::strtoul(argv[i], nullptr, 16)));
    for (++i; i < argc; ++i) args.push_back(argv[i]);

    pc::TManualClock clock;
    pc::TPcConfig config;
    config.Boot = start;
    config.PowerDriverLoaded = false;
    const int64_t startNs = pc::LocalNsFrom1980({start, 0});
    pc::TEmulatedPc machine(clock, config);
    app::TEmulatedPcUpkeep upkeep(machine, clock, config, [&] { return startNs + clock.NowNs(); });
    TTwinScreen screen(clock, argv[1], keys);
    app::TClockApp tool(screen, machine, &upkeep, int(args.size()), args.data());
    tool.HelpFileRule = [] { return std::string("vtrhelp.hlp"); };
    tool.Run();
    return 0;
}
