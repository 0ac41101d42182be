/*
 * Checks the DOS date and time services by queueing a register reply, calling the service, and
 * comparing both the converted result and the registers that went into INT 21h. The trace shows
 * registers as they were before the call, so it proves what was sent, while the queued reply
 * decides what comes back.
 */
#include <gtest/gtest.h>

#include "RecordingMachine.h"
#include "services/DosClock.h"

using namespace services;

namespace {

using R = TRecordingMachine;

TEST(DosClock, GetDateMapsCxDhDlAndIgnoresTheWeekday) {
    R m;
    // CX is the year, 0x07D0 = 2000, and DX splits into month 0x02 and day 0x1D = 29. The 2 in AL
    // is the weekday, which has no place in the record.
    m.Replies.push_back(R::Reg(pc::TRegisters::Pack(pc::dos::GetDate, 2), 0, 0x07D0, 0x021D));  // Tuesday 29 Feb 2000
    TDateRec d{};
    GetDosDate(m, d);
    EXPECT_EQ(d, (TDateRec{2000, 2, 29}));
    EXPECT_EQ(DateToLong(d), 0x1D0207D0u);
    EXPECT_EQ(m.Trace(), (std::vector<std::string>{"int 21 AX=2A00 BX=0000 CX=0000 DX=0000 CF=0"}));
}

TEST(DosClock, GetTimeKeepsTheHundredths) {
    R m;
    // CX 0x173B is 23:59 and DX 0x324B is 50 seconds and 75 hundredths.
    m.Replies.push_back(R::Reg(pc::TRegisters::Pack(pc::dos::GetTime, 0), 0, 0x173B, 0x324B));
    TTimeRec t{};
    GetDosTime(m, t);
    EXPECT_EQ(t, (TTimeRec{23, 59, 50, 75}));
    EXPECT_EQ(m.Trace(), (std::vector<std::string>{"int 21 AX=2C00 BX=0000 CX=0000 DX=0000 CF=0"}));
}


TEST(DosClock, SetDateLoadsYearMonthDayAndReturnsDosStatus) {
    // Impossible dates are still loaded and sent: 30 February goes out as DX=021E, and the refusal
    // is the 0xFF that DOS leaves in AL.
    const struct { TDateRec Date; uint8_t Status; const char* Loaded; } cases[] = {
        {{1999, 12, 31}, 0x00, "int 21 AX=2B00 BX=0000 CX=07CF DX=0C1F CF=0"},
        {{2000, 2, 30}, 0xFF, "int 21 AX=2B00 BX=0000 CX=07D0 DX=021E CF=0"},
        {{1979, 1, 1}, 0xFF, "int 21 AX=2B00 BX=0000 CX=07BB DX=0101 CF=0"},
    };
    for (const auto& c : cases) {
        R m;
        m.Replies.push_back(R::Reg(pc::TRegisters::Pack(pc::dos::SetDate, c.Status), 0, 0, 0));
        EXPECT_EQ(SetDosDate(m, c.Date), c.Status);
        EXPECT_EQ(m.Trace(), (std::vector<std::string>{c.Loaded}));
    }
}

TEST(DosClock, SetTimeSendsWholeSecondsAndReturnsDosStatus) {
    // The 75 hundredths are dropped: DX is 3200, not 324B. Hour 24 is passed on as 0x18 for DOS to
    // judge.
    const struct { TTimeRec Time; uint8_t Status; const char* Loaded; } cases[] = {
        {{23, 59, 50, 75}, 0x00, "int 21 AX=2D00 BX=0000 CX=173B DX=3200 CF=0"},
        {{0, 0, 0, 0}, 0x00, "int 21 AX=2D00 BX=0000 CX=0000 DX=0000 CF=0"},
        {{24, 0, 0, 0}, 0xFF, "int 21 AX=2D00 BX=0000 CX=1800 DX=0000 CF=0"},
    };
    for (const auto& c : cases) {
        R m;
        m.Replies.push_back(R::Reg(pc::TRegisters::Pack(pc::dos::SetTime, c.Status), 0, 0, 0));
        EXPECT_EQ(SetDosTime(m, c.Time), c.Status);
        EXPECT_EQ(m.Trace(), (std::vector<std::string>{c.Loaded}));
    }
}

} // namespace
