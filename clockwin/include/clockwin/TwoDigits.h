#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace clockwin {

// A short decimal text held in the object itself, so making one never touches the heap. Room for
// two numbers side by side (the chip's century and year).
class TDigits {
public:
    static constexpr size_t Capacity = 24;

    std::string_view View() const { return {Chars, Length}; }
    operator std::string_view() const { return View(); }
    friend bool operator==(const TDigits& A, std::string_view B) { return A.View() == B; }

    // This text with Tail after it.
    TDigits operator+(const TDigits& Tail) const;

private:
    friend TDigits TwoDigits(int32_t N);
    char Chars[Capacity] = {};
    size_t Length = 0;
};

// The decimal text of N, with a "0" in front when it is a single character ("07", "1999", "-5").
TDigits TwoDigits(int32_t N);

} // namespace clockwin
