/*
 * Reads a regular file through POSIX descriptors, for reading only. Failures go to Error, and once
 * Status is not stOk, Read only zeroes the buffer, Seek does nothing, and GetPos and GetSize
 * return -1.
 */
#include "tv/help/reader/DosStream.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tv {

TDosStream::TDosStream(const char* fileName, uint16_t mode) {
    if (mode != stOpenRead || fileName == nullptr) {
        Error(stInitError, EINVAL);
        return;
    }
    // O_NONBLOCK so that a FIFO in the file's place cannot hang the open; it is refused below.
    int fd = ::open(fileName, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        Error(stInitError, errno);
        return;
    }
    struct stat st {};
    // Checks the open descriptor, not the name, so the file tested is the one read. st starts
    // zeroed, so a failed fstat reports EINVAL.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        int info = S_ISDIR(st.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        Error(stInitError, info);
        return;
    }
    Handle = fd;
}

TDosStream::~TDosStream() {
    if (Handle >= 0) ::close(Handle);
}

void TDosStream::Read(void* buffer, size_t count) {
    auto* out = static_cast<unsigned char*>(buffer);
    size_t done = 0;
    // One read may return fewer bytes than asked, so it goes on until count is reached; a call
    // interrupted by a signal is simply repeated.
    while (Status == stOk && done < count) {
        ssize_t n = ::read(Handle, out + done, count - done);
        if (n > 0) {
            done += size_t(n);
        } else if (n == 0) {
            Error(stReadError, 0);  // the end of the file came first
        } else if (errno != EINTR) {
            Error(stReadError, errno);
        }
    }
    // Whatever was not read becomes zeros, so the caller's buffer is always fully set.
    if (done < count) std::memset(out + done, 0, count - done);
}

void TDosStream::Seek(int64_t position) {
    if (Status != stOk) return;
    if (position < 0) {
        Error(stError, EINVAL);
        return;
    }
    if (::lseek(Handle, off_t(position), SEEK_SET) < 0) Error(stError, errno);
}

int64_t TDosStream::GetPos() {
    if (Status != stOk) return -1;
    off_t pos = ::lseek(Handle, 0, SEEK_CUR);
    if (pos < 0) Error(stError, errno);
    return pos;
}

int64_t TDosStream::GetSize() {
    if (Status != stOk) return -1;
    struct stat st {};
    if (::fstat(Handle, &st) != 0) {
        Error(stError, errno);
        return -1;
    }
    return st.st_size;
}

} // namespace tv
