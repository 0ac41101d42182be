#pragma once
// A fresh folder under /tmp for a test's files, removed with all it holds when the test ends.

#include <cstdlib>
#include <filesystem>
#include <string>

namespace hosttest {

class TTempDir {
public:
    explicit TTempDir(const char* Prefix = "vtr-host") {
        std::string templ = std::string("/tmp/") + Prefix + "-XXXXXX";
        if (mkdtemp(templ.data()) != nullptr) Path = templ;
    }
    ~TTempDir() {
        std::error_code ignored;
        if (!Path.empty()) std::filesystem::remove_all(Path, ignored);
    }
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    // Empty when no folder could be made.
    const std::string& Name() const { return Path; }
    std::string In(const std::string& Entry) const { return Path + "/" + Entry; }

private:
    std::string Path;
};

} // namespace hosttest
