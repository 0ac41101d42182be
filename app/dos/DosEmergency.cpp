#include "app/dos/DosEmergency.h"

#include <string.h>

#include "machine/dos/Dos32Platform.h"
#include "machine/dos/DosMachine.h"
#include "platform/dos32/Dos32.h"
#include "platform/dos32/PcPorts.h"

namespace app {

namespace {
session::TEmergencyRecord Slot;
bool Used = false;

constexpr const char* RestoredLine = "vantoro1: the clocks were put back to the real date and time.\r\n";
constexpr const char* DamagedLine =
    "vantoro1: the clocks may be wrong. Check them and set them with DOS's DATE and TIME commands.\r\n";

void Say(const char* Line) {
    const dos32::TTransferBuffer& buffer = dos32::TransferBuffer();
    const size_t length = strlen(Line);
    memcpy(buffer.Data, Line, length);
    dos32::TRealRegs regs;
    regs.Eax = uint32_t(DOS_WRITE_HANDLE) << 8;
    regs.Ebx = DOS_STDERR;
    regs.Ecx = uint32_t(length);
    regs.Ds = buffer.Segment;
    dos32::Interrupt(VECTOR_DOS, regs);
}

void RestoreFromSlot() {
    if (Used) return;
    Used = true;
    switch (session::StateOf(Slot)) {
    case session::TRecordState::Idle: return;
    case session::TRecordState::Armed: {
        pc::dospc::TDos32Platform platform;
        pc::dospc::TDosMachine machine(platform);
        session::RestoreFrom(machine, Slot);
        Say(RestoredLine);
        return;
    }
    case session::TRecordState::Damaged: Say(DamagedLine); return;
    }
}
} // namespace

session::TEmergencyRecord& EmergencySlot() { return Slot; }

void InstallEmergencyRestore() { dos32::SetEmergencyHook(RestoreFromSlot); }

} // namespace app
