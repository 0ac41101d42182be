#include "pc/host/PcmonHost.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>

#include "pc/MonitorRunner.h"
#include "pc/host/ChipZone.h"
#include "pc/host/HostAccess.h"
#include "pc/host/HostMonitor.h"
#include "pc/host/InstanceLock.h"
#include "pc/host/LinuxOs.h"
#include "pc/host/RealTimeKeeper.h"

namespace pc::host {

namespace {

constexpr int StopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The termination signals, blocked from the start to the end of the run.
class THeldSignals {
public:
    THeldSignals() {
        sigemptyset(&Held);
        for (const int s : StopSignals) sigaddset(&Held, s);
        sigprocmask(SIG_BLOCK, &Held, &Before);
    }
    THeldSignals(const THeldSignals&) = delete;
    THeldSignals& operator=(const THeldSignals&) = delete;

    // The first of them that is waiting, or 0.
    int Pending() const {
        sigset_t waiting;
        sigemptyset(&waiting);
        sigpending(&waiting);
        for (const int s : StopSignals)
            if (sigismember(&waiting, s)) return s;
        return 0;
    }
    // Ends the process as the waiting signal would (its default action), else lets them in again.
    void Release() {
        if (const int s = Pending()) std::signal(s, SIG_DFL);
        sigprocmask(SIG_SETMASK, &Before, nullptr);
    }

private:
    sigset_t Held, Before;
};

void Say(const std::string& Line) { std::fprintf(stderr, "pcmon: %s\n", Line.c_str()); }

} // namespace

int RunPcmonOnHost(std::istream& In, std::ostream& Out, std::ostream& Err, bool Keep) {
    THeldSignals signals;
    TLinuxOs os;
    THostMachine machine(os);
    TInstanceLock lock;
    if (const std::string missing = CheckHostAccess(os, machine, lock, "pcmon"); !missing.empty()) {
        Err << missing << '\n';
        return 1;
    }
    TRealTimeKeeper keeper(os, TJournalFile(), "pcmon");
    keeper.ChipZone = ReadChipZone();
    const TKeeperVoice voice{Say, [](const std::string& Text, bool) { Say(Text); },
                             [](const std::vector<TRefusal>& Refusals, const char* When) {
                                 for (const TRefusal& r : Refusals)
                                     Say(std::string("the ") + When + " could not set " + r.Clock + ": " + r.Call +
                                         ": " + std::strerror(r.Error));
                             }};
    keeper.RecoverLeftJournal(voice);

    THostMonitor monitor(os, machine, keeper, SleepNs, [&signals] { return signals.Pending() != 0; });
    int status = RunScript(monitor, In, Out, Err);
    Out.flush();
    if (keeper.Holding()) {
        if (Keep) {
            keeper.LetGo();
        } else {
            std::vector<TRefusal> refusals;
            if (!keeper.PutBack(refusals)) {
                Err << keeper.RestoreFailure() << '\n';
                status = InterruptedStatus;
            }
        }
    }
    Err.flush();
    signals.Release();
    return status;
}

} // namespace pc::host
