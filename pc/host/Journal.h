#pragma once
// The journal of a simulation: written before any clock moves, removed once the real time is back.
// It holds the real time as an offset from CLOCK_BOOTTIME, which no clock setting moves, so a run
// that was killed can be put right by the next start of the same boot.

#include <cstdint>
#include <string>

namespace pc::host {

struct TJournal {
    std::string BootId;
    int64_t RealMinusBoottimeNs = 0;  // CLOCK_REALTIME - CLOCK_BOOTTIME before the change
    int64_t ChipMinusLocalS = 0;      // the chip's reading minus the local time, in seconds
};

class TJournalFile {
public:
    static constexpr const char* DefaultPath = "/run/vantoro1-host.journal";
    static constexpr const char* BootIdPath = "/proc/sys/kernel/random/boot_id";

    explicit TJournalFile(std::string Path = DefaultPath) : FilePath(std::move(Path)) {}

    // Writes a temporary file of mode 0600 (never through a link) and renames it into place;
    // 0 or the errno.
    int Write(const TJournal& J) const;
    enum class TRead { Missing, Read, Damaged };
    TRead Read(TJournal& J) const;
    // 0, or the errno (ENOENT when there was none).
    int Remove() const;
    const std::string& PathName() const { return FilePath; }

    // The boot id as the kernel gives it, without the newline; empty when unreadable.
    static std::string ReadBootId(const char* Path = BootIdPath);

private:
    std::string FilePath;
};

} // namespace pc::host
