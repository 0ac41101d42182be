#include "machine/linux/InstanceLock.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

#include "machine/linux/StartFile.h"

namespace pc::host {

namespace {

// What makes a folder or a file at the lock's place not this program's alone; empty when it is.
std::string Problem(const struct stat& St, bool Folder) {
    char why[96];
    if (Folder ? !S_ISDIR(St.st_mode) : !S_ISREG(St.st_mode)) return Folder ? "not a folder" : "not a regular file";
    if (St.st_uid != geteuid()) {
        std::snprintf(why, sizeof why, "owned by user %u, not %u", unsigned(St.st_uid), unsigned(geteuid()));
        return why;
    }
    if ((St.st_mode & 077) != 0) {
        std::snprintf(why, sizeof why, "open to others (mode %04o)", unsigned(St.st_mode & 07777));
        return why;
    }
    return {};
}

std::string UserName(uid_t Uid) {
    passwd entry{}, *found = nullptr;
    char buf[1024];
    if (getpwuid_r(Uid, &entry, buf, sizeof buf, &found) == 0 && found != nullptr) return found->pw_name;
    return "user " + std::to_string(Uid);
}

// The process that holds an flock on the file Dev/Ino, from the kernel's table of locks; 0 when
// none is listed.
long FlockHolder(dev_t Dev, ino_t Ino) {
    std::FILE* f = std::fopen("/proc/locks", "re");
    if (f == nullptr) return 0;
    char line[256];
    long pid = 0;
    while (pid == 0 && std::fgets(line, sizeof line, f) != nullptr) {
        char kind[16] = {}, advisory[16] = {}, access[16] = {};
        long holder = 0;
        unsigned major = 0, minor = 0;
        unsigned long inode = 0;
        // "1: FLOCK  ADVISORY  WRITE 1234 08:01:5678 0 EOF"; a waiter's line has "->" after the number.
        if (std::sscanf(line, "%*d: %15s %15s %15s %ld %x:%x:%lu", kind, advisory, access, &holder, &major, &minor,
                        &inode) != 7)
            continue;
        if (std::strcmp(kind, "FLOCK") == 0 && major == ::major(Dev) && minor == ::minor(Dev) && inode == Ino)
            pid = holder;
    }
    std::fclose(f);
    return pid;
}

} // namespace

TInstanceLock::~TInstanceLock() {
    if (Fd >= 0) close(Fd);
}

int TInstanceLock::Refuse(const std::string& What, const std::string& Path, const std::string& Reason) {
    Why = What + " " + Path + " is " + Reason;
    UntrustedPath = Path;
    UntrustedFolder = Path == FolderPath;
    return EPERM;
}

namespace {
// A descriptor closed when it goes out of scope, unless it was taken.
struct TOpened {
    int Fd;
    explicit TOpened(int Opened) : Fd(Opened) {}
    ~TOpened() {
        if (Fd >= 0) close(Fd);
    }
    TOpened(const TOpened&) = delete;
    TOpened& operator=(const TOpened&) = delete;
    int Take() { return std::exchange(Fd, -1); }
};
} // namespace

int TInstanceLock::Take() {
    if (Fd >= 0) return 0;
    HolderFound = THolder{};
    Why.clear();
    UntrustedPath.clear();
    const char* folderWhat = "the lock's folder";
    if (mkdir(FolderPath.c_str(), 0700) != 0 && errno != EEXIST) return errno;
    struct stat st {};
    const TOpened dir(open(FolderPath.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (dir.Fd < 0) {
        if (errno != ENOTDIR && errno != ELOOP) return errno;
        const bool link = lstat(FolderPath.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
        return Refuse(folderWhat, FolderPath, link ? "a symbolic link" : "not a folder");
    }
    if (fstat(dir.Fd, &st) != 0) return errno;
    if (const std::string problem = Problem(st, true); !problem.empty()) return Refuse(folderWhat, FolderPath, problem);
    TOpened file(openat(dir.Fd, FileName, O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600));
    if (file.Fd < 0) {
        if (errno == ELOOP) return Refuse("the lock", PathName(), "a symbolic link");
        // A FIFO or a device cannot be opened for writing without blocking or is refused here.
        if (errno == ENXIO || errno == EISDIR) return Refuse("the lock", PathName(), "not a regular file");
        return errno;
    }
    if (fstat(file.Fd, &st) != 0) return errno;
    if (const std::string problem = Problem(st, false); !problem.empty()) return Refuse("the lock", PathName(), problem);
    if (flock(file.Fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) FindHolder(file.Fd);
        return error;
    }
    Fd = file.Take();
    char text[24];
    const int length = std::snprintf(text, sizeof text, "%ld\n", long(getpid()));
    // Should the note fail, the lock holds all the same; the next start asks the kernel.
    const bool noted = ftruncate(Fd, 0) == 0 && pwrite(Fd, text, size_t(length), 0) == length;
    (void)noted;
    return 0;
}

void TInstanceLock::FindHolder(int LockFd) {
    struct stat st {};
    long pid = fstat(LockFd, &st) == 0 ? FlockHolder(st.st_dev, st.st_ino) : 0;
    if (pid <= 0) {
        // The kernel's table is not there (or lists no process): the holder's own note.
        char text[24] = {};
        const ssize_t n = pread(LockFd, text, sizeof text - 1, 0);
        pid = n > 0 ? std::strtol(text, nullptr, 10) : 0;
    }
    if (pid <= 0) return;
    HolderFound.Pid = pid;
    const std::string proc = "/proc/" + std::to_string(pid);
    const TStartFile comm = ReadStartFile((proc + "/comm").c_str(), 64);
    if (comm.State == TStartFile::TState::Read) HolderFound.Program = comm.Text.substr(0, comm.Text.find('\n'));
    if (stat(proc.c_str(), &st) == 0) HolderFound.User = UserName(st.st_uid);
}

} // namespace pc::host
