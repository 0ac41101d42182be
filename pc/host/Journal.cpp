#include "pc/host/Journal.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

namespace pc::host {

namespace {
constexpr const char* MagicV1 = "vantoro1-host journal 1";
constexpr const char* Magic = "vantoro1-host journal 2";

bool WriteAll(int Fd, const std::string& Text) {
    size_t done = 0;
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
        if (space == std::string::npos || space == 0) return false;
        if (!Out.emplace(line.substr(0, space), line.substr(space + 1)).second) return false;
    }
    return true;
}

bool Parse(const std::string& Text, TJournal& J) {
    const size_t first = Text.find('\n');
    if (first == std::string::npos) return false;
    const std::string magic = Text.substr(0, first);
    const bool v1 = magic == MagicV1;
    if (!v1 && magic != Magic) return false;
    std::map<std::string, std::string> f;
    if (!Fields(Text.substr(first + 1), f)) return false;
    TJournal j;
    const auto take = [&f](const char* Key, std::string& Out) {
        const auto it = f.find(Key);
        if (it == f.end()) return false;
        Out = it->second;
        f.erase(it);
        return true;
    };
    std::string real, error, zone;
    if (!take("boot_id", j.BootId) || j.BootId.empty() || j.BootId.size() > 63 || !take("real_minus_boottime_ns", real) ||
        !Number(real, j.RealMinusBoottimeNs))
        return false;
    if (v1) {
        // Written as the local offset taken at the start: read as it was meant.
        if (!take("chip_minus_local_s", error) || !Number(error, j.ChipErrorS)) return false;
        j.ChipZone = TChipZone::Local;
        j.ZoneRecorded = false;
    } else {
        if (!take("chip_zone", zone) || !take("chip_error_s", error) || !Number(error, j.ChipErrorS)) return false;
        if (zone == "utc") j.ChipZone = TChipZone::Utc;
        else if (zone == "local") j.ChipZone = TChipZone::Local;
        else return false;
        j.TzSet = take("tz", j.Tz);
        if (j.TzSet && (j.ChipZone != TChipZone::Local || j.Tz.size() > TJournalFile::MaxTzLength)) return false;
    }
    if (!f.empty()) return false;
    J = j;
    return true;
}

// Why an open journal is not to be trusted; empty when it is.
std::string Distrust(const struct stat& St) {
    char why[96];
    if (S_ISLNK(St.st_mode)) return "a symbolic link";
    if (S_ISFIFO(St.st_mode)) return "a FIFO";
    if (S_ISCHR(St.st_mode) || S_ISBLK(St.st_mode)) return "a device node";
    if (!S_ISREG(St.st_mode)) return "not a regular file";
    if (St.st_uid != geteuid()) {
        std::snprintf(why, sizeof why, "owned by user %u, not %u", unsigned(St.st_uid), unsigned(geteuid()));
        return why;
    }
    if ((St.st_mode & 07777) != 0600) {
        std::snprintf(why, sizeof why, "mode %04o, not 0600", unsigned(St.st_mode & 07777));
        return why;
    }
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

int TJournalFile::Write(const TJournal& J) const {
    if (J.Tz.size() > MaxTzLength || J.Tz.find('\n') != std::string::npos) return EINVAL;
    char head[160];
    std::snprintf(head, sizeof head, "%s\nboot_id %s\nreal_minus_boottime_ns %" PRId64 "\nchip_zone %s\n", Magic,
                  J.BootId.c_str(), J.RealMinusBoottimeNs, J.ChipZone == TChipZone::Utc ? "utc" : "local");
    std::string body = head;
    if (J.ChipZone == TChipZone::Local && J.TzSet) body += "tz " + J.Tz + "\n";
    body += "chip_error_s " + std::to_string(J.ChipErrorS) + "\n";
    if (long(body.size()) > MaxSize) return EINVAL;
    const std::string temp = FilePath + ".new";
    unlink(temp.c_str()); // a stale temporary of a killed run; a link there is removed, not followed
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const bool written = WriteAll(fd, body) && fsync(fd) == 0;
    const int error = written ? 0 : (errno ? errno : EIO);
    close(fd);
    // link, not rename: a journal already there is kept, it holds the real time.
    const int failure = !written ? error : link(temp.c_str(), FilePath.c_str()) != 0 ? errno : 0;
    unlink(temp.c_str());
    return failure;
}

TJournalFile::TRead TJournalFile::Read(TJournal& J, std::string& Why) const {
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
    const int fd = open(FilePath.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        Why = errno == ELOOP ? "a symbolic link" : std::strerror(errno);
        return TRead::Damaged;
    }
    // What was opened is judged again: the name may have changed hands since.
    Why = fstat(fd, &st) == 0 ? Distrust(st) : std::strerror(errno);
    char text[MaxSize + 1];
    const ssize_t n = Why.empty() ? read(fd, text, sizeof text) : 0;
    close(fd);
    if (!Why.empty()) return TRead::Damaged;
    if (n < 0 || n > MaxSize || !Parse(std::string(text, size_t(n)), J)) {
        Why = n > MaxSize ? "larger than it said" : "damaged contents";
        return TRead::Damaged;
    }
    return TRead::Read;
}

int TJournalFile::Remove() const { return unlink(FilePath.c_str()) == 0 ? 0 : errno; }

std::string TJournalFile::ReadBootId(const char* Path) {
    std::FILE* f = std::fopen(Path, "re");
    if (f == nullptr) return {};
    char id[64] = {};
    const bool ok = std::fscanf(f, "%63s", id) == 1;
    std::fclose(f);
    return ok ? id : std::string();
}

} // namespace pc::host
