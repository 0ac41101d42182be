// vtrhelpc: compiles help source files into the help file the tool reads.
//   vtrhelpc -o OUTPUT SOURCE...
// Errors go to stderr as FILE:LINE: reason; the output is then left as it was.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>

#include "help/compiler/HelpCompiler.h"

namespace {

// The whole file, or false with errno set.
bool ReadWhole(const std::string& name, std::string& text) {
    std::FILE* f = std::fopen(name.c_str(), "rb");
    if (f == nullptr) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    bool ok = !std::ferror(f);
    int err = errno;
    std::fclose(f);
    errno = err;
    return ok;
}

int Usage() {
    std::cerr << "usage: vtrhelpc -o OUTPUT SOURCE...\n";
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    std::string output;
    std::vector<helpc::TSourceFile> files;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "-o") {
            if (++i >= argc || !output.empty()) return Usage();
            output = argv[i];
        } else if (!arg.empty() && arg[0] == '-') {
            return Usage();
        } else {
            std::string text;
            if (!ReadWhole(arg, text)) {
                std::cerr << "vtrhelpc: cannot read " << arg << ": " << std::strerror(errno) << "\n";
                return 1;
            }
            files.push_back({arg, std::move(text)});
        }
    }
    if (output.empty() || files.empty()) return Usage();

    helpc::TCompileResult result = helpc::CompileHelp(files);
    for (const auto& e : result.Errors) std::cerr << e.Format() << "\n";
    if (!result.Errors.empty()) return 1;

    // Written beside the target and renamed over it, so a reader never sees half a file.
    const std::string temp = output + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(result.Bytes.data()), std::streamsize(result.Bytes.size()));
        if (!out.flush()) {
            std::cerr << "vtrhelpc: cannot write " << temp << ": " << std::strerror(errno) << "\n";
            std::remove(temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), output.c_str()) != 0) {
        std::cerr << "vtrhelpc: cannot replace " << output << ": " << std::strerror(errno) << "\n";
        std::remove(temp.c_str());
        return 1;
    }
    return 0;
}
