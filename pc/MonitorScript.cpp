#include "pc/MonitorScript.h"

#include <array>
#include <cctype>
#include <optional>

namespace pc {

namespace {

constexpr size_t MaxTokens = 8;

struct TTokens {
    std::array<std::string_view, MaxTokens> Items;
    size_t Count = 0;
    bool TooMany = false;
};

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

TTokens Split(std::string_view line) {
    TTokens t;
    size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i])) ++i;
        if (i == line.size()) break;
        const size_t start = i;
        while (i < line.size() && !IsBlank(line[i])) ++i;
        if (t.Count == MaxTokens) {
            t.TooMany = true;
            break;
        }
        t.Items[t.Count++] = line.substr(start, i - start);
    }
    return t;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

std::optional<uint32_t> Hex(std::string_view s, size_t maxDigits) {
    if (s.empty() || s.size() > maxDigits) return std::nullopt;
    uint32_t v = 0;
    for (char c : s) {
        const int u = std::tolower(static_cast<unsigned char>(c));
        int digit;
        if (u >= '0' && u <= '9') digit = u - '0';
        else if (u >= 'a' && u <= 'f') digit = u - 'a' + 10;
        else return std::nullopt;
        v = v * 16 + uint32_t(digit);
    }
    return v;
}

// Exactly `digits` decimal digits.
std::optional<int> Decimal(std::string_view s, size_t digits) {
    if (s.size() != digits) return std::nullopt;
    int v = 0;
    for (char c : s) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string ParseBoot(std::string_view date, std::string_view time, TCivilTime& out) {
    if (date.size() != 10 || date[4] != '-' || date[7] != '-' || time.size() != 8 || time[2] != ':' || time[5] != ':')
        return "boot wants YYYY-MM-DD HH:MM:SS";
    const auto y = Decimal(date.substr(0, 4), 4), mo = Decimal(date.substr(5, 2), 2), d = Decimal(date.substr(8, 2), 2);
    const auto h = Decimal(time.substr(0, 2), 2), mi = Decimal(time.substr(3, 2), 2), s = Decimal(time.substr(6, 2), 2);
    if (!y || !mo || !d || !h || !mi || !s) return "boot wants YYYY-MM-DD HH:MM:SS";
    if (*y < 1900 || *y > 2099) return "boot year must be 1900 to 2099";
    if (!IsValidDate(*y, *mo, *d)) return "no such date";
    if (*h > 23 || *mi > 59 || *s > 59) return "no such time of day";
    out = TCivilTime{*y, *mo, *d, *h, *mi, *s};
    return {};
}

std::string ParseWait(std::string_view number, std::string_view unit, int64_t& out) {
    size_t digits = 0;
    while (digits < number.size() && number[digits] >= '0' && number[digits] <= '9') ++digits;
    if (unit.empty()) unit = number.substr(digits);
    else if (digits != number.size()) return "wait wants a whole number and a unit";
    number = number.substr(0, digits);
    if (number.empty()) return "wait wants a whole number and a unit";

    int64_t scale;
    if (EqualsNoCase(unit, "s")) scale = 1'000'000'000;
    else if (EqualsNoCase(unit, "ms")) scale = 1'000'000;
    else if (EqualsNoCase(unit, "us")) scale = 1'000;
    else if (EqualsNoCase(unit, "ns")) scale = 1;
    else return "wait unit must be s, ms, us or ns";

    int64_t n = 0;
    for (char c : number) {
        n = n * 10 + (c - '0');
        if (n > MaxWaitNs) return "wait is longer than ten years";
    }
    if (n > MaxWaitNs / scale) return "wait is longer than ten years";
    out = n * scale;
    return {};
}

std::string ParseInt(const TTokens& t, TMonitorCommand& c) {
    const auto vector = Hex(t.Items[1], 2);
    if (!vector) return "int wants a vector of two hex digits";
    c.Vector = uint8_t(*vector);
    bool given[4] = {};
    uint16_t* regs[4] = {&c.Regs.AX, &c.Regs.BX, &c.Regs.CX, &c.Regs.DX};
    static constexpr std::string_view Names[4] = {"ax=", "bx=", "cx=", "dx="};
    for (size_t i = 2; i < t.Count; ++i) {
        const std::string_view tok = t.Items[i];
        int which = -1;
        for (int r = 0; r < 4; ++r)
            if (tok.size() > 3 && EqualsNoCase(tok.substr(0, 3), Names[r])) which = r;
        const auto value = which < 0 ? std::nullopt : Hex(tok.substr(3), 4);
        if (!value) return "int registers are AX=hhhh BX=hhhh CX=hhhh DX=hhhh";
        if (given[which]) return "a register is given twice";
        given[which] = true;
        *regs[which] = uint16_t(*value);
    }
    return {};
}

std::string Parse(const TTokens& t, TMonitorCommand& c) {
    const std::string_view verb = t.Items[0];
    const size_t args = t.Count - 1;
    auto wrongCount = [&](const char* form) { return std::string("expected: ") + form; };

    if (EqualsNoCase(verb, "power")) {
        if (args != 1) return wrongCount("power none | power NN");
        c.Op = TMonitorOp::Power;
        if (EqualsNoCase(t.Items[1], "none")) {
            c.DriverLoaded = false;
            return {};
        }
        const auto state = Hex(t.Items[1], 2);
        if (!state) return wrongCount("power none | power NN");
        c.DriverState = uint8_t(*state);
        return {};
    }
    if (EqualsNoCase(verb, "boot")) {
        if (args != 2) return wrongCount("boot YYYY-MM-DD HH:MM:SS");
        c.Op = TMonitorOp::Boot;
        return ParseBoot(t.Items[1], t.Items[2], c.Boot);
    }
    if (EqualsNoCase(verb, "wait")) {
        if (args != 1 && args != 2) return wrongCount("wait N s|ms|us|ns");
        c.Op = TMonitorOp::Wait;
        return ParseWait(t.Items[1], args == 2 ? t.Items[2] : std::string_view(), c.WaitNs);
    }
    if (EqualsNoCase(verb, "out")) {
        const auto port = args == 2 ? Hex(t.Items[1], 4) : std::nullopt;
        const auto value = args == 2 ? Hex(t.Items[2], 2) : std::nullopt;
        if (!port || !value) return wrongCount("out PPPP VV (hex)");
        c.Op = TMonitorOp::Out;
        c.Port = uint16_t(*port);
        c.Value = uint8_t(*value);
        return {};
    }
    if (EqualsNoCase(verb, "in")) {
        const auto port = args == 1 ? Hex(t.Items[1], 4) : std::nullopt;
        if (!port) return wrongCount("in PPPP (hex)");
        c.Op = TMonitorOp::In;
        c.Port = uint16_t(*port);
        return {};
    }
    if (EqualsNoCase(verb, "cmos")) {
        const auto reg = args == 1 || args == 2 ? Hex(t.Items[1], 2) : std::nullopt;
        const auto value = args == 2 ? Hex(t.Items[2], 2) : std::optional<uint32_t>(0);
        if (!reg || !value) return wrongCount("cmos RR [VV] (hex)");
        c.Op = args == 1 ? TMonitorOp::CmosRead : TMonitorOp::CmosWrite;
        c.Port = uint16_t(*reg);
        c.Value = uint8_t(*value);
        return {};
    }
    if (EqualsNoCase(verb, "int")) {
        if (args < 1 || args > 5) return wrongCount("int VV [AX=hhhh] [BX=hhhh] [CX=hhhh] [DX=hhhh]");
        c.Op = TMonitorOp::Int;
        return ParseInt(t, c);
    }
    return "unknown command";
}

} // namespace

TMonitorLine ParseMonitorLine(std::string_view line) {
    TMonitorLine result;
    if (const size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    const TTokens t = Split(line);
    if (t.Count == 0) return result;
    if (t.TooMany) {
        result.Error = "too many words";
        return result;
    }
    result.Error = Parse(t, result.Command);
    if (!result.Error.empty()) result.Command = TMonitorCommand{};
    return result;
}

} // namespace pc
