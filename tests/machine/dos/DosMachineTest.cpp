// The DOS machine passes the seam's calls to the platform: the registers both ways, the ports,
// and interrupts let through only by a trip to real mode.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "machine/dos/DosMachine.h"
#include "services/Cmos.h"

namespace {

// The platform's calls, logged; the chip's register A answers with update-in-progress for the
// first reads.
class TFakePlatform : public pc::dospc::TDosPlatform {
public:
    uint8_t InByte(uint16_t Port) override {
        Log.push_back("in " + std::to_string(Port));
        if (Port == pc::CmosDataPort && Selected == pc::cmos::RegA) return BusyReads > 0 && BusyReads-- ? pc::cmos::UIP : 0;
        return Port == pc::CmosDataPort ? Data : 0xFF;
    }
    void OutByte(uint16_t Port, uint8_t Value) override {
        Log.push_back("out " + std::to_string(Port) + " " + std::to_string(Value));
        if (Port == pc::CmosIndexPort) Selected = Value;
    }
    void Interrupt(uint8_t Vector, dos32::TRealRegs& Regs) override {
        Log.push_back("int " + std::to_string(Vector));
        In = Regs;
        Regs = Out;
    }
    void ServeInterrupts() override { Log.push_back("serve"); }
    void NoOps(unsigned Count) override { Log.push_back("nop " + std::to_string(Count)); }
    uint32_t TickCount() override { return Ticks; }

    std::vector<std::string> Log;
    dos32::TRealRegs In, Out;
    uint8_t Selected = 0, Data = 0;
    int BusyReads = 0;
    uint32_t Ticks = 0;
};

class DosMachine : public ::testing::Test {
protected:
    TFakePlatform Platform;
    pc::dospc::TDosMachine Machine{Platform};
};

} // namespace

TEST_F(DosMachine, InterruptRegistersBothWays) {
    Platform.Out.Eax = 0xDEAD1234;
    Platform.Out.Ebx = 0x0001ABCD;
    Platform.Out.Ecx = 0xFFFF0000;
    Platform.Out.Edx = 0x00005678;
    Platform.Out.Esi = 0x11111111;
    for (bool carry : {false, true}) {
        Platform.Out.Flags = uint16_t(DOS32_FLAG_ZERO | (carry ? DOS32_FLAG_CARRY : 0));
        pc::TRegisters r;
        r.AX = 0x0400;
        r.BX = 0x504D;
        r.CX = 0x2027;
        r.DX = 0x0105;
        r.CF = !carry;
        Machine.Interrupt(0x1A, r);
        EXPECT_EQ(Platform.Log.back(), "int 26");
        // In: the four registers, zero-extended; no segment, no other register.
        EXPECT_EQ(Platform.In.Eax, 0x0400u);
        EXPECT_EQ(Platform.In.Ebx, 0x504Du);
        EXPECT_EQ(Platform.In.Ecx, 0x2027u);
        EXPECT_EQ(Platform.In.Edx, 0x0105u);
        EXPECT_EQ(Platform.In.Esi, 0u);
        EXPECT_EQ(Platform.In.Ds, 0);
        EXPECT_EQ(Platform.In.Es, 0);
        // Out: the low halves, and the carry from the flags.
        EXPECT_EQ(r.AX, 0x1234);
        EXPECT_EQ(r.BX, 0xABCD);
        EXPECT_EQ(r.CX, 0x0000);
        EXPECT_EQ(r.DX, 0x5678);
        EXPECT_EQ(r.CF, carry);
    }
}

TEST_F(DosMachine, PortsInterruptsAndDelays) {
    Platform.Data = 0x42;
    EXPECT_EQ(Machine.InPort(pc::CmosDataPort), 0x42);
    Machine.OutPort(pc::CmosIndexPort, 0x8D);
    Machine.DisableInterrupts();
    Machine.EnableInterrupts();
    Machine.IoDelay(5);
    Machine.IoDelay(0);
    const std::vector<std::string> expected = {"in 113", "out 112 141", "serve", "nop 5", "nop 0"};
    EXPECT_EQ(Platform.Log, expected);
    Platform.Ticks = 0x000F1234;
    EXPECT_EQ(Machine.TickCount(), 0x000F1234u);
}

// The chip's update-in-progress retries enable interrupts at every failed try: each is a trip
// to real mode where a pending tick is served, and the pair that reads the register is never
// split by one.
TEST_F(DosMachine, EachBusyTryOfTheChipLetsInterruptsThrough) {
    for (int busy : {0, 1, 3}) {
        Platform.Log.clear();
        Platform.BusyReads = busy;
        Platform.Data = 0x59;
        EXPECT_EQ(services::ReadCmosReg(Machine, pc::cmos::RegSeconds), 59);
        int serves = 0;
        size_t lastServe = 0, select = 0;
        for (size_t i = 0; i < Platform.Log.size(); ++i) {
            if (Platform.Log[i] == "serve") {
                ++serves;
                lastServe = i;
            }
            if (Platform.Log[i] == "out 112 0") select = i;
        }
        // One after each busy try, and the one that ends the access.
        EXPECT_EQ(serves, busy + 1) << busy;
        EXPECT_EQ(lastServe, Platform.Log.size() - 1) << busy;
        ASSERT_GT(select, 0u);
        for (size_t i = select; i < lastServe; ++i) EXPECT_NE(Platform.Log[i], "serve") << busy;
    }
}
