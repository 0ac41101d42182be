/*
 * Reads and sets the date and time held in the clock chip's own registers, and words the findings
 * about its control registers. CmosOf wraps either the raw host ports or a machine's ports in one
 * pair of functions, so ReadChipTime and WriteChipTime work the same over both. Both take register
 * B first, because it decides how the other fields are encoded.
 */
#include "machine/linux/ChipPorts.h"

#include <cstdio>

#include "machine/seam/ChipFormat.h"

namespace pc::host {

namespace {

// The update-in-progress flag lasts about 2 ms; a port access about a microsecond.
constexpr int UipReads = 10'000;

// A field of two digits in B's form.
bool Decode(uint8_t Raw, uint8_t B, int& Out) {
    // The range test also catches a negative result, and keeps the year and century arithmetic in
    // ReadChipTime to two digits each.
    Out = cmos::DecodeField(Raw, B);
    return Out >= 0 && Out <= 99;
}

bool DecodeHour(uint8_t Raw, uint8_t B, int& Out) {
    Out = cmos::DecodeHourField(Raw, B);
    return Out >= 0;
}

} // namespace

namespace {
// Index then data, through the ports In reads and Out writes.
template <class TIn, class TOut> TCmosAccess CmosThrough(TIn In, TOut Out) {
    // The data port acts on the register last put in the index port, so each access selects its
    // register anew. In and Out are copied into the lambdas, but they refer to the caller's
    // object, which must outlive the TCmosAccess.
    return TCmosAccess{[In, Out](uint8_t Register) {
                           Out(CmosIndexPort, Register);
                           return In(CmosDataPort);
                       },
                       [Out](uint8_t Register, uint8_t Value) {
                           Out(CmosIndexPort, Register);
                           Out(CmosDataPort, Value);
                       }};
}
} // namespace

TCmosAccess CmosOf(THostOs& Os) {
    return CmosThrough([&Os](uint16_t Port) { return Os.InByte(Port); },
                       [&Os](uint16_t Port, uint8_t Value) { Os.OutByte(Port, Value); });
}

TCmosAccess CmosOf(TMachine& Machine) {
    return CmosThrough([&Machine](uint16_t Port) { return Machine.InPort(Port); },
                       [&Machine](uint16_t Port, uint8_t Value) { Machine.OutPort(Port, Value); });
}

bool ReadChipTime(const TCmosAccess& Cmos, TCivilTime& Out) {
    // The wait is bounded, so a flag that stays on cannot hang the caller; after UipReads tries
    // the fields are read anyway.
    for (int i = 0; i < UipReads && (Cmos.Read(cmos::RegA) & cmos::UIP); ++i) {
    }
    const uint8_t b = Cmos.Read(cmos::RegB);
    TCivilTime t;
    int year = 0, century = 0;
    // Decode lets through anything up to 99, hence the separate limits of 59. The chain stops at
    // the first bad field, and Out stays untouched.
    if (!Decode(Cmos.Read(cmos::RegSeconds), b, t.Second) || t.Second > 59 ||
        !Decode(Cmos.Read(cmos::RegMinutes), b, t.Minute) || t.Minute > 59 ||
        !DecodeHour(Cmos.Read(cmos::RegHours), b, t.Hour) || !Decode(Cmos.Read(cmos::RegDayOfMonth), b, t.Day) ||
        !Decode(Cmos.Read(cmos::RegMonth), b, t.Month) || !Decode(Cmos.Read(cmos::RegYear), b, year))
        return false;
    // A century that cannot be decoded or lies below Century19 does not fail the read: it is
    // derived from the year.
    if (!Decode(Cmos.Read(cmos::RegCentury), b, century) || century < cmos::Century19)
        century = cmos::CenturyOfYear(year);
    // Century 20 and year 26 give 2026.
    t.Year = century * 100 + year;
    if (!IsValidDate(t.Year, t.Month, t.Day)) return false;
    Out = t;
    return true;
}

void WriteChipTime(const TCmosAccess& Cmos, const TCivilTime& T) {
    const uint8_t b = Cmos.Read(cmos::RegB);
    // SET stops the chip's updates while the fields are written, so none changes halfway. Putting
    // b back afterwards restores the former SET bit too.
    Cmos.Write(cmos::RegB, uint8_t(b | cmos::SET));
    cmos::WriteTimeFields(b, T, DayOfWeek(DaysFrom1980(T.Year, T.Month, T.Day)) + 1, Cmos.Write);
    Cmos.Write(cmos::RegB, b);
}

std::vector<std::string> ModeFindings(uint8_t A, uint8_t B) {
    std::vector<std::string> found;
    char text[160];
    if ((A & cmos::DividerMask) != cmos::DividerRun) {
        // Divider bits 110 give d = 6, printed below as 1, 1, 0. UIP is masked from the shown
        // value because it comes and goes by itself.
        const unsigned d = unsigned(A & cmos::DividerMask) >> 4;
        std::snprintf(text, sizeof text,
                      "The clock chip is stopped: its divider is %u%u%u, not 010 (register A %02Xh). Simulate is refused.",
                      d >> 2 & 1, d >> 1 & 1, d & 1, unsigned(A & ~cmos::UIP));
        found.push_back(text);
    }
    if (B & cmos::SET) {
        std::snprintf(text, sizeof text, "The clock chip is held: SET is on (register B %02Xh). Simulate is refused.",
                      unsigned(B));
        found.push_back(text);
    }
    const bool binary = (B & cmos::DM) != 0, twelve = (B & cmos::Hour24) == 0;
    if (binary || twelve) {
        std::snprintf(text, sizeof text,
                      "The clock chip %s (register B %02Xh), which the RTC driver misreads: Simulate is refused.",
                      binary && twelve ? "counts in binary and keeps 12-hour time"
                      : binary        ? "counts in binary"
                                      : "keeps 12-hour time",
                      unsigned(B));
        found.push_back(text);
    }
    return found;
}

} // namespace pc::host
