#pragma once
// The one line a fault ends the program with, and the few formats it needs, into a fixed buffer
// (the heap may be what broke). Nothing here knows DOS.

#include <stdarg.h>
#include <stddef.h>
#include <stdint.h>

namespace dos32 {

class TLine {
public:
    static constexpr size_t Capacity = 160;

    TLine& Text(const char* text);
    TLine& Char(char c);
    TLine& Hex(uint32_t value, int digits);
    TLine& Decimal(uint32_t value);
    // printf's %s, %zu, %lu, %u, %d and %%, as the C++ library's messages use them.
    TLine& Format(const char* format, va_list arguments);
    const char* Str() const { return Buffer; }
    size_t Length() const { return Used; }

private:
    char Buffer[Capacity + 1] = {};
    size_t Used = 0;
};

// What the processor calls exception `vector`, and whether it pushes an error code.
const char* ExceptionName(uint32_t vector);
bool PushesErrorCode(uint32_t vector);

// "CPU exception 0Dh (general protection) at 00001A2Fh, error code 0000h", and CR LF.
void DescribeException(TLine& line, uint32_t vector, uint32_t errorCode, uint32_t address);
// "Runtime error: <what>", and CR LF.
void DescribeRuntimeError(TLine& line, const char* what);

} // namespace dos32
