#include "pc/MonitorScript.h"

#include <array>
#include <cctype>
#include <optional>

namespace pc {

namespace {

constexpr size_t MaxTokens = 11; // wait until cmos RR & MM = VV within N unit

struct TTokens {
    std::array<std::string_view, MaxTokens> Items;
    size_t Count = 0;
    bool TooMany = false;
};

bool IsBlank(char Char) { return Char == ' ' || Char == '\t' || Char == '\r' || Char == '\v' || Char == '\f'; }

TTokens Split(std::string_view Line) {
    TTokens t;
    size_t i = 0;
    while (i < Line.size()) {
        while (i < Line.size() && IsBlank(Line[i])) ++i;
        if (i == Line.size()) break;
        const size_t start = i;
        while (i < Line.size() && !IsBlank(Line[i])) ++i;
        if (t.Count == MaxTokens) {
            t.TooMany = true;
            break;
        }
        t.Items[t.Count++] = Line.substr(start, i - start);
    }
    return t;
}

bool EqualsNoCase(std::string_view Text, std::string_view LowerCase) {
    if (Text.size() != LowerCase.size()) return false;
    for (size_t i = 0; i < Text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(Text[i])) != LowerCase[i]) return false;
    return true;
}

std::optional<uint32_t> Hex(std::string_view Text, size_t MaxDigits) {
    if (Text.empty() || Text.size() > MaxDigits) return std::nullopt;
    uint32_t v = 0;
    for (char c : Text) {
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
std::optional<int> Decimal(std::string_view Text, size_t Digits) {
    if (Text.size() != Digits) return std::nullopt;
    int v = 0;
    for (char c : Text) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string ParseBoot(std::string_view Date, std::string_view Time, TCivilTime& Out) {
    if (Date.size() != 10 || Date[4] != '-' || Date[7] != '-' || Time.size() != 8 || Time[2] != ':' || Time[5] != ':')
        return "boot wants YYYY-MM-DD HH:MM:SS";
    const auto y = Decimal(Date.substr(0, 4), 4), mo = Decimal(Date.substr(5, 2), 2), d = Decimal(Date.substr(8, 2), 2);
    const auto h = Decimal(Time.substr(0, 2), 2), mi = Decimal(Time.substr(3, 2), 2), s = Decimal(Time.substr(6, 2), 2);
    if (!y || !mo || !d || !h || !mi || !s) return "boot wants YYYY-MM-DD HH:MM:SS";
    if (*y < 1900 || *y > 2099) return "boot year must be 1900 to 2099";
    if (!IsValidDate(*y, *mo, *d)) return "no such date";
    if (*h > 23 || *mi > 59 || *s > 59) return "no such time of day";
    Out = TCivilTime{*y, *mo, *d, *h, *mi, *s};
    return {};
}

std::string ParseWait(std::string_view Number, std::string_view Unit, int64_t& Out, int64_t Max = MaxWaitNs,
                      const char* TooLong = "wait is longer than ten years") {
    size_t digits = 0;
    while (digits < Number.size() && Number[digits] >= '0' && Number[digits] <= '9') ++digits;
    if (Unit.empty()) Unit = Number.substr(digits);
    else if (digits != Number.size()) return "wait wants a whole number and a unit";
    Number = Number.substr(0, digits);
    if (Number.empty()) return "wait wants a whole number and a unit";

    int64_t scale;
    if (EqualsNoCase(Unit, "s")) scale = 1'000'000'000;
    else if (EqualsNoCase(Unit, "ms")) scale = 1'000'000;
    else if (EqualsNoCase(Unit, "us")) scale = 1'000;
    else if (EqualsNoCase(Unit, "ns")) scale = 1;
    else return "wait unit must be s, ms, us or ns";

    int64_t n = 0;
    for (char c : Number) {
        n = n * 10 + (c - '0');
        if (n > Max) return TooLong;
    }
    if (n > Max / scale) return TooLong;
    Out = n * scale;
    return {};
}

std::string ParseInt(const TTokens& Tokens, TMonitorCommand& Command) {
    const auto vector = Hex(Tokens.Items[1], 2);
    if (!vector) return "int wants a vector of two hex digits";
    Command.Vector = uint8_t(*vector);
    bool given[4] = {};
    uint16_t* regs[4] = {&Command.Regs.AX, &Command.Regs.BX, &Command.Regs.CX, &Command.Regs.DX};
    static constexpr char Names[4][4] = {"ax=", "bx=", "cx=", "dx="}; // arrays, not pointers: read-only data
    for (size_t i = 2; i < Tokens.Count; ++i) {
        const std::string_view tok = Tokens.Items[i];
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

std::string Parse(const TTokens& Tokens, TMonitorCommand& Command) {
    const std::string_view verb = Tokens.Items[0];
    const size_t args = Tokens.Count - 1;
    auto wrongCount = [&](const char* Form) { return std::string("expected: ") + Form; };

    if (EqualsNoCase(verb, "power")) {
        if (args != 1) return wrongCount("power none | power NN");
        Command.Op = TMonitorOp::Power;
        if (EqualsNoCase(Tokens.Items[1], "none")) {
            Command.DriverLoaded = false;
            return {};
        }
        const auto state = Hex(Tokens.Items[1], 2);
        if (!state) return wrongCount("power none | power NN");
        Command.DriverState = uint8_t(*state);
        return {};
    }
    if (EqualsNoCase(verb, "boot")) {
        if (args != 2) return wrongCount("boot YYYY-MM-DD HH:MM:SS");
        Command.Op = TMonitorOp::Boot;
        return ParseBoot(Tokens.Items[1], Tokens.Items[2], Command.Boot);
    }
    if (EqualsNoCase(verb, "wait") && args >= 1 && EqualsNoCase(Tokens.Items[1], "until")) {
        constexpr const char* Form = "wait until cmos RR & MM = VV within N s|ms|us|ns";
        if ((args != 9 && args != 10) || !EqualsNoCase(Tokens.Items[2], "cmos") || Tokens.Items[4] != "&" ||
            Tokens.Items[6] != "=" || !EqualsNoCase(Tokens.Items[8], "within"))
            return wrongCount(Form);
        const auto reg = Hex(Tokens.Items[3], 2), mask = Hex(Tokens.Items[5], 2), value = Hex(Tokens.Items[7], 2);
        if (!reg || !mask || !value) return wrongCount(Form);
        if ((*value & ~*mask) != 0) return "the value has bits outside the mask";
        Command.Op = TMonitorOp::WaitUntilCmos;
        Command.Port = uint16_t(*reg);
        Command.Mask = uint8_t(*mask);
        Command.Value = uint8_t(*value);
        return ParseWait(Tokens.Items[9], args == 10 ? Tokens.Items[10] : std::string_view(), Command.WaitNs,
                         MaxWithinNs, "within is longer than 60 s");
    }
    if (EqualsNoCase(verb, "wait") && args >= 1 && EqualsNoCase(Tokens.Items[1], "irq")) {
        if ((args != 3 && args != 4) || !EqualsNoCase(Tokens.Items[2], "within"))
            return wrongCount("wait irq within N s|ms|us|ns");
        Command.Op = TMonitorOp::WaitIrq;
        return ParseWait(Tokens.Items[3], args == 4 ? Tokens.Items[4] : std::string_view(), Command.WaitNs, MaxWithinNs,
                         "within is longer than 60 s");
    }
    if (EqualsNoCase(verb, "irq")) {
        if (args != 0) return wrongCount("irq");
        Command.Op = TMonitorOp::Irq;
        return {};
    }
    if (EqualsNoCase(verb, "wait")) {
        if (args != 1 && args != 2) return wrongCount("wait N s|ms|us|ns");
        Command.Op = TMonitorOp::Wait;
        return ParseWait(Tokens.Items[1], args == 2 ? Tokens.Items[2] : std::string_view(), Command.WaitNs);
    }
    if (EqualsNoCase(verb, "out")) {
        const auto port = args == 2 ? Hex(Tokens.Items[1], 4) : std::nullopt;
        const auto value = args == 2 ? Hex(Tokens.Items[2], 2) : std::nullopt;
        if (!port || !value) return wrongCount("out PPPP VV (hex)");
        Command.Op = TMonitorOp::Out;
        Command.Port = uint16_t(*port);
        Command.Value = uint8_t(*value);
        return {};
    }
    if (EqualsNoCase(verb, "in")) {
        const auto port = args == 1 ? Hex(Tokens.Items[1], 4) : std::nullopt;
        if (!port) return wrongCount("in PPPP (hex)");
        Command.Op = TMonitorOp::In;
        Command.Port = uint16_t(*port);
        return {};
    }
    if (EqualsNoCase(verb, "cmos")) {
        const auto reg = args == 1 || args == 2 ? Hex(Tokens.Items[1], 2) : std::nullopt;
        const auto value = args == 2 ? Hex(Tokens.Items[2], 2) : std::optional<uint32_t>(0);
        if (!reg || !value) return wrongCount("cmos RR [VV] (hex)");
        Command.Op = args == 1 ? TMonitorOp::CmosRead : TMonitorOp::CmosWrite;
        Command.Port = uint16_t(*reg);
        Command.Value = uint8_t(*value);
        return {};
    }
    if (EqualsNoCase(verb, "int")) {
        if (args < 1 || args > 5) return wrongCount("int VV [AX=hhhh] [BX=hhhh] [CX=hhhh] [DX=hhhh]");
        Command.Op = TMonitorOp::Int;
        return ParseInt(Tokens, Command);
    }
    return "unknown command";
}

} // namespace

TMonitorLine ParseMonitorLine(std::string_view Line) {
    TMonitorLine result;
    if (Line.find('\0') != std::string_view::npos) {
        result.Error = "a NUL byte in the line";
        return result;
    }
    if (const size_t hash = Line.find('#'); hash != std::string_view::npos) Line = Line.substr(0, hash);
    const TTokens t = Split(Line);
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
