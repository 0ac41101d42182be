// The end after a CPU exception or a runtime error: the screen given back, one line on standard
// error, the program's emergency hook, the platform's status. A second fault on that way (in the
// hook, say) ends the program at once, with the vectors given back and nothing else.
#include "FaultText.h"
#include "Platform.h"

extern "C" {
uint32_t dos32_fault_frame[3];
[[noreturn]] void Dos32OnException();
[[noreturn]] void Dos32OnRuntimeError();
}

namespace dos32 {
namespace {

TEmergencyHook Hook;
bool Faulted;
const char* RuntimeWhat;

// A second fault ends the program at once.
void Once(int status) {
    StopStackCheck();
    if (Faulted)
        Quit(status);
    Faulted = true;
}

[[noreturn]] void End(const TLine& line, int status) {
    dos32_gate_busy = 0; // the fault may have come in the gate's protected-mode part
    GiveScreenBack();
    WriteError(line.Str());
    if (TEmergencyHook hook = Hook) {
        Hook = nullptr;
        hook();
    }
    Quit(status);
}

} // namespace

void SetEmergencyHook(TEmergencyHook hook) { Hook = hook; }

void RuntimeError(const char* what) {
    RuntimeWhat = what;
    // On the fault stack, as the program's may be what overflowed.
    asm volatile("mov %0, %%esp\n\tjmp Dos32OnRuntimeError" : : "r"(__fault_stack_top));
    __builtin_unreachable();
}

} // namespace dos32

using namespace dos32;

void Dos32OnException() {
    Once(DOS32_STATUS_CPU_EXCEPTION);
    TLine line;
    DescribeException(line, dos32_fault_frame[0], dos32_fault_frame[1], dos32_fault_frame[2]);
    End(line, DOS32_STATUS_CPU_EXCEPTION);
}

void Dos32OnRuntimeError() {
    Once(DOS32_STATUS_RUNTIME_ERROR);
    TLine line;
    DescribeRuntimeError(line, RuntimeWhat);
    End(line, DOS32_STATUS_RUNTIME_ERROR);
}
