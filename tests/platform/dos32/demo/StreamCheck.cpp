// HLPCHECK.EXE: the framework's file stream on DOS. The help file VTRHELP.HLP as the reader sees
// it (the same lines as on Linux), then the failures, each with the stream's status and DOS's
// error code: a file that is not there, a device, a drive without a disk (a critical error,
// failed by the platform), a mode other than reading, a read past the end, a negative seek.
#include <string>

#include "Console.h"
#include "HelpListing.h"
#include "tv/help/reader/DosStream.h"

namespace {

void Show(const char* what, const tv::TStream& stream) {
    check::PrintLine(std::string(what) + ": status " + std::to_string(stream.Status) + ", error " +
                     std::to_string(stream.ErrorInfo));
}

} // namespace

int main() {
    for (const std::string& line : demo::HelpListing("VTRHELP.HLP")) check::PrintLine(line);
    Show("missing", tv::TDosStream("NOSUCH.HLP", tv::stOpenRead));
    Show("device", tv::TDosStream("NUL", tv::stOpenRead));
    const uint16_t before = dos32::BreakCounts().CriticalError;
    Show("no disk", tv::TDosStream("B:\\VTRHELP.HLP", tv::stOpenRead));
    check::PrintLine("critical errors " + std::to_string(dos32::BreakCounts().CriticalError - before));
    Show("writing", tv::TDosStream("VTRHELP.HLP", 0x3D02));
    {
        tv::TDosStream s("VTRHELP.HLP", tv::stOpenRead);
        const int64_t size = s.GetSize();
        s.Seek(size - 2);
        char tail[4] = {1, 1, 1, 1};
        s.Read(tail, sizeof tail);
        check::PrintLine("past the end: status " + std::to_string(s.Status) + ", zeros " +
                         std::to_string((tail[2] == 0) + (tail[3] == 0)));
    }
    {
        tv::TDosStream s("VTRHELP.HLP", tv::stOpenRead);
        s.Seek(100);
        const int64_t at = s.GetPos();
        s.Seek(-1);
        check::PrintLine("at " + std::to_string(at) + ", then a negative seek: status " + std::to_string(s.Status));
    }
    return 0;
}
