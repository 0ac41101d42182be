// The record a program keeps for its emergency restore: it puts the clocks back as the session's
// own restore does for the same elapsed ticks, and a record that is not as it was made is never
// used.

#include "SessionFixture.h"

#include <cstring>

#include "clockwin/session/EmergencyRecord.h"

namespace {
// Runs a simulation, takes a record of it as of the last refresh, lets time pass without
// refreshes, then compares what RestoreFrom() makes of the clocks with what EndSimulation() makes
// of them after an identical run. Clocks() takes the snapshots that are compared. StateOf() tells
// armed, idle and damaged records apart: an armed one is restored, while for the other two
// RestoreFrom() must return false and leave the machine's call log empty.
struct TClocks {
    TDateRec DosDate, RtcDate;
    TTimeRec DosTime, RtcTime;
    uint8_t Century;
};
} // namespace

class EmergencyRecord : public SessionFixture {
protected:
    TClocks Clocks() {
        return {DosDateNow(), RtcDate(), DosTimeNow(), RtcTime(), Cmos(pc::cmos::RegCentury)};
    }
    // A simulation started from boot, run with refreshes, then a stop with none: the record as
    // the last refresh left it.
    TEmergencyRecord Simulate(pc::TCivilTime boot, int test, bool changeDos, double run, double stop) {
        Boot(boot);
        // The real century has to be read before Start(), which puts a date such as 31 December
        // 1999 in the chip; afterwards it could no longer be found there.
        const uint8_t century = ChipCentury(*Trace);
        Start(test, 6, changeDos);  // 3 seconds out
        EXPECT_TRUE(S->IsSimulating());
        RunSeconds(run);
        // Taken before the pause, so Accumulated and LastCount hold nothing of the stop. The
        // restore has to get those ticks from the machine.
        const TEmergencyRecord record = RecordOf(*S, century);
        Pause(int64_t(stop * double(Second)));
        return record;
    }
};

TEST_F(EmergencyRecord, RestoresAsTheSessionDoesForTheSameTicks) {
    const struct {
        const char* name;
        pc::TCivilTime boot;
        int test;
        bool changeDos;
        // run passes with refreshes and stop without. From 23:59:50, a run of 20 puts midnight
        // before the record is taken, while a run of 2 and a stop of 30 put it after.
        double run, stop;
    } cases[] = {
        {"simulated midnight passed", {2026, 12, 22, 12, 0, 0}, 0, true, 6, 2},
        {"DOS left at the real time", {2026, 12, 22, 12, 0, 0}, 1, false, 6, 2},
        {"real midnight passed while running", {2026, 12, 31, 23, 59, 50}, 0, true, 20, 0.5},
        {"real midnight passed in the stop", {2026, 2, 28, 23, 59, 50}, 6, false, 2, 30},
        {"a long stop", {2026, 12, 22, 12, 0, 0}, 2, true, 5, 3 * 3600},
    };
    for (const auto& c : cases) {
        const TEmergencyRecord record = Simulate(c.boot, c.test, c.changeDos, c.run, c.stop);
        S->EndSimulation();
        const TClocks bySession = Clocks();

        // EndSimulation() has already moved the clocks, so the case is played again from a new
        // boot. The results can be compared only if both runs reached the same ticks and saved the
        // same date, which is asserted first.
        const TEmergencyRecord again = Simulate(c.boot, c.test, c.changeDos, c.run, c.stop);
        ASSERT_TRUE(again.Accumulated == record.Accumulated && again.LastCount == record.LastCount &&
                    again.Saved == record.Saved)
            << c.name << ": the two runs differ";
        ASSERT_EQ(StateOf(again), TRecordState::Armed) << c.name;
        EXPECT_TRUE(RestoreFrom(*Trace, again)) << c.name;
        const TClocks byRecord = Clocks();

        EXPECT_EQ(byRecord.DosDate, bySession.DosDate) << c.name;
        EXPECT_EQ(byRecord.RtcDate, bySession.RtcDate) << c.name;
        EXPECT_EQ(byRecord.DosTime, bySession.DosTime) << c.name;
        EXPECT_EQ(byRecord.RtcTime, bySession.RtcTime) << c.name;
        EXPECT_EQ(byRecord.Century, bySession.Century) << c.name;
        // Two restores that did nothing would also agree with each other, so the year must differ
        // from the simulated one as well.
        EXPECT_NE(byRecord.RtcDate.Year, RolloverTests[c.test].Eve.Year) << c.name << ": not the simulated date";
    }
}

