/*
 * Guards the real time while a simulation moves the PC's clocks. TakeDown records the time in a
 * journal before anything is set, PutBack restores it from the copy kept in memory, and Finish
 * then marks the file done and removes it. A restore that fails leaves the journal standing, and
 * RecoverLeftJournal works from that file at a later start. Held says that this run's journal is
 * still to be finished.
 */
#include "machine/linux/RealTimeKeeper.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "machine/linux/RealTime.h"

namespace pc::host {

// An interrupted nanosleep stores the time left in t, so the loop sleeps only the remainder and
// signals do not stretch the wait. A count of 1,500,000,000 becomes 1 s and 500,000,000 ns.
void SleepNs(int64_t Ns) {
    if (Ns <= 0) return;
    timespec t = TimespecOf(Ns);
    while (nanosleep(&t, &t) != 0) {
    }
}

// An empty Sleep falls back to SleepNs, and an access without Read to the ports of Os. Only Read
// is tested, so an access passed in must bring its Write too.
TRealTimeKeeper::TRealTimeKeeper(THostOs& Os, TJournalFile Journal, std::string Program, TSleep Sleep, TCmosAccess Cmos)
    : System(Os), JournalFile(std::move(Journal)), ProgramName(std::move(Program)),
      SleepFor(Sleep ? std::move(Sleep) : TSleep(SleepNs)), Chip(Cmos.Read ? std::move(Cmos) : CmosOf(Os)) {}

// Gives an empty string on success, else the sentence for the user. It sets no clock, so the
// caller may move them only after an empty answer.
std::string TRealTimeKeeper::TakeDown() {
    TJournal taken;
    if (const int error = CaptureRealTime(System, Chip, TJournalFile::ReadBootId(), ChipZone, GivesRegistersBack, taken)) {
        return error == ERANGE ? "The clock chip is more than 200 years off its own zone's time. No clock was changed."
                               : std::string("Could not read the clock chip: ") + std::strerror(error) +
                                     ". No clock was changed.";
    }
    if (const int error = JournalFile.Write(taken)) {
        // Write never replaces a journal: the one standing there may be the only record of the
        // real time.
        if (error == EEXIST)
            return "The journal " + JournalFile.PathName() +
                   " still holds the real time: start again to put it back. No clock was changed.";
        return "Could not write the journal " + JournalFile.PathName() + ": " + std::strerror(error) +
               ". No clock was changed.";
    }
    // Set only once the journal is in place, so a failed TakeDown leaves nothing for LetGo to
    // finish.
    Real = taken;
    Held = true;
    return {};
}

// Needs a TakeDown that succeeded, since it restores from Real without looking at Held. After a
// failure Held and the journal stay as they were, so it can be called again.
bool TRealTimeKeeper::PutBack(std::vector<TRefusal>& Refusals) {
    // Collected apart from the caller's list, so that the failure text names only what this
    // restore was refused.
    std::vector<TRefusal> exact;
    const bool back = RestoreRealTime(System, Chip, Real, exact, SleepFor);
    if (back) Finish();
    else NoteFailure(exact);
    Refusals.insert(Refusals.end(), exact.begin(), exact.end());
    return back;
}

// Ends the journal without setting a clock. A second call, or one after a PutBack that worked,
// does nothing.
void TRealTimeKeeper::LetGo() {
    if (!Held) return;
    Finish();
}

namespace {
// NotAtPath is -1 and no errno, so strerror has no fitting words for it.
std::string RemovalError(int Error) {
    return Error == TJournalFile::NotAtPath ? "it is no longer at that path: a file system mounted over it?"
                                            : std::strerror(Error);
}
} // namespace

void TRealTimeKeeper::Finish() {
    Held = false;
    UnremovedNotice.clear();
    // Marked first, through the descriptor held since the journal was written or read: wherever the
    // file is found later, it sets no clock.
    const int marked = JournalFile.MarkDone();
    const int removed = JournalFile.Remove();
    if (removed == 0) return;
    const std::string& path = JournalFile.PathName();
    Unremoved = "the real time is back, but the journal " + path + " could not be removed (" + RemovalError(removed) + ")";
    // A done journal is harmless to a later start, which only removes it. An unmarked one would be
    // restored from, so the text then gives the command to remove it.
    if (marked == 0) {
        Unremoved += "; it is marked as done, so no later start sets a clock from it";
        UnremovedNotice = "The real time is back, but the journal could not be removed. It is marked as done: no "
                          "later start sets a clock from it.";
    } else {
        Unremoved += " nor marked as done (" + std::string(std::strerror(marked)) + "): remove it (rm " + path +
                     ") before the next start, which would set the clocks from it";
        UnremovedNotice = "The real time is back, but the journal could be neither removed nor marked as done: "
                          "remove it before the next start.";
    }
}

void TRealTimeKeeper::NoteFailure(const std::vector<TRefusal>& Refusals) {
    std::string clocks;
    for (const TRefusal& r : Refusals) {
        const std::string one = r.Clock + " (" + r.Call + ": " + std::strerror(r.Error) + ")";
        // The same clock, call and error refused twice is named once.
        if (clocks.find(one) != std::string::npos) continue;
        clocks += (clocks.empty() ? "" : " and ") + one;
    }
    Failure = ProgramName + ": the restore could not put back " + clocks + "; the journal " + JournalFile.PathName() +
              " is kept for the next start";
}

namespace {
// These errors reject the time itself, so trying again with the same journal cannot help; others,
// such as EPERM or EIO, may pass.
bool RefusedAsAValue(const TRefusal& R) { return R.Error == EINVAL || R.Error == ERANGE; }
} // namespace

// The checks run from done, through boot, to values, and each ends the recovery before a clock is
// touched. Only a journal that passes them all is restored.
void TRealTimeKeeper::RecoverLeftJournal(const TKeeperVoice& Voice) {
    TJournal left;
    std::string why;
    const std::string& path = JournalFile.PathName();
    const auto removeUntrusted = [&](const std::string& Why) {
        if (const int error = JournalFile.Remove())
            Voice.Say("could not remove the journal " + path + " (" + Why + "): " + std::strerror(error) +
                      "; no clock was set from it");
        else Voice.Say("removed the journal " + path + ": " + Why + "; no clock was set from it");
    };
    switch (JournalFile.Read(left, why)) {
    case TJournalFile::TRead::Missing: return;
    case TJournalFile::TRead::Directory:
        Voice.Say(path + " is a directory, not a journal: left as it is, and no clock was set from it");
        return;
    case TJournalFile::TRead::Damaged: removeUntrusted(why); return;
    case TJournalFile::TRead::Read: break;
    }
    if (left.Done) {
        if (const int error = JournalFile.Remove())
            Voice.Say("could not remove the journal " + path + " of a run that had put the real time back (" +
                      RemovalError(error) + "); no clock was set from it");
        else Voice.Say("removed the journal " + path + " of a run that had put the real time back; no clock was set from it");
        return;
    }
    // The offset counts from CLOCK_BOOTTIME, which starts again at each boot, so in another boot
    // it no longer gives the real time.
    if (left.BootId != TJournalFile::ReadBootId()) {
        JournalFile.Remove();
        Voice.Say("removed the journal " + path + " of an earlier boot; its real time is lost");
        return;
    }
    if (const std::string problem = JournalValuesProblem(left, NsOf(System.Boottime())); !problem.empty()) {
        removeUntrusted(problem);
        return;
    }
    std::vector<TRefusal> refusals;
    const bool back = RestoreRealTime(System, Chip, left, refusals, SleepFor);
    if (back) {
        // Reading the journal left it held, so this marks and removes the very file the time came
        // from.
        Finish();
        Voice.Show("A run ended during a simulation. The real time from its journal was put back into the system clock "
                   "and the clock chip.",
                   false);
        if (left.RegistersRecorded) Voice.Say("registers A and B and the alarms of the clock chip are back as that run found them");
        if (!Unremoved.empty()) Voice.Say(Unremoved);
    } else if (std::any_of(refusals.begin(), refusals.end(), RefusedAsAValue)) {
        // The journal's own numbers are what the system refuses: kept, it would be refused at every start.
        std::string what;
        for (const TRefusal& r : refusals)
            what += (what.empty() ? "" : ", ") + r.Clock + " (" + r.Call + ": " + std::strerror(r.Error) + ")";
        // RestoreRealTime notes a refusal whenever the system clock fails to set, so none under
        // that name means it took the time. A lone EINVAL from the chip gives true here.
        const bool systemBack = std::none_of(refusals.begin(), refusals.end(),
                                             [](const TRefusal& r) { return r.Clock == SystemClockName; });
        const std::string removed = JournalFile.Remove() == 0 ? "removed the journal " : "could not remove the journal ";
        Voice.Say(removed + path + ": " + what + " refused its real time as a value; " +
                  (systemBack ? "the system clock took it, the clock chip was left as it was" : "no clock was set from it"));
    } else {
        // The file stays for another try. Held is not set, so LetGo will not remove it, and a
        // TakeDown meanwhile gets EEXIST.
        NoteFailure(refusals);
        Voice.Refused(refusals, "journal's restore");
        Voice.Show("The journal " + path + " of a run that ended during a simulation is kept.", true);
    }
}

} // namespace pc::host
