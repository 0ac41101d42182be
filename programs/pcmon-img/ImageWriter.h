#pragma once
// pcmon.img built in memory: the boot sector (told how many sectors of interpreter follow), the
// interpreter, the directory and the scripts, padded to a 1.44 MB floppy.

#include <cstdint>
#include <string>
#include <vector>

namespace pcimg {

struct TScript {
    std::string Name; // as the output names the case
    std::string Text;
};

// The image, or an empty vector with Error saying why not (too many scripts, a name too long,
// more than a floppy holds).
std::vector<uint8_t> BuildImage(const std::vector<uint8_t>& BootSector, const std::vector<uint8_t>& Interpreter,
                                const std::vector<TScript>& Scripts, bool Keep, std::string& Error);

} // namespace pcimg
