#include "PcmonHost.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "machine/linux/ChipPorts.h"
#include "machine/linux/ChipZone.h"
#include "machine/linux/InstanceLock.h"
#include "machine/linux/RealTimeKeeper.h"
#include "machine/linux/os/HostAccess.h"
#include "machine/linux/os/LinuxOs.h"
#include "pcmon/run/ScriptRun.h"
#include "pcmon/run/linux/LinuxScriptPc.h"

namespace pc::host {

namespace {

constexpr int TerminationSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
// The terminal's stops: held while the clocks are changed, let through whenever they are not.
constexpr int StopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};

template <size_t N> sigset_t SetOf(const int (&Signals)[N]) {
    sigset_t set;
    sigemptyset(&set);
    for (const int s : Signals) sigaddset(&set, s);
    return set;
}

// The termination signals and the stops, blocked from the start to the end of the run.
class THeldSignals {
public:
    THeldSignals() {
        sigset_t held = SetOf(TerminationSignals);
        for (const int s : StopSignals) sigaddset(&held, s);
        sigprocmask(SIG_BLOCK, &held, &Before);
    }
    THeldSignals(const THeldSignals&) = delete;
    THeldSignals& operator=(const THeldSignals&) = delete;

    // The first termination signal that is waiting, or 0.
    int Pending() const {
        sigset_t waiting;
        sigemptyset(&waiting);
        sigpending(&waiting);
        for (const int s : TerminationSignals)
            if (sigismember(&waiting, s)) return s;
        return 0;
    }
    // A stop that waits acts now (the process stops here), and the next is held again.
    void LetStopsThrough() {
        const sigset_t stops = SetOf(StopSignals);
        sigprocmask(SIG_UNBLOCK, &stops, nullptr);
        sigprocmask(SIG_BLOCK, &stops, nullptr);
    }
    // Ends the process as the waiting termination signal would (its default action), else lets
    // them in again, and a waiting stop then acts.
    void Release() {
        if (const int s = Pending()) std::signal(s, SIG_DFL);
        sigprocmask(SIG_SETMASK, &Before, nullptr);
    }

private:
    sigset_t Before;
};

void Say(const std::string& Line) { std::fprintf(stderr, "pcmon: %s\n", Line.c_str()); }

} // namespace

int RunPcmonOnHost(std::istream& In, std::ostream& Out, std::ostream& Err, bool Keep) {
    THeldSignals signals;
    TLinuxOs os;
    THostMachine machine(os);
    TInstanceLock lock;
    if (const std::string missing = CheckHostAccess(os, machine, lock, "pcmon", TJournalFile::DefaultPath);
        !missing.empty()) {
        Err << missing << '\n';
        return 1;
    }
    TRealTimeKeeper keeper(os, TJournalFile(), "pcmon", nullptr, CmosOf(machine));
    keeper.GivesRegistersBack = true;
    std::string odd;
    keeper.ChipZone = ReadChipZone(odd);
    if (!odd.empty()) Say(odd);
    const TKeeperVoice voice{Say, [](const std::string& Text, bool) { Say(Text); },
                             [](const std::vector<TRefusal>& Refusals, const char* When) {
                                 for (const TRefusal& r : Refusals)
                                     Say(std::string("the ") + When + " could not set " + r.Clock + ": " + r.Call +
                                         ": " + std::strerror(r.Error));
                             }};
    keeper.RecoverLeftJournal(voice);

    // Between lines and in waits: a stop acts while the clocks are real, and waits while they are not.
    const auto stop = [&signals, &keeper] {
        if (!keeper.Holding()) signals.LetStopsThrough();
        return signals.Pending() != 0;
    };
    pcmon::TLinuxScriptPc scriptPc(os, machine, keeper, SleepNs, stop);
    int status = pcmon::RunScript(scriptPc, In, Out, Err);
    Out.flush();
    if (keeper.Holding()) {
        if (Keep) {
            keeper.LetGo();
        } else {
            std::vector<TRefusal> refusals;
            if (!keeper.PutBack(refusals)) {
                Err << keeper.RestoreFailure() << '\n';
                status = pcmon::InterruptedStatus;
            }
        }
    }
    if (const std::string left = keeper.RemovalFailure(); !left.empty()) {
        Err << left << '\n';
        if (status == 0) status = JournalLeftStatus;
    }
    Err.flush();
    signals.Release();
    return status;
}

} // namespace pc::host
