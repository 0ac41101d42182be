/*
 * Checks the wording of the platform's fault messages, built piece by piece in a TLine: the
 * exception line, the runtime error line, the printf-like formatting and the cut at the line's
 * capacity. Expected lines are written out in full, with padding and line end, so a change in
 * either shows.
 */
#include <gtest/gtest.h>

#include <cstdarg>
#include <string>

#include "FaultText.h"

namespace {

using dos32::TLine;

// Format takes a va_list, so this wrapper turns a plain argument list into one. The text is copied
// into a std::string because the line is gone on return.
std::string Formatted(const char* format, ...) {
    TLine line;
    va_list arguments;
    va_start(arguments, format);
    line.Format(format, arguments);
    va_end(arguments);
    return line.Str();
}

TEST(FaultText, TheExceptionLine) {
    struct TCase {
        uint32_t Vector, Error, Address;
        const char* Line;
    } cases[] = {
        {0, 0, 0x1A2F, "CPU exception 00h (divide error) at 00001A2Fh\r\n"},
        {6, 0, 0xFFFFFFFF, "CPU exception 06h (invalid opcode) at FFFFFFFFh\r\n"},
        {13, 0x18, 0x400, "CPU exception 0Dh (general protection) at 00000400h, error code 0018h\r\n"},
        {8, 0, 0x10, "CPU exception 08h (double fault) at 00000010h, error code 0000h\r\n"},
        {31, 0, 0, "CPU exception 1Fh (reserved) at 00000000h\r\n"},
    };
    // The vector, not the error value, decides whether an error code is shown: vector 8 prints
    // 0000h although its code is 0, while vector 6 prints none.
    for (const auto& c : cases) {
        TLine line;
        dos32::DescribeException(line, c.Vector, c.Error, c.Address);
        EXPECT_STREQ(line.Str(), c.Line);
    }
}

TEST(FaultText, TheRuntimeErrorLine) {
    TLine line;
    dos32::DescribeRuntimeError(line, "out of memory");
    EXPECT_STREQ(line.Str(), "Runtime error: out of memory\r\n");
}

// The formats of the C++ library's messages.
TEST(FaultText, Formats) {
    EXPECT_EQ(Formatted("%s: __pos (which is %zu) > this->size() (which is %zu)", "basic_string::at", size_t(5), size_t(3)),
              "basic_string::at: __pos (which is 5) > this->size() (which is 3)");
    // The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int before
    // the minus is applied.
    EXPECT_EQ(Formatted("%u %lu %d %d %%", 4294967295u, 7ul, -2147483647 - 1, 12), "4294967295 7 -2147483648 12 %");
    // An unknown conversion is kept as it stands, but a lone percent sign at the end is dropped.
    EXPECT_EQ(Formatted("odd %q and a trailing %"), "odd %q and a trailing ");
}

TEST(FaultText, LongTextIsCutNotOverrun) {
    TLine line;
    std::string longText(500, 'x');
    line.Text(longText.c_str()).Text("more");
    // Capacity counts characters without the terminator, and text added to a full line changes
    // nothing.
    EXPECT_EQ(line.Length(), TLine::Capacity);
    EXPECT_EQ(std::string(line.Str()), std::string(TLine::Capacity, 'x'));
}

} // namespace
