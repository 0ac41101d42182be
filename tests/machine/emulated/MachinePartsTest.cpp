// The machine's parts hold references to each other, so none of them can be copied or moved;
// the port bus routes each port to its device and lets the others float.

#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "machine/emulated/Bios.h"
#include "machine/emulated/CmosPorts.h"
#include "machine/emulated/Dos.h"
#include "machine/emulated/EmulatedPc.h"
#include "machine/emulated/PortBus.h"
#include "machine/emulated/TimeDaemon.h"

namespace {

// All four traits must be false: a copy constructor or assignment taking a const reference would
// also satisfy the move traits, so a part counts as pinned only when both routes are closed.
template <typename T>
constexpr bool Pinned = !std::is_copy_constructible_v<T> && !std::is_move_constructible_v<T> &&
                        !std::is_copy_assignable_v<T> && !std::is_move_assignable_v<T>;

static_assert(Pinned<pc::TEmulatedPc>);
static_assert(Pinned<pc::TBios>);
static_assert(Pinned<pc::TDos>);
static_assert(Pinned<pc::TPortBus>);
static_assert(Pinned<pc::TCmosPorts>);
static_assert(Pinned<pc::TTimeDaemon>);

// One bus access as the device saw it. A read is logged with Value 0, so Value carries information
// only when Write is true.
struct TAccess {
    bool Write;
    uint16_t Port;
    uint8_t Value;
    int64_t AtNs;
};

class TRecorder : public pc::TPortDevice {
public:
    explicit TRecorder(uint8_t Answer) : Reply(Answer) {}
    uint8_t ReadPort(uint16_t Port, int64_t NowNs) override {
        Log.push_back({false, Port, 0, NowNs});
        return Reply;
    }
    void WritePort(uint16_t Port, uint8_t Value, int64_t NowNs) override { Log.push_back({true, Port, Value, NowNs}); }

    std::vector<TAccess> Log;

private:
    uint8_t Reply;
};

} // namespace

TEST(PortBus, RoutesEachPortToItsDevice) {
    pc::TPortBus bus;
    TRecorder serial(0x60), other(0x07);
    bus.Attach(0x3F8, serial);
    bus.Attach(0x3F9, serial);
    bus.Attach(0x61, other);

    EXPECT_EQ(bus.In(0x3F9, 5), 0x60);
    bus.Out(0x3F8, 0x41, 6);
    EXPECT_EQ(bus.In(0x61, 7), 0x07);
    // ASSERT ends the test on a wrong count, because the lines below index Log[0] and Log[1].
    ASSERT_EQ(serial.Log.size(), 2u);
    EXPECT_FALSE(serial.Log[0].Write);
    EXPECT_EQ(serial.Log[0].Port, 0x3F9);
    EXPECT_EQ(serial.Log[0].AtNs, 5);
    EXPECT_TRUE(serial.Log[1].Write);
    EXPECT_EQ(serial.Log[1].Value, 0x41);
    EXPECT_EQ(other.Log.size(), 1u);

    EXPECT_EQ(bus.In(0x3FA, 8), pc::TPortBus::FloatingValue) << "a port without a device floats";
    bus.Out(0x3FA, 0x00, 9);
    // Two accesses to serial plus one to other make 3; the read and the write at 0x3FA add none.
    EXPECT_EQ(serial.Log.size() + other.Log.size(), 3u) << "and its writes go nowhere";

    TRecorder replacement(0x99);
    // Attaching to an occupied port displaces the earlier device: other keeps just its entry from
    // the first read of 0x61.
    bus.Attach(0x61, replacement);
    EXPECT_EQ(bus.In(0x61, 10), 0x99) << "a later device takes the port over";
    EXPECT_EQ(other.Log.size(), 1u);
}

TEST(CmosPorts, IndexIsWriteOnlyAndCarriesTheNmiMask) {
    pc::TRtc146818 chip(0, pc::TCivilTime{1999, 12, 31, 23, 59, 0}, 0);
    pc::TCmosPorts ports(chip);
    pc::TPortBus bus;
    ports.AttachTo(bus);
    // One write both selects the year register and raises the mask; the later write of the same
    // register number without the bit lowers it.
    bus.Out(pc::CmosIndexPort, pc::NmiMaskBit | pc::cmos::RegYear, 0);
    EXPECT_TRUE(ports.NmiMasked());
    EXPECT_EQ(bus.In(pc::CmosIndexPort, 0), pc::TPortBus::FloatingValue);
    EXPECT_EQ(bus.In(pc::CmosDataPort, 0), 0x99);
    // Goes into the selected year register even while the mask is up: 0x99 becomes 0x42, read back
    // after a fresh selection.
    bus.Out(pc::CmosDataPort, 0x42, 0);
    bus.Out(pc::CmosIndexPort, pc::cmos::RegYear, 0);
    EXPECT_FALSE(ports.NmiMasked());
    EXPECT_EQ(bus.In(pc::CmosDataPort, 0), 0x42);
}
