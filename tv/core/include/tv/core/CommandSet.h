#pragma once
// A set of commands 0..255, as enabled or disabled in the program.

#include <bitset>
#include <cstdint>

namespace tv {

class TCommandSet {
public:
    TCommandSet() { Bits.set(); }  // everything enabled
    bool Has(uint16_t cmd) const { return cmd > 255 || Bits.test(cmd); }  // commands past 255 are always on
    void EnableCmd(uint16_t cmd) { if (cmd <= 255) Bits.set(cmd); }
    void DisableCmd(uint16_t cmd) { if (cmd <= 255) Bits.reset(cmd); }
    friend bool operator==(const TCommandSet&, const TCommandSet&) = default;
private:
    std::bitset<256> Bits;
};

} // namespace tv
