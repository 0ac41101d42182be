#pragma once
// A host with a clock chip and a system clock that only the test moves, and a log of port writes.

#include <cerrno>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "machine/linux/HostOs.h"
#include "machine/linux/Journal.h"

namespace hosttest {

using pc::TCivilTime;

struct TFakeHostOs : pc::host::THostOs {
    int PortsError = 0, ReadRtcError = 0, SetRtcError = 0, SetRealtimeError = 0;
    TCivilTime Rtc;
    int64_t RealNs = 0, BootNs = 5'000'000'000;
    std::map<uint16_t, uint8_t> PortValues;
    // With CmosByIndex, the data port reads and writes Cmos at the index last written: a chip that
    // runs (A 26h) in BCD and 24-hour form (B 02h), as a PC's BIOS leaves it.
    bool CmosByIndex = true;
    uint8_t CmosIndex = 0;
    std::map<uint8_t, uint8_t> Cmos{{0x0A, 0x26}, {0x0B, 0x02}, {0x0D, 0x80}};
    std::vector<std::pair<uint16_t, uint8_t>> Writes;
    std::vector<uint16_t> Reads;
    int RtcSets = 0, RealtimeSets = 0, RtcReads = 0;
    // Called before every chip read: a test makes the chip's second turn here.
    std::function<void(TFakeHostOs&)> BeforeRtcRead;

    int OpenPorts() override { return PortsError; }
    uint8_t InByte(uint16_t Port) override {
        Reads.push_back(Port);
        if (CmosByIndex && Port == 0x71) return Cmos[CmosIndex];
        return PortValues[Port];
    }
    void OutByte(uint16_t Port, uint8_t Value) override {
        Writes.emplace_back(Port, Value);
        if (CmosByIndex && Port == 0x70) CmosIndex = Value & 0x7F;
        if (CmosByIndex && Port == 0x71) Cmos[CmosIndex] = Value;
    }
    int ReadRtc(TCivilTime& Time) override {
        ++RtcReads;
        if (BeforeRtcRead) BeforeRtcRead(*this);
        if (ReadRtcError) return ReadRtcError;
        Time = Rtc;
        return 0;
    }
    int SetRtc(const TCivilTime& Time) override {
        if (SetRtcError) return SetRtcError;
        Rtc = Time;
        ++RtcSets;
        return 0;
    }
    timespec Realtime() override { return pc::host::TimespecOf(RealNs); }
    timespec Boottime() override { return pc::host::TimespecOf(BootNs); }
    int SetRealtime(const timespec& Time) override {
        if (SetRealtimeError) return SetRealtimeError;
        RealNs = pc::host::NsOf(Time);
        ++RealtimeSets;
        return 0;
    }
    // Real time passes: both clocks move on.
    void Pass(int64_t Ns) {
        RealNs += Ns;
        BootNs += Ns;
    }
};

// A journal of a chip on UTC, as a run takes it down.
inline pc::host::TJournal UtcJournal(std::string Boot, int64_t RealMinusBoottimeNs, int64_t ChipErrorS = 0) {
    pc::host::TJournal j;
    j.BootId = std::move(Boot);
    j.RealMinusBoottimeNs = RealMinusBoottimeNs;
    j.ChipErrorS = ChipErrorS;
    return j;
}

// Nanoseconds of a UTC moment.
inline int64_t UtcNs(int Year, int Month, int Day, int Hour, int Minute, int Second, int64_t Ns = 0) {
    std::tm t{};
    t.tm_year = Year - 1900;
    t.tm_mon = Month - 1;
    t.tm_mday = Day;
    t.tm_hour = Hour;
    t.tm_min = Minute;
    t.tm_sec = Second;
    return int64_t(timegm(&t)) * pc::host::NsPerSecond + Ns;
}

} // namespace hosttest
