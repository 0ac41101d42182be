#pragma once
// The BIOS's keys as the framework's key codes: what INT 16h's extended read gives (the scan code
// in the high byte, the character in the low), turned into the code the terminal back end gives
// for the same key, so that views match one code whichever screen they run on.

#include <cstdint>

namespace tv {

// 0 for a key the framework has no code for: Ctrl+Break's 0000h, a character above 7Eh that
// is not a grey key's mark (Alt and the keypad's digits, a national layout's letters).
uint16_t KeyCodeOfBios(uint16_t biosKey);

} // namespace tv
