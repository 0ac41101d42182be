#pragma once
// The steps the virtual-PC tests take with vantoro1-host: start, pick a test, simulate, read boxes
// and the guest's findings.

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "Vantoro1.h"
#include "VirtualPc.h"

namespace vmsteps {

using namespace std::chrono_literals;
using namespace vmtest;
namespace fld = e2e::fld;

constexpr int BootMs = 60'000;      // software emulation on a busy machine: boot and first screen
constexpr int RunEndMs = 60'000;

inline const char* const Journal = "/run/vantoro1-host.journal";

inline bool Started(TVirtualPc& Pc) {
    return Pc.Term().WaitFor([&] { return Pc.Term().ScreenText().find("Alt-S Simulate") != std::string::npos; },
                             std::chrono::milliseconds(BootMs));
}

// The keys that pick a test and a seconds-out item, and check options (Y2K, Read Bios, Change DOS).
inline void Choose(TVirtualPc& Pc, int Test, bool Y2k, bool ReadBios, bool ChangeDos) {
    for (int i = 0; i < Test; ++i) Pc.Term().Keys({"Down"});
    Pc.Term().Keys({"Tab", "Down", "Down", "Down"});  // seconds out "3"
    Pc.Term().Keys({"Tab", "Tab", "Tab", "Tab"});     // "Year 2000 Correction"
    if (Y2k) Pc.Term().Keys({"Space"});
    Pc.Term().Keys({"Down"});
    if (ReadBios) Pc.Term().Keys({"Space"});
    Pc.Term().Keys({"Down"});
    if (ChangeDos) Pc.Term().Keys({"Space"});
}

inline bool WaitForText(TVirtualPc& Pc, const std::string& Text, int Ms = 10'000) {
    return Pc.Term().WaitForText(Text, std::chrono::milliseconds(Ms));
}

// Simulate, answered Yes in the confirmation box.
inline bool SimulateConfirmed(TVirtualPc& Pc) {
    Pc.Term().Keys({"M-s"});
    if (!WaitForText(Pc, "Go on?")) return false;
    Pc.Term().Type("y");
    return Pc.Term().WaitFor([&] { return Pc.Term().ScreenText().find("Go on?") == std::string::npos; }, 5s);
}

// Starts a simulation with the DOS clock changed too, and waits until the system clock shows it.
inline void Simulate(TVirtualPc& Pc) {
    Choose(Pc, 0, false, false, true);
    std::this_thread::sleep_for(1100ms);
    ASSERT_TRUE(SimulateConfirmed(Pc)) << Pc.ScreenText();
    ASSERT_TRUE(Pc.Term().WaitFor([&] { return Pc.Field(fld::Year, fld::DosDate) == "1999"; }, 3s)) << Pc.ScreenText();
}

// In the guest, once the journal shows that a simulation runs: Then, in the background.
inline std::string OnceSimulating(const std::string& Then) {
    return std::string("(while [ ! -e ") + Journal + " ]; do usleep 100000; done; " + Then + ") &";
}

// The words of the message box titled Title, its lines joined by single spaces; empty when none shows.
// A box of another width than the message box's 40 columns, or with more lines, says so.
inline std::string BoxText(TVirtualPc& Pc, const std::string& Title, int BoxWidth = 40, int TextLines = 4) {
    const int x = (80 - BoxWidth) / 2;
    for (int y = 0; y < 25; ++y) {
        if (Pc.Term().Text(x, y, BoxWidth).find(" " + Title + " ") == std::string::npos) continue;
        std::string words;
        for (int line = 0; line < TextLines; ++line) {
            std::istringstream in(Pc.Term().Text(x + 3, y + 2 + line, BoxWidth - 5));
            for (std::string word; in >> word;) words += (words.empty() ? "" : " ") + word;
        }
        return words;
    }
    return {};
}

// Text without its blanks and line ends: a line the terminal wrapped (and whose trailing blank the
// screen dropped) is found whole in it. Compare only texts treated alike.
inline std::string Squeezed(const std::string& Text) {
    std::string out;
    for (char c : Text)
        if (c != '\n' && c != ' ') out += c;
    return out;
}

// Whether the screen shows Line, wrapped or not.
inline bool ShowsLine(TVirtualPc& Pc, const std::string& Line) {
    return Squeezed(Pc.ScreenText()).find(Squeezed(Line)) != std::string::npos;
}

inline std::string Value(const std::map<std::string, std::string>& Values, const std::string& Key) {
    auto it = Values.find(Key);
    return it == Values.end() ? std::string() : it->second;
}

inline double Number(const std::map<std::string, std::string>& Values, const std::string& Key) {
    auto it = Values.find(Key);
    return it == Values.end() ? NAN : std::atof(it->second.c_str());
}

// After the run: the system clock within 0.1 s and the chip within 1 s of the guest's true time,
// and no journal left.
inline void ExpectRealTimeBack(TVirtualPc& Pc) {
    ASSERT_TRUE(Pc.WaitForEnd(RunEndMs)) << Pc.ScreenText();
    const auto v = Pc.Values();
    std::printf("after the run: system clock %+.1f ms, chip %+.1f ms from the true time\n", Number(v, "system_ms"),
                Number(v, "chip_ms"));
    EXPECT_LT(std::fabs(Number(v, "system_ms")), 100.0) << Pc.ScreenText();
    EXPECT_LT(std::fabs(Number(v, "chip_ms")), 1000.0) << Pc.ScreenText();
    EXPECT_EQ(Value(v, "journal"), "none") << Pc.ScreenText();
}

} // namespace vmsteps
