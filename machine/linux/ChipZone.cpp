/*
 * Decides from the third line of the file at Path whether the clock chip keeps local time;
 * anything but exactly LOCAL, or fewer than three lines, means UTC.
 */
#include "machine/linux/ChipZone.h"

#include "machine/linux/StartFile.h"

namespace pc::host {

TChipZone ReadChipZone(std::string& Why, const char* Path) {
    Why.clear();
    const TStartFile file = ReadStartFile(Path, MaxAdjtimeBytes);
    if (file.State == TStartFile::TState::Odd) {
        Why = std::string(Path) + " " + file.Why + ": not read, the clock chip is taken to keep UTC";
        return TChipZone::Utc;
    }
    size_t at = 0;
    for (int line = 0; line < 2; ++line) {
        at = file.Text.find('\n', at);
        if (at == std::string::npos) return TChipZone::Utc;
        ++at;
    }
    const size_t end = file.Text.find('\n', at);
    // A third line without a closing newline counts too: it runs to the end.
    const std::string third = file.Text.substr(at, end == std::string::npos ? std::string::npos : end - at);
    return third == "LOCAL" ? TChipZone::Local : TChipZone::Utc;
}

} // namespace pc::host
