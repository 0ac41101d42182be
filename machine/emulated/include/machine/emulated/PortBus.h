#pragma once
// The I/O port bus: each port is routed to the device attached to it. A port without a device
// floats (reads FFh) and drops what is written to it.

#include <cstdint>
#include <vector>

#include "machine/emulated/Pinned.h"

namespace pc {

class TPortDevice {
public:
    virtual ~TPortDevice() = default;
    virtual uint8_t ReadPort(uint16_t Port, int64_t NowNs) = 0;
    virtual void WritePort(uint16_t Port, uint8_t Value, int64_t NowNs) = 0;
};

class TPortBus : TPinned {
public:
    static constexpr uint8_t FloatingValue = 0xFF;

    TPortBus() = default;

    // A later device on the same port takes it over.
    void Attach(uint16_t Port, TPortDevice& Device);
    uint8_t In(uint16_t Port, int64_t NowNs);
    void Out(uint16_t Port, uint8_t Value, int64_t NowNs);

private:
    struct TRoute {
        uint16_t Port;
        TPortDevice* Device;
    };
    TPortDevice* DeviceAt(uint16_t Port) const;

    std::vector<TRoute> Routes; // a handful: a linear search is the fastest
};

} // namespace pc
