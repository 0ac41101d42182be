/*
 * Builds the whole floppy in one zero-filled buffer. A first pass gives each script its first
 * sector and fills the directory in memory; the copying starts only after that, so every refusal
 * returns before the image is allocated.
 */
#include "ImageWriter.h"

#include <cstring>

#include "ImageLayout.h"

namespace pcimg {

namespace {
// Rounds up to whole sectors: 0 bytes take 0 sectors, 512 take 1 and 513 take 2.
uint32_t SectorsFor(size_t Bytes) { return uint32_t((Bytes + SectorSize - 1) / SectorSize); }
} // namespace

std::vector<uint8_t> BuildImage(const std::vector<uint8_t>& BootSector, const std::vector<uint8_t>& Interpreter,
                                const std::vector<TScript>& Scripts, bool Keep, std::string& Error) {
    if (BootSector.size() != SectorSize) {
        Error = "the boot sector is not one sector";
        return {};
    }
    if (Scripts.size() > MaxCases) {
        Error = "at most " + std::to_string(MaxCases) + " scripts fit the directory";
        return {};
    }
    const uint32_t interpreterSectors = SectorsFor(Interpreter.size());
    const uint32_t directorySector = 1 + interpreterSectors;
    // With an interpreter of 1000 bytes (2 sectors), the directory is at sector 3 and the first
    // script at 4.
    uint32_t next = directorySector + 1;
    TDirectory directory{};
    std::memcpy(directory.Magic, Magic, sizeof Magic);
    directory.Version = Version;
    directory.Keep = Keep ? 1 : 0;
    directory.Count = uint8_t(Scripts.size());
    for (size_t i = 0; i < Scripts.size(); ++i) {
        const TScript& s = Scripts[i];
        if (s.Name.empty() || s.Name.size() > MaxNameLength || s.Name.find('\0') != std::string::npos) {
            Error = "the case name '" + s.Name + "' must have 1 to " + std::to_string(MaxNameLength) + " characters";
            return {};
        }
        TCase& c = directory.Cases[i];
        // No NUL is copied: the directory starts zeroed and a name has at most 39 of the 40 bytes,
        // so one always follows it.
        std::memcpy(c.Name, s.Name.data(), s.Name.size());
        c.FirstSector = next;
        c.Length = uint32_t(s.Text.size());
        next += SectorsFor(s.Text.size());
        // next is one past the last sector used, so 2880 itself still fits.
        if (next > FloppySectors) {
            Error = "the scripts do not fit a 1.44 MB floppy";
            return {};
        }
    }

    std::vector<uint8_t> image(size_t(FloppySectors) * SectorSize, 0);
    std::memcpy(image.data(), BootSector.data(), SectorSize);
    // Low byte first, written after the boot sector is copied, which would otherwise overwrite the
    // count.
    image[InterpreterSectorsAt] = uint8_t(interpreterSectors);
    image[InterpreterSectorsAt + 1] = uint8_t(interpreterSectors >> 8);
    std::memcpy(image.data() + SectorSize, Interpreter.data(), Interpreter.size());
    std::memcpy(image.data() + size_t(directorySector) * SectorSize, &directory, sizeof directory);
    for (size_t i = 0; i < Scripts.size(); ++i)
        std::memcpy(image.data() + size_t(directory.Cases[i].FirstSector) * SectorSize, Scripts[i].Text.data(),
                    Scripts[i].Text.size());
    return image;
}

} // namespace pcimg
