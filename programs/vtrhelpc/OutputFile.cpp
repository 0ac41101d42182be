#include "programs/vtrhelpc/OutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace helpc {

namespace {

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::string Because(const std::string& what, const std::string& name) {
    return "cannot " + what + " " + name + ": " + std::strerror(errno);
}

} // namespace

TOutputResult WriteOutputFile(const std::string& Name, const std::vector<uint8_t>& Bytes, std::string& Message) {
    // A symbolic link is refused even when it leads to a regular file: replacing the link would
    // turn it into a file, and writing through it would change a file under another name.
    struct stat st {};
    if (::lstat(Name.c_str(), &st) == 0) {
        if (S_ISLNK(st.st_mode)) {
            Message = "refusing to replace " + Name + ": it is a symbolic link (name the file itself)";
            return TOutputResult::Refused;
        }
        if (!S_ISREG(st.st_mode)) {
            Message = "refusing to replace " + Name + ": it is not a regular file";
            return TOutputResult::Refused;
        }
    } else if (errno != ENOENT) {
        Message = Because("use", Name);
        return TOutputResult::Failed;
    }

    // mkstemp creates a new name only, so nothing already there (a planted link) is followed.
    std::string temp = Name + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        Message = Because("create a file beside", Name);
        return TOutputResult::Failed;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    bool ok = ::fchmod(fd, 0666 & ~mask) == 0 && WriteAll(fd, Bytes);
    if (!ok) Message = Because("write", temp);
    if (::close(fd) != 0 && ok) {
        ok = false;
        Message = Because("write", temp);
    }
    if (ok && std::rename(temp.c_str(), Name.c_str()) != 0) {
        ok = false;
        Message = Because("replace", Name);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return TOutputResult::Failed;
    }
    return TOutputResult::Written;
}

} // namespace helpc
