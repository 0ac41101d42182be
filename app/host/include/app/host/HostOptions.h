#pragma once

#include <optional>
#include <string>

namespace app {

// What vantoro1-host answers without starting: the usage line for the exact word --help, the
// version for --version (--help first when both are given). Every other word is left to the
// palette rule, so for any other command line there is no answer.
std::optional<std::string> HostOptionAnswer(int argc, const char* const* argv);

} // namespace app
