// pcmon's runner on the emulated PC: the order of commands, readings, waits, limits, and that no
// input breaks it.

#include <gtest/gtest.h>

#include <random>
#include <sstream>

#include "pcmon/run/emulated/EmulatedScriptPc.h"

using namespace pcmon;

namespace {

struct TRun {
    int status;
    std::string out, err;
};

TRun RunScript(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    const int status = RunOnEmulatedPc(in, out, err);
    return {status, out.str(), err.str()};
}

} // namespace

TEST(EmulatedRun, OrderOfCommands) {
    struct { const char* script; int status; const char* err; } cases[] = {
        {"in 71\n", 2, "pcmon: line 1: boot first\n"},
        {"power 00\npower none\n# fine so far\n", 0, ""},
        {"boot 2000-01-01 00:00:00\npower none\n", 2, "pcmon: line 2: power must come before boot\n"},
        {"boot 2000-01-01 00:00:00\n\nboot 2000-01-01 00:00:00\n", 2, "pcmon: line 3: the PC is already on\n"},
        {"boot 2000-01-01 00:00:00\nwait 1 s\nfrob\nin 71\n", 2, "pcmon: line 3: unknown command\n"},
        {"irq\n", 2, "pcmon: line 1: boot first\n"},
        {"wait irq within 1 s\n", 2, "pcmon: line 1: boot first\n"},
        {"boot 2000-01-01 00:00:00\nirq\nwait until cmos 0a & 0f = 80 within 2 s\n", 2,
         "pcmon: line 3: the value has bits outside the mask\n"},
        {"boot 2000-01-01 00:00:00\nwait until cmos 0a & 80 = 00 within 2\n", 2,
         "pcmon: line 2: wait unit must be s, ms, us or ns\n"},
        {"boot 2000-01-01 00:00:00\n\nwait irq within 90 s\n", 2, "pcmon: line 3: within is longer than 60 s\n"},
        {"boot 2000-01-01 00:00:00\nwait irq in 1 s\n", 2, "pcmon: line 2: expected: wait irq within N s|ms|us|ns\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunScript(c.script);
        EXPECT_EQ(r.status, c.status) << c.script;
        EXPECT_EQ(r.err, c.err) << c.script;
    }
}

TEST(EmulatedRun, PrintsEachReadingAndStopsAtTheFirstBadLine) {
    const TRun r = RunScript("power 03\nboot 1999-12-31 23:59:59\ncmos 0a\nin 80\nint 2f ax=5401\n"
                       "wait 1200 ms\ncmos 09\nint 1a\nout 70\ncmos 00\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "26\nFF\nAX=0000 BX=0003 CX=0000 DX=0000 CF=0\n00\nAX=0001 BX=0000 CX=0000 DX=0002 CF=0\n");
    EXPECT_EQ(r.err, "pcmon: line 9: expected: out PPPP VV (hex)\n");
}

// Each waits for part of the chip's update, however the cycle is placed against the 1-second
// edge: UIP rises at most 244 us + 1984 us before a new second and falls when it is readable.
TEST(EmulatedRun, WaitUntilLinesUpWithTheUpdate) {
    const TRun r = RunScript("boot 2000-01-01 00:00:00\ncmos 0a 76\nwait 3 s\ncmos 0a 26\n"
                             "wait until cmos 0a & 80 = 80 within 2 s\ncmos 00\n"
                             "wait until cmos 0a & 80 = 00 within 10 ms\ncmos 00\n"
                             "wait until cmos 0a & 80 = 80 within 2 s\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    long rise, seconds, fall, seconds2, next;
    std::string unit1, unit2, unit3;
    lines >> rise >> unit1 >> std::hex >> seconds >> std::dec >> fall >> unit2 >> std::hex >> seconds2 >> std::dec >>
        next >> unit3;
    ASSERT_FALSE(lines.fail()) << r.out;
    EXPECT_EQ(unit1 + unit2 + unit3, "ususus");
    // The first update comes half a second after the release.
    EXPECT_GE(rise, 500'000 - 244 - 1984);
    EXPECT_LE(rise, 500'000);
    EXPECT_EQ(seconds, 0x00) << "UIP is up before the new time";
    EXPECT_GE(fall, 2228 - 2 - 2);
    EXPECT_LE(fall, 2228 + 2);
    EXPECT_EQ(seconds2, 0x01) << "the new time is there when UIP falls";
    EXPECT_GE(next, 1'000'000 - 2228 - 10);
    EXPECT_LE(next, 1'000'000 - 2228 + 10);
}

TEST(EmulatedRun, WaitsThatTimeOutLetTheirLimitPass) {
    struct { const char* script; const char* out; } cases[] = {
        // VRT never falls; the wait ends at its first poll at or past 1.5 s, inside second 1.
        {"boot 2000-01-01 00:00:00\nwait until cmos 0d & 80 = 00 within 1500 ms\ncmos 00\n", "timeout\n01\n"},
        // No interrupt is enabled, so the line never rises.
        {"boot 2000-01-01 00:00:00\nwait irq within 2 s\ncmos 00\nirq\n", "timeout\n02\n00\n"},
        // A condition true at once takes one poll.
        {"boot 2000-01-01 00:00:00\nwait until cmos 0d & 80 = 80 within 1 us\n", "2 us\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunScript(c.script);
        EXPECT_EQ(r.status, 0) << c.script << r.err;
        EXPECT_EQ(r.out, c.out) << c.script;
    }
}

// The update-ended interrupt and the alarm, seen on the line and then in register C; reading the
// line twice changes nothing.
TEST(EmulatedRun, TheIrqLineFollowsTheEnabledFlags) {
    const TRun r = RunScript("boot 2000-01-01 00:00:00\ncmos 0b 12\nwait 300 ms\ncmos 0c\nirq\n"
                             "wait irq within 2 s\nirq\nirq\ncmos 0c\nirq\n"
                             "cmos 0b 22\ncmos 01 05\ncmos 03 ff\ncmos 05 ff\nwait 300 ms\ncmos 0c\n"
                             "wait irq within 10 s\ncmos 00\ncmos 0c\nirq\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::istringstream lines(r.out);
    std::string c1, irq1, waited, unit, irq2, irq3, c2, irq4, c3, waited2, unit2, seconds, c4, irq5;
    lines >> c1 >> irq1 >> waited >> unit >> irq2 >> irq3 >> c2 >> irq4 >> c3 >> waited2 >> unit2 >> seconds >> c4 >>
        irq5;
    ASSERT_FALSE(lines.fail()) << r.out;
    EXPECT_EQ(irq1, "00");
    EXPECT_EQ(unit, "us");
    EXPECT_GE(std::stol(waited), 700'000 - 20);
    EXPECT_LE(std::stol(waited), 700'000 + 1984 + 20);
    EXPECT_EQ(irq2 + irq3, "0101");
    EXPECT_EQ(std::stoi(c2, nullptr, 16) & 0x90, 0x90) << "IRQF and UF";
    EXPECT_EQ(irq4, "00");
    EXPECT_EQ(seconds, "05") << "the alarm at second 5";
    EXPECT_EQ(std::stoi(c4, nullptr, 16) & 0xA0, 0xA0) << "IRQF and AF";
    EXPECT_EQ(irq5, "00");
}

// A NUL anywhere in a line makes it a bad line; before, the line ended at the NUL and a line that
// began with one was skipped.
TEST(EmulatedRun, ANulByteIsABadLine) {
    using namespace std::string_literals;
    struct { std::string script; std::string out; std::string err; } cases[] = {
        {"boot 2000-01-01 00:00:00\ncmos 0a\0garbage\n"s, "", "pcmon: line 2: a NUL byte in the line\n"},
        {"\0boot 2000-01-01 00:00:00\n"s, "", "pcmon: line 1: a NUL byte in the line\n"},
        {"\0boot 2000-01-01 00:00:00\ncmos 09\n"s, "", "pcmon: line 1: a NUL byte in the line\n"},
        {"boot 2000-01-01 00:00:00\ncmos 09 # \0 in a comment\n"s, "", "pcmon: line 2: a NUL byte in the line\n"},
        {"boot 2000-01-01 00:00:00\ncmos 09\n\0"s, "00\n", "pcmon: line 3: a NUL byte in the line\n"},
    };
    for (const auto& c : cases) {
        const TRun r = RunScript(c.script);
        EXPECT_EQ(r.status, 2) << c.err;
        EXPECT_EQ(r.out, c.out) << c.err;
        EXPECT_EQ(r.err, c.err);
    }
}

// The output is held back and handed on in large pieces: all of it arrives, in order, before a
// message about a later line.
TEST(EmulatedRun, HeldBackOutputIsAllWritten) {
    std::string script = "boot 2000-01-01 00:00:00\n", expected;
    for (int i = 0; i < 20000; ++i) {
        script += "cmos 0d\ncmos 32\n";
        expected += "80\n20\n";
    }
    TRun r = RunScript(script);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, expected);
    r = RunScript(script + "frob\n");
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.err, "pcmon: line 40002: unknown command\n");
}

TEST(EmulatedRun, VirtualTimeHasAnEnd) {
    std::string script = "boot 2000-01-01 00:00:00\n";
    for (int i = 0; i < 25; ++i) script += "wait 315576000 s\n";
    const TRun r = RunScript(script);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "pcmon: line 22: the run would pass its limit of virtual time\n");
}

// Lines of random words and bytes: every run ends, with status 0 or 2, and any stop names a line.
TEST(EmulatedRun, RandomInputNeverBreaksIt) {
    const char* words[] = {"boot", "2000-01-01", "23:59:59", "power", "none", "wait", "315576000", "s", "ms", "5",
                           "out", "in", "cmos", "int", "1a", "21", "2f", "70", "71", "0b", "80", "ax=0200",
                           "ax=2b00", "cx=ffff", "dx=0229", "#", "\t", "", "ff", "5401", "bx=0104"};
    std::mt19937 random(20240229);
    for (int run = 0; run < 300; ++run) {
        std::string script = run % 2 ? "boot 2000-02-28 23:59:50\n" : "";
        const int lines = int(random() % 40);
        for (int l = 0; l < lines; ++l) {
            const int n = int(random() % 6);
            for (int w = 0; w < n; ++w) {
                if (random() % 8 == 0) {
                    script += char(random() % 256);
                } else {
                    script += words[random() % std::size(words)];
                }
                script += ' ';
            }
            script += '\n';
        }
        const TRun r = RunScript(script);
        ASSERT_TRUE(r.status == 0 || r.status == 2) << script;
        if (r.status == 2) {
            ASSERT_EQ(r.err.rfind("pcmon: line ", 0), 0u) << r.err;
        } else {
            ASSERT_EQ(r.err, "");
        }
    }
}

TEST(EmulatedRun, LinesHaveABoundedLength) {
    const std::string longest(MaxScriptLineLength - 2, ' ');
    struct { std::string script; int status; std::string err; } cases[] = {
        {"boot 2000-01-01 00:00:00\n# " + longest + "\ncmos 09\n", 0, ""},
        {"boot 2000-01-01 00:00:00\n#  " + longest + "\ncmos 09\n", 2,
         "pcmon: line 2: longer than " + std::to_string(MaxScriptLineLength) + " characters\n"},
        {"boot 2000-01-01 00:00:00\n" + std::string(3 * MaxScriptLineLength, 'x'), 2,
         "pcmon: line 2: longer than " + std::to_string(MaxScriptLineLength) + " characters\n"},
        {"boot 2000-01-01 00:00:00\n# " + longest, 0, ""}, // the last line without its end
    };
    for (const auto& c : cases) {
        const TRun r = RunScript(c.script);
        EXPECT_EQ(r.status, c.status) << c.script.size();
        EXPECT_EQ(r.err, c.err) << c.script.size();
    }
}

// A stream buffer whose every transfer fails, as a read or write error of the device does.
class TBrokenBuffer : public std::streambuf {
protected:
    int_type underflow() override { throw std::ios_base::failure("read error"); }
    int_type overflow(int_type) override { return traits_type::eof(); }
};

TEST(EmulatedRun, AScriptThatCannotBeReadOrOutputThatCannotBeWrittenFailsTheRun) {
    TBrokenBuffer broken;
    {
        std::istream in(&broken);
        std::ostringstream out, err;
        EXPECT_EQ(RunOnEmulatedPc(in, out, err), 1);
        EXPECT_EQ(err.str(), "pcmon: cannot read the script\n");
    }
    {
        std::istringstream in("boot 2000-01-01 00:00:00\ncmos 09\n");
        std::ostream out(&broken);
        std::ostringstream err;
        EXPECT_EQ(RunOnEmulatedPc(in, out, err), 1);
        EXPECT_EQ(err.str(), "pcmon: cannot write the output\n");
    }
}
