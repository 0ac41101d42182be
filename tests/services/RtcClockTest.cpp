/*
 * Checks the real-time clock services, which exchange BCD values with the BIOS through INT 1Ah,
 * and the copy of the DOS time into that clock. Replies are queued in the order the service will
 * ask for them, and the trace then shows which calls were made and with what registers. The last
 * test covers the returned carry flag separately from the conversions.
 */
#include <gtest/gtest.h>

#include "RecordingMachine.h"
#include "services/RtcClock.h"

using namespace services;

namespace {

using R = TRecordingMachine;
using TStrings = std::vector<std::string>;

TEST(RtcClock, GetDateCombinesCenturyAndYearFromBcd) {
    // The year is century times 100 plus year of century, each converted from BCD without
    // validation: 0x0099 gives 99, and 0xFFFF gives 165 * 100 + 165 = 16665.
    const struct { uint16_t CX, DX; TDateRec Date; } cases[] = {
        {0x1999, 0x1231, {1999, 12, 31}},
        {0x2000, 0x0101, {2000, 1, 1}},
        {0x0099, 0x0101, {99, 1, 1}},
        {0xFFFF, 0xFFFF, {16665, 165, 165}},
    };
    for (const auto& c : cases) {
        R m;
        m.Replies.push_back(R::Reg(pc::TRegisters::Pack(pc::bios::ReadDate, 0), 0, c.CX, c.DX, true));  // converted all the same
        TDateRec d{};
        GetRtcDate(m, d);
        EXPECT_EQ(d, c.Date) << std::hex << c.CX << ' ' << c.DX;
        EXPECT_EQ(m.Trace(), (TStrings{"int 1A AX=0400 BX=0000 CX=0000 DX=0000 CF=0"}));
    }
}

TEST(RtcClock, GetTimeConvertsAndHasNoHundredths) {
    R m;
    m.Replies.push_back(R::Reg(pc::TRegisters::Pack(pc::bios::ReadTime, 0), 0, 0x2359, 0x5501));  // DL = daylight-saving flag, ignored
    // The record starts full of nines so that the zero hundredths must have been written by the
    // service, not left over.
    TTimeRec t{9, 9, 9, 9};
    GetRtcTime(m, t);
    EXPECT_EQ(t, (TTimeRec{23, 59, 55, 0}));
    EXPECT_EQ(m.Trace(), (TStrings{"int 1A AX=0200 BX=0000 CX=0000 DX=0000 CF=0"}));
}

TEST(RtcClock, SetDateSendsCenturyYearMonthDayInBcd) {
    // Years from 2000 on keep century 20 and put year - 2000 in one byte, so the tens digit can
    // pass 9. For 2100 the offset 100 has tens 10, giving 0xA0; for 2255 the tens are 25 = 0x19,
    // of which only the low nibble 9 stays, giving 0x95. An offset of 256 no longer fits the byte,
    // so 2256 is outside the range.
    const struct { TDateRec Date; TStrings Sent; } cases[] = {
        {{1999, 12, 31}, {"int 1A AX=0500 BX=0000 CX=1999 DX=1231 CF=0"}},
        {{2000, 2, 29}, {"int 1A AX=0500 BX=0000 CX=2000 DX=0229 CF=0"}},
        {{1900, 1, 1}, {"int 1A AX=0500 BX=0000 CX=1900 DX=0101 CF=0"}},
        {{2100, 1, 1}, {"int 1A AX=0500 BX=0000 CX=20A0 DX=0101 CF=0"}},
        {{2255, 1, 1}, {"int 1A AX=0500 BX=0000 CX=2095 DX=0101 CF=0"}},
        {{1899, 12, 31}, {}},  // no century/year pair exists: nothing is sent
        {{2256, 1, 1}, {}},
    };
    for (const auto& c : cases) {
        R m;
        SetRtcDate(m, c.Date);
        EXPECT_EQ(m.Trace(), c.Sent) << c.Date.Year;
    }
}

TEST(RtcClock, SetTimeSendsBcdWithStandardTimeAndDropsHundredths) {
    // All three values must produce the same call: DX holds the seconds 0x55 and a zero in DL for
    // standard time.
    for (uint8_t hundredths : {0, 50, 99}) {
        R m;
        SetRtcTime(m, TTimeRec{23, 59, 55, hundredths});
        EXPECT_EQ(m.Trace(), (TStrings{"int 1A AX=0300 BX=0000 CX=2359 DX=5500 CF=0"}));
    }
}

TEST(RtcClock, CopyDosTimeReadsDosThenSetsTheRtcTimeOnly) {
    R m;
    m.Replies.push_back(R::Reg(pc::TRegisters::Pack(pc::dos::GetTime, 0), 0, 0x0C22, 0x384E));  // 12:34:56.78
    CopyDosTimeToRtc(m);
    // DOS answers in binary and the BIOS takes BCD, so 0x0C22 becomes 0x1234. The 78 hundredths
    // are cut off rather than rounded up to second 57, and no date call appears.
    EXPECT_EQ(m.Trace(), (TStrings{"int 21 AX=2C00 BX=0000 CX=0000 DX=0000 CF=0",
                                   "int 1A AX=0300 BX=0000 CX=1234 DX=5600 CF=0"}));
}

} // namespace

namespace {

// Each service hands back the carry flag the BIOS left, so a caller can see a refusal.
TEST(RtcClock, EachServiceReturnsTheCarryTheBiosLeft) {
    using TCall = bool (*)(R&);
    // The lambdas capture nothing, so they convert to the plain function pointer and one loop can
    // drive services with different parameters.
    const struct { const char* Name; TCall Call; } calls[] = {
        {"get date", [](R& m) { TDateRec d{}; return GetRtcDate(m, d); }},
        {"get time", [](R& m) { TTimeRec t{}; return GetRtcTime(m, t); }},
        {"set date", [](R& m) { return SetRtcDate(m, TDateRec{1999, 12, 31}); }},
        {"set time", [](R& m) { return SetRtcTime(m, TTimeRec{23, 59, 50, 0}); }},
    };
    for (const auto& c : calls) {
        for (bool carry : {false, true}) {
            R m;
            // One reply serves all four calls: the getters find BCD digits in CX and DX, and only
            // the carry is compared.
            m.Replies.push_back(R::Reg(0, 0, 0x1999, 0x1231, carry));
            EXPECT_EQ(c.Call(m), carry) << c.Name;
        }
    }
    // The copy reads DOS first; its answer is the BIOS set's.
    for (bool carry : {false, true}) {
        R m;
        // The DOS reply has the carry set in both rounds, so the round expecting false proves that
        // this flag is not the one returned.
        m.Replies.push_back(R::Reg(pc::TRegisters::Pack(pc::dos::GetTime, 0), 0, 0x0C22, 0x384E, true));
        m.Replies.push_back(R::Reg(0, 0, 0, 0, carry));
        EXPECT_EQ(CopyDosTimeToRtc(m), carry);
    }
    // A year the century byte cannot carry is not sent at all, and reported as refused.
    R m;
    // The true comes from the service itself, as the empty log shows that the BIOS was never
    // called.
    EXPECT_TRUE(SetRtcDate(m, TDateRec{1899, 12, 31}));
    EXPECT_TRUE(m.Log.empty());
}

} // namespace
