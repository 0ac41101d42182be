#include "clockwin/TwoDigits.h"

#include <charconv>
#include <cstring>

namespace clockwin {

TDigits TDigits::operator+(const TDigits& Tail) const {
    TDigits out = *this;
    const size_t room = Capacity - out.Length;
    const size_t taken = Tail.Length < room ? Tail.Length : room;
    std::memcpy(out.Chars + out.Length, Tail.Chars, taken);
    out.Length += taken;
    return out;
}

TDigits TwoDigits(int32_t N) {
    TDigits out;
    char* const first = out.Chars + 1;
    const auto result = std::to_chars(first, out.Chars + TDigits::Capacity / 2, N);
    size_t length = size_t(result.ptr - first);
    if (length == 1) {
        out.Chars[0] = '0';
        ++length;
    } else {
        std::memmove(out.Chars, first, length);
    }
    out.Length = length;
    return out;
}

} // namespace clockwin
