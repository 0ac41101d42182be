// pcmon as a program: a script it cannot read or output it cannot write ends it with a message
// and status 1.

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct TOutcome {
    int status;
    std::string err;
};

// Runs pcmon under the shell with the given redirections; its error output lands in a file.
TOutcome RunPcmon(const std::string& Redirections) {
    const std::string errFile = testing::TempDir() + "pcmon_program_test.err";
    const std::string command = std::string("'") + PCMON + "' " + Redirections + " 2>'" + errFile + "'";
    const int raw = std::system(command.c_str());
    std::ifstream file(errFile);
    std::stringstream err;
    err << file.rdbuf();
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, err.str()};
}

} // namespace

TEST(PcmonProgram, ReadAndWriteFailuresEndItWithStatus1) {
    const std::string script = std::string("< '") + PCMON_SCRIPT + "'";
    struct { const char* name; std::string redirections; int status; const char* err; } cases[] = {
        {"a good run, for comparison", script + " >/dev/null", 0, ""},
        {"output to a full device", script + " >/dev/full", 1, "pcmon: cannot write the output\n"},
        {"output closed", script + " >&-", 1, "pcmon: cannot write the output\n"},
        {"a directory for the script", "</ >/dev/null", 1, "pcmon: cannot read the script\n"},
        {"no script at all", "<&- >/dev/null", 1, "pcmon: cannot read the script\n"},
    };
    for (const auto& c : cases) {
        const TOutcome outcome = RunPcmon(c.redirections);
        EXPECT_EQ(outcome.status, c.status) << c.name;
        EXPECT_EQ(outcome.err, c.err) << c.name;
    }
}
