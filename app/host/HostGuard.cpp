#include "app/host/HostGuard.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "app/ClockApp.h"
#include "machine/linux/ChipPorts.h"
#include "machine/linux/RealTime.h"
#include "machine/seam/PcConstants.h"
#include "tv/core/Button.h"
#include "tv/core/Constants.h"
#include "tv/core/DeskTop.h"
#include "tv/core/Dialog.h"
#include "tv/core/MessageBox.h"
#include "tv/core/Program.h"
#include "tv/core/StaticText.h"
#include "tv/term/SignalGuard.h"

using namespace pc::host;

namespace app {

namespace {

constexpr int ConfirmWidth = 62, ConfirmHeight = 12, ButtonWidth = 10;
// The rows the kernel's 11-minute warning takes beyond the box's usual text.
constexpr int KernelWarningRows = 2;

std::string Moment(const services::TDateRec& D, const services::TTimeRec& T) {
    char text[32];
    std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", unsigned(D.Year), unsigned(D.Month),
                  unsigned(D.Day), unsigned(T.Hour), unsigned(T.Minute), unsigned(T.Second));
    return text;
}

} // namespace

THostGuard::THostGuard(THostOs& Os, THostMachine& Machine, TJournalFile Journal, std::function<bool()> Synchronised,
                       TSleep Sleep)
    : System(Os), HostMachine(Machine), Keeper(Os, std::move(Journal), "vantoro1-host", std::move(Sleep), CmosOf(Machine)),
      ClockSynchronised(std::move(Synchronised)) {}

void THostGuard::Show(const std::string& Text, bool Error) {
    if (Program == nullptr || Program->Closing) {
        Pending.push_back(TNotice{Text, Error});
        return;
    }
    tv::MessageBox(*Program, Text, (Error ? tv::mfError : tv::mfInformation) | tv::mfOKButton);
}

std::vector<std::string> THostGuard::Unshown() const {
    std::vector<std::string> lines;
    for (const TNotice& n : Pending) lines.push_back(n.Text);
    return lines;
}

void THostGuard::Attach(TClockApp& App) {
    Program = &App;
    std::vector<TNotice> waiting;
    waiting.swap(Pending);
    for (const TNotice& n : waiting) Show(n.Text, n.Error);
}

bool THostGuard::Confirm(const services::TDateRec& Date, const services::TTimeRec& Time, bool WithDos) {
    std::string text = std::string("Simulate sets ") + (WithDos ? "the clock chip and the system clock" : "the clock chip") +
                       " of this computer to " + Moment(Date, Time) + ". They stay there until Restore.";
    int height = ConfirmHeight;
    if (ClockSynchronised && ClockSynchronised()) {
        text += "\nA time daemon keeps the system clock synchronised and may fight the change.";
        // Setting the system clock ends the kernel's synchronised state; the chip alone leaves it on.
        if (!WithDos) {
            text += " While it is, the kernel writes the system time into the clock chip every 11 minutes, and so will "
                    "undo the simulation.";
            height += KernelWarningRows;
        }
    }
    text += "\nGo on?";

    const auto dialog = std::make_unique<tv::TDialog>(tv::TRect(0, 0, ConfirmWidth, height), "Confirm");
    dialog->Options |= tv::ofCentered;
    // A yes that was never seen is no yes: a box cut by a small terminal answers No.
    dialog->WholeOrNo = true;
    dialog->Insert(new tv::TStaticText(tv::TRect(3, 2, ConfirmWidth - 3, height - 4), text));
    const int x = ConfirmWidth / 2 - ButtonWidth - 1, y = height - 3;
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
        if (std::find(Pending.begin(), Pending.end(), TNotice{line, false}) == Pending.end()) Pending.push_back(TNotice{line, false});
    }
    return answer == tv::cmYes;
}

bool THostGuard::ChipModeServed() {
    const THostMachine::TControlRegisters now = HostMachine.CheckControlRegisters();
    const std::vector<std::string> findings = ModeFindings(now.A, now.B);
    for (const std::string& text : findings) Show(text, true);
    return findings.empty();
}

void THostGuard::CheckChipMode() { ChipModeServed(); }

bool THostGuard::MayStart(const services::TDateRec& Date, const services::TTimeRec& Time, bool WithDos) {
    if (Program == nullptr) return false;
    // The driver would set such a chip wrongly: nothing is asked, nothing moves.
    if (!ChipModeServed()) return false;
    if (!Asked) {
        if (!Confirm(Date, Time, WithDos)) return false;
        Asked = true;
    }
    if (const std::string refused = Keeper.TakeDown(); !refused.empty()) {
        Show(refused, true);
        return false;
    }
    // Until the clocks are back, no stop leaves them standing changed.
    tv::HoldStops();
    return true;
}

void THostGuard::Started() { ReportRefusals(HostMachine.TakeRefusals(), "start"); }

void THostGuard::Restoring() {
    // A termination request now waits until both clocks are back.
    tv::HoldTermination();
}

void THostGuard::Restored() {
    std::vector<TRefusal> window = HostMachine.TakeRefusals(), exact;
    // The tick count put the time of day back to the last refresh; the anchor puts it back exactly.
    const bool back = Keeper.PutBack(exact);
    // The exact restore comes last: a clock it put back is back, whatever the window's steps met.
    std::vector<TRefusal> refusals = StillRefused(window, exact);
    refusals.insert(refusals.end(), exact.begin(), exact.end());
    // While closing, the exit's one line says what matters.
    if (Program != nullptr && !Program->Closing) {
        ReportRefusals(refusals, "restore");
        if (!back) Show("The journal " + Keeper.Journal().PathName() + " is kept: the next start tries again.", true);
        else if (!Keeper.RemovalNotice().empty()) Show(Keeper.RemovalNotice(), true);
    }
    tv::ReleaseTermination();
    tv::ReleaseStops();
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

void THostGuard::RecoverLeftJournal() {
    const TKeeperVoice voice{
        [](const std::string& Line) { std::fprintf(stderr, "vantoro1-host: %s\n", Line.c_str()); },
        [this](const std::string& Text, bool Error) { Show(Text, Error); },
        [this](const std::vector<TRefusal>& Refusals, const char* When) { ReportRefusals(Refusals, When); }};
    // A termination request or a stop waits until the journal's restore is done.
    tv::HoldTermination();
    tv::HoldStops();
    Keeper.RecoverLeftJournal(voice);
    tv::ReleaseTermination();
    tv::ReleaseStops();
}

} // namespace app
