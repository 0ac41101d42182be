// The program's life around main: what the start-up leaves to C++ before it (the heap, the
// screen's state, the command tail, the static constructors) and after it (the static
// destructors, the vectors given back, the status to DOS).
#include "CString.h"
#include "Platform.h"

extern "C" {
void Dos32Start();
[[noreturn]] void Dos32Exit(int status);
int __cxa_atexit(void (*destructor)(void*), void* object, void* module);
void* __dso_handle = &__dso_handle;
}

namespace dos32 {
namespace {

THeap Heap;
char Tail[128];

// The static objects' destructors, as their constructors registered them.
struct TAtExit {
    void (*Destructor)(void*);
    void* Object;
};
constexpr unsigned MaxAtExit = 64;
TAtExit AtExit[MaxAtExit];
unsigned AtExitCount;
bool Exiting;

void CopyTail() {
    const uint8_t* psp = static_cast<const uint8_t*>(LinearToPointer(FarToLinear(dos32_psp_segment, 0)));
    size_t length = psp[PSP_TAIL_LENGTH];
    if (length > sizeof Tail - 1)
        length = sizeof Tail - 1;
    cstr::Copy(Tail, psp + PSP_TAIL, length);
    Tail[length] = 0;
}

} // namespace

THeap& ProgramHeap() { return Heap; }

void StartHeap() {
    uint32_t begin = reinterpret_cast<uint32_t>(__image_end);
    uint32_t top = FarToLinear(dos32_memory_top_segment, 0) - dos32_load_linear;
    Heap.Init(__image_end, top > begin ? top - begin : 0);
}

void WriteError(const char* text) {
    const TTransferBuffer& buffer = TransferBuffer();
    size_t length = cstr::Length(text);
    if (length > buffer.Size)
        length = buffer.Size;
    cstr::Copy(buffer.Data, text, length);
    TRealRegs regs;
    regs.Eax = DOS_WRITE_HANDLE << 8;
    regs.Ebx = DOS_STDERR;
    regs.Ecx = length;
    regs.Ds = buffer.Segment;
    Interrupt(VECTOR_DOS, regs);
}

void Quit(int status) {
    if (dos32_vectors_taken) {
        dos32_vectors_taken = 0;
        for (unsigned i = 0; i < sizeof PlatformVectors; ++i) {
            TRealRegs regs;
            regs.Eax = DOS_SET_VECTOR << 8 | PlatformVectors[i];
            regs.Edx = dos32_saved_vectors[i] & 0xFFFF;
            regs.Ds = uint16_t(dos32_saved_vectors[i] >> 16);
            Interrupt(VECTOR_DOS, regs);
        }
    }
    TRealRegs regs;
    regs.Eax = DOS_EXIT << 8 | (status & 0xFF);
    Interrupt(VECTOR_DOS, regs);
    for (;;) { // DOS does not come back
    }
}

void Exit(int status) { Dos32Exit(status); }

const char* CommandTail() { return Tail; }

TMemoryInfo Memory() { return {uint32_t(Heap.Bytes()), uint32_t(Heap.FreeBytes()), uint32_t(Heap.LargestFree())}; }

TBreakCounts BreakCounts() { return {dos32_break_count, dos32_ctrl_c_count, dos32_critical_count}; }

} // namespace dos32

using namespace dos32;

int __cxa_atexit(void (*destructor)(void*), void* object, void*) {
    if (AtExitCount == MaxAtExit)
        RuntimeError("too many static objects with destructors");
    AtExit[AtExitCount++] = {destructor, object};
    return 0;
}

void Dos32Start() {
    StartStackCheck();
    StartHeap();
    CopyTail();
    SaveScreenState();
    for (void (**constructor)() = __init_array_start; constructor != __init_array_end; ++constructor)
        (*constructor)();
}

void Dos32Exit(int status) {
    // Exit from a destructor ends the program without the destructors still to run.
    if (!Exiting) {
        Exiting = true;
        while (AtExitCount) {
            const TAtExit& entry = AtExit[--AtExitCount];
            entry.Destructor(entry.Object);
        }
        for (void (**destructor)() = __fini_array_end; destructor != __fini_array_start;)
            (*--destructor)();
    }
    Quit(status);
}
