/*
 * Sends text to standard output through DOS, in pieces that fit the transfer buffer real mode
 * reads, and wraps the BIOS tick count and register calls.
 */
#include "Console.h"

#include "platform/dos32/PcPorts.h"

namespace check {

void Print(const std::string& text) {
    const dos32::TTransferBuffer& buffer = dos32::TransferBuffer();
    for (size_t at = 0; at < text.size();) {
        // At least one byte goes out each time, and none for empty text: a DOS write of zero bytes
        // would cut the file there.
        size_t n = text.size() - at < buffer.Size ? text.size() - at : buffer.Size;
        for (size_t i = 0; i < n; ++i)
            buffer.Data[i] = uint8_t(text[at + i]);
        dos32::TRealRegs regs;
        regs.Eax = 0x4000; // write to a handle
        regs.Ebx = 1;
        regs.Ecx = n;
        regs.Ds = buffer.Segment;
        dos32::Interrupt(0x21, regs);
        at += n;
    }
}

void PrintLine(const std::string& text) { Print(text + "\r\n"); }

std::string Hex(uint32_t value, int digits) {
    std::string text;
    // Highest digit first; digits above the asked width are dropped, so 0x12345678 in 4 gives
    // 5678.
    for (int shift = (digits - 1) * 4; shift >= 0; shift -= 4)
        text += "0123456789ABCDEF"[(value >> shift) & 15];
    return text;
}

std::string Tenths(uint64_t tenths) { return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10); }

void AskHost(const std::string& monitorCommand) { PrintLine("host: " + monitorCommand); }

// Volatile, since the timer interrupt changes the count between reads in a waiting loop.
uint32_t BiosTicks() { return *static_cast<volatile uint32_t*>(dos32::LinearToPointer(BDA_TIMER_TICKS)); }

dos32::TRealRegs Call(uint8_t vector, uint32_t eax, uint32_t ebx, uint32_t ecx, uint32_t edx) {
    return dos32::Interrupt(vector, eax, ebx, ecx, edx);
}

} // namespace check
