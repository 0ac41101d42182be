#include "programs/vtrhelpc/SourceReader.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace helpc {

bool ReadSourceFile(const std::string& Name, TSourceFile& File) {
    File.Name = Name;
    File.Text.clear();
    std::FILE* f = std::fopen(Name.c_str(), "rb");
    if (f == nullptr) return false;
    char buf[65536];
    size_t lineLength = 0;  // of the line being read, so far
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        for (size_t i = 0; i < n; ++i) {
            lineLength = buf[i] == '\n' ? 0 : lineLength + 1;
            if (lineLength > MaxSourceLine) {
                // One character past the limit is enough for the parser to see the fault.
                File.Text.append(buf, i + 1);
                std::fclose(f);
                return true;
            }
        }
        File.Text.append(buf, n);
    }
    bool ok = !std::ferror(f);
    int err = errno;
    std::fclose(f);
    errno = err;
    return ok;
}

} // namespace helpc
