#pragma once
// One program that sets the real clocks at a time: an flock on a file in a folder of its own under
// /run that only root can enter, so no other user can open the file, let alone hold it. The lock
// goes with the process however it ends. The holder writes its process id into the file; the next
// one learns who holds it from the kernel's table of locks, where the file does not say.

#include <string>

namespace pc::host {

class TInstanceLock {
public:
    static constexpr const char* DefaultFolder = "/run/vantoro1-host";
    static constexpr const char* FileName = "lock";

    // Who holds the lock, as far as could be found: Pid 0 when not at all.
    struct THolder {
        long Pid = 0;
        std::string Program;  // its command name, empty when unknown
        std::string User;     // its user's name (or number), empty when unknown
    };

    explicit TInstanceLock(std::string Folder = DefaultFolder) : FolderPath(std::move(Folder)) {}
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // 0 once this process holds the lock; EWOULDBLOCK when another one does (Holder says who);
    // EPERM when the folder or the file is not to be trusted: not this user's, not a folder or a
    // regular file, or open to others (Distrust says which and why); any other errno when the
    // lock cannot be had.
    int Take();
    const THolder& Holder() const { return HolderFound; }
    // The object not trusted (the folder or the file) and why, as "the lock's folder /run/x is ...".
    const std::string& Distrust() const { return Why; }
    // What to remove so that a start may make the lock anew, and the command that does it.
    const std::string& Untrusted() const { return UntrustedPath; }
    std::string Removal() const { return (UntrustedFolder ? "rm -r " : "rm ") + UntrustedPath; }
    const std::string& FolderName() const { return FolderPath; }
    std::string PathName() const { return FolderPath + "/" + FileName; }

private:
    int Refuse(const std::string& What, const std::string& Path, const std::string& Reason);
    void FindHolder(int LockFd);

    std::string FolderPath;
    int Fd = -1;
    THolder HolderFound;
    std::string Why, UntrustedPath;
    bool UntrustedFolder = false;
};

} // namespace pc::host
