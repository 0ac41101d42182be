#include "pc/host/InstanceLock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc::host {

TInstanceLock::~TInstanceLock() {
    if (Fd >= 0) close(Fd);
}

int TInstanceLock::Take() {
    if (Fd >= 0) return 0;
    const int fd = open(FilePath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0644);
    if (fd < 0) return errno;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        close(fd);
        return EINVAL;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        char text[24] = {};
        const ssize_t n = pread(fd, text, sizeof text - 1, 0);
        HolderPid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
        close(fd);
        return error == EWOULDBLOCK ? EWOULDBLOCK : error;
    }
    Fd = fd;
    char text[24];
    const int length = std::snprintf(text, sizeof text, "%ld\n", long(getpid()));
    // Should the note fail, the lock holds all the same; only the next start's message lacks the id.
    const bool noted = ftruncate(fd, 0) == 0 && pwrite(fd, text, size_t(length), 0) == length;
    (void)noted;
    return 0;
}

} // namespace pc::host
