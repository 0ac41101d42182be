#include "pcmon/lang/ScriptParser.h"

#include "machine/seam/MonthDays.h"

namespace pcmon {

namespace {

// A piece of the line; the line outlives it.
struct TWord {
    const char* Data = nullptr;
    size_t Size = 0;

    TWord From(size_t Start) const { return Start >= Size ? TWord{Data + Size, 0} : TWord{Data + Start, Size - Start}; }
    TWord Part(size_t Start, size_t Count) const {
        const TWord rest = From(Start);
        return {rest.Data, Count < rest.Size ? Count : rest.Size};
    }
};

constexpr size_t MaxWords = 11; // wait until cmos RR & MM = VV within N unit

struct TWords {
    TWord Items[MaxWords];
    size_t Count = 0;
    bool TooMany = false;
};

bool IsBlank(char Char) { return Char == ' ' || Char == '\t' || Char == '\r' || Char == '\v' || Char == '\f'; }
char Lower(char Char) { return Char >= 'A' && Char <= 'Z' ? char(Char - 'A' + 'a') : Char; }

TWords Split(TWord Line) {
    TWords t;
    size_t i = 0;
    while (i < Line.Size) {
        while (i < Line.Size && IsBlank(Line.Data[i])) ++i;
        if (i == Line.Size) break;
        const size_t start = i;
        while (i < Line.Size && !IsBlank(Line.Data[i])) ++i;
        if (t.Count == MaxWords) {
            t.TooMany = true;
            break;
        }
        t.Items[t.Count++] = Line.Part(start, i - start);
    }
    return t;
}

// LowerCase is a literal in lower case.
bool Is(TWord Text, const char* LowerCase) {
    size_t i = 0;
    for (; i < Text.Size; ++i)
        if (LowerCase[i] == '\0' || Lower(Text.Data[i]) != LowerCase[i]) return false;
    return LowerCase[i] == '\0';
}

bool Hex(TWord Text, size_t MaxDigits, uint32_t& Out) {
    if (Text.Size == 0 || Text.Size > MaxDigits) return false;
    uint32_t v = 0;
    for (size_t i = 0; i < Text.Size; ++i) {
        const char c = Lower(Text.Data[i]);
        uint32_t digit;
        if (c >= '0' && c <= '9') digit = uint32_t(c - '0');
        else if (c >= 'a' && c <= 'f') digit = uint32_t(c - 'a' + 10);
        else return false;
        v = v * 16 + digit;
    }
    Out = v;
    return true;
}

// Exactly `Digits` decimal digits.
bool Decimal(TWord Text, size_t Digits, int& Out) {
    if (Text.Size != Digits) return false;
    int v = 0;
    for (size_t i = 0; i < Text.Size; ++i) {
        const char c = Text.Data[i];
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
    }
    Out = v;
    return true;
}

// The Gregorian calendar's, as the emulated PC's calendar counts.
int MonthLength(int Year, int Month) {
    const bool leap = (Year % 4 == 0 && Year % 100 != 0) || Year % 400 == 0;
    return Month == 2 && leap ? 29 : pc::CommonYearMonthDays[Month - 1];
}

const char* ParseBoot(TWord Date, TWord Time, TDateTime& Out) {
    constexpr const char* Form = "boot wants YYYY-MM-DD HH:MM:SS";
    if (Date.Size != 10 || Date.Data[4] != '-' || Date.Data[7] != '-' || Time.Size != 8 || Time.Data[2] != ':' ||
        Time.Data[5] != ':')
        return Form;
    int y, mo, d, h, mi, s;
    if (!Decimal(Date.Part(0, 4), 4, y) || !Decimal(Date.Part(5, 2), 2, mo) || !Decimal(Date.Part(8, 2), 2, d) ||
        !Decimal(Time.Part(0, 2), 2, h) || !Decimal(Time.Part(3, 2), 2, mi) || !Decimal(Time.Part(6, 2), 2, s))
        return Form;
    if (y < 1900 || y > 2099) return "boot year must be 1900 to 2099";
    if (mo < 1 || mo > 12 || d < 1 || d > MonthLength(y, mo)) return "no such date";
    if (h > 23 || mi > 59 || s > 59) return "no such time of day";
    Out = TDateTime{int16_t(y), uint8_t(mo), uint8_t(d), uint8_t(h), uint8_t(mi), uint8_t(s)};
    return nullptr;
}

// A unit, its length and the most of it that fits under each limit: no division at run time.
struct TUnit {
    const char* Name;
    int64_t Ns;
    int64_t MostWait, MostWithin;
};
constexpr TUnit Units[] = {
    {"s", 1'000'000'000, MaxWaitNs / 1'000'000'000, MaxWithinNs / 1'000'000'000},
    {"ms", 1'000'000, MaxWaitNs / 1'000'000, MaxWithinNs / 1'000'000},
    {"us", 1'000, MaxWaitNs / 1'000, MaxWithinNs / 1'000},
    {"ns", 1, MaxWaitNs, MaxWithinNs},
};

// "N unit" or "Nunit"; Within: the limit of a wait until rather than a wait.
const char* ParseLength(TWord Number, TWord Unit, bool HasUnit, bool Within, int64_t& Out) {
    const char* tooLong = Within ? "within is longer than 60 s" : "wait is longer than ten years";
    const int64_t max = Within ? MaxWithinNs : MaxWaitNs;
    size_t digits = 0;
    while (digits < Number.Size && Number.Data[digits] >= '0' && Number.Data[digits] <= '9') ++digits;
    if (!HasUnit) Unit = Number.From(digits);
    else if (digits != Number.Size) return "wait wants a whole number and a unit";
    Number = Number.Part(0, digits);
    if (Number.Size == 0) return "wait wants a whole number and a unit";

    const TUnit* unit = nullptr;
    for (const TUnit& u : Units)
        if (Is(Unit, u.Name)) unit = &u;
    if (!unit) return "wait unit must be s, ms, us or ns";

    int64_t n = 0;
    for (size_t i = 0; i < Number.Size; ++i) {
        n = n * 10 + (Number.Data[i] - '0');
        if (n > max) return tooLong;
    }
    if (n > (Within ? unit->MostWithin : unit->MostWait)) return tooLong;
    Out = n * unit->Ns;
    return nullptr;
}

const char* ParseInt(const TWords& Words, TCommand& Command) {
    uint32_t vector;
    if (!Hex(Words.Items[1], 2, vector)) return "int wants a vector of two hex digits";
    Command.Vector = uint8_t(vector);
    bool given[4] = {};
    uint16_t* regs[4] = {&Command.AX, &Command.BX, &Command.CX, &Command.DX};
    static constexpr char Names[4][4] = {"ax=", "bx=", "cx=", "dx="}; // arrays, not pointers: read-only data
    for (size_t i = 2; i < Words.Count; ++i) {
        const TWord word = Words.Items[i];
        int which = -1;
        for (int r = 0; r < 4; ++r)
            if (word.Size > 3 && Is(word.Part(0, 3), Names[r])) which = r;
        uint32_t value;
        if (which < 0 || !Hex(word.From(3), 4, value)) return "int registers are AX=hhhh BX=hhhh CX=hhhh DX=hhhh";
        if (given[which]) return "a register is given twice";
        given[which] = true;
        *regs[which] = uint16_t(value);
    }
    return nullptr;
}

const char* Parse(const TWords& Words, TCommand& Command) {
    const TWord verb = Words.Items[0];
    const size_t args = Words.Count - 1;
    const TWord* w = Words.Items;

    if (Is(verb, "power")) {
        constexpr const char* Form = "expected: power none | power NN";
        if (args != 1) return Form;
        Command.Op = TOp::Power;
        if (Is(w[1], "none")) {
            Command.DriverLoaded = false;
            return nullptr;
        }
        uint32_t state;
        if (!Hex(w[1], 2, state)) return Form;
        Command.DriverState = uint8_t(state);
        return nullptr;
    }
    if (Is(verb, "boot")) {
        if (args != 2) return "expected: boot YYYY-MM-DD HH:MM:SS";
        Command.Op = TOp::Boot;
        return ParseBoot(w[1], w[2], Command.Boot);
    }
    if (Is(verb, "wait") && args >= 1 && Is(w[1], "until")) {
        constexpr const char* Form = "expected: wait until cmos RR & MM = VV within N s|ms|us|ns";
        if ((args != 9 && args != 10) || !Is(w[2], "cmos") || !Is(w[4], "&") || !Is(w[6], "=") || !Is(w[8], "within"))
            return Form;
        uint32_t reg, mask, value;
        if (!Hex(w[3], 2, reg) || !Hex(w[5], 2, mask) || !Hex(w[7], 2, value)) return Form;
        if ((value & ~mask) != 0) return "the value has bits outside the mask";
        Command.Op = TOp::WaitUntilCmos;
        Command.Port = uint16_t(reg);
        Command.Mask = uint8_t(mask);
        Command.Value = uint8_t(value);
        return ParseLength(w[9], args == 10 ? w[10] : TWord{}, args == 10, true, Command.WaitNs);
    }
    if (Is(verb, "wait") && args >= 1 && Is(w[1], "irq")) {
        if ((args != 3 && args != 4) || !Is(w[2], "within")) return "expected: wait irq within N s|ms|us|ns";
        Command.Op = TOp::WaitIrq;
        return ParseLength(w[3], args == 4 ? w[4] : TWord{}, args == 4, true, Command.WaitNs);
    }
    if (Is(verb, "irq")) {
        if (args != 0) return "expected: irq";
        Command.Op = TOp::Irq;
        return nullptr;
    }
    if (Is(verb, "wait")) {
        if (args != 1 && args != 2) return "expected: wait N s|ms|us|ns";
        Command.Op = TOp::Wait;
        return ParseLength(w[1], args == 2 ? w[2] : TWord{}, args == 2, false, Command.WaitNs);
    }
    if (Is(verb, "out")) {
        uint32_t port, value;
        if (args != 2 || !Hex(w[1], 4, port) || !Hex(w[2], 2, value)) return "expected: out PPPP VV (hex)";
        Command.Op = TOp::Out;
        Command.Port = uint16_t(port);
        Command.Value = uint8_t(value);
        return nullptr;
    }
    if (Is(verb, "in")) {
        uint32_t port;
        if (args != 1 || !Hex(w[1], 4, port)) return "expected: in PPPP (hex)";
        Command.Op = TOp::In;
        Command.Port = uint16_t(port);
        return nullptr;
    }
    if (Is(verb, "cmos")) {
        uint32_t reg, value = 0;
        if ((args != 1 && args != 2) || !Hex(w[1], 2, reg) || (args == 2 && !Hex(w[2], 2, value)))
            return "expected: cmos RR [VV] (hex)";
        Command.Op = args == 1 ? TOp::CmosRead : TOp::CmosWrite;
        Command.Port = uint16_t(reg);
        Command.Value = uint8_t(value);
        return nullptr;
    }
    if (Is(verb, "int")) {
        if (args < 1 || args > 5) return "expected: int VV [AX=hhhh] [BX=hhhh] [CX=hhhh] [DX=hhhh]";
        Command.Op = TOp::Int;
        return ParseInt(Words, Command);
    }
    return "unknown command";
}

} // namespace

const char* ParseLine(const char* Line, size_t Length, TCommand& Out) {
    Out = TCommand{};
    TWord line{Line, Length};
    for (size_t i = 0; i < line.Size; ++i)
        if (line.Data[i] == '\0') return "a NUL byte in the line";
    for (size_t i = 0; i < line.Size; ++i)
        if (line.Data[i] == '#') line.Size = i;
    const TWords t = Split(line);
    if (t.Count == 0) return nullptr;
    if (t.TooMany) return "too many words";
    const char* error = Parse(t, Out);
    if (error) Out = TCommand{};
    return error;
}

} // namespace pcmon
