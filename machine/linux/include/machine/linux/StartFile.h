#pragma once
// A small file at a fixed path that a program setting the real clocks reads at its start
// (/etc/adjtime, the boot id): opened without blocking and without taking it as a controlling
// terminal, and read only when it is a regular file of a sane size, so that a FIFO or a device
// put at the path can neither hang the start nor feed it. Files of /proc report a size of 0 and
// are judged by what they give.

#include <cstddef>
#include <string>

namespace pc::host {

struct TStartFile {
    enum class TState { Read, Missing, Odd } State = TState::Missing;
    std::string Text;   // Read: the whole contents
    std::string Why;    // Odd: what stands at the path, or why it could not be read
};

TStartFile ReadStartFile(const char* Path, size_t MaxBytes);

} // namespace pc::host
