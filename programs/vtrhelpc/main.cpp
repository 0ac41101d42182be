// vtrhelpc: compiles help source files into the help file the tool reads.
//   vtrhelpc -o OUTPUT SOURCE...
// Errors go to stderr as FILE:LINE: reason; the output is then left as it was. An output that
// exists and is not a regular file is refused with status 2.

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>

#include "programs/vtrhelpc/HelpCompiler.h"
#include "programs/vtrhelpc/OutputFile.h"
#include "programs/vtrhelpc/SourceReader.h"

namespace {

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
            helpc::TSourceFile file;
            if (!helpc::ReadSourceFile(arg, file)) {
                std::cerr << "vtrhelpc: cannot read " << arg << ": " << std::strerror(errno) << "\n";
                return 1;
            }
            files.push_back(std::move(file));
        }
    }
    if (output.empty() || files.empty()) return Usage();

    helpc::TCompileResult result = helpc::CompileHelp(files);
    for (const auto& e : result.Errors) std::cerr << e.Format() << "\n";
    if (!result.Errors.empty()) return 1;

    std::string message;
    switch (helpc::WriteOutputFile(output, result.Bytes, message)) {
    case helpc::TOutputResult::Written: return 0;
    case helpc::TOutputResult::Refused: std::cerr << "vtrhelpc: " << message << "\n"; return 2;
    case helpc::TOutputResult::Failed: std::cerr << "vtrhelpc: " << message << "\n"; return 1;
    }
    return 1;
}
