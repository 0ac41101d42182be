/*
 * Runs the byte and string routines of dos32::cstr on the host and holds them against the host's C
 * library or against answers written out here. Copy and Fill are tried at lengths 0 to 39, and
 * guard bytes of 0xEE show a copy that strays outside its range. Move, Compare and CompareStrings
 * take memmove, memcmp and strncmp as the reference, and the searches use one short text with
 * known positions. The tests share no state, so their order does not matter.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "CString.h"

namespace {

using namespace dos32::cstr;

TEST(CString, CopyAndFillEveryLengthAndOffset) {
    // Four offsets in a row put the destination at each position within a 4-byte word. The last
    // byte written is at index 3 + 38 = 41, so guard bytes remain behind it.
    for (size_t offset = 0; offset < 4; ++offset)
        for (size_t n = 0; n < 40; ++n) {
            unsigned char from[48], to[48];
            // The source holds 1 to 48, none of them 0xEE, so a guard byte can't be mistaken for a
            // copied one.
            for (size_t i = 0; i < sizeof from; ++i)
                from[i] = static_cast<unsigned char>(i + 1), to[i] = 0xEE;
            EXPECT_EQ(Copy(to + offset, from, n), to + offset);
            for (size_t i = 0; i < sizeof to; ++i)
                ASSERT_EQ(to[i], i >= offset && i < offset + n ? from[i - offset] : 0xEE) << offset << " " << n << " " << i;
            EXPECT_EQ(Fill(to, 0x41, n), to);
            for (size_t i = 0; i < n; ++i)
                ASSERT_EQ(to[i], 0x41);
        }
}

TEST(CString, MoveOverlappingBothWays) {
    // All the shifts are shorter than the 30 bytes moved, so source and destination overlap each
    // time. The extremes just fit: -20 starts at index 0, and 14 ends at 20 + 14 + 30 = 64.
    for (int shift : {-20, -5, -1, 0, 1, 5, 14}) {
        char buffer[64], expected[64];
        for (int i = 0; i < 64; ++i)
            buffer[i] = expected[i] = char('a' + i % 26);
        std::memmove(expected + 20 + shift, expected + 20, 30);
        EXPECT_EQ(Move(buffer + 20 + shift, buffer + 20, 30), buffer + 20 + shift);
        EXPECT_EQ(std::string(buffer, 64), std::string(expected, 64)) << shift;
        // The direction flag is clear again: a forward copy after it still goes forward.
        char a[4] = "xyz", b[4] = {};
        Copy(b, a, 4);
        EXPECT_STREQ(b, "xyz");
    }
}

TEST(CString, ComparesAsUnsignedBytes) {
    struct TCase {
        const char *A, *B;
        size_t N;
    } cases[] = {{"abc", "abd", 3}, {"abd", "abc", 3}, {"abc", "abd", 2}, {"a\x80", "a\x7f", 2}, {"", "", 0}, {"x", "y", 0}};
    for (const TCase& c : cases) {
        // The C library promises a sign and no particular value, so its answer is reduced to -1, 0
        // or 1, which Compare must return exactly. The byte 0x80 must rank above 0x7F, which a
        // signed comparison would reverse.
        int host = std::memcmp(c.A, c.B, c.N);
        EXPECT_EQ(Compare(c.A, c.B, c.N), (host > 0) - (host < 0)) << c.A << " " << c.B;
        int hostStrings = std::strncmp(c.A, c.B, c.N);
        EXPECT_EQ(CompareStrings(c.A, c.B, c.N), (hostStrings > 0) - (hostStrings < 0));
    }
    EXPECT_LT(CompareStrings("ab", "abc"), 0);
    EXPECT_GT(CompareStrings("abc", "ab"), 0);
    EXPECT_EQ(CompareStrings("same", "same"), 0);
}

TEST(CString, Finds) {
    const char text[] = "find the t";
    EXPECT_EQ(Length(text), 10u);
    EXPECT_EQ(Length(""), 0u);
    // Bounded: stops at the bound without reading past it, or at the end before it.
    EXPECT_EQ(Length(text, 4), 4u);
    EXPECT_EQ(Length(text, 0), 0u);
    EXPECT_EQ(Length(text, 50), 10u);
    // The text has a 't' at 5 and at 9: the first one counts, and a bound of 5 ends just before
    // it. Looking for 0 needs a bound of 11 to take in the terminator.
    EXPECT_EQ(FindByte(text, 't', 10), text + 5);
    EXPECT_EQ(FindByte(text, 't', 5), nullptr);
    EXPECT_EQ(FindByte(text, 0, 11), text + 10);
    EXPECT_EQ(FindChar(text, 't'), text + 5);
    EXPECT_EQ(FindChar(text, 0), text + 10);
    EXPECT_EQ(FindChar(text, 'z'), nullptr);
}

// Every value a char can have, and EOF, as the C locale classes them.
TEST(CString, CharacterClassesAreTheCLocales) {
    for (int c = -1; c < 256; ++c) {
        // The C functions may return any non-zero value for yes, hence the conversion to bool
        // before comparing.
        EXPECT_EQ(IsAlpha(c), bool(std::isalpha(c))) << c;
        EXPECT_EQ(IsDigit(c), bool(std::isdigit(c))) << c;
        EXPECT_EQ(IsAlnum(c), bool(std::isalnum(c))) << c;
        EXPECT_EQ(IsXdigit(c), bool(std::isxdigit(c))) << c;
        EXPECT_EQ(IsSpace(c), bool(std::isspace(c))) << c;
        EXPECT_EQ(IsUpper(c), bool(std::isupper(c))) << c;
        EXPECT_EQ(IsLower(c), bool(std::islower(c))) << c;
        EXPECT_EQ(IsPrint(c), bool(std::isprint(c))) << c;
        EXPECT_EQ(IsPunct(c), bool(std::ispunct(c))) << c;
        EXPECT_EQ(IsControl(c), bool(std::iscntrl(c))) << c;
        EXPECT_EQ(ToUpper(c), std::toupper(c)) << c;
        EXPECT_EQ(ToLower(c), std::tolower(c)) << c;
    }
}

} // namespace
