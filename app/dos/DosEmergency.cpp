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
constexpr const char* DamagedLine = "vantoro1: the clocks may be wrong: set them with DOS's DATE and TIME commands.\r\n";

void RestoreFromSlot() {
    if (Used) return;
    Used = true;
    switch (session::StateOf(Slot)) {
    case session::TRecordState::Idle: return;
    case session::TRecordState::Armed: {
        pc::dospc::TDos32Platform platform;
        pc::dospc::TDosMachine machine(platform);
        session::RestoreFrom(machine, Slot);
        WriteToHandle(DOS_STDERR, RestoredLine);
        return;
    }
    case session::TRecordState::Damaged: WriteToHandle(DOS_STDERR, DamagedLine); return;
    }
}
} // namespace

session::TEmergencyRecord& EmergencySlot() { return Slot; }

void WriteToHandle(uint16_t Handle, const char* Text) {
    // Through the transfer buffer, the one memory that needs nothing of the heap.
    const dos32::TTransferBuffer& buffer = dos32::TransferBuffer();
    size_t length = strlen(Text);
    if (length > buffer.Size) length = buffer.Size;
    memcpy(buffer.Data, Text, length);
    dos32::TRealRegs regs;
    regs.Eax = uint32_t(DOS_WRITE_HANDLE) << 8;
    regs.Ebx = Handle;
    regs.Ecx = uint32_t(length);
    regs.Ds = buffer.Segment;
    dos32::Interrupt(VECTOR_DOS, regs);
}

void InstallEmergencyRestore() { dos32::SetEmergencyHook(RestoreFromSlot); }

} // namespace app
