#include "pcmon/real16/Runtime16.h"

extern "C" void CallInterrupt(uint8_t Vector, rt16::TRegs* Regs);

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
// A pure virtual call cannot happen in these programs; the vtables still name it.
extern "C" void __cxa_pure_virtual() {
    for (;;) asm volatile("hlt");
}

namespace rt16 {

void Interrupt(uint8_t Vector, TRegs& Regs) { CallInterrupt(Vector, &Regs); }

TRegs Interrupt(uint8_t Vector, uint16_t AX, uint16_t BX, uint16_t CX, uint16_t DX) {
    TRegs r;
    r.AX = AX;
    r.BX = BX;
    r.CX = CX;
    r.DX = DX;
    CallInterrupt(Vector, &r);
    return r;
}

uint8_t PeekByte(uint32_t Address) {
    uint8_t v;
    asm volatile("pushw %%fs\n\tmovw %w1, %%fs\n\tmovb %%fs:(%w2), %b0\n\tpopw %%fs"
                 : "=q"(v) : "r"(uint16_t(Address >> 4)), "b"(uint16_t(Address & 0xF)) : "memory");
    return v;
}

void PokeByte(uint32_t Address, uint8_t Value) {
    asm volatile("pushw %%fs\n\tmovw %w0, %%fs\n\tmovb %b2, %%fs:(%w1)\n\tpopw %%fs"
                 : : "r"(uint16_t(Address >> 4)), "b"(uint16_t(Address & 0xF)), "q"(Value) : "memory");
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
        Value = freestanding::DivideBy32(Value, 10, &d);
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

} // namespace rt16
