#include "app/HostGuard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "app/ClockApp.h"
#include "pc/PcConstants.h"
#include "pc/host/RealTime.h"
#include "tv/Button.h"
#include "tv/Constants.h"
#include "tv/DeskTop.h"
#include "tv/Dialog.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"
#include "tv/StaticText.h"
#include "tv/term/SignalGuard.h"

using namespace pc::host;

namespace app {

namespace {

constexpr int ConfirmWidth = 62, ConfirmHeight = 12, ButtonWidth = 10;

void SleepNs(int64_t Ns) {
    if (Ns <= 0) return;
    timespec t = TimespecOf(Ns);
    while (nanosleep(&t, &t) != 0) {
    }
}

std::string Moment(const services::TDateRec& D, const services::TTimeRec& T) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned(D.Year), unsigned(D.Month),
                  unsigned(D.Day), unsigned(T.Hour), unsigned(T.Minute), unsigned(T.Second));
    return text;
}

} // namespace

THostGuard::THostGuard(THostOs& Os, THostMachine& Machine, TJournalFile Journal, std::function<bool()> Synchronised,
                       TSleep Sleep)
    : System(Os), HostMachine(Machine), JournalFile(std::move(Journal)), ClockSynchronised(std::move(Synchronised)),
      SleepFor(Sleep ? std::move(Sleep) : TSleep(SleepNs)) {}

void THostGuard::Show(const std::string& Text, bool Error) {
    if (Program == nullptr || Program->Closing) {
        Pending.push_back(Text);
        return;
    }
    tv::MessageBox(*Program, Text, (Error ? tv::mfError : tv::mfInformation) | tv::mfOKButton);
}

void THostGuard::Attach(TClockApp& App) {
    Program = &App;
    std::vector<std::string> waiting;
    waiting.swap(Pending);
    for (const std::string& text : waiting) Show(text, false);
}

bool THostGuard::Confirm(const services::TDateRec& Date, const services::TTimeRec& Time, bool WithDos) {
    std::string text = std::string("Simulate sets ") + (WithDos ? "the clock chip and the system clock" : "the clock chip") +
                       " of this computer to " + Moment(Date, Time) + ". They stay there until Restore.";
    if (ClockSynchronised && ClockSynchronised()) text += "\nA time daemon keeps the system clock synchronised and may fight the change.";
    text += "\nGo on?";

    const auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, ConfirmWidth, ConfirmHeight), "Confirm");
    dialog->Options |= tv::ofCentered;
    // A yes that was never seen is no yes: a box cut by a small terminal answers No.
    dialog->WholeOrNo = true;
    dialog->Insert(new tv::TStaticText(tv::TRect(3, 2, ConfirmWidth - 3, ConfirmHeight - 4), text));
    const int x = ConfirmWidth / 2 - ButtonWidth - 1, y = ConfirmHeight - 3;
    dialog->Insert(new tv::TButton(tv::TRect(x, y, x + ButtonWidth, y + 2), "~Y~es", tv::cmYes, tv::bfNormal));
    // No is the default and has the focus: Enter, Esc and anything but Yes change nothing.
    dialog->Insert(new tv::TButton(tv::TRect(x + ButtonWidth + 2, y, x + 2 * ButtonWidth + 2, y + 2), "~N~o", tv::cmNo,
                                   tv::bfDefault));
    tv::TGroup& host = Program->DeskTop != nullptr ? static_cast<tv::TGroup&>(*Program->DeskTop)
                                                    : static_cast<tv::TGroup&>(*Program);
    const uint16_t answer = host.ExecView(dialog.get());
    if (!dialog->WhyNo.empty()) {
        // No box can say it on such a terminal: the line waits for the exit.
        const std::string line = "Simulate changed no clock: " + dialog->WhyNo + ".";
        if (std::find(Pending.begin(), Pending.end(), line) == Pending.end()) Pending.push_back(line);
    }
    return answer == tv::cmYes;
}

bool THostGuard::MayStart(const services::TDateRec& Date, const services::TTimeRec& Time, bool WithDos) {
    if (Program == nullptr) return false;
    if (!Asked) {
        if (!Confirm(Date, Time, WithDos)) return false;
        Asked = true;
    }
    TJournal taken;
    if (const int error = CaptureRealTime(System, TJournalFile::ReadBootId(), ChipZone, taken)) {
        Show(error == ERANGE ? "The clock chip is more than 200 years off its own zone's time. No clock was changed."
                             : std::string("Could not read the clock chip: ") + std::strerror(error) +
                                   ". No clock was changed.",
             true);
        return false;
    }
    if (const int error = JournalFile.Write(taken)) {
        if (error == EEXIST)
            Show("The journal " + JournalFile.PathName() +
                     " still holds the real time: start again to put it back. No clock was changed.",
                 true);
        else
            Show("Could not write the journal " + JournalFile.PathName() + ": " + std::strerror(error) +
                     ". No clock was changed.",
                 true);
        return false;
    }
    Real = taken;
    return true;
}

void THostGuard::Started() { ReportRefusals(HostMachine.TakeRefusals(), "start"); }

void THostGuard::Restoring() {
    // A termination request now waits until both clocks are back.
    tv::HoldTermination();
}

