#pragma once
// A palette: a read-only run of colour indices (1-based), or of attributes for the
// application's own. It only refers to bytes that live elsewhere, so passing one costs nothing.

#include <cstddef>
#include <cstdint>

namespace tv {

struct TPalette {
    const uint8_t* Data = nullptr;
    int Size = 0;

    constexpr TPalette() = default;
    constexpr TPalette(const uint8_t* data, int size) : Data(data), Size(size) {}
    template <size_t N>
    constexpr TPalette(const uint8_t (&bytes)[N]) : Data(bytes), Size(int(N)) {}

    // Entry i, 1-based; 0 when i lies outside the palette.
    constexpr uint8_t operator[](int i) const { return (i >= 1 && i <= Size) ? Data[i - 1] : 0; }
    constexpr bool Empty() const { return Size == 0; }
};

// The error attribute for an index no palette can map.
inline constexpr uint8_t ErrorAttr = 0xCF;

} // namespace tv
