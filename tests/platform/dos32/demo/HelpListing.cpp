/*
 * Opens a help file, walks through its contexts and turns each topic into one line with its line
 * count and checksum, after a first line for the stream itself. An unreadable topic gets its own
 * line and the walk goes on.
 */
#include "HelpListing.h"

#include <memory>

#include "tv/help/reader/DosStream.h"
#include "tv/help/reader/HelpFile.h"

namespace demo {

std::vector<std::string> HelpListing(const char* fileName) {
    std::vector<std::string> lines;
    // The help file takes over the stream, so it is not deleted here; the pointer is good while
    // file lives.
    auto* stream = new tv::TDosStream(fileName, tv::stOpenRead);
    tv::THelpFile file(stream);
    lines.push_back("help: size " + std::to_string(stream->GetSize()) + ", status " + std::to_string(stream->Status));
    for (uint16_t context : file.Contexts()) {
        std::unique_ptr<tv::THelpTopic> topic = file.GetTopic(context);
        if (topic == nullptr) {
            lines.push_back("help: topic " + std::to_string(context) + " unreadable");
            continue;
        }
        // The width decides where text wraps, so it must be set before lines are counted.
        topic->SetWidth(48);
        uint32_t sum = 0;
        // The sum wraps at 32 bits, and the cast makes bytes above 0x7F count alike whether char
        // is signed or not. The text "ab" gives 97 * 31 + 98 = 3105.
        for (int i = 0; i < topic->NumLines(); ++i)
            for (char c : topic->GetLine(i)) sum = sum * 31 + uint8_t(c);
        lines.push_back("help: topic " + std::to_string(context) + ", " + std::to_string(topic->NumLines()) +
                        " lines, sum " + std::to_string(sum));
    }
    return lines;
}

} // namespace demo
