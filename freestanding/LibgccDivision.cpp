// The names g++ calls for 64-bit division on a 32-bit target, over Divide64.h.
#include "freestanding/Divide64.h"

extern "C" {
uint64_t __udivdi3(uint64_t numerator, uint64_t divisor) {
    uint64_t remainder;
    return freestanding::Divide(numerator, divisor, &remainder);
}
uint64_t __umoddi3(uint64_t numerator, uint64_t divisor) {
    uint64_t remainder;
    freestanding::Divide(numerator, divisor, &remainder);
    return remainder;
}
int64_t __divdi3(int64_t numerator, int64_t divisor) {
    int64_t remainder;
    return freestanding::DivideSigned(numerator, divisor, &remainder);
}
uint64_t __udivmoddi4(uint64_t numerator, uint64_t divisor, uint64_t* remainder) {
    return freestanding::Divide(numerator, divisor, remainder);
}
int64_t __divmoddi4(int64_t numerator, int64_t divisor, int64_t* remainder) {
    return freestanding::DivideSigned(numerator, divisor, remainder);
}
int64_t __moddi3(int64_t numerator, int64_t divisor) {
    int64_t remainder;
    freestanding::DivideSigned(numerator, divisor, &remainder);
    return remainder;
}
}