void THostGuard::Restored() {
    std::vector<TRefusal> refusals = HostMachine.TakeRefusals(), exact;
    // The tick count put the time of day back to the last refresh; the anchor puts it back exactly.
    const bool back = RestoreRealTime(System, Real, exact, SleepFor);
    if (back) JournalFile.Remove();
    else NoteFailure(exact);
    // While closing, the exit's one line says what matters.
    if (Program != nullptr && !Program->Closing) {
        refusals.insert(refusals.end(), exact.begin(), exact.end());
        ReportRefusals(refusals, "restore");
        if (!back) Show("The journal " + JournalFile.PathName() + " is kept: the next start tries again.", true);
    }
    tv::ReleaseTermination();
}

void THostGuard::NoteFailure(const std::vector<TRefusal>& Refusals) {
    std::string clocks;
    for (const TRefusal& r : Refusals) {
        const std::string one = r.Clock + " (" + r.Call + ": " + std::strerror(r.Error) + ")";
        if (clocks.find(one) != std::string::npos) continue;
        clocks += (clocks.empty() ? "" : " and ") + one;
    }
    Failure = "vantoro1-host: the restore could not put back " + clocks + "; the journal " + JournalFile.PathName() +
              " is kept for the next start";
}

void THostGuard::ReportRefusals(std::vector<TRefusal> Refusals, const char* When) {
    // A restore sets the chip's date and then its time: the same refusal twice is one box.
    std::vector<std::string> shown;
    for (const TRefusal& r : Refusals) {
        // A set that reads the chip first and could not: the step that failed is the read.
        const bool read = std::strcmp(r.Call.c_str(), "RTC_RD_TIME") == 0;
        std::string text = std::string("The ") + When + (read ? " could not read " : " could not set ") + r.Clock +
                           ": " + r.Call + ": " + std::strerror(r.Error) + (read ? ", so it did not set it." : ".");
        if (std::find(shown.begin(), shown.end(), text) != shown.end()) continue;
        Show(text, true);
        shown.push_back(std::move(text));
    }
}

void THostGuard::Refreshed() {
    HostMachine.CheckControlRegisters();
    for (const TRegisterChange& c : HostMachine.TakeRegisterChanges()) {
        char text[160];
        std::snprintf(text, sizeof text,
                      "Register %c of the clock chip changed from %02Xh to %02Xh: another program changed it. "
                      "It is left as it is.",
                      c.Register == pc::cmos::RegA ? 'A' : 'B', unsigned(c.Before), unsigned(c.After));
        Show(text, true);
    }
}

namespace {
void Said(const std::string& Line) { std::fprintf(stderr, "vantoro1-host: %s\n", Line.c_str()); }

bool RefusedAsAValue(const TRefusal& R) { return R.Error == EINVAL || R.Error == ERANGE; }
} // namespace

void THostGuard::RecoverLeftJournal() {
    TJournal left;
    std::string why;
    const std::string& path = JournalFile.PathName();
    const auto removeUntrusted = [&](const std::string& Why) {
        if (const int error = JournalFile.Remove())
            Said("could not remove the journal " + path + " (" + Why + "): " + std::strerror(error) + "; no clock was set from it");
        else Said("removed the journal " + path + ": " + Why + "; no clock was set from it");
    };
    switch (JournalFile.Read(left, why)) {
    case TJournalFile::TRead::Missing: return;
    case TJournalFile::TRead::Directory:
        Said(path + " is a directory, not a journal: left as it is, and no clock was set from it");
        return;
    case TJournalFile::TRead::Damaged: removeUntrusted(why); return;
    case TJournalFile::TRead::Read: break;
    }
    if (left.BootId != TJournalFile::ReadBootId()) {
        JournalFile.Remove();
        Said("removed the journal " + path + " of an earlier boot; its real time is lost");
        return;
    }
    if (const std::string problem = JournalValuesProblem(left, NsOf(System.Boottime())); !problem.empty()) {
        removeUntrusted(problem);
        return;
    }
    std::vector<TRefusal> refusals;
    tv::HoldTermination();
    const bool back = RestoreRealTime(System, left, refusals, SleepFor);
    if (back) {
        JournalFile.Remove();
        Show("A run ended during a simulation. The real time from its journal was put back into the system clock and "
             "the clock chip.",
             false);
    } else if (std::any_of(refusals.begin(), refusals.end(), RefusedAsAValue)) {
        // The journal's own numbers are what the system refuses: kept, it would be refused at every start.
        std::string what;
        for (const TRefusal& r : refusals)
            what += (what.empty() ? "" : ", ") + r.Clock + " (" + r.Call + ": " + std::strerror(r.Error) + ")";
        const bool systemBack = std::none_of(refusals.begin(), refusals.end(),
                                             [](const TRefusal& r) { return r.Clock == SystemClockName; });
        const std::string removed = JournalFile.Remove() == 0 ? "removed the journal " : "could not remove the journal ";
        Said(removed + path + ": " + what + " refused its real time as a value; " +
             (systemBack ? "the system clock took it, the clock chip was left as it was" : "no clock was set from it"));
    } else {
        NoteFailure(refusals);
        ReportRefusals(refusals, "journal's restore");
        Show("The journal " + path + " of a run that ended during a simulation is kept.", true);
    }
    tv::ReleaseTermination();
}

} // namespace app
