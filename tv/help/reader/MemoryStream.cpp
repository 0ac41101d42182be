/*
 * Serves reads from a byte vector it owns, through a position that Read advances and Seek sets. A
 * failure is kept in Status, and Read still fills the caller's whole buffer.
 */
#include "tv/help/reader/MemoryStream.h"

#include <cstring>

namespace tv {

TMemoryStream::TMemoryStream(std::vector<uint8_t> bytes) : Bytes(std::move(bytes)) {}

TMemoryStream::TMemoryStream(const uint8_t* data, size_t size)
    : Bytes(data == nullptr ? std::vector<uint8_t>() : std::vector<uint8_t>(data, data + size)) {}

void TMemoryStream::Read(void* buffer, size_t count) {
    auto* out = static_cast<unsigned char*>(buffer);
    size_t take = 0;
    if (Status == stOk) {
        // Seek accepts positions past the end; there the unsigned subtraction would wrap, so
        // nothing is left.
        size_t left = Position <= Bytes.size() ? Bytes.size() - Position : 0;
        take = count <= left ? count : left;
        if (take > 0) std::memcpy(out, Bytes.data() + Position, take);
        Position += take;
        // With 10 bytes and Position 8, a Read of 4 delivers 2 bytes and 2 zeros.
        if (take < count) Error(stReadError, 0);
    }
    if (take < count) std::memset(out + take, 0, count - take);
}

void TMemoryStream::Seek(int64_t position) {
    if (Status != stOk) return;
    if (position < 0) {
        Error(stError, 0);
        return;
    }
    Position = size_t(position);
}

int64_t TMemoryStream::GetPos() { return Status == stOk ? int64_t(Position) : -1; }

int64_t TMemoryStream::GetSize() { return Status == stOk ? int64_t(Bytes.size()) : -1; }

} // namespace tv
