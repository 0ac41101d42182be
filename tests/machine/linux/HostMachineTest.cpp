/*
 * Drives the host machine's ports and its BIOS, DOS and multiplex interrupts against a fake
 * operating system. A test plants times, port values or errors in the fake, makes a call with
 * registers as a DOS program would, and then checks the returned registers and what reached the
 * fake. BIOS date and time calls end at the chip's clock, while the tick count and the DOS calls
 * end at the system clock. Refusals and register changes pile up in the machine until they are
 * taken, which empties the list.
 */
#include "machine/linux/HostMachine.h"

#include <gtest/gtest.h>

#include "FakeHostOs.h"

using namespace pc;
using namespace pc::host;
using hosttest::TFakeHostOs;
using hosttest::UtcNs;

namespace {

// Os stands before the machine because members are built in this order and the machine is given a
// reference to it.
struct HostMachine : testing::Test {
    TFakeHostOs Os;
    THostMachine M{Os};

    // Returns the registers as the interrupt left them, so a test can see both the answers and
    // what was not touched.
    TRegisters Call(uint8_t Vector, uint8_t Ah, uint16_t Cx = 0, uint16_t Dx = 0) {
        TRegisters r;
        r.SetAH(Ah);
        r.CX = Cx;
        r.DX = Dx;
        M.Interrupt(Vector, r);
        return r;
    }
};

bool SameRegisters(const TRegisters& A, const TRegisters& B) {
    return A.AX == B.AX && A.BX == B.BX && A.CX == B.CX && A.DX == B.DX && A.CF == B.CF;
}

} // namespace

TEST_F(HostMachine, PortsClosedUntilOpened) {
    // With this off the data port answers with the value planted below, so 0xFF can only come from
    // the machine itself.
    Os.CmosByIndex = false;
    Os.PortValues[CmosDataPort] = 0x42;
    EXPECT_EQ(M.InPort(CmosDataPort), 0xFF);
    M.OutPort(CmosIndexPort, cmos::RegSeconds);
    M.IoDelay(3);
    EXPECT_TRUE(Os.Writes.empty());
    EXPECT_TRUE(Os.Reads.empty());

    // A failed opening hands back the system's error and leaves the ports as closed as before.
    Os.PortsError = ENOSYS;
    EXPECT_EQ(M.OpenPorts(), ENOSYS);
    EXPECT_EQ(M.InPort(CmosDataPort), 0xFF);
    EXPECT_TRUE(Os.Reads.empty());
}

TEST_F(HostMachine, OnlyTheCmosPairReachesTheHardware) {
    ASSERT_EQ(M.OpenPorts(), 0);
    Os.CmosByIndex = false;
    Os.PortValues[CmosDataPort] = 0x42;
    Os.PortValues[0x60] = 0x11;
    M.OutPort(CmosIndexPort, cmos::RegCentury);
    EXPECT_EQ(M.InPort(CmosDataPort), 0x42);
    M.OutPort(CmosDataPort, 0x20);
    // Port 0x60 holds 0x11 in the fake, so 0xFF shows that it was not read. The POST code port is
    // refused here as well, though IoDelay writes to it.
    for (const uint16_t other : {uint16_t(0x60), uint16_t(0x72), uint16_t(PostCodePort), uint16_t(0x1F0)}) {
        EXPECT_EQ(M.InPort(other), 0xFF) << other;
        M.OutPort(other, 0x55);
    }
    const std::vector<std::pair<uint16_t, uint8_t>> expected = {{CmosIndexPort, cmos::RegCentury}, {CmosDataPort, 0x20}};
    EXPECT_EQ(Os.Writes, expected);
    EXPECT_EQ(Os.Reads, std::vector<uint16_t>{CmosDataPort});
}

TEST_F(HostMachine, IoDelayWritesThePostCodePortPerUnit) {
    ASSERT_EQ(M.OpenPorts(), 0);
    M.IoDelay(3);
    ASSERT_EQ(Os.Writes.size(), 3u);
    for (const auto& w : Os.Writes) EXPECT_EQ(w.first, PostCodePort);
    Os.Writes.clear();
    // A huge delay is cut to a fixed number of writes, so a caller cannot stall the program with
    // one call.
    M.IoDelay(1'000'000);
    EXPECT_EQ(Os.Writes.size(), size_t(THostMachine::MaxDelayWrites));
}

