#pragma once
// TMemoryStream: a read-only stream over a copy of some bytes; for building help files in memory
// (tests, the fuzzer) without touching the disk.

#include <cstdint>
#include <vector>

#include "tv/help/reader/Stream.h"

namespace tv {

class TMemoryStream : public TStream {
public:
    explicit TMemoryStream(std::vector<uint8_t> bytes);
    TMemoryStream(const uint8_t* data, size_t size);

    void Read(void* buffer, size_t count) override;
    void Seek(int64_t position) override;
    int64_t GetPos() override;
    int64_t GetSize() override;

private:
    std::vector<uint8_t> Bytes;
    size_t Position = 0;
};

} // namespace tv
