#pragma once
// TDosStream: a file opened for reading, and for reading only. The file is never created or
// written. Opening a missing or unreadable file, a directory or anything but a regular file
// leaves Status at stInitError.

#include <cstdint>

#include "tv/help/reader/Stream.h"

namespace tv {

// The one open mode there is: a DOS open for reading (function 3Dh, access 0).
inline constexpr uint16_t stOpenRead = 0x3D00;

class TDosStream : public TStream {
public:
    // Any mode but stOpenRead is refused with stInitError.
    TDosStream(const char* fileName, uint16_t mode);
    ~TDosStream() override;  // closes the file

    void Read(void* buffer, size_t count) override;
    void Seek(int64_t position) override;
    int64_t GetPos() override;
    int64_t GetSize() override;

private:
    int Handle = -1;
};

} // namespace tv
