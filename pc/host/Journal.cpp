#include "pc/host/Journal.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace pc::host {

namespace {
constexpr const char* Magic = "vantoro1-host journal 1";
constexpr size_t MaxSize = 512;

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
} // namespace

int TJournalFile::Write(const TJournal& J) const {
    char body[MaxSize];
    std::snprintf(body, sizeof body, "%s\nboot_id %s\nreal_minus_boottime_ns %" PRId64 "\nchip_minus_local_s %" PRId64 "\n",
                  Magic, J.BootId.c_str(), J.RealMinusBoottimeNs, J.ChipMinusLocalS);
    const std::string temp = FilePath + ".new";
    unlink(temp.c_str()); // a stale temporary of a killed run; a link there is removed, not followed
    const int fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno;
    const bool written = WriteAll(fd, body) && fsync(fd) == 0;
    const int error = written ? 0 : (errno ? errno : EIO);
    close(fd);
    if (!written || rename(temp.c_str(), FilePath.c_str()) != 0) {
        const int failure = written ? errno : error;
        unlink(temp.c_str());
        return failure;
    }
    return 0;
}

TJournalFile::TRead TJournalFile::Read(TJournal& J) const {
    const int fd = open(FilePath.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return errno == ENOENT ? TRead::Missing : TRead::Damaged;
    char text[MaxSize + 1];
    ssize_t n = read(fd, text, MaxSize);
    close(fd);
    if (n <= 0) return TRead::Damaged;
    text[n] = '\0';
    char boot[64] = {};
    int64_t offset = 0, chip = 0;
    const size_t magicLength = std::strlen(Magic);
    if (std::strncmp(text, Magic, magicLength) != 0 || text[magicLength] != '\n') return TRead::Damaged;
    if (std::sscanf(text + magicLength + 1, "boot_id %63s\nreal_minus_boottime_ns %" SCNd64 "\nchip_minus_local_s %" SCNd64,
                    boot, &offset, &chip) != 3)
        return TRead::Damaged;
    J = TJournal{boot, offset, chip};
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
