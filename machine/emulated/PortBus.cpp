/*
 * Routes port accesses to devices by searching a list of ports. Devices are held by plain pointer,
 * so they must outlive their use here.
 */
#include "machine/emulated/PortBus.h"

namespace pc {

// Attaching to a taken port replaces its device, so a port has one route.
void TPortBus::Attach(uint16_t Port, TPortDevice& Device) {
    for (TRoute& route : Routes) {
        if (route.Port == Port) {
            route.Device = &Device;
            return;
        }
    }
    Routes.push_back(TRoute{Port, &Device});
}

TPortDevice* TPortBus::DeviceAt(uint16_t Port) const {
    for (const TRoute& route : Routes)
        if (route.Port == Port) return route.Device;
    return nullptr;
}

uint8_t TPortBus::In(uint16_t Port, int64_t NowNs) {
    TPortDevice* device = DeviceAt(Port);
    return device ? device->ReadPort(Port, NowNs) : FloatingValue;
}

void TPortBus::Out(uint16_t Port, uint8_t Value, int64_t NowNs) {
    if (TPortDevice* device = DeviceAt(Port)) device->WritePort(Port, Value, NowNs);
}

} // namespace pc
