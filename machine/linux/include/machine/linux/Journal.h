#pragma once
// The journal of a simulation: written before any clock moves, and once the real time is back
// marked as done and removed. It holds the real time as an offset from CLOCK_BOOTTIME, which no
// clock setting moves, so a run that was killed can be put right by the next start of the same
// boot; the chip's error in the chip's own zone (UTC, or local time in the zone recorded here), as
// /etc/adjtime says; and, from a program that gives the chip's registers back, the control and
// alarm registers as it found them. A journal is one unfinished run: a run that finished but
// could not remove it has marked it done, and a done journal sets no clock.

#include <cstdint>
#include <string>

namespace pc::host {

enum class TChipZone { Utc, Local };

// The chip's registers a program that writes them gives back: A (without its update flag), B and
// the three alarms.
struct TChipRegisters {
    uint8_t A = 0, B = 0;
    uint8_t SecondsAlarm = 0, MinutesAlarm = 0, HoursAlarm = 0;
    bool operator==(const TChipRegisters&) const = default;
};

struct TJournal {
    std::string BootId;
    int64_t RealMinusBoottimeNs = 0;  // CLOCK_REALTIME - CLOCK_BOOTTIME before the change
    TChipZone ChipZone = TChipZone::Utc;
    // For a chip on local time: TZ as it was (TzSet false: TZ was unset, the system's zone). A
    // journal of version 1 recorded no zone: its local time is the zone in effect at the restore.
    bool ZoneRecorded = true;
    bool TzSet = false;
    std::string Tz;
    int64_t ChipErrorS = 0;           // the chip's reading minus its zone's time, in seconds
    bool RegistersRecorded = false;
    TChipRegisters Registers;
    bool Done = false;                // the run put the real time back; only the removal failed
};

class TJournalFile {
public:
    static constexpr const char* DefaultPath = "/run/vantoro1-host.journal";
    static constexpr const char* BootIdPath = "/proc/sys/kernel/random/boot_id";
    // A journal is a few lines; anything larger was not written by this program.
    static constexpr long MaxSize = 512;
    static constexpr size_t MaxTzLength = 128;
    // Remove's answer when the journal held is no longer at the path (a file system mounted over
    // its folder, or the name given to another file): it stays where it is.
    static constexpr int NotAtPath = -1;

    explicit TJournalFile(std::string Path = DefaultPath) : FilePath(std::move(Path)) {}
    ~TJournalFile();
    TJournalFile(TJournalFile&& Other) noexcept;
    TJournalFile& operator=(TJournalFile&&) = delete;
    TJournalFile(const TJournalFile&) = delete;
    TJournalFile& operator=(const TJournalFile&) = delete;

    // Writes a temporary file of mode 0600 (never through a link) and links it into place, so an
    // existing journal is never replaced: EEXIST then. The file stays open, held, for MarkDone and
    // Remove. 0 or the errno.
    int Write(const TJournal& J);
    // Damaged: not to be trusted (Why says what), to be removed. Directory: something that is
    // not a file stands at the path and cannot be removed as one. A journal read is held.
    enum class TRead { Missing, Read, Damaged, Directory };
    TRead Read(TJournal& J, std::string& Why);
    // Marks the journal held as done, through its open descriptor, so that no later start sets a
    // clock from it wherever it is found: its contents become a done journal's. 0, or the errno
    // (EBADF when none is held, or it could only be opened for reading).
    int MarkDone();
    // Removes the journal: the one held, only where it still stands at the path, else whatever
    // is there. 0, the errno (ENOENT when there was none), or NotAtPath.
    int Remove();
    const std::string& PathName() const { return FilePath; }

    // The boot id as the kernel gives it, without the newline; empty when unreadable.
    static std::string ReadBootId(const char* Path = BootIdPath);

private:
    void Release();

    std::string FilePath;
    int Held = -1;      // the journal written or read, open until it is removed
    bool Writable = false;
};

} // namespace pc::host