// Each pair of decimal digits fills a byte: 23:59:58 gives CX 0x2359 and DX 0x5800, the seconds in
// the high half. The year 2038 gives 0x2038, century included.
TEST_F(HostMachine, RtcReadsAnswerInBcdWithTheCenturyFromTheYear) {
    struct Case { TCivilTime Rtc; uint16_t TimeCx, TimeDx, DateCx, DateDx; };
    const Case cases[] = {
        {{1999, 12, 31, 23, 59, 58}, 0x2359, 0x5800, 0x1999, 0x1231},
        {{2000, 2, 29, 0, 0, 1}, 0x0000, 0x0100, 0x2000, 0x0229},
        {{2038, 1, 19, 3, 14, 8}, 0x0314, 0x0800, 0x2038, 0x0119},
    };
    for (const Case& c : cases) {
        Os.Rtc = c.Rtc;
        // CX and DX go in as 0xFFFF, so the low byte of DX is zero afterwards only if the call
        // clears it.
        TRegisters t = Call(BiosClockVector, bios::ReadTime, 0xFFFF, 0xFFFF);
        EXPECT_FALSE(t.CF);
        EXPECT_EQ(t.CX, c.TimeCx);
        EXPECT_EQ(t.DX, c.TimeDx);
        TRegisters d = Call(BiosClockVector, bios::ReadDate);
        EXPECT_FALSE(d.CF);
        EXPECT_EQ(d.CX, c.DateCx);
        EXPECT_EQ(d.DX, c.DateDx);
    }
}

// Covers both directions: a read that fails leaves CX and DX as the caller had them, and a set
// that fails is also kept as a refusal with the clock, the call and the error.
TEST_F(HostMachine, RtcRefusalsSetTheCarryAndAreKept) {
    Os.ReadRtcError = EIO;
    for (const uint8_t ah : {bios::ReadTime, bios::ReadDate}) {
        TRegisters r = Call(BiosClockVector, ah, 0x1234, 0x5678);
        EXPECT_TRUE(r.CF);
        EXPECT_EQ(r.CX, 0x1234);
        EXPECT_EQ(r.DX, 0x5678);
    }
    EXPECT_TRUE(M.TakeRefusals().empty()); // a failed read sets nothing, so nothing is reported

    Os.ReadRtcError = 0;
    Os.SetRtcError = EACCES;
    Os.Rtc = {2026, 12, 24, 10, 0, 0};
    EXPECT_TRUE(Call(BiosClockVector, bios::SetTime, 0x2359, 0x5000).CF);
    EXPECT_TRUE(Call(BiosClockVector, bios::SetDate, 0x1999, 0x1231).CF);
    const auto refusals = M.TakeRefusals();
    ASSERT_EQ(refusals.size(), 2u);
    for (const auto& r : refusals) {
        EXPECT_EQ(r.Clock, ChipClockName);
        EXPECT_EQ(r.Call, "RTC_SET_TIME");
        EXPECT_EQ(r.Error, EACCES);
    }
    // Taking the refusals emptied the list, so the same one is not reported twice.
    EXPECT_TRUE(M.TakeRefusals().empty());
    EXPECT_EQ(Os.Rtc.Year, 2026);
}

// RTC_SET_TIME takes a whole date and time, so each BIOS call has to carry over the half it was
// not given. The date set must keep the 23:59:50 written just before it.
TEST_F(HostMachine, RtcSetsChangeTheirFieldsAndKeepTheOthers) {
    Os.Rtc = {2026, 12, 24, 10, 11, 12};
    EXPECT_FALSE(Call(BiosClockVector, bios::SetTime, 0x2359, 0x5000).CF);
    EXPECT_EQ(Os.Rtc.Year, 2026);
    EXPECT_EQ(Os.Rtc.Day, 24);
    EXPECT_EQ(Os.Rtc.Hour, 23);
    EXPECT_EQ(Os.Rtc.Minute, 59);
    EXPECT_EQ(Os.Rtc.Second, 50);
    EXPECT_FALSE(Call(BiosClockVector, bios::SetDate, 0x1999, 0x1231).CF);
    EXPECT_EQ(Os.Rtc.Year, 1999);
    EXPECT_EQ(Os.Rtc.Month, 12);
    EXPECT_EQ(Os.Rtc.Day, 31);
    EXPECT_EQ(Os.Rtc.Hour, 23);
    // One write to the chip for each call, not one for each field.
    EXPECT_EQ(Os.RtcSets, 2);
}

