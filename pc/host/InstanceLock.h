#pragma once
// One program that sets the real clocks at a time: an flock on a file in /run, which goes with
// the process however it ends. The holder writes its process id into the file for the next one.

#include <string>

namespace pc::host {

class TInstanceLock {
public:
    static constexpr const char* DefaultPath = "/run/vantoro1-host.lock";

    explicit TInstanceLock(std::string Path = DefaultPath) : FilePath(std::move(Path)) {}
    ~TInstanceLock();
    TInstanceLock(const TInstanceLock&) = delete;
    TInstanceLock& operator=(const TInstanceLock&) = delete;

    // 0 once this process holds the lock; EWOULDBLOCK when another does (Holder then says which,
    // 0 when it could not be read); any other errno when the file cannot be had.
    int Take();
    long Holder() const { return HolderPid; }
    const std::string& PathName() const { return FilePath; }

private:
    std::string FilePath;
    int Fd = -1;
    long HolderPid = 0;
};

} // namespace pc::host
