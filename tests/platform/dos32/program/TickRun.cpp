// The busiest path a program of this platform has, over a given time, and the BIOS's tick count
// against the timer chip's count of periods over it: they must match within one. RunTicks is the
// platform's own such path: stretches in protected mode (interrupts off) of up to most of a tick,
// drawing frames as a framework does and copying a whole screen to text memory, and between them
// the calls a framework's event loop makes. What reaches the screen is what was there: Bochs's
// text display is slow at drawing changes.
#include <stdint.h>

#include <string>
#include <vector>

#include "Checks.h"
#include "Console.h"
#include "Pit.h"

namespace check {
namespace {

// Stretch lengths in the chip's clocks: 50, 2, 30, 45 and 10 ms, all under a tick (54.9 ms).
constexpr uint32_t StretchClocks[] = {59659, 2386, 35795, 53693, 11932};

struct TFrame {
    std::vector<uint16_t> Cells;
    uint32_t Seed = 1;

    // One row drawn as a view would: text built in a string, glyphs and attributes into cells.
    void DrawRow(unsigned row, unsigned columns) {
        std::string text = "row " + std::to_string(row) + " of the frame, seed " + std::to_string(Seed);
        for (unsigned c = 0; c < columns; ++c) {
            uint8_t glyph = c < text.size() ? uint8_t(text[c]) : uint8_t(' ');
            Cells[row * columns + c] = uint16_t(glyph | ((Seed + c) % 7 + 1) << 8);
        }
        Seed = uint32_t(uint64_t(Seed) * 48271 % 2147483647);
    }
};

} // namespace

int CompareTicks(unsigned seconds, const std::function<void(TPit&)>& step, const std::function<void()>& after) {
    TPit pit;
    if (!pit.Start()) {
        PrintLine("FAIL ticks: channel 0 in mode " + std::to_string(pit.Mode()));
        return 1;
    }
    const uint64_t total = uint64_t(seconds) * TPit::Hz;
    uint32_t startTicks = BiosTicks();
    uint64_t now = 0, longest = 0;
    uint32_t steps = 0;
    while (now < total) {
        uint64_t from = pit.Sample();
        step(pit);
        now = pit.Sample();
        if (now - from > longest)
            longest = now - from;
        ++steps;
    }
    uint32_t ticks = (BiosTicks() - startTicks + TicksPerDay) % TicksPerDay;
    now = pit.Sample();
    if (after)
        after();

    uint64_t expectedTenths = now * 10 / TPit::ClocksPerTick;
    uint64_t expected = now / TPit::ClocksPerTick;
    int64_t off = int64_t(ticks) - int64_t(expected);
    PrintLine("ticks: BIOS " + std::to_string(ticks) + ", timer chip " + Tenths(expectedTenths) + " periods (mode " +
              std::to_string(pit.Mode()) + ") in " + Tenths(now * 10 / TPit::Hz) + " s; " + std::to_string(steps) +
              " steps, the longest " + Tenths(longest * 10000 / TPit::Hz) + " ms");
    bool ok = off >= -1 && off <= 1;
    PrintLine(std::string(ok ? "ok" : "FAIL") + " ticks");
    return ok ? 0 : 1;
}

int RunTicks(unsigned seconds) {
    const unsigned columns = 80, rows = 25;
    volatile uint16_t* screen = dos32::TextMemory();
    TFrame frame;
    frame.Cells.resize(columns * rows);
    std::vector<uint16_t> kept(screen, screen + columns * rows);
    uint32_t stretches = 0, calls = 0;
    auto stretch = [&](TPit& pit) {
        uint64_t until = pit.Sample() + StretchClocks[stretches++ % (sizeof StretchClocks / sizeof StretchClocks[0])];
        unsigned row = 0;
        do {
            frame.DrawRow(row, columns);
            if (++row == rows) {
                for (unsigned i = 0; i < columns * rows; ++i)
                    screen[i] = kept[i];
                row = 0;
            }
        } while (pit.Sample() < until);
        Call(0x16, 0x1100); // a key waiting?
        Call(0x10, 0x0300); // where the cursor is
        Call(0x1A, 0x0200); // the chip's time
        calls += 3;
    };
    int status = CompareTicks(seconds, stretch, nullptr);
    PrintLine(std::to_string(calls) + " gate calls");
    return status;
}

} // namespace check
