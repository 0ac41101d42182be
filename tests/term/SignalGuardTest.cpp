#include <gtest/gtest.h>

#include "tv/term/SignalGuard.h"

namespace {

TEST(WithoutPadding, DropsDelaysAndKeepsTheRest) {
    EXPECT_EQ(tv::WithoutPadding("\033[?25h"), "\033[?25h");
    EXPECT_EQ(tv::WithoutPadding("\033[H$<5>\033[J$<2*/>"), "\033[H\033[J");
    EXPECT_EQ(tv::WithoutPadding("cost $5"), "cost $5");
    EXPECT_EQ(tv::WithoutPadding("open $<5"), "open $<5");
    EXPECT_EQ(tv::WithoutPadding(nullptr), "");
    EXPECT_EQ(tv::WithoutPadding(reinterpret_cast<const char*>(-1)), "");
}

} // namespace
