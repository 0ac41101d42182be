// pcmon's script language: what parses, what is refused and where.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "pcmon/lang/ScriptParser.h"

using namespace pcmon;

namespace {

// The parser's reason for refusing Line, or "" when the line is good.
std::string Parse(const char* Line, TCommand& Out) {
    const char* error = ParseLine(Line, std::strlen(Line), Out);
    return error != nullptr ? error : "";
}

TCommand Parsed(const char* Line) {
    TCommand c;
    Parse(Line, c);
    return c;
}

} // namespace

TEST(ScriptParser, GoodLines) {
    struct { const char* line; TOp op; } cases[] = {
        {"", TOp::None},
        {"   # only a comment", TOp::None},
        {"power none", TOp::Power},
        {"POWER 3", TOp::Power},
        {"boot 1999-12-31 23:59:58", TOp::Boot},
        {"wait 5 s", TOp::Wait},
        {"Wait 250ms", TOp::Wait},
        {"out 70 0a  # select A", TOp::Out},
        {"in 71", TOp::In},
        {"cmos 32", TOp::CmosRead},
        {"cmos 32 20", TOp::CmosWrite},
        {"int 1a", TOp::Int},
        {"INT 21 ax=2B00 Cx=07D0 DX=021D", TOp::Int},
        {"irq", TOp::Irq},
        {"wait irq within 2 s", TOp::WaitIrq},
        {"WAIT IRQ WITHIN 500ms", TOp::WaitIrq},
        {"wait until cmos 0A & 80 = 00 within 2 s", TOp::WaitUntilCmos},
        {"wait Until CMOS 0c & f0 = 90 within 60s", TOp::WaitUntilCmos},
    };
    for (const auto& c : cases) {
        TCommand parsed;
        EXPECT_EQ(Parse(c.line, parsed), "") << c.line;
        EXPECT_EQ(parsed.Op, c.op) << c.line;
    }
}

TEST(ScriptParser, ValuesOfGoodLines) {
    TCommand c = Parsed("int 21 ax=2B00 Cx=07D0 DX=021D");
    EXPECT_EQ(c.Vector, 0x21);
    EXPECT_EQ(c.AX, 0x2B00);
    EXPECT_EQ(c.BX, 0x0000);
    EXPECT_EQ(c.CX, 0x07D0);
    EXPECT_EQ(c.DX, 0x021D);

    struct { const char* line; int64_t ns; } waits[] = {
        {"wait 5 s", 5'000'000'000}, {"wait 250ms", 250'000'000}, {"wait 7 us", 7'000}, {"wait 9ns", 9},
        {"wait 315576000 s", MaxWaitNs},
    };
    for (const auto& w : waits) EXPECT_EQ(Parsed(w.line).WaitNs, w.ns) << w.line;

    c = Parsed("boot 2004-02-28 23:59:55");
    EXPECT_EQ(c.Boot.Year, 2004);
    EXPECT_EQ(c.Boot.Month, 2);
    EXPECT_EQ(c.Boot.Day, 28);
    EXPECT_EQ(c.Boot.Second, 55);

    c = Parsed("out 3f8 c3");
    EXPECT_EQ(c.Port, 0x3F8);
    EXPECT_EQ(c.Value, 0xC3);
    c = Parsed("power 03");
    EXPECT_TRUE(c.DriverLoaded);
    EXPECT_EQ(c.DriverState, 0x03);
    EXPECT_FALSE(Parsed("power none").DriverLoaded);

    c = Parsed("wait until cmos 0a & 80 = 80 within 1500 ms");
    EXPECT_EQ(c.Port, 0x0A);
    EXPECT_EQ(c.Mask, 0x80);
    EXPECT_EQ(c.Value, 0x80);
    EXPECT_EQ(c.WaitNs, 1'500'000'000);
    EXPECT_EQ(Parsed("wait irq within 60 s").WaitNs, MaxWithinNs);
}

TEST(ScriptParser, BadLines) {
    const char* cases[] = {
        "jump 5", "in", "in 71 72", "in 10000", "in 7g", "out 70", "out 70 100", "cmos", "cmos 100",
        "cmos 32 20 1", "int", "int 100", "int 21 ax=12345", "int 21 ex=0000", "int 21 ax=", "int 21 ax=1 ax=2",
        "int 21 2C00", "wait", "wait 5", "wait 5 min", "wait -5 s", "wait 1.5 s", "wait s", "wait 315576001 s",
        "wait 99999999999999999999999 ns", "boot", "boot 1999-12-31", "boot 1999-13-01 00:00:00",
        "boot 1999-02-29 00:00:00", "boot 2100-01-01 00:00:00", "boot 1899-12-31 23:59:59",
        "boot 1999-12-31 24:00:00", "boot 1999-12-31 23:60:00", "boot 99-12-31 23:59:59", "boot 1999/12/31 23:59:59",
        "power", "power 100", "power off", "a b c d e f g h i j",
        "irq 8", "wait irq", "wait irq 2 s", "wait irq within", "wait irq within 61 s", "wait irq within 2 min",
        "wait irq within 2 s now", "wait until", "wait until cmos 0a & 80 = 00", "wait until cmos 0a & 80 = 00 within",
        "wait until cmos 0a 80 = 00 within 2 s", "wait until cmos 0a & 80 00 within 2 s",
        "wait until cmos 0a & 80 == 00 within 2 s", "wait until cmos 0a | 80 = 00 within 2 s",
        "wait until in 71 & 80 = 00 within 2 s", "wait until cmos 100 & 80 = 00 within 2 s",
        "wait until cmos 0a & 80 = 00 for 2 s", "wait until cmos 0a & 80 = 00 within 61 s",
        "wait until cmos 0a & 0f = 80 within 2 s", "wait until cmos 0a & 80 = 00 within 2 s x",
        "wait until cmos 0a&80=00 within 2 s",
    };
    for (const char* line : cases) {
        TCommand parsed;
        EXPECT_NE(Parse(line, parsed), "") << line;
    }
}
