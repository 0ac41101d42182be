#include "clockwin/session/EmergencyRecord.h"

#include "clockwin/session/ClockSession.h"
#include "machine/rules/Calendar.h"
#include "services/Cmos.h"
#include "services/TickCounter.h"

#include "RealTimeBack.h"

namespace session {

namespace {
constexpr uint32_t IdleState = 0x49444C45;   // "IDLE"
constexpr uint32_t ArmedState = 0x41524D44;  // "ARMD"
// Longer than any run: a count past it is not one the counter made.
constexpr int32_t MostDays = 3650;

// Every field's bits into one word, so that a damaged byte anywhere shows, a zeroed or a
// uniformly filled record included.
uint32_t CheckOf(const TEmergencyRecord& R) {
    const uint32_t words[] = {R.State, uint32_t(R.Saved.Year) << 16 | uint32_t(R.Saved.Month) << 8 | R.Saved.Day,
                              uint32_t(R.Accumulated), R.LastCount, R.Century};
    uint32_t check = 0x9E3779B9;
    for (uint32_t w : words) {
        check ^= w;
        check = (check << 7 | check >> 25) * 0x01000193u;
    }
    return check;
}

TEmergencyRecord Sealed(TEmergencyRecord R) {
    R.Check = CheckOf(R);
    return R;
}
} // namespace

TEmergencyRecord IdleRecord() {
    TEmergencyRecord r;
    r.State = IdleState;
    return Sealed(r);
}

TEmergencyRecord RecordOf(const TClockSession& Session, uint8_t CenturyAtStart) {
    if (!Session.IsSimulating()) return IdleRecord();
    TEmergencyRecord r;
    r.State = ArmedState;
    r.Saved = Session.Saved();
    r.Accumulated = Session.Ticks().Accumulated;
    r.LastCount = Session.Ticks().LastCount;
    r.Century = CenturyAtStart;
    return Sealed(r);
}

TRecordState StateOf(const TEmergencyRecord& R) {
    if (R.Check != CheckOf(R)) return TRecordState::Damaged;
    if (R.State == IdleState) return TRecordState::Idle;
    if (R.State != ArmedState) return TRecordState::Damaged;
    const bool sound = pc::IsValidDate(R.Saved.Year, R.Saved.Month, R.Saved.Day) && R.Accumulated >= 0 &&
                       R.Accumulated / services::TTickCounter::TicksPerDay <= MostDays &&
                       R.LastCount < pc::bios::TicksPerDay;
    return sound ? TRecordState::Armed : TRecordState::Damaged;
}

namespace {
// The refresh's disturbance check reads whatever register is selected: leave it register D, as
// the refresh itself does.
void SelectRegisterD(pc::TMachine& Machine) { (void)services::ReadCmosReg(Machine, pc::cmos::RegD); }
} // namespace

uint8_t ChipCentury(pc::TMachine& Machine) {
    const uint8_t century = services::ReadCmosReg(Machine, pc::cmos::RegCentury);
    SelectRegisterD(Machine);
    return century;
}

void PutCenturyBack(pc::TMachine& Machine, uint8_t Century) {
    if (services::ReadCmosReg(Machine, pc::cmos::RegCentury) != Century)
        services::WriteCmosReg(Machine, pc::cmos::RegCentury, Century);
    SelectRegisterD(Machine);
}

bool RestoreFrom(pc::TMachine& Machine, const TEmergencyRecord& Record) {
    if (StateOf(Record) != TRecordState::Armed) return false;
    services::TTickCounter counter(Machine);
    counter.Accumulated = Record.Accumulated;
    counter.LastCount = Record.LastCount;
    counter.LastLow = uint16_t(Record.LastCount);
    // The ticks since the record's reading, with the midnights this read takes; DOS's date is set
    // from the count below, so they need not reach DOS on their own.
    counter.Update(true);
    PutRealTimeBack(Machine, Record.Saved, counter);
    PutCenturyBack(Machine, Record.Century);
    return true;
}

} // namespace session
