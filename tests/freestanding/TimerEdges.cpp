// The timer's tick arithmetic worked out by the compiler of the 32-bit check at the ends of its
// range: a constant expression that overflowed would not compile, and the values are those the
// 64-bit build's tests find (tests/machine/seam/TimerArithmeticTest.cpp).
#include <stdint.h>

#include "machine/seam/PcArithmetic.h"

namespace {
using namespace pc;

static_assert(bios::TicksIn(INT64_MAX / bios::TimerHz + 1) == 140'737); // past where ns * TimerHz fits
static_assert(bios::TicksIn(INT64_MAX) == 167'925'437'830);
static_assert(bios::TicksIn(INT64_MIN) == -167'925'437'831);
static_assert(bios::TicksIn(TSecondsNs{bios::MostSecondsForTicks, NsPerSecond - 1}) ==
              bios::MostSecondsForTicks * bios::TimerHz / bios::TimerDivisor + 18);
static_assert(bios::FirstNsOfTicks(167'925'437'830) == 9'223'372'036'811'550'963);
static_assert(bios::FirstNsOfTicks(-167'925'437'830) == -9'223'372'036'811'550'962);
static_assert(bios::FirstTimeOfTicks(INT64_MAX).Seconds == 506'597'409'118'906'074 &&
              bios::FirstTimeOfTicks(INT64_MAX).Ns == 83'879'912);
static_assert(bios::FirstTimeOfTicks(INT64_MIN).Seconds == -506'597'409'118'906'075 &&
              bios::FirstTimeOfTicks(INT64_MIN).Ns == 861'194'688);
static_assert(SplitNs(INT64_MIN).Seconds == -9'223'372'037 && SplitNs(INT64_MIN).Ns == 145'224'192);
static_assert(JoinNs(SplitNs(INT64_MIN)) == INT64_MIN && JoinNs(SplitNs(INT64_MAX)) == INT64_MAX);
} // namespace
