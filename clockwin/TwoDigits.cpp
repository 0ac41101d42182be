#include "clockwin/TwoDigits.h"

#include <charconv>
#include <cstring>

namespace clockwin {

TDigits TDigits::operator+(const TDigits& Tail) const {
    TDigits Out = *this;
    const size_t Room = Capacity - Out.Length;
    const size_t Taken = Tail.Length < Room ? Tail.Length : Room;
    std::memcpy(Out.Chars + Out.Length, Tail.Chars, Taken);
    Out.Length += Taken;
    return Out;
}

TDigits TwoDigits(int32_t N) {
    TDigits Out;
    char* const First = Out.Chars + 1;
    const auto Result = std::to_chars(First, Out.Chars + TDigits::Capacity / 2, N);
    size_t Length = size_t(Result.ptr - First);
    if (Length == 1) {
        Out.Chars[0] = '0';
        ++Length;
    } else {
        std::memmove(Out.Chars, First, Length);
    }
    Out.Length = Length;
    return Out;
}

} // namespace clockwin
