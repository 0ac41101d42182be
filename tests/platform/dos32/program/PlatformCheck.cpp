// The platform's test program: one run per command word (CHECK when none), its lines on standard
// output, its status by what it found.
#include <stdint.h>

#include <string>
#include <vector>

#include "Checks.h"
#include "Console.h"
#include "platform/dos32/PcPorts.h"
#include "Pit.h"

// What the start-up found in the vector table before it took INT 1Bh, 23h and 24h.
extern "C" uint32_t dos32_saved_vectors[3];

namespace check {

bool StaticConstructed;

namespace {

// Constructed before main (with the heap already there), destroyed after it.
struct TStaticObject {
    std::vector<int> Data;
    TStaticObject() : Data(100, 7) { StaticConstructed = Data.size() == 100; }
    ~TStaticObject() { PrintLine("static destructor ran"); }
} StaticObject;

std::vector<std::string> Words(const char* tail) {
    std::vector<std::string> words(1);
    for (; *tail; ++tail)
        if (*tail == ' ' || *tail == '\t') {
            if (!words.back().empty())
                words.emplace_back();
        } else {
            words.back() += char(*tail >= 'a' && *tail <= 'z' ? *tail - 'a' + 'A' : *tail);
        }
    if (words.back().empty())
        words.pop_back();
    return words;
}

unsigned Number(const std::vector<std::string>& words, size_t at, unsigned otherwise) {
    if (at >= words.size())
        return otherwise;
    unsigned n = 0;
    for (char c : words[at])
        n = n * 10 + unsigned(c - '0');
    return n;
}

void EmergencyHook() { PrintLine("emergency hook ran"); }

// The vectors the start-up found: none may be a handler of a run before (which was loaded here
// too), or that run did not give it back.
int ShowVectors() {
    const uint8_t vectors[] = {VECTOR_BIOS_BREAK, VECTOR_DOS_BREAK, VECTOR_CRITICAL_ERROR};
    int ours = 0;
    for (int i = 0; i < 3; ++i) {
        uint16_t segment = uint16_t(dos32_saved_vectors[i] >> 16);
        PrintLine("INT " + Hex(vectors[i], 2) + "h was " + Hex(segment, 4) + ":" + Hex(dos32_saved_vectors[i], 4) +
                  " at the start");
        ours += segment == dos32::PspSegment() + 0x10;
    }
    PrintLine(std::string(ours ? "FAIL" : "ok") + " vectors given back");
    return ours ? 1 : 0;
}

[[gnu::noinline]] int DivideByZero(volatile int* zero) { return 100 / *zero; }

// Exit from inside: the statics' destructors run, the vector here does not matter.
[[gnu::noinline, noreturn]] void ExitFromInside(unsigned status) {
    std::vector<int> alive(10, 1);
    dos32::Exit(int(status) + alive[0] - 1);
}

// The screen as the BIOS says it is, and every row that is not blank.
int ShowScreen() {
    uint8_t mode = *static_cast<volatile uint8_t*>(dos32::LinearToPointer(BDA_VIDEO_MODE));
    uint16_t columns = *static_cast<volatile uint16_t*>(dos32::LinearToPointer(BDA_VIDEO_COLUMNS));
    uint8_t rowsLessOne = *static_cast<volatile uint8_t*>(dos32::LinearToPointer(BDA_VIDEO_ROWS_LESS_ONE));
    unsigned rows = rowsLessOne ? rowsLessOne + 1u : 25u;
    PrintLine("screen: mode " + std::to_string(mode) + ", " + std::to_string(columns) + " columns, " +
              std::to_string(rows) + " rows");
    uint16_t cursor = *static_cast<volatile uint16_t*>(dos32::LinearToPointer(BDA_CURSOR_POSITIONS));
    uint16_t shape = *static_cast<volatile uint16_t*>(dos32::LinearToPointer(BDA_CURSOR_SHAPE));
    PrintLine("screen: cursor at row " + std::to_string(cursor >> 8) + ", column " + std::to_string(cursor & 0xFF) +
              ", shape " + Hex(shape, 4));
    volatile uint16_t* text = dos32::TextMemory();
    for (unsigned r = 0; r < rows; ++r) {
        std::string line;
        for (unsigned c = 0; c < columns; ++c)
            line += char(text[r * columns + c] & 0xFF);
        while (!line.empty() && (line.back() == ' ' || line.back() == 0))
            line.pop_back();
        if (!line.empty())
            PrintLine("screen: " + line);
    }
    return 0;
}

// Key codes (hex words) into the BIOS's keyboard buffer, as if typed, for a program after this one.
int StoreKeys(const std::vector<std::string>& words) {
    unsigned stored = 0;
    for (size_t i = 1; i < words.size(); ++i) {
        uint32_t code = 0;
        for (char c : words[i])
            code = code * 16 + uint32_t(c <= '9' ? c - '0' : c - 'A' + 10);
        stored += Call(0x16, KEYBOARD_STORE << 8, 0, code & 0xFFFF).Al() == 0;
    }
    PrintLine("keys stored " + std::to_string(stored) + " of " + std::to_string(words.size() - 1));
    return stored == words.size() - 1 ? 0 : 1;
}

int Stamp() {
    TPit pit;
    pit.Start();
    PrintLine("stamp " + std::to_string(pit.Stamp()));
    return 0;
}

// FAULT: a division by zero; THROW: what std::string::at throws. Both after the mode changed.
int Fault(bool throws) {
    Call(0x10, 0x0001); // 40 columns: the fault must give back the mode the program found
    PrintLine("emergency hook set");
    dos32::SetEmergencyHook(EmergencyHook);
    if (throws)
        return std::string("abc").at(5);
    PrintLine("divide at " + Hex(reinterpret_cast<uint32_t>(&DivideByZero), 8));
    volatile int zero = 0;
    return DivideByZero(&zero);
}

// Deeper and deeper, 1 KB a level, a gate call on each, until the platform ends the program
// (a depth no stack has ends it here). Each level reads the one above and is read after the call
// below, so that every frame stays (a sum of the calls alone g++ makes a loop).
[[gnu::noinline]] unsigned Recurse(unsigned depth, const volatile uint8_t* above) {
    volatile uint8_t frame[1024];
    for (unsigned i = 0; i < sizeof frame; ++i)
        frame[i] = uint8_t(depth + i + (above ? above[i] : 0));
    Call(0x11, 0);
    unsigned deeper = depth > 1000 ? 0 : Recurse(depth + 1, frame);
    return deeper + frame[depth % sizeof frame];
}

int Overflow() {
    dos32::SetEmergencyHook(EmergencyHook);
    PrintLine("emergency hook set");
    return int(Recurse(0, nullptr));
}

using TWords = std::vector<std::string>;
struct TRun {
    const char* Word;
    int (*Run)(const TWords& words);
};
const TRun Runs[] = {
    {"CHECK", [](const TWords&) { return RunChecks(dos32::CommandTail()); }},
    {"TICKS", [](const TWords& w) { return RunTicks(Number(w, 1, 30)); }},
    {"KEYS", [](const TWords&) { return RunKeys(); }},
    {"CRITICAL", [](const TWords&) { return RunCriticalError(); }},
    {"NMI", [](const TWords&) { return RunNmi(); }},
    {"BENCH", [](const TWords& w) { return RunBench(Number(w, 1, 20000)); }},
    {"SCREEN", [](const TWords&) { return ShowScreen(); }},
    {"VECTORS", [](const TWords&) { return ShowVectors(); }},
    {"NOP", [](const TWords&) { return 0; }},
    {"STAMP", [](const TWords&) { return Stamp(); }},
    {"KEYIN", [](const TWords& w) { return StoreKeys(w); }},
    {"EXIT", [](const TWords& w) -> int { ExitFromInside(Number(w, 1, 0)); }},
    {"FAULT", [](const TWords&) { return Fault(false); }},
    {"THROW", [](const TWords&) { return Fault(true); }},
    {"OVERFLOW", [](const TWords&) { return Overflow(); }},
};

} // namespace
} // namespace check

using namespace check;

int main() {
    TWords words = Words(dos32::CommandTail());
    std::string word = words.empty() ? "CHECK" : words[0];
    for (const TRun& run : Runs)
        if (word == run.Word)
            return run.Run(words);
    PrintLine("unknown run " + word);
    return 2;
}
