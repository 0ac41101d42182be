#pragma once
// TStream: a read-only byte stream with a sticky error status. Once Status is not stOk, every
// further operation does nothing (a Read then yields zeros) until Reset.

#include <cstddef>
#include <cstdint>

#include "tv/base/Object.h"

namespace tv {

// Stream status codes.
inline constexpr int stOk = 0;
inline constexpr int stError = -1;      // a bad request (negative position, ...)
inline constexpr int stInitError = -2;  // the stream could not be opened
inline constexpr int stReadError = -3;  // a read failed or ran past the end

class TStream : public TObject {
public:
    // Reads count bytes at the current position. On failure the buffer is zero-filled and
    // Status set to stReadError.
    virtual void Read(void* buffer, size_t count) = 0;
    virtual void Seek(int64_t position) = 0;
    virtual int64_t GetPos() = 0;
    virtual int64_t GetSize() = 0;

    void Reset() { Status = stOk; ErrorInfo = 0; }

    int Status = stOk;
    int ErrorInfo = 0;  // errno for file streams, 0 otherwise

protected:
    void Error(int status, int info) {
        if (Status == stOk) { Status = status; ErrorInfo = info; }
    }
};

} // namespace tv
