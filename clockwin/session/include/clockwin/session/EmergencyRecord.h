#pragma once
// What a program that may die with the clocks moved keeps beside itself: the few values a restore
// needs, in a record that holds no pointer and can be checked before it is trusted. After a CPU
// fault the program's objects may be damaged, so the record is restored from alone, over a
// machine made for the purpose.

#include <cstdint>

#include "services/records/DateTimeRec.h"

namespace pc { class TMachine; }

namespace session {

class TClockSession;

struct TEmergencyRecord {
    uint32_t State = 0;          // IdleState or ArmedState, sealed by Check with the rest
    services::TDateRec Saved{};  // the DOS date at the simulation's start
    int32_t Accumulated = 0;     // the real tick count at the start plus the ticks counted since
    uint32_t LastCount = 0;      // the BIOS count of the reading Accumulated was last fed by
    uint8_t Century = 0;         // the chip's century byte before the start
    uint32_t Check = 0;
};

enum class TRecordState { Idle, Armed, Damaged };

// No simulation: nothing to put back.
TEmergencyRecord IdleRecord();
// The session's simulation as it stands, with the chip's century byte as it was before the start,
// or IdleRecord when none runs.
TEmergencyRecord RecordOf(const TClockSession& Session, uint8_t CenturyAtStart);
// Idle or Armed when the record is as one of the two above made it; Damaged otherwise.
TRecordState StateOf(const TEmergencyRecord& Record);

// The chip's century byte now, before a start moves anything.
uint8_t ChipCentury(pc::TMachine& Machine);
// Writes the century byte back when it is not Century. A BIOS whose date set leaves the byte
// alone (SeaBIOS) lets a chip that writes it at the year turn (QEMU's, Bochs's) keep the
// simulated century after the restore.
void PutCenturyBack(pc::TMachine& Machine, uint8_t Century);

// For an armed record: reads the tick count, counts the ticks since the record's reading, and puts
// the date and the time back as the session's restore does, the century byte too. Writes nothing
// and returns false unless the record is armed and sound.
bool RestoreFrom(pc::TMachine& Machine, const TEmergencyRecord& Record);

} // namespace session
