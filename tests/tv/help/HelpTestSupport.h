#pragma once
// Small helpers shared by the help tests: compiling a source held in a string, and a scratch
// folder that is removed afterwards.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "programs/vtrhelpc/HelpCompiler.h"

namespace helptest {

// Compiles one source file named "t.txt"; fails the test when it has errors.
inline std::vector<uint8_t> Compile(const std::string& source) {
    helpc::TCompileResult r = helpc::CompileHelp({{"t.txt", source}});
    for (const auto& e : r.Errors) ADD_FAILURE() << e.Format();
    return r.Bytes;
}

class TScratchDir {
public:
    TScratchDir() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "vtrhelp-XXXXXX").string();
        if (::mkdtemp(tmpl.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed";
        Path = tmpl;
    }
    ~TScratchDir() {
        std::error_code ec;
        std::filesystem::permissions(Path, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(Path, ec);
    }
    std::filesystem::path operator/(const std::string& name) const { return Path / name; }
    std::filesystem::path Path;
};

} // namespace helptest
