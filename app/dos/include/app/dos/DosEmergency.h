#pragma once
// The emergency path of VANTORO1.EXE, built for DOS only: after a CPU exception or a runtime
// error the platform calls its hook once, and the hook restores the clocks from the record alone.

#include <stdint.h>

#include "clockwin/session/EmergencyRecord.h"

namespace app {

// The record the guard keeps (static storage: nothing of the program's objects).
session::TEmergencyRecord& EmergencySlot();
// Hands the platform the hook that restores from the slot.
void InstallEmergencyRestore();
// Writes Text to a DOS file handle (2: standard error), as the hook writes its line.
void WriteToHandle(uint16_t Handle, const char* Text);

} // namespace app
