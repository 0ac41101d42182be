#pragma once
// A case as pcmon.img's interpreter will read it, checked before it goes into an image: the lines
// cut as the interpreter cuts them, each parsed by the shared parser and held against what a bare
// PC refuses, so that a mistake shows when the image is made, not after a boot.

#include <cstdint>
#include <string>

namespace pcimg {

struct TRefusal {
    uint32_t Line = 0; // 0: the case is good
    std::string Reason;
};

// The first line the interpreter would stop at.
TRefusal CheckScript(const std::string& Text);

} // namespace pcimg
