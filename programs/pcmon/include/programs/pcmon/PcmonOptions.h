#pragma once
// pcmon's command line: options from one table, and at most one script file. A new option is a
// row in PcmonOptionTable and a member of TPcmonOptions; the usage line follows the table.

#include <optional>
#include <string>
#include <string_view>

namespace pc {

struct TPcmonOptions {
    bool Help = false;
    bool Version = false;
    bool Host = false;  // the Linux machine pcmon runs on instead of the emulated PC
    bool Keep = false;  // with Host: the real clocks stay as the script left them
    std::optional<std::string> ScriptPath;  // none: the script comes on standard input
};

struct TPcmonOption {
    std::string_view Name;
    bool TPcmonOptions::*Flag;
};

inline constexpr TPcmonOption PcmonOptionTable[] = {
    {"--help", &TPcmonOptions::Help},
    {"--version", &TPcmonOptions::Version},
    {"--host", &TPcmonOptions::Host},
    {"--keep", &TPcmonOptions::Keep},
};

struct TPcmonCommandLine {
    TPcmonOptions Options;
    std::string Error;  // empty, or the one line to show (without "pcmon: ")
};

// "--" ends the options, so a script whose name starts with "-" can still be named. --keep only
// goes with --host.
TPcmonCommandLine ParsePcmonCommandLine(int argc, const char* const* argv);

// "usage: pcmon [--help] [--version] [--host] [--keep] [FILE]"
std::string PcmonUsage();

} // namespace pc
