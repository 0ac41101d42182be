// The platform's checks that need no help from the host: the C++ runtime (strings, vectors,
// functions, the heap, 64-bit division, static objects) and the gate (registers both ways, the
// transfer buffer, far pointers, text memory, keys, ticks, ports). Each gives "" or what failed.
#include <stdint.h>

#include <functional>
#include <string>
#include <vector>

#include "Checks.h"
#include "Console.h"
#include "platform/dos32/PcPorts.h"
#include "Pit.h"

namespace check {
namespace {

// An empty string means the check passed. The message is put together before the call even then,
// so it must be valid to build in either case.
std::string Expect(bool ok, const std::string& what) { return ok ? "" : what; }

// Appending, inserting and replacing in turn must give "the clock 2000", where the last 'c' is at
// index 7.
std::string Strings() {
    std::string s = "clock";
    s += " 1999";
    s.insert(0, "the ");
    s.replace(s.find("1999"), 4, "2000");
    if (s != "the clock 2000" || s.substr(4, 5) != "clock" || s.rfind('c') != 7)
        return "edited to '" + s + "'";
    std::string longer;
    // Growing one character at a time takes the string through several reallocations. Character
    // 499 must be 'f', since 499 % 26 is 5.
    for (int i = 0; i < 500; ++i)
        longer += char('a' + i % 26);
    return Expect(longer.size() == 500 && longer[499] == char('a' + 499 % 26) && longer.compare(0, 3, "abc") == 0,
                  "a 500-character string came out " + std::to_string(longer.size()) + " long");
}

std::string Vectors() {
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < 10000; ++i)
        v.push_back(i);
    // The odd numbers below 10000 remain: 5000 of them, and their sum is 5000 * 5000 = 25000000.
    std::erase_if(v, [](uint32_t x) { return x % 2 == 0; });
    uint64_t sum = 0;
    for (uint32_t x : v)
        sum += x;
    return Expect(v.size() == 5000 && sum == 25000000, "odd numbers below 10000: " + std::to_string(v.size()) +
                                                           ", summing to " + std::to_string(sum));
}

std::string Functions() {
    std::vector<int> seen;
    int offset = 5;
    // The vector is captured by reference and the offset by value, so f and its copy write to the
    // same list. The results are 1 + 5 and 2 + 5, together 13.
    std::function<int(int)> f = [&seen, offset](int x) {
        seen.push_back(x);
        return x + offset;
    };
    std::function<int(int)> copy = f;
    std::function<int(int)> empty;
    int result = f(1) + copy(2);
    return Expect(result == 13 && seen.size() == 2 && seen[1] == 2 && !empty && copy, "the calls gave " + std::to_string(result));
}

// Compares the heap's figures before and after a busy stretch. The inner scope matters: the two
// vectors hold heap memory of their own, which must be given back before the second reading.
std::string Heap() {
    dos32::TMemoryInfo before = dos32::Memory();
    if (before.HeapBytes < 256 * 1024 || before.LargestFree > before.FreeBytes)
        return "heap of " + std::to_string(before.HeapBytes) + " bytes, largest free " + std::to_string(before.LargestFree);
    // Blocks of many sizes, each filled with its own byte, checked after the others came and went.
    {
        std::vector<uint8_t*> blocks;
        std::vector<size_t> sizes;
        for (size_t i = 0; i < 600; ++i) {
            // Sizes run from 1 to 700 in a scattered order: block 20 gets 1 + 740 % 700 = 41
            // bytes.
            size_t size = 1 + (i * 37) % 700;
            uint8_t* block = new uint8_t[size];
            if (reinterpret_cast<uintptr_t>(block) % 16)
                return "a block at " + Hex(reinterpret_cast<uintptr_t>(block), 8) + ", not 16-byte aligned";
            for (size_t k = 0; k < size; ++k)
                block[k] = uint8_t(i);
            blocks.push_back(block);
            sizes.push_back(size);
        }
        for (size_t i = 0; i < blocks.size(); i += 2) {
            delete[] blocks[i];
            // The new size is recorded in the same expression that allocates, so the fill and the
            // later check use it. Replacing every other block makes the heap reuse holes between
            // live neighbours.
            blocks[i] = new uint8_t[sizes[i] = 1 + (i * 53) % 900];
            for (size_t k = 0; k < sizes[i]; ++k)
                blocks[i][k] = uint8_t(i);
        }
        for (size_t i = 0; i < blocks.size(); ++i)
            for (size_t k = 0; k < sizes[i]; ++k)
                if (blocks[i][k] != uint8_t(i))
                    return "block " + std::to_string(i) + " overwritten";
        for (uint8_t* block : blocks)
            delete[] block;
    }
    dos32::TMemoryInfo after = dos32::Memory();
    // The largest free block must match as well: the same total with a smaller largest block would
    // mean that freed neighbours had not merged.
    return Expect(after.FreeBytes == before.FreeBytes && after.LargestFree == before.LargestFree,
                  "free bytes " + std::to_string(before.FreeBytes) + " before, " + std::to_string(after.FreeBytes) + " after");
}

// A few quotients known by other means, then identities over many pseudo-random pairs.
std::string Division() {
    struct TCase {
        uint64_t N, D, Q, R;
    };
    const TCase unsignedCases[] = {
        {~0ull, 3, 0x5555555555555555ull, 0},
        {~0ull, 0x100000001ull, 0xFFFFFFFFull, 0}, // (2^32 + 1)(2^32 - 1) = 2^64 - 1
        {1ull << 63, 1ull << 32, 1ull << 31, 0},
        {86400000000000ull + 17, 1000000000ull, 86400, 17},
        {5, 0x100000000ull, 0, 5},
        {0xFFFFFFFF00000000ull, 0xFFFFFFFFull, 0x100000000ull, 0},
    };
    for (const TCase& c : unsignedCases) {
        // Reading the operands through volatile keeps the compiler from working out the quotients
        // itself, so the division happens at run time.
        volatile uint64_t n = c.N, d = c.D;
        if (n / d != c.Q || n % d != c.R)
            return Hex(uint32_t(c.N >> 32), 8) + Hex(uint32_t(c.N), 8) + " / " + Hex(uint32_t(c.D >> 32), 8) + Hex(uint32_t(c.D), 8);
    }
    // C++ division drops the fraction towards zero and the remainder takes the dividend's sign: -7
    // / 2 is -3, remainder -1. The lowest value modulo 3 is -2, since 2^63 leaves 2.
    volatile int64_t a = -7, b = 2, minimum = INT64_MIN;
    if (a / b != -3 || a % b != -1 || -a / -b != -3 || -a % -b != 1 || minimum / 1 != INT64_MIN || minimum % 3 != -2)
        return "signed quotients";
    uint64_t x = 0x2545F4914F6CDD1Dull;
    for (int i = 0; i < 3000; ++i) {
        x = x * 6364136223846793005ull + 1442695040888963407ull;
        uint64_t n = x;
        // The shift varies the divisor from the full 64 bits down to a single one, and setting the
        // lowest bit keeps it from being zero.
        uint64_t d = (x >> (i % 64)) | 1;
        volatile uint64_t vn = n, vd = d;
        uint64_t q = vn / vd, r = vn % vd;
        // A remainder below the divisor together with q * d + r == n settles the quotient, so no
        // second division is needed for comparison.
        if (r >= d || q * d + r != n)
            return "unsigned at pair " + std::to_string(i);
        // Every third divisor has its sign turned round. It is odd, so it is never the lowest
        // value, and negating it can't overflow.
        int64_t sn = int64_t(n), sd = int64_t(d) * (i % 3 ? 1 : -1);
        volatile int64_t vsn = sn, vsd = sd;
        int64_t sq = vsn / vsd, sr = vsn % vsd;
        // A non-zero remainder must have the dividend's sign, and its magnitude must be below the
        // divisor's.
        if (sq * sd + sr != sn || (sr != 0 && (sr < 0) != (sn < 0)) || (sr < 0 ? -sr : sr) >= (sd < 0 ? -sd : sd))
            return "signed at pair " + std::to_string(i);
    }
    return "";
}

std::string StaticObject() { return Expect(StaticConstructed, "the static object's constructor had not run"); }

std::string DosVersion() {
    // DOS function 30h gives the major version in AL and the minor one in AH; the check asks for
    // major version 3 or later.
    dos32::TRealRegs regs = Call(0x21, 0x3000);
    PrintLine("DOS reports version " + std::to_string(regs.Al()) + "." + std::to_string(regs.Ah()));
    return Expect(regs.Al() >= 3, "DOS version " + std::to_string(regs.Al()));
}

// A file written and read back through the transfer buffer: DOS reads from it and writes into it.
std::string TransferBuffer() {
    // DOS works in real mode and reaches this buffer through its segment, so the file name and the
    // data both go through it, one after the other. A call that uses the name needs it written
    // again after data has been there.
    const dos32::TTransferBuffer& buffer = dos32::TransferBuffer();
    const char name[] = "D32TEST.TMP";
    const uint32_t size = 5000;
    auto setName = [&] {
        // sizeof counts the terminating zero, which DOS needs to find the end of the name.
        for (size_t i = 0; i < sizeof name; ++i)
            buffer.Data[i] = uint8_t(name[i]);
    };
    setName();
    dos32::TRealRegs regs;
    regs.Eax = 0x3C00; // create
    regs.Ds = buffer.Segment;
    dos32::Interrupt(0x21, regs);
    if (regs.Carry())
        return "create failed, error " + std::to_string(regs.Ax());
    uint16_t handle = regs.Ax();
    // The pattern is cut to a byte and changes from one position to the next, so shifted data
    // would show: byte 0 is 3 and byte 37 is 262 - 256 = 6.
    for (uint32_t i = 0; i < size; ++i)
        buffer.Data[i] = uint8_t(i * 7 + 3);
    regs = {};
    // Function 40h writes CX bytes from DS:DX to the handle in BX. DX is 0, the start of the
    // buffer's segment.
    regs.Eax = 0x4000;
    regs.Ebx = handle;
    regs.Ecx = size;
    regs.Ds = buffer.Segment;
    dos32::Interrupt(0x21, regs);
    uint16_t written = regs.Ax();
    Call(0x21, 0x3E00, handle);
    setName();
    regs = {};
    regs.Eax = 0x3D00; // open to read
    regs.Ds = buffer.Segment;
    dos32::Interrupt(0x21, regs);
    if (regs.Carry())
        return "open failed, error " + std::to_string(regs.Ax());
    handle = regs.Ax();
    // The buffer is cleared so that the pattern found later can have come from nowhere but the
    // file.
    for (uint32_t i = 0; i < size; ++i)
        buffer.Data[i] = 0;
    regs = {};
    regs.Eax = 0x3F00;
    regs.Ebx = handle;
    // Asking for 100 bytes more than were written shows that the file ends where it should: DOS
    // must still report 5000. The buffer has to hold all 5100.
    regs.Ecx = size + 100;
    regs.Ds = buffer.Segment;
    dos32::Interrupt(0x21, regs);
    uint16_t read = regs.Ax();
    Call(0x21, 0x3E00, handle);
    // The data is compared now because setting the name for the delete overwrites its first bytes.
    std::string wrong;
    for (uint32_t i = 0; i < size && wrong.empty(); ++i)
        if (buffer.Data[i] != uint8_t(i * 7 + 3))
            wrong = "byte " + std::to_string(i) + " read back wrong";
    setName();
    regs = {};
    regs.Eax = 0x4100; // delete
    regs.Ds = buffer.Segment;
    dos32::Interrupt(0x21, regs);
    // The counts are judged after the delete, so a mismatch does not leave the file behind. A
    // failed read or write puts an error code in AX, which differs from 5000 and is caught here
    // too.
    if (written != size || read != size)
        return "wrote " + std::to_string(written) + " and read " + std::to_string(read) + " of " + std::to_string(size);
    return wrong.empty() ? Expect(!regs.Carry(), "delete failed") : wrong;
}

// DOS's answer for our INT 1Bh handler against the vector table read through a far pointer.
std::string FarPointer() {
    // Function 35h returns the handler's address in ES:BX for the interrupt in AL. The table at
    // address 0 holds four bytes for each interrupt, offset first and then segment, so the entry
    // for 1Bh is at 6Ch.
    dos32::TRealRegs regs = Call(0x21, 0x351B);
    uint32_t table = *static_cast<volatile uint32_t*>(dos32::LinearToPointer(dos32::FarToLinear(0, 0x1B * 4)));
    if (table != (uint32_t(regs.Es) << 16 | (regs.Ebx & 0xFFFF)))
        return "the vector table holds " + Hex(table, 8) + ", DOS says " + Hex(regs.Es, 4) + ":" + Hex(regs.Ebx, 4);
    // A program's memory starts with its 256-byte prefix, which is 10h paragraphs, so the
    // handler's segment is expected right behind it.
    return Expect(regs.Es == dos32::PspSegment() + 0x10, "INT 1Bh is at " + Hex(regs.Es, 4) + ", not in the program");
}

// A cell written to text memory, read back by the BIOS at the cursor.
std::string TextMemory() {
    // The BIOS returns the row in DH and the column in DL. Nothing may be printed from here until
    // the cell is read back, since that would move the cursor off it.
    dos32::TRealRegs cursor = Call(0x10, 0x0300);
    uint8_t row = uint8_t(cursor.Edx >> 8), column = uint8_t(cursor.Edx);
    uint16_t columns = *static_cast<volatile uint16_t*>(dos32::LinearToPointer(BDA_VIDEO_COLUMNS));
    // The cell's index is row * columns + column: row 2, column 5 on an 80-column screen is cell
    // 165.
    volatile uint16_t* cell = dos32::TextMemory() + row * columns + column;
    uint16_t kept = *cell;
    *cell = 0x1E00 | 'Q';
    // The BIOS returns the character in AL and the attribute in AH, so 'Q' (51h) on attribute 1Eh
    // reads as 1E51h. The old cell is put back before the result is judged.
    dos32::TRealRegs read = Call(0x10, 0x0800);
    *cell = kept;
    return Expect(read.Ax() == 0x1E51, "the BIOS read " + Hex(read.Ax(), 4) + " where text memory got 1E51");
}

// A key put into the BIOS's buffer, seen waiting and read back.
std::string Keyboard() {
    // Keys already waiting are taken out first, or the read below would return one of them instead
    // of the stored key.
    while (!Call(0x16, 0x1100).Zero())
        Call(0x16, 0x1000);
    // Function 05h puts the key in CX into the buffer and reports success with AL = 0. Function
    // 11h then looks at it without removing it, and function 10h takes it out, so both must show
    // the same code.
    dos32::TRealRegs stored = Call(0x16, 0x0500, 0, 0x2C7A);
    dos32::TRealRegs waiting = Call(0x16, 0x1100);
    dos32::TRealRegs read = Call(0x16, 0x1000);
    return Expect(stored.Al() == 0 && !waiting.Zero() && waiting.Ax() == 0x2C7A && read.Ax() == 0x2C7A,
                  "stored " + Hex(stored.Al(), 2) + ", waiting " + Hex(waiting.Ax(), 4) + ", read " + Hex(read.Ax(), 4));
}

std::string TicksMove() {
    uint32_t start = BiosTicks();
    // The wait ends at the first change of the count, and the limit of 100 idle calls keeps a
    // stopped clock from hanging the program.
    for (int i = 0; i < 100 && BiosTicks() == start; ++i)
        dos32::Idle();
    return Expect(BiosTicks() != start, "the BIOS's tick count stood still over 100 idle calls");
}

// INT 1Ah's count against the BIOS data area's (a tick may come while the gate is down). The call
// takes the midnight flag, which DOS needs for its date: it goes back.
std::string BiosClock() {
    // The data area is read first, so INT 1Ah may be ahead by one tick at most. The subtraction is
    // unsigned, so an answer behind the first reading becomes a huge number and fails.
    uint32_t before = BiosTicks();
    dos32::TRealRegs regs = Call(0x1A, 0x0000);
    if (regs.Al())
        *static_cast<volatile uint8_t*>(dos32::LinearToPointer(BDA_MIDNIGHT_FLAG)) = regs.Al();
    // The count comes back in two halves, the high word in CX and the low word in DX.
    uint32_t answered = (regs.Ecx & 0xFFFF) << 16 | (regs.Edx & 0xFFFF);
    return Expect(answered - before <= 1, "INT 1Ah counted " + std::to_string(answered) + ", the data area " +
                                              std::to_string(before));
}

// The timer's count moves, and its interrupt is not masked (else no tick would come).
std::string Ports() {
    TPit pit;
    if (!pit.Start())
        return "channel 0 in mode " + std::to_string(pit.Mode());
    uint64_t clocks = 0;
    // Two readings may fall within the same count, so sampling goes on until the timer has moved,
    // up to 1000 times.
    for (int i = 0; i < 1000 && clocks == 0; ++i)
        clocks = pit.Sample();
    // Port 21h holds the first interrupt controller's mask. Bit 0 stands for the timer's
    // interrupt, and a set bit blocks it.
    uint8_t mask = dos32::InByte(0x21);
    PrintLine("channel 0 in mode " + std::to_string(pit.Mode()) + ", interrupt mask " + Hex(mask, 2));
    return Expect(clocks > 0 && !(mask & 1), "count moved by " + std::to_string(uint32_t(clocks)) + ", mask " + Hex(mask, 2));
}

// Runs last in the table, so it also shows that the checks before it set off no break, Ctrl+C or
// critical error.
std::string NothingBroken() {
    dos32::TBreakCounts counts = dos32::BreakCounts();
    return Expect(counts.Break == 0 && counts.CtrlC == 0 && counts.CriticalError == 0 && dos32::NmisReflected() == 0,
                  "counts before any key: " + std::to_string(counts.Break) + " " + std::to_string(counts.CtrlC) + " " +
                      std::to_string(counts.CriticalError));
}

// A check takes no arguments and returns "" when it passes, so a new one needs just a function and
// a row in the table.
struct TCheck {
    const char* Name;
    std::string (*Run)();
};
const TCheck Checks[] = {
    {"static object", StaticObject}, {"strings", Strings}, {"vectors", Vectors},
    {"functions", Functions}, {"heap", Heap}, {"division", Division},
    {"DOS version", DosVersion}, {"transfer buffer", TransferBuffer}, {"far pointer", FarPointer},
    {"text memory", TextMemory}, {"keyboard", Keyboard}, {"ticks move", TicksMove}, {"BIOS clock", BiosClock},
    {"ports", Ports}, {"no break yet", NothingBroken},
};

} // namespace

// Runs the whole table even after a failure, so one run lists all the faults. It returns 0 if
// everything passed and 1 otherwise, however many failed.
int RunChecks(const std::string& tail) {
    int failed = 0;
    for (const TCheck& c : Checks) {
        std::string fault = c.Run();
        PrintLine((fault.empty() ? "ok " : "FAIL ") + std::string(c.Name) + (fault.empty() ? "" : ": " + fault));
        // The comparison counts as 1 for a check that returned a message and as 0 for one that
        // passed.
        failed += !fault.empty();
    }
    dos32::TMemoryInfo memory = dos32::Memory();
    PrintLine("command tail '" + tail + "', heap " + std::to_string(memory.HeapBytes) + " bytes");
    PrintLine("checks done, " + std::to_string(failed) + " failed");
    return failed ? 1 : 0;
}

} // namespace check
