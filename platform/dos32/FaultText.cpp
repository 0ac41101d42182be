/*
 * Builds the text of a fault message piece by piece in a fixed buffer. Everything that adds text
 * ends in Char, which alone stores characters and keeps the terminator, so the length limit is
 * enforced in one place. The builders return the line itself so that calls can be chained, and the
 * two Describe functions use this to put together the whole message.
 */
#include "FaultText.h"

namespace dos32 {

TLine& TLine::Char(char c) {
    // The buffer has one byte more than Capacity, so the terminator still fits when Used is 160;
    // further characters are dropped.
    if (Used < Capacity)
        Buffer[Used++] = c;
    Buffer[Used] = 0;
    return *this;
}

TLine& TLine::Text(const char* text) {
    // A null pointer adds nothing.
    while (text && *text)
        Char(*text++);
    return *this;
}

TLine& TLine::Hex(uint32_t value, int digits) {
    // Starts at the highest digit asked for: 1A2Fh with 8 digits gives 00001A2F, while 12345h with
    // 4 gives 2345.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        Char("0123456789ABCDEF"[(value >> shift) & 15]);
    return *this;
}

TLine& TLine::Decimal(uint32_t value) {
    // Ten digits are enough for the largest value, 4294967295.
    char digits[10];
    int n = 0;
    // Digits come out lowest first, so the second loop reverses them; testing at the end lets 0
    // print one digit.
    do {
        digits[n++] = char('0' + value % 10);
        value /= 10;
    } while (value);
    while (n)
        Char(digits[--n]);
    return *this;
}

TLine& TLine::Format(const char* format, va_list arguments) {
    for (const char* p = format; *p; ++p) {
        if (*p != '%') {
            Char(*p);
            continue;
        }
        ++p;
        char size = 0;
        if (*p == 'z' || *p == 'l')
            size = *p++;
        switch (*p) {
        case 's': Text(va_arg(arguments, const char*)); break;
        case 'u':
            if (size == 'z')
                Decimal(uint32_t(va_arg(arguments, size_t)));
            else if (size == 'l')
                Decimal(uint32_t(va_arg(arguments, unsigned long)));
            else
                Decimal(va_arg(arguments, unsigned));
            break;
        case 'd': {
            int value = va_arg(arguments, int);
            if (value < 0)
                Char('-');
            // Negating as unsigned avoids signed overflow: -2147483648 prints its full magnitude.
            Decimal(value < 0 ? 0u - unsigned(value) : unsigned(value));
            break;
        }
        case '%': Char('%'); break;
        // The format ended right after a %, and going round the loop again would step past its
        // terminator.
        case 0: return *this;
        default: Char('%').Char(*p); break;
        }
    }
    return *this;
}

namespace {
// The position is the vector number, so "reserved" at 15 must stay to keep later names in place.
const char* const Names[] = {
    "divide error", "debug", "NMI", "breakpoint", "overflow", "bound range exceeded", "invalid opcode",
    "no coprocessor", "double fault", "coprocessor segment overrun", "invalid TSS", "segment not present",
    "stack fault", "general protection", "page fault", "reserved", "coprocessor error", "alignment check",
    "machine check", "SIMD floating point", "virtualization", "control protection",
};
} // namespace

const char* ExceptionName(uint32_t vector) {
    return vector < sizeof Names / sizeof Names[0] ? Names[vector] : "reserved";
}

bool PushesErrorCode(uint32_t vector) {
    return vector == 8 || (vector >= 10 && vector <= 14) || vector == 17; // as Exceptions.S has it
}

void DescribeException(TLine& line, uint32_t vector, uint32_t errorCode, uint32_t address) {
    line.Text("CPU exception ").Hex(vector, 2).Text("h (").Text(ExceptionName(vector)).Text(") at ");
    line.Hex(address, 8).Char('h');
    // Without a pushed code the value says nothing about the fault, so it is left out.
    if (PushesErrorCode(vector))
        line.Text(", error code ").Hex(errorCode, 4).Char('h');
    line.Text("\r\n");
}

void DescribeRuntimeError(TLine& line, const char* what) { line.Text("Runtime error: ").Text(what).Text("\r\n"); }

} // namespace dos32
