/*
 * Turns the arguments into flags and a script path by way of PcmonOptionTable, which also supplies
 * the usage line. Parsing stops at the first bad word, with Error set.
 */
#include "programs/pcmon/PcmonOptions.h"

namespace pc {

TPcmonCommandLine ParsePcmonCommandLine(int argc, const char* const* argv) {
    TPcmonCommandLine line;
    bool optionsEnded = false;
    int operands = 0;
    for (int i = 1; i < argc && argv[i] != nullptr; ++i) {
        const std::string_view word = argv[i];
        if (!optionsEnded && word == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && !word.empty() && word.front() == '-') {
            bool known = false;
            for (const TPcmonOption& option : PcmonOptionTable) {
                if (word == option.Name) {
                    // Flag is a pointer to member, so a table row is enough to set its option.
                    line.Options.*option.Flag = true;
                    known = true;
                }
            }
            if (!known) {
                // A lone "-" ends up here too, since no row has that name.
                line.Error = "unknown option '" + std::string(word) + "' (pcmon --help shows the usage)";
                return line;
            }
            continue;
        }
        if (++operands > 1) {
            line.Error = "one script file at most, '" + std::string(word) + "' is a second";
            return line;
        }
        line.Options.ScriptPath = word;
    }
    // Tested after the loop, so --keep may come before --host.
    if (line.Options.Keep && !line.Options.Host) line.Error = "--keep goes with --host (the emulated PC's clocks end with the run)";
    return line;
}

std::string PcmonUsage() {
    std::string usage = "usage: pcmon";
    for (const TPcmonOption& option : PcmonOptionTable) usage += " [" + std::string(option.Name) + "]";
    return usage + " [FILE]";
}

} // namespace pc
