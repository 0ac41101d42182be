// The guard on DOS: nothing asked before a start, the emergency record kept while the clocks are
// moved, and the chip's century byte given back at the restore.

#include "SessionFixture.h"

#include "app/dos/DosGuard.h"
#include "services/TickCounter.h"

class DosGuard : public SessionFixture {
protected:
    void SetUp() override {
        Boot({2026, 12, 22, 12, 0, 0});
        Guard = std::make_unique<app::TDosGuard>(*Trace, Slot);
        Guard->Attach(*S);
        S->SetGuard(Guard.get());
    }
    TEmergencyRecord Slot;
    std::unique_ptr<app::TDosGuard> Guard;
};

TEST_F(DosGuard, KeepsTheRecordWhileTheClocksAreMoved) {
    EXPECT_EQ(StateOf(Slot), TRecordState::Idle) << "from the guard's making";
    NextRefresh();
    EXPECT_EQ(StateOf(Slot), TRecordState::Idle);
    Start(0, 6, true);
    ASSERT_TRUE(S->IsSimulating()) << "no question before the start";
    EXPECT_EQ(StateOf(Slot), TRecordState::Armed);
    RunSeconds(5);
    // Each full refresh brings the record up to the session's count; the session feeds its counter
    // between them too, so the record may be one second behind, with its reading to match.
    const int64_t behind = int64_t(S->Ticks().LastCount) - int64_t(Slot.LastCount);
    EXPECT_GE(behind, 0);
    EXPECT_LE(behind, 19);
    EXPECT_EQ(int64_t(Slot.Accumulated) + behind, S->Ticks().Accumulated);
    EXPECT_EQ(Slot.Saved, (TDateRec{2026, 12, 22}));
    EXPECT_EQ(Slot.Century, 20);
    S->RequestRestore();
    NextRefresh();
    EXPECT_EQ(StateOf(Slot), TRecordState::Idle);
}

TEST_F(DosGuard, TheRestoreGivesBackTheCenturyByte) {
    Start(0, 6, true);
    RunSeconds(5);
    SetCmos(pc::cmos::RegCentury, 0x21);  // as QEMU's chip writes it under SeaBIOS
    S->RequestRestore();
    NextRefresh();
    EXPECT_EQ(Cmos(pc::cmos::RegCentury), 0x20);
    EXPECT_EQ(RtcDate(), (TDateRec{2026, 12, 22}));
    // A quit during a simulation restores through the same way.
    Start(0, 6, true);
    SetCmos(pc::cmos::RegCentury, 0x19);
    S->EndSimulation();
    EXPECT_EQ(Cmos(pc::cmos::RegCentury), 0x20);
}
