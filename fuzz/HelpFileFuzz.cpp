// libFuzzer target for the help file reader: any bytes as a help file, then every topic found is
// laid out at a few widths and its references are located. A broken promise of the layout traps.

#include <cstddef>
#include <cstdint>

#include "tv/help/reader/HelpFile.h"
#include "tv/help/reader/MemoryStream.h"

namespace {

void Check(bool ok) {
    if (!ok) __builtin_trap();
}

void LayOut(tv::THelpTopic& topic) {
    for (int width : {1, 9, 46, 300}) {
        topic.SetWidth(width);
        for (int i = 0; i < topic.NumLines(); ++i) {
            Check(topic.GetLine(i).size() <= size_t(topic.MaxLineWidth()));
        }
        for (int i = 0; i < topic.NumCrossRefs(); ++i) {
            tv::TPoint at;
            int length = -1;
            Check(topic.GetCrossRef(i, at, length));
            Check(at.Y >= 0 && at.Y < topic.NumLines() && length >= 0);
            Check(at.X >= 0 && size_t(at.X) + size_t(length) <= topic.GetLine(at.Y).size());
            if (length > 0) Check(topic.CrossRefAt(at.Y, at.X) == i);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tv::THelpFile file(new tv::TMemoryStream(data, size));
    for (uint16_t context : file.Contexts()) {
        auto topic = file.GetTopic(context);
        if (topic) LayOut(*topic);
    }
    Check(file.GetTopic(0) == nullptr || file.Has(0));
    return 0;
}
