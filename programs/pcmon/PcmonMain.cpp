// pcmon: drives the emulated PC from a script, standard input or a file, in virtual time.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <new>
#include <optional>
#include <string>

#include "pcmon/run/emulated/EmulatedScriptPc.h"
#include "programs/pcmon/PcmonOptions.h"
#include "vtr/Version.h"
#ifdef VTR_PCMON_HOST
#include "PcmonHost.h"
#include "machine/linux/StandardDescriptors.h"
#endif

// The standard streams stay on stdio, so its error flags tell a failed read or write apart from
// the end of the script; a script file takes the place of standard input for the same reason.
int main(int argc, char** argv) {
    try {
        const pc::TPcmonCommandLine line = pc::ParsePcmonCommandLine(argc, argv);
        if (!line.Error.empty()) {
            std::fprintf(stderr, "pcmon: %s\n", line.Error.c_str());
            return 2;
        }
        if (line.Options.Help || line.Options.Version) {
            const std::string text = line.Options.Help ? pc::PcmonUsage() : "pcmon (vantoro1) " VTR_VERSION;
            return std::printf("%s\n", text.c_str()) < 0 || std::fflush(stdout) != 0 ? 1 : 0;
        }
#ifdef VTR_PCMON_HOST
        // On the host, no file it opens may land on a closed standard descriptor.
        if (line.Options.Host && !pc::host::FillStandardDescriptors()) return 1;
#endif
        const std::optional<std::string>& path = line.Options.ScriptPath;
        if (path && std::freopen(path->c_str(), "r", stdin) == nullptr) {
            std::fprintf(stderr, "pcmon: cannot open %s: %s\n", path->c_str(), std::strerror(errno));
            return 1;
        }
        int status = 0;
        if (line.Options.Host) {
#ifdef VTR_PCMON_HOST
            status = pc::host::RunPcmonOnHost(std::cin, std::cout, std::cerr, line.Options.Keep);
#else
            std::fputs("pcmon: --host is built only on Linux on x86, where vantoro1-host is\n", stderr);
            return 1;
#endif
        } else {
            status = pcmon::RunOnEmulatedPc(std::cin, std::cout, std::cerr);
        }
        if (std::ferror(stdin)) {
            std::fputs("pcmon: cannot read the script\n", stderr);
            status = 1;
        }
        if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
            if (status != 1) std::fputs("pcmon: cannot write the output\n", stderr);
            status = 1;
        }
        return status;
    } catch (const std::bad_alloc&) {
        std::fputs("pcmon: out of memory\n", stderr);
        return 1;
    }
}
