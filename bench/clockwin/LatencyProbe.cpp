// The real program with a stopwatch: how long after each change of the DOS second the refresh
// has finished. Runs on a real terminal for the given number of seconds, then writes
// "refreshes N median_us M p99_us P max_us X" to the given file.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "app/ClockApp.h"
#include "app/emulated/EmulatedPcUpkeep.h"
#include "clockwin/ClockWindow.h"
#include "clockwin/session/ClockSession.h"
#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/TimeSource.h"
#include "tv/term/TerminalScreen.h"

namespace {

class TProbeApp : public app::TClockApp {
public:
    TProbeApp(tv::TScreenBackend& screen, pc::TEmulatedPc& pc, pc::TSystemClock& clock, app::TMachineUpkeep& upkeep,
              int64_t runNs)
        : TClockApp(screen, pc, &upkeep, 1, nullptr), Pc(pc), Clock(clock), EndNs(clock.NowNs() + runNs) {
        Latencies.reserve(4096);
    }

    void Idle() override {
        const uint16_t before = ShownSecond();
        TClockApp::Idle();
        const int64_t done = Clock.NowNs();
        if (ShownSecond() != before && Due > 0) Latencies.push_back(done - Due);
        Due = Pc.NextDosSecondChangeNs();
        if (done >= EndNs) Quit();
    }

    std::vector<int64_t> Latencies;

private:
    uint16_t ShownSecond() const { return ClockWindow != nullptr ? Session().LastDosSecond() : 0; }

    pc::TEmulatedPc& Pc;
    pc::TSystemClock& Clock;
    int64_t EndNs;
    int64_t Due = 0;
};

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s SECONDS OUTFILE\n", argv[0]);
        return 2;
    }
    const double seconds = std::atof(argv[1]);
    pc::TSystemClock clock;
    // Powered on at the system's local time, as the program is.
    const pc::TPcConfig config = pc::BootConfigAt(pc::SystemLocalNow());
    pc::TEmulatedPc machine(clock, config);
    app::TEmulatedPcUpkeep upkeep(machine, clock, config, pc::SystemLocalNs);
    std::vector<int64_t> lat;
    {
        tv::TTerminalScreen screen;
        TProbeApp app(screen, machine, clock, upkeep, int64_t(seconds * 1e9));
        app.Run();
        lat = app.Latencies;
    }
    // The first refresh follows start-up, not a second change.
    if (!lat.empty()) lat.erase(lat.begin());
    std::sort(lat.begin(), lat.end());
    auto pick = [&](double q) { return lat.empty() ? 0 : lat[size_t(q * double(lat.size() - 1))]; };
    FILE* out = std::fopen(argv[2], "w");
    if (!out) return 1;
    std::fprintf(out, "refreshes %zu median_us %.0f p99_us %.0f max_us %.0f\n", lat.size(), double(pick(0.5)) / 1e3,
                 double(pick(0.99)) / 1e3, double(lat.empty() ? 0 : lat.back()) / 1e3);
    std::fclose(out);
    return 0;
}
