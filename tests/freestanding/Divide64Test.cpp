#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>

#include "freestanding/Divide64.h"

namespace {

struct TCase {
    uint64_t Numerator, Divisor;
};

// The edges of each path: 32-bit divisors (one divl or two), and divisors of 33 to 64 bits,
// where the estimate is one too large or exact, the quotient 0, 1 or 2^32 - 1.
const TCase Cases[] = {
    {0, 1}, {1, 1}, {~0ull, 1}, {~0ull, 2}, {~0ull, 3}, {~0ull, 0xFFFFFFFF}, {0xFFFFFFFF, 0xFFFFFFFF},
    {0x100000000ull, 0xFFFFFFFF}, {0xFFFFFFFF00000000ull, 0xFFFFFFFF}, {123456789012345ull, 1000},
    {~0ull, 0x100000000ull}, {~0ull, 0x100000001ull}, {~0ull, ~0ull}, {~0ull - 1, ~0ull}, {~0ull, 1ull << 63},
    {(1ull << 63) - 1, 1ull << 63}, {5, 0x100000000ull}, {0x100000000ull, 0x100000000ull},
    {0x1FFFFFFFFull, 0x100000000ull}, {0x7FFFFFFFFFFFFFFFull, 0x80000001ull << 1},
    {0xFFFFFFFFFFFFFFFEull, 0xFFFFFFFF00000001ull}, {0x8000000000000000ull, 0x7FFFFFFFFFFFFFFFull},
    {86400000000000ull * 7, 86400000000000ull}, {0xDEADBEEFCAFEBABEull, 0x12345678ull << 8},
};

TEST(Divide64, UnsignedEdges) {
    for (const TCase& c : Cases) {
        uint64_t rest = 0;
        EXPECT_EQ(freestanding::Divide(c.Numerator, c.Divisor, &rest), c.Numerator / c.Divisor)
            << std::hex << c.Numerator << " / " << c.Divisor;
        EXPECT_EQ(rest, c.Numerator % c.Divisor) << std::hex << c.Numerator << " % " << c.Divisor;
    }
}

TEST(Divide64, SignedEdges) {
    const int64_t min = std::numeric_limits<int64_t>::min(), max = std::numeric_limits<int64_t>::max();
    const int64_t values[] = {0, 1, -1, 2, -2, 7, -7, max, min, min + 1, 0x100000000ll, -0x100000000ll,
                              0xFFFFFFFFll, -0xFFFFFFFFll, 86400000000000ll, -86400000000001ll};
    for (int64_t n : values)
        for (int64_t d : values) {
            if (d == 0 || (n == min && d == -1))
                continue;
            int64_t rest = 0;
            EXPECT_EQ(freestanding::DivideSigned(n, d, &rest), n / d) << n << " / " << d;
            EXPECT_EQ(rest, n % d) << n << " % " << d;
        }
}

TEST(Divide64, AgreesWithTheHostOverManyPairs) {
    uint64_t x = 88172645463325252ull;
    for (int i = 0; i < 200000; ++i) {
        x ^= x << 13;
        x ^= x >> 7;
        x ^= x << 17;
        uint64_t n = x, d = (x * 0x9E3779B97F4A7C15ull) >> (i % 64);
        if (d == 0)
            continue;
        uint64_t rest;
        ASSERT_EQ(freestanding::Divide(n, d, &rest), n / d) << std::hex << n << " / " << d;
        ASSERT_EQ(rest, n % d);
        int64_t srest;
        int64_t sn = int64_t(n), sd = int64_t(d);
        if (sd == -1)
            continue;
        ASSERT_EQ(freestanding::DivideSigned(sn, sd, &srest), sn / sd) << sn << " / " << sd;
        ASSERT_EQ(srest, sn % sd);
    }
}

// By a 32-bit divisor, as the 16-bit programs divide: the divisors their clock arithmetic uses.
TEST(Divide64, By32BitsMatchesTheCompilersDivision) {
    std::mt19937_64 random(1999);
    const uint32_t divisors[] = {1, 10, 100, 1000, 1'193'182, 1'000'000'000, 8'640'000, 0xFFFFFFFFu};
    for (int i = 0; i < 2000; ++i) {
        const uint64_t n = i < 4 ? (i == 0 ? 0 : ~uint64_t(0) >> (i - 1)) : random() >> (random() % 64);
        for (uint32_t d : divisors) {
            uint32_t rest;
            ASSERT_EQ(freestanding::DivideBy32(n, d, &rest), n / d) << n << " / " << d;
            ASSERT_EQ(rest, n % d) << n << " % " << d;
            ASSERT_EQ(freestanding::DivideBy32(n, d), n / d) << n << " / " << d << ", no remainder asked";
        }
    }
}

} // namespace
