/*
 * Reads a small regular file whole, or says in Why what stands in the way. The size is checked
 * twice, by fstat before the read and by the count of bytes read, as the file may grow in between.
 */
#include "machine/linux/StartFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pc::host {

namespace {
std::string Kind(mode_t Mode) {
    if (S_ISFIFO(Mode)) return "a FIFO";
    if (S_ISCHR(Mode) || S_ISBLK(Mode)) return "a device node";
    if (S_ISDIR(Mode)) return "a directory";
    if (S_ISSOCK(Mode)) return "a socket";
    return "not a regular file";
}
} // namespace

TStartFile ReadStartFile(const char* Path, size_t MaxBytes) {
    TStartFile out;
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before fstat could
    // tell what it is.
    const int fd = open(Path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // An absent file is no oddity: out goes back as constructed.
        if (errno != ENOENT) {
            out.State = TStartFile::TState::Odd;
            out.Why = std::string("cannot be opened: ") + std::strerror(errno);
        }
        return out;
    }
    struct stat st {};
    // Holds until the whole text is in, so each failure below need only fill Why.
    out.State = TStartFile::TState::Odd;
    if (fstat(fd, &st) != 0) {
        out.Why = std::string("cannot be examined: ") + std::strerror(errno);
    } else if (!S_ISREG(st.st_mode)) {
        out.Why = "is " + Kind(st.st_mode) + ", not a regular file";
    } else if (size_t(st.st_size) > MaxBytes) {
        out.Why = "is " + std::to_string(st.st_size) + " bytes, more than " + std::to_string(MaxBytes);
    } else {
        // The spare byte shows an overrun: with MaxBytes 4096, a count of 4097 is too many, while
        // exactly 4096 passes.
        std::string text(MaxBytes + 1, '\0');
        size_t got = 0;
        for (;;) {
            const ssize_t n = read(fd, text.data() + got, text.size() - got);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                out.Why = std::string("cannot be read: ") + std::strerror(errno);
                break;
            }
            if (n == 0) break;
            got += size_t(n);
            if (got == text.size()) break;
        }
        if (out.Why.empty() && got > MaxBytes) out.Why = "is more than " + std::to_string(MaxBytes) + " bytes";
        if (out.Why.empty()) {
            text.resize(got);
            out.Text = std::move(text);
            out.State = TStartFile::TState::Read;
        }
    }
    close(fd);
    return out;
}

} // namespace pc::host