// The nibble A in hour 0x2A and in year 0x20A0 is no decimal digit. Both calls are turned down
// before the driver is asked, yet both appear among the refusals.
TEST_F(HostMachine, RtcSetOfNonBcdTouchesNothing) {
    Os.Rtc = {2026, 12, 24, 10, 11, 12};
    EXPECT_TRUE(Call(BiosClockVector, bios::SetTime, 0x2A00, 0x0000).CF);
    EXPECT_TRUE(Call(BiosClockVector, bios::SetDate, 0x20A0, 0x0101).CF);
    EXPECT_EQ(Os.RtcSets, 0);
    EXPECT_EQ(M.TakeRefusals().size(), 2u);
}

// CX is the high half and DX the low half. Half a second past noon is tick 786530, so CX is 0x000C
// and DX 0x0062.
TEST_F(HostMachine, TickCountIsTheLocalTimeOfDay) {
    Os.RealNs = UtcNs(1999, 12, 31, 12, 0, 0, 500'000'000);
    TRegisters r = Call(BiosClockVector, bios::ReadCount);
    const uint32_t count = uint32_t(r.CX) << 16 | r.DX;
    EXPECT_EQ(count, TicksFromNsOfDay((int64_t(12) * 3600) * NsPerSecond + 500'000'000));
    EXPECT_EQ(r.AL(), 0);
}

TEST_F(HostMachine, TickReadsReportTheMidnightsOnce) {
    Os.RealNs = UtcNs(1999, 12, 31, 23, 59, 58);
    // The first read gives the machine a day to count from; without it the midnight below would
    // have nothing to be measured against.
    EXPECT_EQ(Call(BiosClockVector, bios::ReadCount).AL(), 0);
    Os.Pass(3 * NsPerSecond);
    TRegisters r = Call(BiosClockVector, bios::ReadCount);
    EXPECT_EQ(r.AL(), 1);
    EXPECT_EQ(uint32_t(r.CX) << 16 | r.DX, TicksFromNsOfDay(NsPerSecond));
    EXPECT_EQ(Call(BiosClockVector, bios::ReadCount).AL(), 0);
    // AL is a count and not just a flag: two days later it says 2.
    Os.Pass(int64_t(2) * 86400 * NsPerSecond);
    EXPECT_EQ(Call(BiosClockVector, bios::ReadCount).AL(), 2);
}

TEST_F(HostMachine, SettingTheCountKeepsTheDate) {
    Os.RealNs = UtcNs(2000, 2, 28, 8, 0, 0, 123);
    const uint32_t count = TicksFromNsOfDay((int64_t(23) * 3600 + 59 * 60 + 50) * NsPerSecond);
    Call(BiosClockVector, bios::SetCount, uint16_t(count >> 16), uint16_t(count));
    // The count names a moment of the day, so the date stays and the 123 ns are gone: the clock
    // lands on the first nanosecond of that tick.
    EXPECT_EQ(Os.RealNs, UtcNs(2000, 2, 28, 0, 0, 0) + NsOfDayFromTicks(count));
    // From 08:00 to 23:59:50 on the same date no midnight is passed.
    EXPECT_EQ(Call(BiosClockVector, bios::ReadCount).AL(), 0);
    Os.SetRealtimeError = EPERM;
    Call(BiosClockVector, bios::SetCount, 0, 18);
    const auto refusals = M.TakeRefusals();
    ASSERT_EQ(refusals.size(), 1u);
    EXPECT_EQ(refusals[0].Clock, SystemClockName);
    EXPECT_EQ(refusals[0].Error, EPERM);
}

// DOS answers in plain binary, not BCD: 0x0C1F is month 12 and day 31, 0x173B is 23:59, and 0x324B
// is 50 seconds and 75 hundredths, from the 750 ms.
TEST_F(HostMachine, DosReadsTheLocalSystemClock) {
    Os.RealNs = UtcNs(1999, 12, 31, 23, 59, 50, 750'000'000);
    TRegisters d = Call(DosVector, dos::GetDate);
    EXPECT_EQ(d.CX, 1999);
    EXPECT_EQ(d.DX, 0x0C1F);
    EXPECT_EQ(d.AL(), 5); // a Friday
    TRegisters t = Call(DosVector, dos::GetTime);
    EXPECT_EQ(t.CX, 0x173B);
    EXPECT_EQ(t.DX, 0x324B);
}

