// VTRFAULT.EXE: VANTORO1.EXE that fails on purpose during a simulation, for the tests of the
// emergency restore. The command tail's words (after the palette's, which they leave alone):
//   a number N   fail N seconds (full refreshes) after the start; 8 when none is given
//   runtime      a runtime error instead of a CPU exception (an invalid opcode)
//   damage       spoil the record first: the restore must refuse it and say so
//   heap         at the end, on standard output: the heap in use with the window, of the heap
#include <string>

#include "app/dos/DosEmergency.h"
#include "app/dos/DosProgram.h"
#include "platform/dos32/Dos32.h"

namespace {

constexpr int DefaultSeconds = 8;
constexpr uint16_t StandardOutput = 1;

bool IsNumber(const std::string& Word) {
    if (Word.empty() || Word.size() > 4) return false;
    for (char c : Word)
        if (c < '0' || c > '9') return false;
    return true;
}

int NumberOf(const std::string& Word) {
    int n = 0;
    for (char c : Word) n = n * 10 + (c - '0');
    return n;
}

class TFaultingGuard : public app::TDosGuard {
public:
    TFaultingGuard(pc::TMachine& AMachine, const std::vector<std::string>& Words)
        : app::TDosGuard(AMachine, app::EmergencySlot()) {
        for (const std::string& word : Words) {
            if (word == "runtime") Runtime = true;
            else if (word == "damage") Damage = true;
            else if (word == "heap") Heap = true;
            else if (IsNumber(word)) Seconds = NumberOf(word);
        }
    }

    ~TFaultingGuard() override {
        if (!Heap) return;
        const std::string line = "vtrfault: heap " + std::to_string(HeapInUse) + " bytes in use with the window, of " +
                                 std::to_string(dos32::Memory().HeapBytes) + "\r\n";
        app::WriteToHandle(StandardOutput, line.c_str());
    }

    void Refreshed() override {
        app::TDosGuard::Refreshed();
        if (HeapInUse == 0) {
            const dos32::TMemoryInfo memory = dos32::Memory();
            HeapInUse = memory.HeapBytes - memory.FreeBytes;
        }
        if (session::StateOf(app::EmergencySlot()) != session::TRecordState::Armed) return;
        if (++Since < Seconds) return;
        if (Damage) app::EmergencySlot().Accumulated ^= 0x100;
        if (Runtime) dos32::RuntimeError("a fault on purpose (VTRFAULT.EXE)");
        asm volatile("ud2");
    }

private:
    int Seconds = DefaultSeconds;
    int Since = 0;
    bool Runtime = false, Damage = false, Heap = false;
    uint32_t HeapInUse = 0;
};

std::unique_ptr<app::TDosGuard> Guard(pc::TMachine& Machine, const std::vector<std::string>& Words) {
    return std::make_unique<TFaultingGuard>(Machine, Words);
}

} // namespace

int main() { return app::RunDosProgram(Guard); }
