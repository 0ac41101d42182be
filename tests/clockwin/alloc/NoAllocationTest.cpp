// A full refresh allocates nothing: every operator new in this program is counted.

#include <atomic>
#include <cstdlib>
#include <new>

#include "../ClockFixture.h"

namespace {
std::atomic<long> Allocations{0};
}

void* operator new(std::size_t n) {
    ++Allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

class NoAllocation : public ClockFixture {};

TEST_F(NoAllocation, FullRefreshWithAndWithoutTheBios) {
    for (bool readBios : {false, true}) {
        for (bool correction : {false, true}) {
            Boot({2026, 12, 22, 12, 0, 0});
            Trace->Logging = false;
            SetOption(1, readBios);
            SetOption(0, correction);
            NextRefresh();
            NextRefresh();
            const uint16_t before = LastSecond;
            Clock.Advance(Second);
            const long count = Allocations;
            App->Idle();
            const long used = Allocations - count;
            ASSERT_NE(LastSecond, before) << "the idle call did make a full refresh";
            EXPECT_EQ(used, 0) << "Read Bios " << readBios << ", correction " << correction;
        }
    }
}

TEST_F(NoAllocation, RefreshDuringASimulationAndThroughMidnight) {
    Boot({2026, 12, 22, 12, 0, 0});
    Trace->Logging = false;
    SetOption(1, true);
    SetOption(2, true);
    SelectSecondsOut(6);
    NextRefresh();
    Command(cmSimulate);
    NextRefresh();
    long used = 0;
    for (int i = 0; i < 6; ++i) {
        Clock.Advance(Second);
        const long count = Allocations;
        App->Idle();
        used += Allocations - count;
    }
    EXPECT_TRUE(Simulating);
    EXPECT_EQ(used, 0);
}
