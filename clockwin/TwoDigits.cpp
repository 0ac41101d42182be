#include "clockwin/TwoDigits.h"

#include <charconv>

std::string TwoDigits(int32_t N) {
    char buf[16];
    char* p = buf;
    auto [end, ec] = std::to_chars(p + 1, buf + sizeof buf, N);
    (void)ec;
    if (end - (p + 1) == 1) *p = '0'; else ++p;
    return std::string(p, end);
}
