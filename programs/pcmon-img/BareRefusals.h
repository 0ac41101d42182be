#pragma once
// What pcmon.img stops at beyond what the parser refuses, for its interpreter and for pcmon-image,
// which checks every case before it writes an image. Freestanding.

#include <stdint.h>

#include "pcmon/lang/ScriptParser.h"

namespace pcimg {

// The BIOS's bootstrap (19h) and ROM BASIC (18h) never come back to give the clocks back.
constexpr const char* RefuseIntOnBarePc(uint8_t Vector) {
    return Vector == 0x18 || Vector == 0x19 ? pcmon::ErrorEndsProgram : nullptr;
}

// A parsed line the bare PC's runner refuses (a power line, as every real PC's does), or null.
constexpr const char* RefuseOnBarePc(const pcmon::TCommand& C) {
    if (C.Op == pcmon::TOp::Power) return pcmon::ErrorPowerOnRealPc;
    if (C.Op == pcmon::TOp::Int) return RefuseIntOnBarePc(C.Vector);
    return nullptr;
}

} // namespace pcimg
