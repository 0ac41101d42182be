// What the C++ headers call into their library for: allocation, the errors they would throw
// (each a runtime error here: nothing is thrown), pure virtual calls, abort.
#include <bits/functexcept.h>
#include <new>

#include "FaultText.h"
#include "Platform.h"

namespace {

// A request for 0 bytes is raised to 1. RuntimeError switches stacks and does not come back, so
// this function has no null result for its callers to handle.
void* Allocate(size_t bytes) {
    if (void* p = dos32::ProgramHeap().Allocate(bytes ? bytes : 1))
        return p;
    dos32::RuntimeError("out of memory");
}

// Free answers true for nullptr, so deleting a null pointer passes quietly; a pointer it refuses
// ends the program.
void Release(void* p) {
    if (!dos32::ProgramHeap().Free(p))
        dos32::RuntimeError("delete of a pointer the heap does not hold");
}

} // namespace

void* operator new(size_t bytes) { return Allocate(bytes); }
void* operator new[](size_t bytes) { return Allocate(bytes); }
// The nothrow forms go to the heap directly, so a full heap gives the caller nullptr instead of
// ending the program.
void* operator new(size_t bytes, const std::nothrow_t&) noexcept { return dos32::ProgramHeap().Allocate(bytes ? bytes : 1); }
void* operator new[](size_t bytes, const std::nothrow_t&) noexcept { return dos32::ProgramHeap().Allocate(bytes ? bytes : 1); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
// The size passed in is not needed, because each heap block carries its own size in front of the
// program's bytes.
void operator delete(void* p, size_t) noexcept { Release(p); }
void operator delete[](void* p, size_t) noexcept { Release(p); }

namespace std {
void __throw_bad_alloc() { dos32::RuntimeError("out of memory"); }
void __throw_bad_array_new_length() { dos32::RuntimeError("bad array new length"); }
void __throw_bad_function_call() { dos32::RuntimeError("call of an empty std::function"); }
// Only the pointer is handed on, and the text is read after the switch to the fault stack, so the
// message must still exist then.
void __throw_logic_error(const char* what) { dos32::RuntimeError(what); }
void __throw_domain_error(const char* what) { dos32::RuntimeError(what); }
void __throw_invalid_argument(const char* what) { dos32::RuntimeError(what); }
void __throw_length_error(const char* what) { dos32::RuntimeError(what); }
void __throw_out_of_range(const char* what) { dos32::RuntimeError(what); }
void __throw_runtime_error(const char* what) { dos32::RuntimeError(what); }
void __throw_range_error(const char* what) { dos32::RuntimeError(what); }
void __throw_overflow_error(const char* what) { dos32::RuntimeError(what); }
void __throw_underflow_error(const char* what) { dos32::RuntimeError(what); }

void __throw_out_of_range_fmt(const char* format, ...) {
    static dos32::TLine what; // the message outlives this frame: RuntimeError does not come back
    va_list arguments;
    va_start(arguments, format);
    // The line holds at most 160 characters and uses no heap; a longer message is cut off there.
    what.Format(format, arguments);
    va_end(arguments);
    dos32::RuntimeError(what.Str());
}
} // namespace std

extern "C" {
// The C++ ABI puts this function in the vtable slot of a pure virtual method, so it runs when no
// override is in place, as during a base class constructor.
void __cxa_pure_virtual() { dos32::RuntimeError("pure virtual call"); }
void abort() { dos32::RuntimeError("abort"); }
}