TEST_F(HostMachine, DosFollowsTheLocalZone) {
    setenv("TZ", "XYZ-2", 1); // two hours east of UTC
    tzset();
    // 23:00 UTC is 01:00 on the next day in this zone, so date and hour both tell whether the zone
    // was used.
    Os.RealNs = UtcNs(1999, 12, 31, 23, 0, 0);
    TRegisters d = Call(DosVector, dos::GetDate);
    TRegisters t = Call(DosVector, dos::GetTime);
    TRegisters set = Call(DosVector, dos::SetTime, 0x173B, 0x3200); // 23:59:50 local
    // Kept aside so that the zone can be put back before the checks; the other tests count on
    // local time being UTC.
    const int64_t after = Os.RealNs;
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(d.CX, 2000);
    EXPECT_EQ(d.DX, 0x0101);
    EXPECT_EQ(t.CH(), 1);
    EXPECT_EQ(set.AL(), dos::Accepted);
    // 23:59:50 is set on the local date, 1 January 2000, which is two hours less in UTC.
    EXPECT_EQ(after, UtcNs(2000, 1, 1, 21, 59, 50));
}

TEST_F(HostMachine, DosSetsFollowItsRules) {
    struct Case { uint8_t Ah; uint16_t Cx, Dx; uint8_t Al; int64_t Result; };
    // The 340 ms are there to tell the two sets apart: a new date keeps them, a new time replaces
    // them with its own hundredths, such as 0x63 = 99 for 990 ms.
    const int64_t start = UtcNs(2026, 12, 24, 10, 11, 12, 340'000'000);
    // The refused rows sit just past each limit: the years 1979 and 2100, 29 February 2001, hour
    // 24, minute 60 and hundredth 100.
    const Case cases[] = {
        {dos::SetDate, 1999, 0x0C1F, dos::Accepted, UtcNs(1999, 12, 31, 10, 11, 12, 340'000'000)},
        {dos::SetDate, 2000, 0x021D, dos::Accepted, UtcNs(2000, 2, 29, 10, 11, 12, 340'000'000)},
        {dos::SetDate, 2099, 0x0C1F, dos::Accepted, UtcNs(2099, 12, 31, 10, 11, 12, 340'000'000)},
        {dos::SetDate, 1979, 0x0C1F, dos::Refused, start},
        {dos::SetDate, 2100, 0x0101, dos::Refused, start},
        {dos::SetDate, 2001, 0x021D, dos::Refused, start},
        {dos::SetTime, 0x173B, 0x3200, dos::Accepted, UtcNs(2026, 12, 24, 23, 59, 50)},
        {dos::SetTime, 0x0000, 0x0063, dos::Accepted, UtcNs(2026, 12, 24, 0, 0, 0, 990'000'000)},
        {dos::SetTime, 0x1800, 0x0000, dos::Refused, start},
        {dos::SetTime, 0x173C, 0x0000, dos::Refused, start},
        {dos::SetTime, 0x0000, 0x0064, dos::Refused, start},
    };
    for (const Case& c : cases) {
        // Each case starts from the same time, so a refused set must leave exactly this value
        // behind.
        Os.RealNs = start;
        EXPECT_EQ(Call(DosVector, c.Ah, c.Cx, c.Dx).AL(), c.Al) << int(c.Ah) << " " << c.Cx << " " << c.Dx;
        EXPECT_EQ(Os.RealNs, c.Result) << int(c.Ah) << " " << c.Cx << " " << c.Dx;
    }
    EXPECT_TRUE(M.TakeRefusals().empty()); // DOS's own refusals are not the system's
}

// The values are ones DOS accepts, so the refusal comes from the system. It is answered in AL like
// DOS's own, but also kept for the report.
TEST_F(HostMachine, DosSetRefusedByTheSystemAnswersFF) {
    Os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
    Os.SetRealtimeError = EPERM;
    EXPECT_EQ(Call(DosVector, dos::SetDate, 1999, 0x0C1F).AL(), dos::Refused);
    EXPECT_EQ(Call(DosVector, dos::SetTime, 0x173B, 0x3200).AL(), dos::Refused);
    const auto refusals = M.TakeRefusals();
    ASSERT_EQ(refusals.size(), 2u);
    EXPECT_EQ(refusals[1].Call, "clock_settime");
    EXPECT_EQ(Os.RealNs, UtcNs(2026, 12, 24, 10, 0, 0));
}

// The jump of more than 70 years must not be taken for midnights passed: a set has to give the
// count a new day to start from, or AL would read 0xFF here.
TEST_F(HostMachine, DateSetPassesNoMidnightToTheTickCount) {
    Os.RealNs = UtcNs(2026, 12, 24, 10, 0, 0);
    Call(BiosClockVector, bios::ReadCount);
    Call(DosVector, dos::SetDate, 2099, 0x0C1F);
    EXPECT_EQ(Call(BiosClockVector, bios::ReadCount).AL(), 0);
}

