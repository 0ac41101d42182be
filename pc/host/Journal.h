#pragma once
// The journal of a simulation: written before any clock moves, removed once the real time is back.
// It holds the real time as an offset from CLOCK_BOOTTIME, which no clock setting moves, so a run
// that was killed can be put right by the next start of the same boot, and the chip's error in the
// chip's own zone (UTC, or local time in the zone recorded here), as /etc/adjtime says.

#include <cstdint>
#include <string>

namespace pc::host {

enum class TChipZone { Utc, Local };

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
};

class TJournalFile {
public:
    static constexpr const char* DefaultPath = "/run/vantoro1-host.journal";
    static constexpr const char* BootIdPath = "/proc/sys/kernel/random/boot_id";
    // A journal is a few lines; anything larger was not written by this program.
    static constexpr long MaxSize = 512;
    static constexpr size_t MaxTzLength = 128;

    explicit TJournalFile(std::string Path = DefaultPath) : FilePath(std::move(Path)) {}

    // Writes a temporary file of mode 0600 (never through a link) and links it into place, so an
    // existing journal is never replaced: EEXIST then. 0 or the errno.
    int Write(const TJournal& J) const;
    // Damaged: not to be trusted (Why says what), to be removed. Directory: something that is
    // not a file stands at the path and cannot be removed as one.
    enum class TRead { Missing, Read, Damaged, Directory };
    TRead Read(TJournal& J, std::string& Why) const;
    // 0, or the errno (ENOENT when there was none).
    int Remove() const;
    const std::string& PathName() const { return FilePath; }

    // The boot id as the kernel gives it, without the newline; empty when unreadable.
    static std::string ReadBootId(const char* Path = BootIdPath);

private:
    std::string FilePath;
};

} // namespace pc::host