TEST_F(EmergencyRecord, PutsBackTheCenturyAChipWroteAtTheTurn) {
    TEmergencyRecord record = Simulate({2026, 12, 22, 12, 0, 0}, 0, true, 5, 0);
    // A chip that writes the century at the year turn under a BIOS that never writes it.
    SetCmos(pc::cmos::RegCentury, 0x21);
    // The record carries the 20h read before the start, and that value has to replace the 21h now
    // in the chip.
    EXPECT_TRUE(RestoreFrom(*Trace, record));
    EXPECT_EQ(Cmos(pc::cmos::RegCentury), 0x20);
    const std::vector<std::string> log = TakeLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "cmos0D") << "register D is left selected, as the refresh leaves it";
}

TEST_F(EmergencyRecord, NoSimulationNothingToDo) {
    Boot({2026, 12, 22, 12, 0, 0});
    NextRefresh();
    const TEmergencyRecord record = RecordOf(*S, 0x20);
    EXPECT_EQ(StateOf(record), TRecordState::Idle);
    EXPECT_EQ(StateOf(IdleRecord()), TRecordState::Idle);
    // Empties the log of the refresh's own calls, so that what is left below comes from
    // RestoreFrom().
    TakeLog();
    EXPECT_FALSE(RestoreFrom(*Trace, record));
    EXPECT_TRUE(TakeLog().empty()) << "no clock read or written";
}

TEST_F(EmergencyRecord, ADamagedRecordIsNeverUsed) {
    const TEmergencyRecord good = Simulate({2026, 12, 22, 12, 0, 0}, 0, true, 5, 0);
    ASSERT_EQ(StateOf(good), TRecordState::Armed);
    std::vector<TEmergencyRecord> damaged;
    // Every single bit of every field flipped (the padding carries nothing).
    auto flips = [&](auto TEmergencyRecord::*field) {
        // Bit 10, for example, is byte 1 and mask 04h. Each copy differs from the good record in
        // one bit, so a flip in State or in Check itself must be noticed just as one in the data
        // is.
        for (size_t bit = 0; bit < sizeof(good.*field) * 8; ++bit) {
            TEmergencyRecord r = good;
            unsigned char* bytes = reinterpret_cast<unsigned char*>(&(r.*field));
            bytes[bit / 8] ^= uint8_t(1u << (bit % 8));
            damaged.push_back(r);
        }
    };
    flips(&TEmergencyRecord::State);
    flips(&TEmergencyRecord::Saved);
    flips(&TEmergencyRecord::Accumulated);
    flips(&TEmergencyRecord::LastCount);
    flips(&TEmergencyRecord::Century);
    flips(&TEmergencyRecord::Check);
    TEmergencyRecord zeroed;
    // A record of nothing but zeros must count as Damaged and not pass for Idle.
    std::memset(static_cast<void*>(&zeroed), 0, sizeof zeroed);
    damaged.push_back(zeroed);
    TEmergencyRecord filled;
    std::memset(static_cast<void*>(&filled), 0xFF, sizeof filled);
    damaged.push_back(filled);
    TakeLog();
    for (size_t i = 0; i < damaged.size(); ++i) {
        // The index printed on a failure follows the order of the flips() calls, bit by bit within
        // each field, with the zeroed and the filled record last.
        EXPECT_EQ(StateOf(damaged[i]), TRecordState::Damaged) << i;
        EXPECT_FALSE(RestoreFrom(*Trace, damaged[i])) << i;
    }
    EXPECT_TRUE(TakeLog().empty()) << "nothing read or written for a damaged record";
}
