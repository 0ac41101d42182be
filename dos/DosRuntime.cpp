#include "DosRuntime.h"

extern "C" void CallInterrupt(uint8_t Vector, dosrt::TDosRegs* Regs);

// g++ turns struct copies and clears into these.
extern "C" void* memcpy(void* To, const void* From, size_t Count) {
    auto* t = static_cast<char*>(To);
    const auto* f = static_cast<const char*>(From);
    while (Count--) *t++ = *f++;
    return To;
}
extern "C" void* memmove(void* To, const void* From, size_t Count) {
    auto* t = static_cast<char*>(To);
    const auto* f = static_cast<const char*>(From);
    if (t < f) {
        while (Count--) *t++ = *f++;
    } else {
        while (Count--) t[Count] = f[Count];
    }
    return To;
}
extern "C" void* memset(void* To, int Value, size_t Count) {
    auto* t = static_cast<unsigned char*>(To);
    while (Count--) *t++ = static_cast<unsigned char>(Value);
    return To;
}
extern "C" int memcmp(const void* A, const void* B, size_t Count) {
    const auto* a = static_cast<const unsigned char*>(A);
    const auto* b = static_cast<const unsigned char*>(B);
    for (; Count--; ++a, ++b)
        if (*a != *b) return *a < *b ? -1 : 1;
    return 0;
}

namespace dosrt {

void Interrupt(uint8_t Vector, TDosRegs& Regs) { CallInterrupt(Vector, &Regs); }

TDosRegs Dos(uint16_t AX, uint16_t BX, uint16_t CX, uint16_t DX) {
    TDosRegs r;
    r.AX = AX;
    r.BX = BX;
    r.CX = CX;
    r.DX = DX;
    CallInterrupt(0x21, &r);
    return r;
}

// A .COM's pointers are offsets in its one segment, which DS holds.
static uint16_t Offset(const void* Pointer) { return uint16_t(reinterpret_cast<uintptr_t>(Pointer)); }

bool Write(uint16_t Handle, const char* Data, size_t Length) {
    while (Length > 0) {
        const uint16_t chunk = Length > 0x4000 ? 0x4000 : uint16_t(Length);
        const TDosRegs r = Dos(0x4000, Handle, chunk, Offset(Data));
        if (r.CF || r.AX != chunk) return false;
        Data += chunk;
        Length -= chunk;
    }
    return true;
}

int Read(uint16_t Handle, char* Data, size_t Length) {
    const TDosRegs r = Dos(0x3F00, Handle, uint16_t(Length), Offset(Data));
    return r.CF ? -1 : int(r.AX);
}

size_t FormatHex(char* Out, uint32_t Value, int Digits) {
    for (int i = Digits - 1; i >= 0; --i) {
        const uint32_t d = Value & 0xF;
        Out[i] = char(d < 10 ? '0' + d : 'A' + d - 10);
        Value >>= 4;
    }
    return size_t(Digits);
}

size_t FormatDecimal(char* Out, uint64_t Value) {
    char digits[20];
    size_t n = 0;
    do {
        uint32_t d;
        Value = Divide(Value, 10, &d);
        digits[n++] = char('0' + d);
    } while (Value != 0);
    for (size_t i = 0; i < n; ++i) Out[i] = digits[n - 1 - i];
    return n;
}

size_t Length(const char* Text) {
    size_t n = 0;
    while (Text[n]) ++n;
    return n;
}

const char* CommandTail(size_t& Length) {
    // Offset 80h of the prefix DOS builds in front of the image: its length, then its text.
    const char* tail = reinterpret_cast<const char*>(uintptr_t(0x80));
    asm("" : "+r"(tail)); // an address the compiler knows nothing of, not an empty object's
    Length = uint8_t(tail[0]);
    return tail + 1;
}

} // namespace dosrt
