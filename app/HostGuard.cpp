#include "app/HostGuard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "app/ClockApp.h"
#include "pc/host/RealTime.h"
#include "tv/Button.h"
#include "tv/Constants.h"
#include "tv/DeskTop.h"
#include "tv/Dialog.h"
#include "tv/MessageBox.h"
#include "tv/Program.h"
#include "tv/StaticText.h"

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
    if (const int error = CaptureRealTime(System, TJournalFile::ReadBootId(), Real)) {
        Show(std::string("Could not read the clock chip: ") + std::strerror(error) + ". No clock was changed.", true);
        return false;
    }
    if (const int error = JournalFile.Write(Real)) {
        Show("Could not write the journal " + JournalFile.PathName() + ": " + std::strerror(error) +
                 ". No clock was changed.",
             true);
        return false;
    }
    return true;
}

void THostGuard::Started() { ReportRefusals(HostMachine.TakeRefusals(), "start"); }

void THostGuard::Restored() {
    std::vector<TRefusal> refusals = HostMachine.TakeRefusals();
    // The tick count put the time of day back to the last refresh; the anchor puts it back exactly.
    const bool back = RestoreRealTime(System, Real, refusals, SleepFor);
    if (back) JournalFile.Remove();
    ReportRefusals(refusals, "restore");
    if (!back) Show("The journal " + JournalFile.PathName() + " is kept: the next start tries again.", true);
}

void THostGuard::ReportRefusals(std::vector<TRefusal> Refusals, const char* When) {
    // A restore sets the chip's date and then its time: the same refusal twice is one box.
    std::vector<std::string> shown;
    for (const TRefusal& r : Refusals) {
        std::string text = std::string("The ") + When + " could not set " + r.Clock + ": " + r.Call + ": " +
                           std::strerror(r.Error) + ".";
        if (std::find(shown.begin(), shown.end(), text) != shown.end()) continue;
        Show(text, true);
        shown.push_back(std::move(text));
    }
}

void THostGuard::RecoverLeftJournal() {
    TJournal left;
    switch (JournalFile.Read(left)) {
    case TJournalFile::TRead::Missing: return;
    case TJournalFile::TRead::Damaged:
        JournalFile.Remove();
        std::fprintf(stderr, "vantoro1-host: removed the damaged journal %s\n", JournalFile.PathName().c_str());
        return;
    case TJournalFile::TRead::Read: break;
    }
    if (left.BootId != TJournalFile::ReadBootId()) {
        JournalFile.Remove();
        std::fprintf(stderr, "vantoro1-host: removed the journal %s of an earlier boot; its real time is lost\n",
                     JournalFile.PathName().c_str());
        return;
    }
    std::vector<TRefusal> refusals;
    const bool back = RestoreRealTime(System, left, refusals, SleepFor);
    ReportRefusals(refusals, "journal's restore");
    if (!back) {
        Show("The journal " + JournalFile.PathName() + " of a run that ended during a simulation is kept.", true);
        return;
    }
    JournalFile.Remove();
    Show("A run ended during a simulation. The real time from its journal was put back into the system clock and "
         "the clock chip.",
         false);
}

} // namespace app
