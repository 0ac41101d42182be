/*
 * Keeps a small text file that records how the real time relates to the time since boot, and how
 * the clock chip stood, so that a later run can read it back. Write puts a new journal in place
 * and Read checks and parses an existing one; both leave a descriptor held on success. MarkDone
 * needs that descriptor to be writable, and Remove uses it to make sure that the file at the path
 * is still the same one. Release closes the descriptor but leaves the file on disk.
 */
#include "machine/linux/Journal.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "machine/linux/StartFile.h"

namespace pc::host {

namespace {
// The two older forms are still read, but Write produces only the third. DoneText repeats that
// heading and must change together with it.
constexpr const char* MagicV1 = "vantoro1-host journal 1";
constexpr const char* MagicV2 = "vantoro1-host journal 2";
constexpr const char* Magic = "vantoro1-host journal 3";
// What a done journal holds: the run it stood for is over.
constexpr const char* DoneText = "vantoro1-host journal 3\nstate done\n";

bool WriteAll(int Fd, const std::string& Text) {
    size_t done = 0;
    // A write may take only part of the text, so the loop goes on from where it stopped. A return
    // of 0 counts as failure, or the loop could spin forever.
    while (done < Text.size()) {
        const ssize_t n = write(Fd, Text.data() + done, Text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// A whole decimal number that fits 64 bits.
bool Number(const std::string& Text, int64_t& Out) {
    if (Text.empty()) return false;
    errno = 0;
    char* end = nullptr;
    const long long v = std::strtoll(Text.c_str(), &end, 10);
    // Each test catches another case: errno a number too large for 64 bits, *end a tail as in
    // "12x", and end at the start a text without digits. A sign is accepted, as offsets may be
    // negative.
    if (errno != 0 || *end != '\0' || end == Text.c_str()) return false;
    Out = v;
    return true;
}

// The lines after the first as key and value, split at the first space; false for a line
// without one, a repeated key, or text after the last newline.
bool Fields(const std::string& Text, std::map<std::string, std::string>& Out) {
    size_t at = 0;
    while (at < Text.size()) {
        const size_t end = Text.find('\n', at);
        if (end == std::string::npos) return false;
        const std::string line = Text.substr(at, end - at);
        at = end + 1;
        const size_t space = line.find(' ');
        // The key must not be empty, but the value may be: "tz " yields an empty tz, which differs
        // from no tz line at all.
        if (space == std::string::npos || space == 0) return false;
        if (!Out.emplace(line.substr(0, space), line.substr(space + 1)).second) return false;
    }
    return true;
}

// Five bytes in hex, as "26 02 00 00 00".
bool Registers(const std::string& Text, TChipRegisters& Out) {
    unsigned v[5];
    int used = 0;
    // Five pairs of digits and four spaces make 14 characters. The %n is not counted in the result
    // of 5; it shows that the scan used up the whole text.
    if (Text.size() != 14 ||
        std::sscanf(Text.c_str(), "%2x %2x %2x %2x %2x%n", &v[0], &v[1], &v[2], &v[3], &v[4], &used) != 5 || used != 14)
        return false;
    Out = TChipRegisters{uint8_t(v[0]), uint8_t(v[1]), uint8_t(v[2]), uint8_t(v[3]), uint8_t(v[4])};
    return true;
}

// Works on a local journal and copies it to J only when everything fits, so a failed parse leaves
// J as it was.
bool Parse(const std::string& Text, TJournal& J) {
    const size_t first = Text.find('\n');
    if (first == std::string::npos) return false;
    const std::string magic = Text.substr(0, first);
    const bool v1 = magic == MagicV1, v3 = magic == Magic;
    if (!v1 && !v3 && magic != MagicV2) return false;
    std::map<std::string, std::string> f;
    if (!Fields(Text.substr(first + 1), f)) return false;
    TJournal j;
    // Taking a field also erases it from the map. What is left at the end is a key this form does
    // not know, and the journal is refused.
    const auto take = [&f](const char* Key, std::string& Out) {
        const auto it = f.find(Key);
        if (it == f.end()) return false;
        Out = it->second;
        f.erase(it);
        return true;
    };
    std::string state, real, error, zone, registers;
    if (v3 && take("state", state)) {
        // A done journal holds nothing but its state; a further field beside it means damage.
        if (state != "done" || !f.empty()) return false;
        j.Done = true;
        J = j;
        return true;
    }
    if (!take("boot_id", j.BootId) || j.BootId.empty() || j.BootId.size() > 63 || !take("real_minus_boottime_ns", real) ||
        !Number(real, j.RealMinusBoottimeNs))
        return false;
    if (v1) {
        // Written as the local offset taken at the start: read as it was meant.
        if (!take("chip_minus_local_s", error) || !Number(error, j.ChipErrorS)) return false;
        // The first form names no zone, so local is assumed and ZoneRecorded tells the caller that
        // it was not read from the file.
        j.ChipZone = TChipZone::Local;
        j.ZoneRecorded = false;
    } else {
        if (!take("chip_zone", zone) || !take("chip_error_s", error) || !Number(error, j.ChipErrorS)) return false;
        if (zone == "utc") j.ChipZone = TChipZone::Utc;
        else if (zone == "local") j.ChipZone = TChipZone::Local;
        else return false;
        j.TzSet = take("tz", j.Tz);
        // A tz belongs only to a chip in local time; beside utc it is refused, which matches what
        // Write puts out.
        if (j.TzSet && (j.ChipZone != TChipZone::Local || j.Tz.size() > TJournalFile::MaxTzLength)) return false;
        // The registers are optional in the third form. In the second the key is not taken, so it
        // fails the test for leftovers.
        if (v3 && take("chip_registers", registers)) {
            if (!Registers(registers, j.Registers)) return false;
            j.RegistersRecorded = true;
        }
    }
    if (!f.empty()) return false;
    J = j;
    return true;
}

// Why an open journal is not to be trusted; empty when it is.
std::string Distrust(const struct stat& St) {
    char why[96];
    // A link can show up only in the result of lstat; fstat describes what was opened.
    if (S_ISLNK(St.st_mode)) return "a symbolic link";
    if (S_ISFIFO(St.st_mode)) return "a FIFO";
    if (S_ISCHR(St.st_mode) || S_ISBLK(St.st_mode)) return "a device node";
    if (!S_ISREG(St.st_mode)) return "not a regular file";
    if (St.st_uid != geteuid()) {
        std::snprintf(why, sizeof why, "owned by user %u, not %u", unsigned(St.st_uid), unsigned(geteuid()));
        return why;
    }
    // The mode must match exactly, set-id and sticky bits included, not merely be closed to
    // others.
    if ((St.st_mode & 07777) != 0600) {
        std::snprintf(why, sizeof why, "mode %04o, not 0600", unsigned(St.st_mode & 07777));
        return why;
    }
    // A second hard link would be another name for the same contents. Write's own temporary name
    // is gone again by the time it returns.
    if (St.st_nlink != 1) {
        std::snprintf(why, sizeof why, "%lu links, not 1", (unsigned long)St.st_nlink);
        return why;
    }
    if (St.st_size > TJournalFile::MaxSize) {
        std::snprintf(why, sizeof why, "%lld bytes, more than %ld", (long long)St.st_size, TJournalFile::MaxSize);
        return why;
    }
    return {};
}
} // namespace

TJournalFile::~TJournalFile() { Release(); }

TJournalFile::TJournalFile(TJournalFile&& Other) noexcept
    : FilePath(std::move(Other.FilePath)), Held(Other.Held), Writable(Other.Writable) {
    // The descriptor now belongs to the new object; without this both destructors would close it.
    Other.Held = -1;
}

void TJournalFile::Release() {
    if (Held >= 0) close(Held);
    Held = -1;
    Writable = false;
}

int TJournalFile::Write(const TJournal& J) {
    // A newline inside tz would end its line early and turn the rest into a separate field.
    if (J.Tz.size() > MaxTzLength || J.Tz.find('\n') != std::string::npos) return EINVAL;
    char head[160];
    std::snprintf(head, sizeof head, "%s\nboot_id %s\nreal_minus_boottime_ns %" PRId64 "\nchip_zone %s\n", Magic,
                  J.BootId.c_str(), J.RealMinusBoottimeNs, J.ChipZone == TChipZone::Utc ? "utc" : "local");
    std::string body = head;
    if (J.ChipZone == TChipZone::Local && J.TzSet) body += "tz " + J.Tz + "\n";
    body += "chip_error_s " + std::to_string(J.ChipErrorS) + "\n";
    if (J.RegistersRecorded) {
        const TChipRegisters& r = J.Registers;
        char line[40];
        std::snprintf(line, sizeof line, "chip_registers %02x %02x %02x %02x %02x\n", unsigned(r.A), unsigned(r.B),
                      unsigned(r.SecondsAlarm), unsigned(r.MinutesAlarm), unsigned(r.HoursAlarm));
        body += line;
    }
    // Read refuses a larger file, so one is not written in the first place.
    if (long(body.size()) > MaxSize) return EINVAL;
    const std::string temp = FilePath + ".new";
    unlink(temp.c_str()); // a stale temporary of a killed run; a link there is removed, not followed
    // O_EXCL makes sure that the file is newly created, with this program as its owner.
    const int fd = open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    // The contents are synced before the link gives them their final name, so the journal does not
    // appear there half written.
    const bool written = WriteAll(fd, body) && fsync(fd) == 0;
    const int error = written ? 0 : (errno ? errno : EIO);
    // link, not rename: a journal already there is kept, it holds the real time.
    const int failure = !written ? error : link(temp.c_str(), FilePath.c_str()) != 0 ? errno : 0;
    // The temporary name goes in either case. After a successful link the file lives on under
    // FilePath; after a failed one, such as EEXIST for a journal already there, it vanishes once
    // fd is closed.
    unlink(temp.c_str());
    if (failure != 0) {
        close(fd);
        return failure;
    }
    // Only now is an earlier descriptor given up, so a failed Write leaves the object as it was.
    Release();
    Held = fd;
    Writable = true;
    return 0;
}

// On success the descriptor stays held for MarkDone and Remove. In the other outcomes nothing is
// held, and Why is set only for Damaged.
TJournalFile::TRead TJournalFile::Read(TJournal& J, std::string& Why) {
    Release();
    struct stat st {};
    if (lstat(FilePath.c_str(), &st) != 0) {
        if (errno == ENOENT) return TRead::Missing;
        Why = std::strerror(errno);
        return TRead::Damaged;
    }
    if (S_ISDIR(st.st_mode)) return TRead::Directory;
    // Only a regular file is opened: a FIFO or a device is judged by its name alone.
    Why = Distrust(st);
    if (!Why.empty()) return TRead::Damaged;
    const int flags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Writing is asked for because MarkDone will need it later through this same descriptor.
    int fd = open(FilePath.c_str(), O_RDWR | flags);
    const bool writable = fd >= 0;
    // A read-only file system still lets it be read; it then cannot be marked.
    if (fd < 0 && (errno == EROFS || errno == EACCES)) fd = open(FilePath.c_str(), O_RDONLY | flags);
    if (fd < 0) {
        Why = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
        return TRead::Damaged;
    }
    // What was opened is judged again: the name may have changed hands since.
    Why = fstat(fd, &st) == 0 ? Distrust(st) : std::strerror(errno);
    // The spare byte exposes a file that grew after the check: n then comes to MaxSize + 1.
    char text[MaxSize + 1];
    const ssize_t n = Why.empty() ? read(fd, text, sizeof text) : 0;
    if (!Why.empty()) {
        close(fd);
        return TRead::Damaged;
    }
    // The test for a negative n must come first, since size_t(n) would turn it into a huge length.
    if (n < 0 || n > MaxSize || !Parse(std::string(text, size_t(n)), J)) {
        close(fd);
        Why = n > MaxSize ? "larger than it said" : "damaged contents";
        return TRead::Damaged;
    }
    Held = fd;
    Writable = writable;
    return TRead::Read;
}

int TJournalFile::MarkDone() {
    // A journal opened read-only can be read and removed, but not marked.
    if (Held < 0 || !Writable) return EBADF;
    const size_t length = std::strlen(DoneText);
    const ssize_t n = pwrite(Held, DoneText, length, 0);
    if (n < 0) return errno;
    if (size_t(n) != length) return EIO;
    // The old text is usually longer than the new. Any line left after "state done" would make
    // Parse refuse the file, so the tail is cut before the sync.
    if (ftruncate(Held, off_t(length)) != 0 || fdatasync(Held) != 0) return errno;
    return 0;
}

int TJournalFile::Remove() {
    // With nothing held there is no file to compare with, so whatever bears the name is removed.
    if (Held < 0) return unlink(FilePath.c_str()) == 0 ? 0 : errno;
    struct stat mine {}, there {};
    if (fstat(Held, &mine) != 0) return errno;
    if (mine.st_nlink == 0) {
        // Someone removed it already: gone all the same.
        Release();
        return 0;
    }
    if (lstat(FilePath.c_str(), &there) != 0) return errno == ENOENT ? NotAtPath : errno;
    // Device and inode together identify a file. If they differ, another journal has taken the
    // name, and it is left alone.
    if (there.st_dev != mine.st_dev || there.st_ino != mine.st_ino) return NotAtPath;
    if (unlink(FilePath.c_str()) != 0) return errno;
    Release();
    return 0;
}

std::string TJournalFile::ReadBootId(const char* Path) {
    const TStartFile file = ReadStartFile(Path, 64);
    if (file.State != TStartFile::TState::Read) return {};
    // Cuts the line's newline off; without any white space, end is npos and the whole text is
    // returned.
    const size_t end = file.Text.find_first_of(" \t\n");
    return file.Text.substr(0, end);
}

} // namespace pc::host