// An untouched register set is how a program learns that nobody answers, so the install check must
// return AX as it came.
TEST_F(HostMachine, NoPowerDriverAndNothingElseHooked) {
    struct Case { uint8_t Vector; uint16_t Ax, Bx; };
    for (const Case c : {Case{MultiplexVector, power::InstallCheck, 0x0000},
                         Case{MultiplexVector, power::StateFunction, uint16_t(power::GetState << 8)},
                         Case{MultiplexVector, power::StateFunction, uint16_t(power::SetState << 8 | power::StateAdv)},
                         Case{0x10, 0x0E41, 0x0007}}) {
        TRegisters in;
        in.AX = c.Ax;
        in.BX = c.Bx;
        // Marks in CX and DX, so that a stray write to them shows as well.
        in.CX = 0x1111;
        in.DX = 0x2222;
        TRegisters out = in;
        M.Interrupt(c.Vector, out);
        EXPECT_TRUE(SameRegisters(in, out)) << int(c.Vector) << " " << c.Ax;
    }
}

TEST_F(HostMachine, UnknownFunctionsOfTheBiosSetTheCarry) {
    EXPECT_TRUE(Call(BiosClockVector, 0x06).CF);
    TRegisters r = Call(DosVector, 0x30, 0x1234);
    EXPECT_EQ(r.CX, 0x1234);
    // An unknown function must not fall through to a call that sets one of the clocks.
    EXPECT_EQ(Os.RealtimeSets + Os.RtcSets, 0);
}

// The kernel or another program changes register A or B between two refreshes: the change is
// seen once, with the value before and after, and nothing is written back.
TEST_F(HostMachine, ControlRegisterChangesByOthersAreSeenAndLeftAlone) {
    using pc::cmos::RegA;
    using pc::cmos::RegB;
    using pc::cmos::RegD;
    // The registers are read through the ports, which give nothing real until they are opened.
    ASSERT_EQ(M.OpenPorts(), 0);
    // Now the data port answers from the register array at the index last written.
    Os.CmosByIndex = true;
    Os.Cmos[RegA] = 0x26;
    Os.Cmos[RegB] = 0x02;
    Os.Cmos[RegD] = 0x80;
    M.CheckControlRegisters();
    EXPECT_TRUE(M.TakeRegisterChanges().empty()) << "the first look only learns them";
    Os.Cmos[RegA] = 0xA6;  // update in progress: the chip's own doing
    M.CheckControlRegisters();
    EXPECT_TRUE(M.TakeRegisterChanges().empty());
    // The program's own write is what it knows from then on.
    M.OutPort(pc::CmosIndexPort, RegB);
    // This 0x06 is also the value before the change that is reported for register B further down.
    M.OutPort(pc::CmosDataPort, 0x06);
    M.CheckControlRegisters();
    EXPECT_TRUE(M.TakeRegisterChanges().empty());

    // Emptied so that the check for data port writes below covers the refresh alone; its index
    // writes are allowed.
    Os.Writes.clear();
    Os.Cmos[RegB] = 0x07;  // daylight saving switched on by someone else
    Os.Cmos[RegA] = 0x06;  // and the divider stopped
    M.CheckControlRegisters();
    // Register A comes first although B was changed first: the order is that of the refresh, not
    // of the changes.
    const auto changes = M.TakeRegisterChanges();
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Register, RegA);
    EXPECT_EQ(changes[0].Before, 0x26);
    EXPECT_EQ(changes[0].After, 0x06);
    EXPECT_EQ(changes[1].Register, RegB);
    EXPECT_EQ(changes[1].Before, 0x06);
    EXPECT_EQ(changes[1].After, 0x07);
    for (const auto& [port, value] : Os.Writes) EXPECT_NE(port, pc::CmosDataPort) << "wrote " << int(value) << " back";
    EXPECT_EQ(Os.CmosIndex, RegD) << "register D stays selected, as the refresh leaves it";
    M.CheckControlRegisters();
    EXPECT_TRUE(M.TakeRegisterChanges().empty()) << "each change is told once";
    // A refresh's own read sees a change too.
    Os.Cmos[RegB] = 0x02;
    // An ordinary read of the register, with no refresh call, is enough: the 0x07 known so far is
    // compared with the 0x02 just read.
    M.OutPort(pc::CmosIndexPort, RegB);
    M.InPort(pc::CmosDataPort);
    EXPECT_EQ(M.TakeRegisterChanges().size(), 1u);
}
